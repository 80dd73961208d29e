/*
 * Connects a temporary dimension to its owner element's regeneration and to its drawing in a view.
 * The regeneration component lets a default component add its calculators and then adds one of its
 * own, whose output is the dimension's target update id. That calculator reports the target's
 * shape and the view data as inputs, and when executed tells the dimension to update itself. The
 * view-specific component decides in which view the dimension shows and hands out its shape. Both
 * components find the dimension through the owner element they were given, so without an owner
 * they contribute nothing of their own.
 */
#include "KivTemporaryDimensionComponents.h"

#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraCalculator.h"
#include "OrraDbObjectUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGenericElement.h"
#include "OrraModelView.h"

namespace kiv
{
    namespace
    {
        const char* const kRegenerationComponentName = "kiv::TemporaryDimensionRegenerationComponent";
        const char* const kViewSpecificShapeComponentName = "kiv::TemporaryDimensionViewSpecificShapeComponent";

        // The dimension behind an owner element, or null; the flag tells whether the owner
        // was a generic element at all.
        const TemporaryDimensionBase* FindDimension(const orra::IElement* pOwner, bool& isGeneric)
        {
            // The two lookups are independent, so callers can tell an owner of the wrong kind from
            // a generic element that carries some other external object, and can react differently
            // to each.
            isGeneric = detail::AsGenericElement(pOwner) != nullptr;
            return detail::QueryExternalObject<TemporaryDimensionBase>(pOwner);
        }
    }

    // ---- regeneration components -----------------------------------------------------------
    TemporaryDimensionRegenerationComponentBase::TemporaryDimensionRegenerationComponentBase()
    {
        // The default component does not exist yet at this point, so this call only clears the
        // component's own pointer.
        SetOwnerElement(nullptr);
        m_ElementRegenerationBehavior = orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent();
    }

    TemporaryDimensionRegenerationComponentBase::TemporaryDimensionRegenerationComponentBase(
        orra::IElement* pOwnerElement)
    {
        m_wpOwnerElement.Reset(pOwnerElement);
        m_ElementRegenerationBehavior = orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent();
    }

    TemporaryDimensionRegenerationComponentBase::~TemporaryDimensionRegenerationComponentBase()
    {
        m_ElementRegenerationBehavior.reset();
        m_wpOwnerElement.Reset(nullptr);
    }

    void TemporaryDimensionRegenerationComponentBase::InitDefaultProperties()
    {
        // Runs while the previous default component is still in place, so that one loses its owner
        // too before it is replaced. Afterwards neither this object nor the new default component
        // has an owner until SetOwnerElement is called.
        SetOwnerElement(nullptr);
        m_ElementRegenerationBehavior = orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent();
    }

    void* TemporaryDimensionRegenerationComponentBase::QueryObject(const char* classType) const
    {
        // The name comes from the virtual ObjectKind, so this one implementation answers to the
        // class-type name of whichever concrete component it is called on. The base versions are
        // called by qualified name to keep the call from dispatching back here.
        return detail::QueryObjectRule(
            classType, {{ObjectKind(), this}},
            [this](const char* name) { return orra::NdbObjectSchematic::QueryObject(name); },
            [this](const char* name) { return orra::IElementRegenerationComponent::QueryObject(name); });
    }

    KIV_DB_OBJECT_BUILT_IN_ANSWERS(TemporaryDimensionRegenerationComponentBase)

    bool TemporaryDimensionRegenerationComponentBase::SetOwnerElement(orra::IElement* pOwnerElement)
    {
        // The owner is held in two places, here and in the default component, and both have to
        // change together; otherwise the delegated calls would work for a different element than
        // AddOwnCalculators does.
        m_wpOwnerElement.Reset(pOwnerElement);
        if (m_ElementRegenerationBehavior)
            m_ElementRegenerationBehavior->SetOwnerElement(pOwnerElement);
        return true;
    }

    const orra::IElement* TemporaryDimensionRegenerationComponentBase::GetOwnerElement() const
    {
        return m_wpOwnerElement.Get();
    }

    orra::IElement* TemporaryDimensionRegenerationComponentBase::GetOwnerElement() { return m_wpOwnerElement.Get(); }

    orra::IDocument* TemporaryDimensionRegenerationComponentBase::GetDocument() const
    {
        // A missing owner gives a null document, so callers have to expect null.
        const orra::IElement* pOwner = GetOwnerElement();
        return pOwner == nullptr ? nullptr : pOwner->GetDocument();
    }

    bool TemporaryDimensionRegenerationComponentBase::CanHaveRegenData() const
    {
        // This question and the next are left entirely to the default component. If it is missing
        // the answer is false, which claims no regeneration ability.
        if (!m_ElementRegenerationBehavior)
        {
            KIV_DEBUG_WARN(L"m_ElementRegenerationBehavior无效", L"2020-09-08");
            return false;
        }
        return m_ElementRegenerationBehavior->CanHaveRegenData();
    }

    bool TemporaryDimensionRegenerationComponentBase::CanHaveCalculators() const
    {
        if (!m_ElementRegenerationBehavior)
        {
            KIV_DEBUG_WARN(L"m_ElementRegenerationBehavior无效", L"2020-09-08");
            return false;
        }
        return m_ElementRegenerationBehavior->CanHaveCalculators();
    }

    // Fixes the sequence for derived components: check the collection, let the default component
    // add its calculators, then call AddOwnCalculators. A derived class supplies only that last
    // step and receives a reference, because the null case has been dealt with here.
    void TemporaryDimensionRegenerationComponentBase::GetCalculators(orra::ICalculatorCollection* pCalculators) const
    {
        // Nothing may reach a missing collection, not even the default component.
        if (pCalculators == nullptr)
        {
            KIV_DEBUG_WARN(L"pCalculators为空", L"2020-09-08");
            return;
        }
        // Without the default component the derived calculators are not added either, so the
        // collection stays as it was passed in.
        if (!m_ElementRegenerationBehavior)
        {
            KIV_DEBUG_WARN(L"m_ElementRegenerationBehavior无效", L"2020-09-08");
            return;
        }
        m_ElementRegenerationBehavior->GetCalculators(pCalculators);
        AddOwnCalculators(*pCalculators);
    }

    // Registered without properties: the owner pointer and the default component are not part of
    // the schema.
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionRegenerationComponent, kRegenerationComponentName, orra::NdbObjectSchematic,
                         "orra::NdbObjectSchematic", L"ECDE0751 - 86F7 - 45E5 - 9CA1 - 5DA51C24A47D",
                         KIV_NDB_NO_PROPERTY)

    TemporaryDimensionRegenerationComponent::TemporaryDimensionRegenerationComponent() = default;

    TemporaryDimensionRegenerationComponent::TemporaryDimensionRegenerationComponent(orra::IElement* pOwnerElement)
        : TemporaryDimensionRegenerationComponentBase(pOwnerElement)
    {
    }

    TemporaryDimensionRegenerationComponent::~TemporaryDimensionRegenerationComponent() = default;

    const char* TemporaryDimensionRegenerationComponent::ObjectKind() const { return ClassType(); }

    void TemporaryDimensionRegenerationComponent::AddOwnCalculators(orra::ICalculatorCollection& calculators) const
    {
        // Both early returns below leave the collection with just the default component's
        // calculators, so the dimension would then not be updated through regeneration.
        bool isGeneric = false;
        const TemporaryDimensionBase* pDimension = FindDimension(GetOwnerElement(), isGeneric);
        if (!isGeneric)
        {
            KIV_DEBUG_WARN(L"pGenericElement无效", L"2020-09-08");
            return;
        }
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pTemporaryDimension", L"2020-09-08");
            return;
        }
        // The output id is the one that MarkTargetElementUpdateChanged and
        // LogTargetElementUpdateRead use on the dimension. It has to stay the same id, or marking
        // a change there would no longer concern this calculator.
        orra::OwnerPtr<TemporaryDimensionRegenerationCalculator> opCalculator =
            TemporaryDimensionRegenerationCalculator::CreateRegenerationCalculator(
                GetDocument(), pDimension->GetTargetElementUpdateRdId());
        // Ownership passes to the collection; the local pointer must not be used after the move.
        calculators.AddCalculator(orra::OwnerPtr<orra::ICalculator>(std::move(opCalculator)), false);
    }

    // ---- view-specific shape component -----------------------------------------------------
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionViewSpecificShapeComponent, kViewSpecificShapeComponentName,
                         orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"6E41932E - 500A - 4681 - AC93 - 1EAF760A1876", KIV_NDB_NO_PROPERTY)

    TemporaryDimensionViewSpecificShapeComponent::TemporaryDimensionViewSpecificShapeComponent()
        : m_pOwnerElement(nullptr)
    {
    }

    TemporaryDimensionViewSpecificShapeComponent::~TemporaryDimensionViewSpecificShapeComponent() = default;

    const char* TemporaryDimensionViewSpecificShapeComponent::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionViewSpecificShapeComponent::QueryObject(const char* classType) const
    {
        return detail::QueryObjectRule(
            classType, {{ClassType(), this}},
            [this](const char* name) { return orra::NdbObjectSchematic::QueryObject(name); },
            [this](const char* name) { return orra::IElementViewSpecificShapeComponent::QueryObject(name); });
    }

    KIV_DB_OBJECT_BUILT_IN_ANSWERS(TemporaryDimensionViewSpecificShapeComponent)

    bool TemporaryDimensionViewSpecificShapeComponent::SetOwnerElement(orra::IElement* pOwnerElement)
    {
        // Stored as a plain pointer without ownership. It keeps its value until the next
        // SetOwnerElement call.
        m_pOwnerElement = pOwnerElement;
        return true;
    }

    const orra::IElement* TemporaryDimensionViewSpecificShapeComponent::GetOwnerElement() const
    {
        return m_pOwnerElement;
    }

    orra::IElement* TemporaryDimensionViewSpecificShapeComponent::GetOwnerElement() { return m_pOwnerElement; }

    // A dimension belongs to exactly one view, the one whose id it stores. A missing view or an
    // owner that is not a generic element is warned about and counts as not visible.
    bool TemporaryDimensionViewSpecificShapeComponent::IsVisibleInModelView(const orra::IModelView* pModelView) const
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"参数 const IModelView* 为空指针", L"2020-09-08");
            return false;
        }
        bool isGeneric = false;
        const TemporaryDimensionBase* pDimension = FindDimension(m_pOwnerElement, isGeneric);
        if (!isGeneric)
        {
            KIV_DEBUG_WARN(L"不是一个IGenericElement对象", L"2020-09-08");
            return false;
        }
        // A generic element that carries something other than a temporary dimension is simply not
        // visible; unlike the checks above, this gives no warning.
        if (pDimension == nullptr)
            return false;
        // Ids are compared, not view objects: a dimension storing view id 12 shows in the view
        // with element id 12 and not in the one with 13.
        return pModelView->GetElementId() == pDimension->GetModelViewId();
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryDimensionViewSpecificShapeComponent::
        CreateViewSpecificElementShape(const orra::IModelView* pModelView) const
    {
        // The view is only checked for null and has no influence on the shape. Whether the
        // dimension belongs to this view is not tested here; IsVisibleInModelView answers that.
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"参数 const IModelView* 为空指针", L"2020-09-08");
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        bool isGeneric = false;
        const TemporaryDimensionBase* pDimension = FindDimension(m_pOwnerElement, isGeneric);
        if (!isGeneric)
        {
            KIV_DEBUG_WARN(L"不是一个IGenericElement对象", L"2020-09-08");
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        if (pDimension == nullptr)
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        // The subclass builds the shape and the caller owns it. The base version of
        // GetElementShape gives an empty pointer, so callers have to allow for that.
        return pDimension->GetElementShape();
    }

    bool TemporaryDimensionViewSpecificShapeComponent::IsShapeFlagSet(int) const { return false; }

    void TemporaryDimensionViewSpecificShapeComponent::ReceiveShapeNotification(int) {}

    // ---- regeneration calculator -----------------------------------------------------------
    TemporaryDimensionRegenerationCalculator::TemporaryDimensionRegenerationCalculator(orra::IDocument* pDoc,
                                                                                       const RegenDataId& outputId)
        : PeskCalculatorBase(pDoc, outputId)
    {
    }

    orra::OwnerPtr<TemporaryDimensionRegenerationCalculator> TemporaryDimensionRegenerationCalculator::
        CreateRegenerationCalculator(orra::IDocument* pDoc, const RegenDataId& outputId)
    {
        // The new object goes straight into an owning pointer, so it has an owner from the start;
        // AddOwnCalculators then moves it into the collection.
        return orra::OwnerPtr<TemporaryDimensionRegenerationCalculator>(
            new TemporaryDimensionRegenerationCalculator(pDoc, outputId));
    }

    // Names the data the dimension depends on. Each check comes before the first id is added, so a
    // failed lookup leaves the list as it was instead of half filled.
    void TemporaryDimensionRegenerationCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
    {
        orra::IGenericElement* pGenericElement = GetElement<orra::IGenericElement>();
        if (pGenericElement == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pOwnerElement", L"2020-09-08");
            return;
        }
        auto* pDimension =
            detail::QueryExternalObject<TemporaryDimensionBase>(static_cast<orra::IElement*>(pGenericElement));
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pTemporaryDimension", L"2020-09-08");
            return;
        }
        // A negative target id means the dimension follows no element. That is a valid state, so
        // there is no warning, but the view inputs are left out as well.
        if (pDimension->GetTargetElementId().AsInt64() < 0)
            return;
        orra::IDocument* pDoc = pGenericElement->GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", L"2020-09-08");
            return;
        }
        orra::IElement* pTargetElement = pDoc->GetElement(pDimension->GetTargetElementId());
        if (pTargetElement == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pTargetElemnt", L"2020-09-08");
            return;
        }
        orra::IElementModelShape* pModelShape = pTargetElement->GetElementModelShape();
        if (pModelShape == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pModelShape", L"2020-09-08");
            return;
        }
        // Makes the target's graphics shape an input, so the dimension depends on the shape of the
        // element it measures and not just on that element's existence.
        ids.push_back(pModelShape->GetGraphicsElementShapeRdId());
        // The dimension adds the four ids of its view and then those of its subclass. If its view
        // cannot be found it adds none, and the target's shape remains the only input.
        pDimension->ReportInputDataIds(pDoc, ids);
    }

    void TemporaryDimensionRegenerationCalculator::Execute()
    {
        // The element and its dimension are looked up at each run; the calculator stores no
        // pointer to the dimension that could become stale between runs.
        orra::IGenericElement* pGenericElement = GetElement<orra::IGenericElement>();
        if (pGenericElement == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pOwnerElement", L"2020-09-08");
            return;
        }
        auto* pDimension =
            detail::QueryExternalObject<TemporaryDimensionBase>(static_cast<orra::IElement*>(pGenericElement));
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pTemporaryDimension", L"2020-09-08");
            return;
        }
        // The calculator computes nothing itself. The work is done by the subclass's override; the
        // base version only warns.
        pDimension->UpdateByTargetElementChanged();
    }

    std::wstring TemporaryDimensionRegenerationCalculator::GetCalculatorName() const
    {
        return L"TemporaryDimensionRegenerationCalculator";
    }
}
