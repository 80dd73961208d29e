// Boundary-representation nodes: planar faces and bodies.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "OrraClassType.h"
#include "OrraGraphicsBRepBody.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsNodeImpl.h"
#include "OrraGraphicsPlaneImpl.h"

namespace orra
{
    namespace
    {
        std::atomic<bool> s_faceCreateFails{false};
        // Read at each GetPlane call, so turning it on also affects faces that already exist.
        std::atomic<bool> s_faceWithoutPlane{false};
        std::atomic<bool> s_bodyCreateFails{false};

        class GraphicsBRepFace final : public GraphicsNodeBase<IGraphicsBRepFace>
        {
        public:
            // Checks nothing itself: it relies on Create for finite values, at least three
            // boundary points, and unit directions that are not parallel.
            GraphicsBRepFace(const Vector3d& origin, const Vector3d& u, const Vector3d& v,
                             const std::vector<Vector2d>& boundary)
                : m_origin(origin), m_u(u), m_v(v), m_boundary(boundary)
            {
            }

            OwnerPtr<IGraphicsPlane> GetPlane() const override
            {
                if (IGraphicsBRepFace::GetAnswerWithoutPlane())
                    return nullptr;
                // Not reached by the plane creation switch: a face always has its plane.
                OwnerPtr<IGraphicsPlane> plane = graphics::MakeDefaultPlane();
                // front() needs a non-empty boundary, which Create ensures. Starting from the
                // first point instead of zero keeps the rectangle tight when the boundary lies
                // away from the origin: (2,1), (5,1), (5,4) gives u 2..5 and v 1..4.
                double uMin = m_boundary.front().x, uMax = uMin;
                double vMin = m_boundary.front().y, vMax = vMin;
                for (const Vector2d& p : m_boundary)
                {
                    uMin = std::min(uMin, p.x);
                    uMax = std::max(uMax, p.x);
                    vMin = std::min(vMin, p.y);
                    vMax = std::max(vMax, p.y);
                }
                // The answer of Set can be ignored because it refuses only non-finite values, and
                // Create has let none into the face.
                plane->Set(m_origin, m_u, m_v, Intervald(uMin, uMax), Intervald(vMin, vMax));
                return plane;
            }

            const std::vector<Vector2d>& GetBoundary() const override { return m_boundary; }

        private:
            Vector3d m_origin;
            Vector3d m_u;
            Vector3d m_v;
            std::vector<Vector2d> m_boundary;
        };

        class GraphicsBRepBody final : public GraphicsNodeBase<IGraphicsBRepBody>
        {
        public:
            explicit GraphicsBRepBody(OwnerPtr<IBody> body) : m_body(std::move(body)) {}
            // The node keeps ownership, so the pointer must not be used after the node is gone.
            const IBody* GetBody() const override { return m_body.get(); }

        private:
            OwnerPtr<IBody> m_body;
        };
    }

    OwnerPtr<IGraphicsBRepFace> IGraphicsBRepFace::Create(const Vector3d& origin, const Vector3d& uDirection,
                                                          const Vector3d& vDirection,
                                                          const std::vector<Vector2d>& boundary)
    {
        if (GetCreateFails() || boundary.size() < 3 || !origin.IsFinite() || !uDirection.IsFinite() ||
            !vDirection.IsFinite())
            return nullptr;
        // A NaN would corrupt the rectangle in GetPlane: in the first point it would survive every
        // std::min and std::max, in a later one it would be skipped silently.
        for (const Vector2d& p : boundary)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return nullptr;
        const double uLength = uDirection.Length();
        const double vLength = vDirection.Length();
        // Guards the divisions below. Only an exact zero length is refused; a short direction, say
        // of length 0.001, is scaled up to unit length.
        if (uLength == 0.0 || vLength == 0.0)
            return nullptr;
        const Vector3d u = uDirection / uLength;
        const Vector3d v = vDirection / vLength;
        // For unit vectors the length of the cross product is the sine of their angle, so same and
        // opposite directions are both caught. Skewed ones pass: (1,0,0) and (1,1,0) give about
        // 0.707, since u and v need not be perpendicular.
        if (u.Cross(v).Length() <= Constants::DOUBLE_EPS)
            return nullptr;
        return OwnerPtr<IGraphicsBRepFace>(new GraphicsBRepFace(origin, u, v, boundary));
    }

    const char* IGraphicsBRepFace::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsBRepFace"); }
    void IGraphicsBRepFace::SetCreateFails(bool fails) { s_faceCreateFails.store(fails); }
    bool IGraphicsBRepFace::GetCreateFails() { return s_faceCreateFails.load(); }
    void IGraphicsBRepFace::SetAnswerWithoutPlane(bool without) { s_faceWithoutPlane.store(without); }
    bool IGraphicsBRepFace::GetAnswerWithoutPlane() { return s_faceWithoutPlane.load(); }

    OwnerPtr<IGraphicsBRepBody> IGraphicsBRepBody::Create(OwnerPtr<IBody> body)
    {
        if (!body || GetCreateFails())
            return nullptr; // the body handed over dies with the argument
        // Moving the pointer on makes the node the sole owner; GetBody is never null because the
        // empty case was refused above.
        return OwnerPtr<IGraphicsBRepBody>(new GraphicsBRepBody(std::move(body)));
    }

    const char* IGraphicsBRepBody::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsBRepBody"); }
    void IGraphicsBRepBody::SetCreateFails(bool fails) { s_bodyCreateFails.store(fails); }
    bool IGraphicsBRepBody::GetCreateFails() { return s_bodyCreateFails.load(); }
}
