/*
 * Turns an element into position points and into the ids of the regeneration data behind them, in
 * one of three ways: from its position object or position behaviour, from a grid's curve in a
 * view, or from a reference plane's behaviour. The reporters append to the caller's vectors and
 * never clear them, so entries already there stay in front. Failures are answered with false and a
 * debug warning. No reporter keeps anything between calls, so points and ids can be asked for in
 * either order, each call reading the element afresh.
 */
#include "KivTemporaryDimensionElementPositionReporter.h"

#include "KivGridNew.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivViewAndPositionCategories.h"
#include "OrraArc3d.h"
#include "OrraConstants.h"
#include "OrraCurve3d.h"
#include "OrraElement.h"
#include "OrraElementRoles.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"
#include "OrraPlane.h"
#include "OrraUniIdentity.h"

#include <utility>

namespace kiv
{
    namespace
    {
        const wchar_t* const kDate = L"2021-04-08";

        // Appends in index order, the same order AppendBehaviorRdIds uses, so the nth point
        // appended belongs to the nth id. A behaviour without points adds nothing.
        void AppendBehaviorPoints(const orra::IElementPositionBehavior& behavior, std::vector<orra::Vector3d>& points)
        {
            for (int i = 0; i < behavior.GetPointCount(); ++i)
                points.push_back(behavior.GetPoint(i));
        }

        // Must walk the same index range as AppendBehaviorPoints; skipping or reordering entries
        // in one of the two would break the match between points and ids.
        void AppendBehaviorRdIds(const orra::IElementPositionBehavior& behavior, std::vector<RegenDataId>& ids)
        {
            for (int i = 0; i < behavior.GetPointCount(); ++i)
                ids.push_back(behavior.GetPointRdId(i));
        }
    }

    // ---- default reporter ----------------------------------------------------------------------
    orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> TemporaryDimensionDefaultElementPositionReporter::
        Create()
    {
        // The new object goes straight into the owner pointer as its concrete type, which is the
        // type the deleter has to destroy.
        return orra::OwnerPtr<ITemporaryDimensionElementPositionReporter>(
            new TemporaryDimensionDefaultElementPositionReporter());
    }

    orra::UniIdentity TemporaryDimensionDefaultElementPositionReporter::GetCategoryUid() const
    {
        // The invalid identity marks this reporter as bound to no single category, unlike the grid
        // and reference-plane reporters.
        return orra::UniIdentity::InvalidUid;
    }

    bool TemporaryDimensionDefaultElementPositionReporter::GetPositionPoints(const orra::IModelView*,
                                                                             const orra::IElement* pElement,
                                                                             std::vector<orra::Vector3d>& points) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        // The position object takes precedence: when there is one, the behaviour is not looked at,
        // even if the object has no control points. AppendPositionRdIds chooses in the same order,
        // so points and ids come from the same source.
        if (const orra::IElementPosition* pPosition = pElement->GetElementPosition())
        {
            const int count = pPosition->GetControlPointCount();
            // The test keeps a negative count from becoming a huge size in the cast. The
            // reservation counts what the vector already holds: 2 points present and 3 control
            // points reserve room for 5.
            if (count > 0)
                points.reserve(points.size() + static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                points.push_back(pPosition->GetControlPoint(i));
            // True means that a position object was found, not that points were added; with a
            // count of 0 the vector is unchanged.
            return true;
        }
        if (const orra::IElementPositionBehavior* pBehavior = pElement->GetElementPositionBehavior())
        {
            AppendBehaviorPoints(*pBehavior, points);
            return true;
        }
        KIV_DEBUG_WARN(L"找不到定位信息，请定制构件参照点报告器", kDate);
        return false;
    }

    bool TemporaryDimensionDefaultElementPositionReporter::IsPositionPointsEditable(const orra::IModelView*,
                                                                                    const orra::IElement*) const
    {
        // Answered without looking at the view or the element, so a null element gives true as
        // well.
        return true;
    }

    bool TemporaryDimensionDefaultElementPositionReporter::GetReferenceRdId(const orra::IElement* pElement,
                                                                            std::vector<RegenDataId>& ids) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        // The result is true even when the element has neither source and no id was added, whereas
        // GetPositionPoints answers false for such an element. A caller that needs ids has to look
        // at the vector.
        AppendPositionRdIds(pElement, ids);
        return true;
    }

    void TemporaryDimensionDefaultElementPositionReporter::AppendPositionRdIds(const orra::IElement* pElement,
                                                                               std::vector<RegenDataId>& ids)
    {
        if (const orra::IElementPosition* pPosition = pElement->GetElementPosition())
        {
            // Four ids are added whatever the number of control points: an element with 2 control
            // points gives 2 points but 4 ids. Ids from a position object must not be matched to
            // points by index.
            ids.push_back(pPosition->GetFirstPositionRdId());
            ids.push_back(pPosition->GetSecondPositionRdId());
            ids.push_back(pPosition->GetThirdPositionRdId());
            ids.push_back(pPosition->GetFourthPositionRdId());
            return;
        }
        if (const orra::IElementPositionBehavior* pBehavior = pElement->GetElementPositionBehavior())
            AppendBehaviorRdIds(*pBehavior, ids);
    }

    // ---- grid reporter -------------------------------------------------------------------------
    namespace
    {
        // The grid behind a grid element: warns and answers null when the element is no generic
        // element or its external object is no grid.
        const IGridNew* FindGrid(const orra::IElement* pElement, const DebugWarnSite& site)
        {
            // The lookup goes in two steps so that an element of the wrong kind and a missing grid
            // get different warnings.
            const orra::IGenericElement* pGenericElement = detail::AsGenericElement(pElement);
            if (pGenericElement == nullptr)
            {
                DebugWarnUtils::Warn(site, L"pGenericElement为空");
                return nullptr;
            }
            const orra::IExternalObject* pExternal = pGenericElement->GetExternalObject();
            // A missing external object and one of another class both end as null here and share
            // the warning below.
            const IGridNew* pGrid = pExternal == nullptr
                                        ? nullptr
                                        : static_cast<const IGridNew*>(pExternal->QueryObject(IGridNew::ClassType()));
            if (pGrid == nullptr)
                DebugWarnUtils::Warn(site, L"pGrid为空");
            return pGrid;
        }
    }

    orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> TemporaryDimensionGridPositionReporter::Create()
    {
        return orra::OwnerPtr<ITemporaryDimensionElementPositionReporter>(new TemporaryDimensionGridPositionReporter());
    }

    orra::UniIdentity TemporaryDimensionGridPositionReporter::GetCategoryUid() const
    {
        return BuiltInCategoryUniIdentities::BICU_NEW_GRID;
    }

    bool TemporaryDimensionGridPositionReporter::GetPositionPoints(const orra::IModelView* pModelView,
                                                                   const orra::IElement* pElement,
                                                                   std::vector<orra::Vector3d>& points) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return false;
        }
        // Only the presence of the basic information is required; nothing is read from it here.
        if (pElement->GetBasicInformation() == nullptr)
        {
            KIV_DEBUG_WARN(L"pBasicInfo为空", kDate);
            return false;
        }
        // The view's work plane supplies the normal that decides between plan curves and a single
        // trace. It is needed only for that test and is released on return.
        orra::OwnerPtr<orra::IPlane> opPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
        if (!opPlane)
        {
            KIV_DEBUG_WARN(L"opPlane为空", kDate);
            return false;
        }
        // A view looking down (or up) shows the grid as its plan curves; any view looking
        // horizontally shows the grid's one trace in it.
        const bool isPlanLike = !orra::Vector3dUtils::IsPerpendicular(opPlane->GetNormal(), orra::Vector3d::UnitZ,
                                                                      orra::Constants::DOUBLE_EPS);
        const IGridNew* pGrid = FindGrid(pElement, KIV_WARN_SITE(kDate));
        if (pGrid == nullptr)
            return false;

        const orra::ElementId viewId = pModelView->GetElementId();
        orra::OwnerPtr<orra::ICurve3d> opCurve3d;
        // Only a normal perpendicular to Z, within the tolerance, counts as looking horizontally.
        // Normal (0, 0, 1) takes this branch, (1, 0, 0) the other; a tilted normal such as (0,
        // 0.6, 0.8) is not perpendicular to Z and is handled like a plan.
        if (isPlanLike)
        {
            // A grid can give several curves in a plan, but only the first is reported. The empty
            // check has to come before front(), which is undefined on an empty vector.
            std::vector<orra::OwnerPtr<orra::ICurve3d>> curves = pGrid->GetCurvesInView(viewId);
            if (curves.empty())
            {
                KIV_DEBUG_WARN(L"curves为空", kDate);
                return false;
            }
            // Swapping moves ownership of the first curve out of the vector, so it outlives this
            // block while the remaining curves are released with the vector.
            std::swap(opCurve3d, curves.front());
        }
        else
        {
            opCurve3d = pGrid->GetCurveInView(viewId);
        }
        // Covers both branches: a null first entry among the plan curves and a view in which the
        // grid has no trace.
        if (!opCurve3d)
        {
            KIV_DEBUG_WARN(L"opCurve3d为空", kDate);
            return false;
        }
        // The points are appended only after every check has passed, so a false result leaves the
        // vector as it was.
        points.push_back(opCurve3d->GetStartPoint());
        points.push_back(opCurve3d->GetEndPoint());
        // The middle comes last, after both ends, and not in the order along the curve. A straight
        // curve adds 2 points, an arc 3, which leaves the ends at the same places in both cases.
        if (opCurve3d->QueryObject(orra::IArc3d::ClassType()) != nullptr)
            points.push_back(opCurve3d->GetMiddlePoint());
        return true;
    }

    bool TemporaryDimensionGridPositionReporter::IsPositionPointsEditable(const orra::IModelView*,
                                                                          const orra::IElement*) const
    {
        // Grid points are reported for reading only, whatever the view or element.
        return false;
    }

    bool TemporaryDimensionGridPositionReporter::GetReferenceRdId(const orra::IElement* pElement,
                                                                  std::vector<RegenDataId>& ids) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        const IGridNew* pGrid = FindGrid(pElement, KIV_WARN_SITE(kDate));
        if (pGrid == nullptr)
            return false;
        // One id stands for the whole grid, whether GetPositionPoints gives 2 or 3 points, so
        // these ids do not match the points by index. No view is needed, as the id does not depend
        // on the curve shown.
        ids.push_back(pGrid->GetGridRdId());
        return true;
    }

    // ---- reference-plane reporter --------------------------------------------------------------
    orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> TemporaryDimensionReferencePlanePositionReporter::
        Create()
    {
        return orra::OwnerPtr<ITemporaryDimensionElementPositionReporter>(
            new TemporaryDimensionReferencePlanePositionReporter());
    }

    orra::UniIdentity TemporaryDimensionReferencePlanePositionReporter::GetCategoryUid() const
    {
        return orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE;
    }

    bool TemporaryDimensionReferencePlanePositionReporter::GetPositionPoints(const orra::IModelView*,
                                                                             const orra::IElement* pElement,
                                                                             std::vector<orra::Vector3d>& points) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        // Only the position behaviour is read; unlike the default reporter, this one does not try
        // the element's position object.
        const orra::IElementPositionBehavior* pBehavior = pElement->GetElementPositionBehavior();
        if (pBehavior == nullptr)
        {
            KIV_DEBUG_WARN(L"pBehavior为空", kDate);
            return false;
        }
        AppendBehaviorPoints(*pBehavior, points);
        return true;
    }

    bool TemporaryDimensionReferencePlanePositionReporter::IsPositionPointsEditable(const orra::IModelView*,
                                                                                    const orra::IElement*) const
    {
        return false;
    }

    bool TemporaryDimensionReferencePlanePositionReporter::GetReferenceRdId(const orra::IElement* pElement,
                                                                            std::vector<RegenDataId>& ids) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        const orra::IElementPositionBehavior* pBehavior = pElement->GetElementPositionBehavior();
        if (pBehavior == nullptr)
        {
            KIV_DEBUG_WARN(L"pBehavior为空", kDate);
            return false;
        }
        // The point ids are appended before the element is known to be a reference plane. A caller
        // that gets false must therefore not take the vector as unchanged.
        AppendBehaviorRdIds(*pBehavior, ids);
        const auto* pRefPlane =
            static_cast<const orra::IReferencePlane*>(pElement->QueryObject(orra::IReferencePlane::ClassType()));
        if (pRefPlane == nullptr)
        {
            // The point ids stay in the vector.
            KIV_DEBUG_WARN(L"pRefPlane为空, 不是轴网？", kDate);
            return false;
        }
        // The plane's own id follows the point ids, so those still match the points by index. A
        // behaviour with 2 points gives 3 ids here, or 2 ids and false when the query above finds
        // no reference plane.
        ids.push_back(pRefPlane->GetReferencePlaneRdId());
        return true;
    }
}
