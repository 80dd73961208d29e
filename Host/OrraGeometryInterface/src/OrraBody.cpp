// Extrusion bodies.
#include <atomic>

#include "OrraGeometryImpl.h"

namespace orra
{
    namespace
    {
        std::atomic<bool> s_extrudeFails{false};
    }

    void GmBodyBuilder::SetCreateExtrudeBodyFails(bool fails) { s_extrudeFails.store(fails); }
    bool GmBodyBuilder::GetCreateExtrudeBodyFails() { return s_extrudeFails.load(); }

    // faceMap is assigned just before the successful return, so after an empty result it still
    // holds what the caller passed in.
    OwnerPtr<IBody> GmBodyBuilder::CreateExtrudeBody(const Coordinate3d& frame, const IPolygon* profile,
                                                     const Vector3d& direction, double start, double end,
                                                     OwnerPtr<ExtrudeFaceMap>& faceMap)
    {
        using geometry::IsFinite;
        if (GetCreateExtrudeBodyFails() || profile == nullptr || profile->GetPolyCurveCount() <= 0)
            return nullptr;
        if (!IsFinite(frame.GetOrigin()) || !IsFinite(frame.GetX()) || !IsFinite(frame.GetY()) ||
            !IsFinite(frame.GetZ()) || !IsFinite(direction) || !IsFinite(start) || !IsFinite(end))
            return nullptr;
        const double length = geometry::Length(direction);
        // Rejects a zero direction, and an extrusion with no height or with its ends reversed. A
        // negative start is allowed.
        if (!(length > Constants::DOUBLE_EPS) || !(end > start))
            return nullptr;
        // The body keeps its own copy, so the caller may change or release the profile afterwards.
        OwnerPtr<IPolygon> copy = profile->Clone();
        if (!copy)
            return nullptr;

        // One side face per profile curve, plus the two caps.
        int faceCount = 2;
        // A rectangle of four lines gives 4 + 2 = 6 faces; a hole made of one arc adds a seventh.
        // This has to run before the copy is moved into the body.
        for (int i = 0; i < copy->GetPolyCurveCount(); ++i)
            faceCount += copy->GetPolyCurve(i)->GetCurveCount();

        // The direction is made unit length so that start and end are true distances: (0,0,2) with
        // 0 and 3 extrudes by 3, not 6.
        OwnerPtr<IBody> body(new geometry::ExtrudeBody(frame, std::move(copy), direction / length, start, end));
        faceMap = OwnerPtr<ExtrudeFaceMap>(new ExtrudeFaceMap(faceCount));
        return body;
    }

    namespace geometry
    {
        OwnerPtr<IBody> ExtrudeBody::Clone() const
        {
            // The profile has a single owner, so the new body needs a copy of its own.
            OwnerPtr<IPolygon> profile = m_profile->Clone();
            if (!profile)
                return nullptr;
            return OwnerPtr<IBody>(new ExtrudeBody(m_frame, std::move(profile), m_direction, m_start, m_end));
        }
    }
}
