#pragma once
// Position reporter for linked elements: a linked wall's plan points from the product line's
// middleware, at the height of the view, and the data ids of the element behind the proxy.
#include <vector>

#include "ITemporaryDimensionElementPositionManager.h"
#include "OrraHostAllocated.h"

namespace tulo
{
    class TemporaryDimensionWallPositionReporter final : public kiv::ITemporaryDimensionElementPositionReporter,
                                                         public orra::HostAllocated
    {
    public:
        static orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporter> Create();

        // The wall category, although the reporter is chosen for linked-element proxies.
        orra::UniIdentity GetCategoryUid() const override;
        bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                               std::vector<orra::Vector3d>& points) const override;
        bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                      const orra::IElement* pElement) const override;
        bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const override;
    };
}
