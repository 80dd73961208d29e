/*
 * Holds geometry as plain values and evaluates points, tangents and lengths from them on demand. A
 * curve keeps a carrier (origin and direction, or centre, axes and radius) and a parameter range;
 * its end points, middle point and length are worked out from the range at each call, so a changed
 * range or origin leaves nothing stale. Ownership runs downwards: a body owns its profile polygon,
 * a polygon its poly-curves, a poly-curve its 2-D curves, and the getters lend plain pointers into
 * that tree. Interface lookup in each geometry class goes through QueryInterfaces.
 */
#pragma once
// Concrete geometry classes. Private to this module: users reach them only through the
// interfaces and their Create functions. Their objects come from the host's storage, beside the
// owner pointers' deleters made with them. The constructors here do not validate; the public
// Create functions do, and module code that builds a known-good object (projections, clones)
// constructs directly so that the test failure switches do not reach it.
#include <cmath>
#include <vector>

#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraBody.h"
#include "OrraCurve2d.h"
#include "OrraHostAllocated.h"
#include "OrraLine3d.h"
#include "OrraPlane.h"
#include "OrraPolyCurve.h"
#include "OrraPolygon.h"

namespace orra
{
    // Opaque to users: one entry per face (a side per profile curve, two caps); nothing in the
    // platform reads it back yet.
    class ExtrudeFaceMap
    {
    public:
        // The count is stored as passed. By the rule above, a profile of four curves has 4 sides
        // and 2 caps, so 6.
        explicit ExtrudeFaceMap(int faceCount) : m_faceCount(faceCount) {}
        int GetFaceCount() const { return m_faceCount; }

    private:
        int m_faceCount;
    };

    namespace geometry
    {
        // ---- small helpers -------------------------------------------------------------

        inline bool IsFinite(double v) { return std::isfinite(v); }
        inline bool IsFinite(const Vector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
        inline bool IsFinite(const Vector3d& v) { return v.IsFinite(); }
        // Tests the two bounds and not their order, so a reversed interval passes. An unbounded
        // range passes too, because MATH_NEGINFINITY and MATH_INFINITY are finite values.
        inline bool IsFinite(const Intervald& i) { return std::isfinite(i.GetMin()) && std::isfinite(i.GetMax()); }

        inline Vector2d Add(const Vector2d& a, const Vector2d& b) { return Vector2d(a.x + b.x, a.y + b.y); }
        inline Vector2d Sub(const Vector2d& a, const Vector2d& b) { return Vector2d(a.x - b.x, a.y - b.y); }
        inline Vector2d Scale(const Vector2d& a, double s) { return Vector2d(a.x * s, a.y * s); }
        inline double Dot(const Vector2d& a, const Vector2d& b) { return a.x * b.x + a.y * b.y; }
        // The z component of the 3-D cross product: positive when b lies counter-clockwise of a.
        // (1, 0) with (0, 1) gives 1, swapped it gives -1. Arc2d reads its turning sense from this
        // sign.
        inline double Cross(const Vector2d& a, const Vector2d& b) { return a.x * b.y - a.y * b.x; }
        inline double Length(const Vector2d& a) { return std::hypot(a.x, a.y); }
        // hypot avoids the overflow and underflow of squaring. A difference of 1e-200 squared
        // would become 0, and ILine3d::Create would then take two distinct points for a
        // zero-length line.
        inline double Length(const Vector3d& a) { return std::hypot(a.x, a.y, a.z); }

        // Answers the address of the sub-object of the first interface in the list whose
        // class-type pointer equals classType; null otherwise.
        template <class... Interfaces, class Object>
        void* QueryInterfaces(const Object* self, const char* classType)
        {
            // The fold below tries the interfaces in list order and stops comparing once one has
            // matched. The static_cast comes before the conversion to void* because a base
            // sub-object may sit at another address than the object itself; the caller must cast
            // the result back to exactly the interface it asked for. The const_cast is needed
            // since QueryObject is const but answers a plain void*.
            void* result = nullptr;
            if (classType == nullptr)
                return nullptr;
            ((result == nullptr && classType == Interfaces::ClassType()
                  ? (result = const_cast<Interfaces*>(static_cast<const Interfaces*>(self)), true)
                  : false),
             ...);
            // Still null when no listed interface matched, for example when a Line3d is asked for
            // IPlane::ClassType().
            return result;
        }

        // ---- 3-D curves -----------------------------------------------------------------

        class Line3d final : public ILine3d, public HostAllocated
        {
        public:
            // origin, unit (or zero) direction and range, taken as they are.
            Line3d(const Vector3d& origin, const Vector3d& direction, const Intervald& range)
                : m_origin(origin), m_direction(direction), m_range(range)
            {
            }

            const char* ObjectKind() const override { return ILine3d::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                // The list has to name the whole interface chain. An interface left out would be
                // answered with null although the object implements it.
                return QueryInterfaces<ILine3d, ICurve3d, IGeometry>(this, classType);
            }

            // A line from (1, 0, 0) to (4, 0, 0) has origin (1, 0, 0), direction (1, 0, 0) and
            // range [0, 3]. After SetRange to [1, 2] it starts at (2, 0, 0) and ends at (3, 0, 0),
            // with the origin unchanged.
            Vector3d GetStartPoint() const override { return GetPoint(m_range.GetMin()); }
            Vector3d GetEndPoint() const override { return GetPoint(m_range.GetMax()); }
            Vector3d GetMiddlePoint() const override { return GetPoint(0.5 * (m_range.GetMin() + m_range.GetMax())); }
            // The range width is a model length only because the direction is a unit vector; a
            // scaled direction would need its factor here.
            double GetLength() const override { return m_range.Length(); }
            double GetStartParameter() const override { return m_range.GetMin(); }
            double GetEndParameter() const override { return m_range.GetMax(); }
            Intervald GetRange() const override { return m_range; }
            void SetRange(const Intervald& range) override;
            Vector3d GetPoint(double t) const override { return m_origin + m_direction * t; }
            // The same at each parameter, so the argument is unused. Callers that divide by its
            // length must expect the zero vector of a zero-length line.
            Vector3d GetTangent(double) const override { return m_direction; }
            Vector3d GetStartTangent() const override { return m_direction; }
            Vector3d GetEndTangent() const override { return m_direction; }
            // Projects the point onto the carrier, clamps that foot to the range to measure the
            // distance, but reports the unclamped foot. With direction X from the origin, range
            // [0, 10] and tolerance 0.1, the point (10.05, 0, 0) is 0.05 from the end and gives t
            // = 10.05.
            bool GetParameter(const Vector3d& point, double& t, bool& onCurve, double tolerance) const override;
            OwnerPtr<ICurve3d> Clone() const override { return OwnerPtr<ICurve3d>(new Line3d(*this)); }

            Vector3d GetDirection() const override { return m_direction; }
            Vector3d GetOrigin() const override { return m_origin; }
            void SetOrigin(const Vector3d& origin) override;

        private:
            Vector3d m_origin;
            // Unit or zero, and no setter changes it. GetLength and GetParameter both rely on
            // this.
            Vector3d m_direction;
            // May be reversed after SetRange, which is why GetParameter sorts the bounds before
            // clamping.
            Intervald m_range;
        };

        // A circle frame with an angle range. The three-point Create puts X towards its first
        // point, so that the range starts at 0, and runs through the third point to the second:
        // (1, 0, 0), (0, 1, 0), (-1, 0, 0) give normal (0, 0, -1) and range [0, 3 pi / 2], with
        // the third point at pi.
        class Arc3d final : public IArc3d, public HostAllocated
        {
        public:
            // xAxis and yAxis orthonormal; normal = xAxis x yAxis.
            Arc3d(const Vector3d& centre, const Vector3d& xAxis, const Vector3d& yAxis, const Vector3d& normal,
                  double radius, const Intervald& range, bool flag)
                : m_centre(centre), m_x(xAxis), m_y(yAxis), m_normal(normal), m_radius(radius), m_range(range),
                  m_flag(flag)
            {
            }

            const char* ObjectKind() const override { return IArc3d::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<IArc3d, ICurve3d, IGeometry>(this, classType);
            }

            Vector3d GetStartPoint() const override { return GetPoint(m_range.GetMin()); }
            Vector3d GetEndPoint() const override { return GetPoint(m_range.GetMax()); }
            Vector3d GetMiddlePoint() const override { return GetPoint(0.5 * (m_range.GetMin() + m_range.GetMax())); }
            // The sweep must be in radians for this product to be an arc length: radius 2 over [0,
            // pi / 2] gives pi. A reversed range gives a negative length.
            double GetLength() const override { return m_radius * m_range.Length(); }
            double GetStartParameter() const override { return m_range.GetMin(); }
            double GetEndParameter() const override { return m_range.GetMax(); }
            Intervald GetRange() const override { return m_range; }
            void SetRange(const Intervald& range) override;
            Vector3d GetPoint(double a) const override
            {
                // Angle 0 gives centre + radius * X and a quarter turn gives centre + radius * Y,
                // so the direction of Y decides which way the arc runs.
                return m_centre + (m_x * std::cos(a) + m_y * std::sin(a)) * m_radius;
            }
            // The derivative of GetPoint without the radius factor. It has unit length because the
            // axes are orthonormal; at angle 0 it is Y.
            Vector3d GetTangent(double a) const override { return m_y * std::cos(a) - m_x * std::sin(a); }
            Vector3d GetStartTangent() const override { return GetTangent(m_range.GetMin()); }
            Vector3d GetEndTangent() const override { return GetTangent(m_range.GetMax()); }
            // atan2 gives an angle within half a turn of zero, while the range may lie anywhere,
            // so the angle is shifted by whole turns before it is compared. On the range [3 pi /
            // 2, 5 pi / 2] a point on the X axis has the raw angle 0 and is reported as 2 pi.
            bool GetParameter(const Vector3d& point, double& t, bool& onCurve, double tolerance) const override;
            OwnerPtr<ICurve3d> Clone() const override { return OwnerPtr<ICurve3d>(new Arc3d(*this)); }

            Vector3d GetCenter() const override { return m_centre; }
            double GetRadius() const override { return m_radius; }
            // The angles are the parameters themselves, so SetRange changes the start and end
            // angle as well.
            double GetStartAngle() const override { return m_range.GetMin(); }
            double GetEndAngle() const override { return m_range.GetMax(); }
            Vector3d GetNormal() const override { return m_normal; }
            Vector3d GetXAxis() const override { return m_x; }
            Vector3d GetYAxis() const override { return m_y; }
            bool GetFlag() const override { return m_flag; }

        private:
            Vector3d m_centre;
            Vector3d m_x;
            Vector3d m_y;
            // Kept beside the axes and must stay equal to X x Y: GetParameter measures the height
            // over the circle's plane along it.
            Vector3d m_normal;
            double m_radius;
            Intervald m_range;
            // Carried along and read back; no calculation of this class depends on it. The
            // three-point Create sets it to false.
            bool m_flag;
        };

        // ---- 2-D curves -----------------------------------------------------------------

        class Line2d final : public ILine2d, public HostAllocated
        {
        public:
            // Takes its values unchecked. The direction must be unit or zero, since GetLength
            // reads the range width as a length.
            Line2d(const Vector2d& origin, const Vector2d& direction, const Intervald& range)
                : m_origin(origin), m_direction(direction), m_range(range)
            {
            }

            const char* ObjectKind() const override { return ILine2d::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<ILine2d, ICurve2d, IGeometry>(this, classType);
            }

            Vector2d GetStartPoint() const override { return GetPoint(m_range.GetMin()); }
            Vector2d GetEndPoint() const override { return GetPoint(m_range.GetMax()); }
            Vector2d GetMiddlePoint() const override { return GetPoint(0.5 * (m_range.GetMin() + m_range.GetMax())); }
            double GetLength() const override { return m_range.Length(); }
            double GetStartParameter() const override { return m_range.GetMin(); }
            double GetEndParameter() const override { return m_range.GetMax(); }
            Vector2d GetPoint(double t) const override { return Add(m_origin, Scale(m_direction, t)); }
            Vector2d GetTangent(double) const override { return m_direction; }
            OwnerPtr<ICurve2d> Clone() const override { return OwnerPtr<ICurve2d>(new Line2d(*this)); }

            Vector2d GetOrigin() const override { return m_origin; }
            Vector2d GetDirection() const override { return m_direction; }

        private:
            Vector2d m_origin;
            Vector2d m_direction;
            // ILine2d has no setters, unlike ILine3d, so the range stays as constructed.
            Intervald m_range;
        };

        class Arc2d final : public IArc2d, public HostAllocated
        {
        public:
            // xAxis and yAxis orthonormal.
            Arc2d(const Vector2d& centre, const Vector2d& xAxis, const Vector2d& yAxis, double radius,
                  const Intervald& range)
                : m_centre(centre), m_x(xAxis), m_y(yAxis), m_radius(radius), m_range(range)
            {
            }

            const char* ObjectKind() const override { return IArc2d::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<IArc2d, ICurve2d, IGeometry>(this, classType);
            }

            Vector2d GetStartPoint() const override { return GetPoint(m_range.GetMin()); }
            Vector2d GetEndPoint() const override { return GetPoint(m_range.GetMax()); }
            Vector2d GetMiddlePoint() const override { return GetPoint(0.5 * (m_range.GetMin() + m_range.GetMax())); }
            double GetLength() const override { return m_radius * m_range.Length(); }
            double GetStartParameter() const override { return m_range.GetMin(); }
            double GetEndParameter() const override { return m_range.GetMax(); }
            Vector2d GetPoint(double a) const override
            {
                // With X = (1, 0), Y = (0, -1) and radius 2, a quarter turn gives centre + (0,
                // -2): the angle still grows, but the arc runs clockwise.
                return Add(m_centre, Scale(Add(Scale(m_x, std::cos(a)), Scale(m_y, std::sin(a))), m_radius));
            }
            Vector2d GetTangent(double a) const override
            {
                return Sub(Scale(m_y, std::cos(a)), Scale(m_x, std::sin(a)));
            }
            OwnerPtr<ICurve2d> Clone() const override { return OwnerPtr<ICurve2d>(new Arc2d(*this)); }

            Vector2d GetCenter() const override { return m_centre; }
            double GetRadius() const override { return m_radius; }
            double GetStartAngle() const override { return m_range.GetMin(); }
            double GetEndAngle() const override { return m_range.GetMax(); }
            Vector2d GetXAxis() const override { return m_x; }
            Vector2d GetYAxis() const override { return m_y; }
            // For orthonormal axes the cross product is 1 or -1 up to rounding, so comparing with
            // 0 needs no tolerance.
            bool IsCounterClockwise() const override { return Cross(m_x, m_y) > 0.0; }

        private:
            Vector2d m_centre;
            Vector2d m_x;
            Vector2d m_y;
            double m_radius;
            Intervald m_range;
        };

        // ---- planes -----------------------------------------------------------------------

        class Plane final : public IPlane, public HostAllocated
        {
        public:
            // frame orthonormal and right-handed; its Z axis is the normal.
            Plane(const Coordinate3d& frame, const Intervald& uRange, const Intervald& vRange)
                : m_frame(frame), m_uRange(uRange), m_vRange(vRange)
            {
            }

            const char* ObjectKind() const override { return IPlane::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<IPlane, IGeometry>(this, classType);
            }

            Vector3d GetOrigin() const override { return m_frame.GetOrigin(); }
            // Read from the frame and not stored apart, so normal and axes cannot drift from each
            // other.
            Vector3d GetNormal() const override { return m_frame.GetZ(); }
            Coordinate3d GetCoordinate() const override { return m_frame; }
            Intervald GetURange() const override { return m_uRange; }
            Intervald GetVRange() const override { return m_vRange; }
            Vector3d GetPoint(const Vector2d& uv) const override
            {
                // The ranges play no part: a (u, v) outside them is evaluated all the same. With
                // origin (0, 0, 5) and the model's X and Y as axes, (2, 3) gives (2, 3, 5).
                return m_frame.GetOrigin() + m_frame.GetX() * uv.x + m_frame.GetY() * uv.y;
            }
            OwnerPtr<IPlane> Clone() const override { return OwnerPtr<IPlane>(new Plane(*this)); }

        private:
            Coordinate3d m_frame;
            Intervald m_uRange;
            Intervald m_vRange;
        };

        // ---- poly-curves, polygons, bodies -------------------------------------------------

        class PolyCurve final : public IPolyCurve, public HostAllocated
        {
        public:
            // Moves the list in, so the curves change owner without being copied. Entries must not
            // be empty, which IPolyCurve::Create ensures; otherwise GetCurve would answer null for
            // a valid index.
            explicit PolyCurve(std::vector<OwnerPtr<ICurve2d>> curves) : m_curves(std::move(curves)) {}

            const char* ObjectKind() const override { return IPolyCurve::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<IPolyCurve, IGeometry>(this, classType);
            }

            int GetCurveCount() const override { return static_cast<int>(m_curves.size()); }
            const ICurve2d* GetCurve(int index) const override
            {
                // The test for negative values has to precede the cast below, which would turn -1
                // into a huge unsigned index.
                if (index < 0 || index >= GetCurveCount())
                    return nullptr;
                // Lent, not handed over: the curve stays owned by this object and the pointer ends
                // with it.
                return m_curves[static_cast<size_t>(index)].get();
            }
            // The member-wise copy used by the single curves does not do here: the list holds
            // owning pointers, so each curve has to be cloned for the copy to be independent.
            OwnerPtr<IPolyCurve> Clone() const override;

        private:
            std::vector<OwnerPtr<ICurve2d>> m_curves;
        };

        class Polygon final : public IPolygon, public HostAllocated
        {
        public:
            const char* ObjectKind() const override { return IPolygon::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<IPolygon, IGeometry>(this, classType);
            }

            bool AddPolyCurve(OwnerPtr<IPolyCurve> polyCurve) override;
            int GetPolyCurveCount() const override { return static_cast<int>(m_polyCurves.size()); }
            const IPolyCurve* GetPolyCurve(int index) const override
            {
                // A new polygon holds no poly-curves, so until the first successful AddPolyCurve
                // this answers null for index 0 too.
                if (index < 0 || index >= GetPolyCurveCount())
                    return nullptr;
                // Adding further poly-curves may move the owner pointers inside the vector but not
                // the objects they own, so a pointer lent earlier stays valid while the polygon
                // lives.
                return m_polyCurves[static_cast<size_t>(index)].get();
            }
            // Has to copy two levels, the poly-curves and the curves within them.
            OwnerPtr<IPolygon> Clone() const override;

        private:
            std::vector<OwnerPtr<IPolyCurve>> m_polyCurves;
        };

        class ExtrudeBody final : public IBody, public HostAllocated
        {
        public:
            // Takes the profile over and stores the rest as passed; neither the order of start and
            // end nor the length of direction is checked here.
            ExtrudeBody(const Coordinate3d& frame, OwnerPtr<IPolygon> profile, const Vector3d& direction, double start,
                        double end)
                : m_frame(frame), m_profile(std::move(profile)), m_direction(direction), m_start(start), m_end(end)
            {
            }

            const char* ObjectKind() const override { return IBody::ClassType(); }
            void* QueryObject(const char* classType) const override
            {
                return QueryInterfaces<IBody, IGeometry>(this, classType);
            }

            Coordinate3d GetFrame() const override { return m_frame; }
            // Lent to the caller; the polygon is released together with the body.
            const IPolygon* GetProfile() const override { return m_profile.get(); }
            Vector3d GetDirection() const override { return m_direction; }
            double GetStartDistance() const override { return m_start; }
            double GetEndDistance() const override { return m_end; }
            // The profile has a single owner, so the copy needs a cloned polygon of its own, while
            // the other members can be copied as values.
            OwnerPtr<IBody> Clone() const override;

        private:
            Coordinate3d m_frame;
            OwnerPtr<IPolygon> m_profile;
            Vector3d m_direction;
            double m_start;
            double m_end;
        };
    }
}
