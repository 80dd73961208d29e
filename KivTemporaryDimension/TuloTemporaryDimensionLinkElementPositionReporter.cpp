/*
 * Supplies a wall's plan points and the ids of its position data for temporary dimensions. The
 * points come from the product line's middleware, asked with the element's own id, and take the
 * height of the view; the ids come from the element behind the link proxy. The reporter holds no
 * state, so its methods depend on no call order, and neither query clears the caller's vector.
 */
#include "TuloTemporaryDimensionLinkElementPositionReporter.h"

#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementPositionReporter.h"
#include "OrraElement.h"
#include "OrraElementRoles.h"
#include "OrraModelView.h"
#include "OrraPlane.h"
#include "OrraUniIdentity.h"
#include "TuloMWAPWall.h"

namespace tulo
{
    namespace
    {
        const wchar_t* const kDate = L"2021-04-12";
    }

    orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporter> TemporaryDimensionWallPositionReporter::Create()
    {
        return orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporter>(
            new TemporaryDimensionWallPositionReporter());
    }

    orra::UniIdentity TemporaryDimensionWallPositionReporter::GetCategoryUid() const
    {
        return orra::BuiltInCategoryUniIdentities::BICU_WALL;
    }

    // True means the query did not fail, not that points were found: an element that is no
    // collaboration object but has basic information, and a wall unknown to the middleware, both
    // give true with points unchanged. Each false return comes before the first push_back, so a
    // failed call leaves no partial result.
    bool TemporaryDimensionWallPositionReporter::GetPositionPoints(const orra::IModelView* pModelView,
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
        if (!kiv::KivTemporaryDimensionCommonUtils::IsCollaborationObject(pElement))
        {
            KIV_DEBUG_WARN(L"尚不支持", kDate);
            if (pElement->GetBasicInformation() == nullptr)
            {
                KIV_DEBUG_WARN(L"pBasicInfo为空", kDate);
                return false;
            }
            return true;
        }

        TULOMWAPWallInfo wallInfo;
        if (!ITULOMWAPWall::GetWallInfo(pModelView->GetDocument(), pElement->GetElementId(), wallInfo))
            return true; // the middleware knows no wall here: nothing to attach to
        // Only the plane's existence is tested: a view without a work plane fails here, while the
        // height below comes from the view's origin.
        orra::OwnerPtr<orra::IPlane> opPlane = kiv::KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
        if (!opPlane)
        {
            KIV_DEBUG_WARN(L"opPlane为空", kDate);
            return false;
        }
        // The wall's plan points at the height of the view, whatever the wall's own height.
        const double z = pModelView->GetOrigin().GetZ();
        // With the view origin at z = 3, plan points (0, 5) and (10, 5) become (0, 5, 3) and (10,
        // 5, 3).
        points.push_back(orra::Vector3d(wallInfo.FirstPoint, z));
        points.push_back(orra::Vector3d(wallInfo.SecondPoint, z));
        if (wallInfo.HasThirdPoint)
            points.push_back(orra::Vector3d(wallInfo.ThirdPoint, z));
        return true;
    }

    // Neither argument is read, so the answer is the same for null.
    bool TemporaryDimensionWallPositionReporter::IsPositionPointsEditable(const orra::IModelView*,
                                                                          const orra::IElement*) const
    {
        return false;
    }

    bool TemporaryDimensionWallPositionReporter::GetReferenceRdId(const orra::IElement* pElement,
                                                                  std::vector<RegenDataId>& ids) const
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        const auto* pLinkElementProxy =
            static_cast<const orra::ILinkElementProxy*>(pElement->QueryObject(orra::ILinkElementProxy::ClassType()));
        if (pLinkElementProxy == nullptr)
        {
            KIV_DEBUG_WARN(L"pLinkElementProxy为空", kDate);
            return false;
        }
        // The ids must be those of the linked element, not of the proxy passed in, so a proxy that
        // resolves to nothing is a failure.
        const orra::IElement* pLinkElement = pLinkElementProxy->GetLinkedElement();
        if (pLinkElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pLinkElement为空", kDate);
            return false;
        }
        kiv::TemporaryDimensionDefaultElementPositionReporter::AppendPositionRdIds(pLinkElement, ids);
        return true;
    }
}
