/*
 * Creates grid elements and keeps cloned curves per view id; queries answer further clones, so
 * callers never share a curve with the grid. Create hands the object to a generic element, and the
 * pointer stored by SetOwnerElement then supplies the element id and the document. Changing a
 * view's curves reports the grid's data id to the document's regenerator; without an owner the
 * change is stored but not reported.
 */
#include "KivGridNew.h"

#include "OrraClassType.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGenericElement.h"
#include "OrraRegenerator.h"

namespace kiv
{
    namespace
    {
        // Made on the first call and then kept, so all grids share this number; the element id in
        // GetGridRdId tells them apart.
        int GridDataId()
        {
            static const int s_id = orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"Grid", L"GridNew");
            return s_id;
        }

        orra::OwnerPtr<orra::ICurve3d> CopyOf(const orra::ICurve3d* pCurve)
        {
            return pCurve == nullptr ? orra::OwnerPtr<orra::ICurve3d>() : pCurve->Clone();
        }
    }

    const char* IGridNew::ClassType() { ORRA_INTERN_CLASS_TYPE("kiv::IGridNew"); }
    const char* GridObject::ClassType() { ORRA_INTERN_CLASS_TYPE("kiv::GridObject"); }

    GridObject* GridObject::Create(orra::IDocument* pDoc, const std::wstring& name)
    {
        if (pDoc == nullptr)
            return nullptr;
        auto* pGrid = new GridObject();
        // Ownership passes to the host here, and pGrid remains only a plain pointer, valid no
        // longer than the object's new owner keeps it.
        orra::IGenericElement* pElement = orra::IGenericElement::Create(
            pDoc, orra::OwnerPtr<orra::IExternalObject>(pGrid), orra::GuidUtils::GetInvalid(),
            orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(), false);
        if (pElement == nullptr)
            return nullptr; // the host destroyed the object handed over
        if (orra::IElementBasicInformation* pInfo = pElement->GetBasicInformation())
        {
            pInfo->SetCategoryUid(BuiltInCategoryUniIdentities::BICU_NEW_GRID);
            pInfo->SetName(name);
        }
        return pGrid;
    }

    GridObject::~GridObject() = default;

    const char* GridObject::ObjectKind() const { return ClassType(); }

    void* GridObject::QueryObject(const char* classType) const
    {
        if (classType == nullptr)
            return nullptr;
        // Addresses are compared, not text: an equal string stored elsewhere does not match.
        if (classType == ClassType())
            return const_cast<GridObject*>(this);
        // IGridNew is the second base, so the cast may shift the address; through void* the caller
        // could not make up for that.
        if (classType == IGridNew::ClassType())
            return static_cast<IGridNew*>(const_cast<GridObject*>(this));
        return orra::IExternalObject::QueryObject(classType);
    }

    orra::Guid GridObject::GetClassGuid() const { return orra::GuidUtils::GetInvalid(); }
    orra::DbSerializationBehavior GridObject::GetSerializationBehavior() const
    {
        return orra::DbSerializationBehavior::BuiltIn;
    }
    orra::DbCloneBehavior GridObject::GetCloneBehavior() const { return orra::DbCloneBehavior::BuiltIn; }

    bool GridObject::SetOwnerElement(orra::IElement* pOwner)
    {
        m_pOwner = pOwner;
        return true;
    }

    std::vector<orra::OwnerPtr<orra::ICurve3d>> GridObject::GetCurvesInView(const orra::ElementId& viewId) const
    {
        // Counted before the lookup, so a view without curves counts too.
        ++m_curvesInViewCalls;
        std::vector<orra::OwnerPtr<orra::ICurve3d>> copies;
        auto found = m_curvesByView.find(viewId);
        if (found == m_curvesByView.end())
            return copies;
        copies.reserve(found->second.size());
        for (const orra::OwnerPtr<orra::ICurve3d>& opCurve : found->second)
            copies.push_back(CopyOf(opCurve.get()));
        return copies;
    }

    orra::OwnerPtr<orra::ICurve3d> GridObject::GetCurveInView(const orra::ElementId& viewId) const
    {
        ++m_curveInViewCalls;
        auto found = m_curvesByView.find(viewId);
        // A view set to an empty list still has an entry, and front() needs at least one element.
        // For a list of null and then a curve, the null comes first, so the answer is empty.
        if (found == m_curvesByView.end() || found->second.empty())
            return orra::OwnerPtr<orra::ICurve3d>();
        return CopyOf(found->second.front().get());
    }

    RegenDataId GridObject::GetGridRdId() const
    {
        orra::ElementId id = m_pOwner != nullptr ? m_pOwner->GetElementId() : orra::ElementId::InvalidID;
        return RegenDataId(id, GridDataId(), -1);
    }

    void GridObject::SetCurvesInView(const orra::ElementId& viewId, const std::vector<const orra::ICurve3d*>& curves)
    {
        std::vector<orra::OwnerPtr<orra::ICurve3d>>& kept = m_curvesByView[viewId];
        kept.clear();
        for (const orra::ICurve3d* pCurve : curves)
            kept.push_back(CopyOf(pCurve));
        MarkGridChanged();
    }

    void GridObject::RemoveView(const orra::ElementId& viewId)
    {
        m_curvesByView.erase(viewId);
        MarkGridChanged();
    }

    void GridObject::ClearCallCounts()
    {
        m_curvesInViewCalls = 0;
        m_curveInViewCalls = 0;
    }

    void GridObject::MarkGridChanged()
    {
        // Curves may be set before the grid has an element; there is no regenerator to tell then.
        if (m_pOwner == nullptr || m_pOwner->GetDocument() == nullptr)
            return;
        m_pOwner->GetDocument()->GetRegenerator()->MarkRegenDataChanged(GetGridRdId());
    }
}
