// Poly-curves and polygons.
#include <atomic>

#include "OrraGeometryImpl.h"

namespace orra
{
    namespace
    {
        std::atomic<bool> s_polyCurveCreateFails{false};
        std::atomic<bool> s_polygonCreateFails{false};
    }

    void IPolyCurve::SetCreateFails(bool fails) { s_polyCurveCreateFails.store(fails); }
    bool IPolyCurve::GetCreateFails() { return s_polyCurveCreateFails.load(); }
    void IPolygon::SetCreateFails(bool fails) { s_polygonCreateFails.store(fails); }
    bool IPolygon::GetCreateFails() { return s_polygonCreateFails.load(); }

    OwnerPtr<IPolyCurve> IPolyCurve::Create(std::vector<OwnerPtr<ICurve2d>> curves)
    {
        // The vector is taken by value, so on every refusal the curves handed over are released
        // with it.
        if (curves.empty() || GetCreateFails())
            return nullptr;
        // One null entry refuses the whole list, because PolyCurve::Clone calls through each curve
        // without testing it.
        for (const OwnerPtr<ICurve2d>& curve : curves)
            if (!curve)
                return nullptr;
        return OwnerPtr<IPolyCurve>(new geometry::PolyCurve(std::move(curves)));
    }

    OwnerPtr<IPolygon> IPolygon::Create()
    {
        if (GetCreateFails())
            return nullptr;
        // Unlike a poly-curve, a polygon is created without content; its poly-curves arrive later
        // through AddPolyCurve.
        return OwnerPtr<IPolygon>(new geometry::Polygon());
    }

    namespace geometry
    {
        OwnerPtr<IPolyCurve> PolyCurve::Clone() const
        {
            std::vector<OwnerPtr<ICurve2d>> copies;
            copies.reserve(m_curves.size());
            for (const OwnerPtr<ICurve2d>& curve : m_curves)
            {
                copies.push_back(curve->Clone());
                // One curve that cannot be copied abandons the whole copy, and the clones made so
                // far are released with the vector.
                if (!copies.back())
                    return nullptr;
            }
            // Built directly, not through Create, so the creation switch is not consulted here.
            return OwnerPtr<IPolyCurve>(new PolyCurve(std::move(copies)));
        }

        bool Polygon::AddPolyCurve(OwnerPtr<IPolyCurve> polyCurve)
        {
            if (!polyCurve)
                return false;
            m_polyCurves.push_back(std::move(polyCurve));
            return true;
        }

        OwnerPtr<IPolygon> Polygon::Clone() const
        {
            OwnerPtr<Polygon> copy(new Polygon());
            // AddPolyCurve refuses null, so a poly-curve whose Clone failed shows up here as
            // false. With three poly-curves and the second failing, the result is null, not a
            // polygon of one or two.
            for (const OwnerPtr<IPolyCurve>& polyCurve : m_polyCurves)
                if (!copy->AddPolyCurve(polyCurve->Clone()))
                    return nullptr;
            return copy;
        }
    }
}
