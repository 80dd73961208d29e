#pragma once
// Affine 4x4 transform, row-major, acting on column vectors (p' = M p).
#include "OrraVector.h"

namespace orra
{
    class Matrix4d
    {
    public:
        Matrix4d(); // identity
        static Matrix4d Identity() { return Matrix4d(); }
        static Matrix4d Translation(const Vector3d& t);
        // Rotation by angle (radians, counter-clockwise seen from the axis tip) about an axis through origin.
        static Matrix4d Rotation(const Vector3d& origin, const Vector3d& axis, double angle);

        // Entry access; rows and columns count from 0 to 3. Like every indexed accessor of the
        // platform, a bad index is answered quietly: Get answers 0.0 and Set changes nothing.
        double Get(int row, int column) const { return IsIndex(row, column) ? m_m[row][column] : 0.0; }
        void Set(int row, int column, double value)
        {
            if (IsIndex(row, column))
                m_m[row][column] = value;
        }
        static constexpr bool IsIndex(int row, int column) { return row >= 0 && row < 4 && column >= 0 && column < 4; }

        Matrix4d operator*(const Matrix4d& o) const;
        Vector3d TransformPoint(const Vector3d& p) const;
        Vector3d TransformVector(const Vector3d& v) const;
        bool IsIdentity(double tolerance = Constants::DOUBLE_EPS) const;

    private:
        double m_m[4][4];
    };
}
