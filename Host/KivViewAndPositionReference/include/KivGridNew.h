#pragma once
// Grids of the maker's view-and-position library.
//
// A grid is a generic element of category BICU_NEW_GRID whose external object is a GridObject.
// The grid shows its own curves in each view: a plan may show several pieces of one grid line,
// an elevation or section the one trace of it. Elements answer the grid through their external
// object's QueryObject with kiv::IGridNew::ClassType().
#include <map>
#include <string>
#include <vector>

#include "KivViewAndPositionCategories.h"
#include "OrraCurve3d.h"
#include "OrraElementId.h"
#include "OrraExternalObject.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"

namespace orra
{
    class IDocument;
}

namespace kiv
{
    class IGridNew
    {
    public:
        virtual ~IGridNew() = default;
        // Copies of the grid's curves in the view, in the order they were set; empty when the
        // grid has none there.
        virtual std::vector<orra::OwnerPtr<orra::ICurve3d>> GetCurvesInView(const orra::ElementId& viewId) const = 0;
        // A copy of the grid's first curve in the view; empty when it has none there.
        virtual orra::OwnerPtr<orra::ICurve3d> GetCurveInView(const orra::ElementId& viewId) const = 0;
        // {grid element id, "Grid", -1}; the element id is InvalidID while the grid has no element.
        virtual RegenDataId GetGridRdId() const = 0;

        static const char* ClassType(); // "kiv::IGridNew"
    };

    class GridObject final : public orra::IExternalObject, public IGridNew
    {
    public:
        // A new grid element in the document: a generic element of category BICU_NEW_GRID, with
        // the name given, owning a new grid object, which is answered. Null when the document
        // is null or refuses the element.
        static GridObject* Create(orra::IDocument* pDoc, const std::wstring& name = std::wstring());

        GridObject() = default;
        ~GridObject() override;
        GridObject(const GridObject&) = delete;
        GridObject& operator=(const GridObject&) = delete;

        const char* ObjectKind() const override;
        // Also answers "kiv::IGridNew" and "kiv::GridObject".
        void* QueryObject(const char* classType) const override;

        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        bool SetOwnerElement(orra::IElement* pOwner) override;
        orra::IElement* GetOwnerElement() override { return m_pOwner; }
        const orra::IElement* GetOwnerElement() const override { return m_pOwner; }
        void UpdateForHostNotification(int) override {}
        void ReportReferencedElementIds(orra::IElementIdsReporter&) const override {}
        bool IsExternalFlagSet(int) const override { return false; }

        std::vector<orra::OwnerPtr<orra::ICurve3d>> GetCurvesInView(const orra::ElementId& viewId) const override;
        orra::OwnerPtr<orra::ICurve3d> GetCurveInView(const orra::ElementId& viewId) const override;
        RegenDataId GetGridRdId() const override;

        // Scene building: the grid's curves in one view (copies are kept; empty entries are
        // kept as they are, an empty list leaves the view with no curves). Marks the grid's
        // data id changed when the grid has an element.
        void SetCurvesInView(const orra::ElementId& viewId, const std::vector<const orra::ICurve3d*>& curves);
        // Forgets the view: the grid has no curves there any more. Marks as above.
        void RemoveView(const orra::ElementId& viewId);

        // How often each query was answered (for any view), and clearing both counts.
        int GetCurvesInViewCallCount() const { return m_curvesInViewCalls; }
        int GetCurveInViewCallCount() const { return m_curveInViewCalls; }
        void ClearCallCounts();

        static const char* ClassType(); // "kiv::GridObject"

    private:
        void MarkGridChanged();

        orra::IElement* m_pOwner = nullptr;
        std::map<orra::ElementId, std::vector<orra::OwnerPtr<orra::ICurve3d>>> m_curvesByView;
        mutable int m_curvesInViewCalls = 0;
        mutable int m_curveInViewCalls = 0;
    };
}
