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

        double Get(int row, int column) const { return m_m[row][column]; }
        void Set(int row, int column, double value) { m_m[row][column] = value; }

        Matrix4d operator*(const Matrix4d& o) const;
        Vector3d TransformPoint(const Vector3d& p) const;
        Vector3d TransformVector(const Vector3d& v) const;
        bool IsIdentity(double tolerance = Constants::DOUBLE_EPS) const;

    private:
        double m_m[4][4];
    };
}
