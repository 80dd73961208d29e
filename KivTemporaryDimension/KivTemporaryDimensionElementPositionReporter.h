#pragma once
// Position reporters for ordinary elements, grids and reference planes. Each reporter holds no
// state; the built-in reporter factory creates one for each request and hands it out in an
// owner pointer whose deleter destroys the reporter's own class. Being made and dropped on every
// request, they come from the host's storage, not the general heap.
#include <vector>

#include "ITemporaryDimensionElementPositionManager.h"
#include "OrraHostAllocated.h"

namespace kiv
{
    // Any element: its element position object's control points, or else its position
    // behaviour's points.
    class TemporaryDimensionDefaultElementPositionReporter final : public ITemporaryDimensionElementPositionReporter,
                                                                   public orra::HostAllocated
    {
    public:
        static orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> Create();

        orra::UniIdentity GetCategoryUid() const override;
        bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                               std::vector<orra::Vector3d>& points) const override;
        bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                      const orra::IElement* pElement) const override;
        bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const override;

        // Appends the four position data ids of the element's position object, or else the data
        // id of every point of its position behaviour, or nothing. pElement must not be null.
        static void AppendPositionRdIds(const orra::IElement* pElement, std::vector<RegenDataId>& ids);
    };

    // Grids: the ends of the grid's curve in the view (and the middle of an arc).
    class TemporaryDimensionGridPositionReporter final : public ITemporaryDimensionElementPositionReporter,
                                                         public orra::HostAllocated
    {
    public:
        static orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> Create();

        orra::UniIdentity GetCategoryUid() const override;
        bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                               std::vector<orra::Vector3d>& points) const override;
        bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                      const orra::IElement* pElement) const override;
        bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const override;
    };

    // Reference planes: the points of the plane's position behaviour.
    class TemporaryDimensionReferencePlanePositionReporter final : public ITemporaryDimensionElementPositionReporter,
                                                                   public orra::HostAllocated
    {
    public:
        static orra::OwnerPtr<ITemporaryDimensionElementPositionReporter> Create();

        orra::UniIdentity GetCategoryUid() const override;
        bool GetPositionPoints(const orra::IModelView* pModelView, const orra::IElement* pElement,
                               std::vector<orra::Vector3d>& points) const override;
        bool IsPositionPointsEditable(const orra::IModelView* pModelView,
                                      const orra::IElement* pElement) const override;
        bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const override;
    };
}
