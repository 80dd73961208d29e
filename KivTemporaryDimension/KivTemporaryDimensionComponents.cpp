/*
 * Connects a temporary dimension to the host's regeneration and drawing. The components find the
 * dimension through their owner element at the moment of each call, so the owner has to be set
 * first. GetCalculators adds the default component's calculators and then one whose input is the
 * target element's shape and whose output is the dimension's update id; when it runs, the
 * dimension updates itself. For drawing, the view-specific component answers whether a view is the
 * one the dimension stores and passes on the dimension's shape.
 */
#include "KivTemporaryDimensionComponents.h"

#include <string>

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
        const wchar_t* const kDate = L"2020-09-08";

        // The dimension behind an owner element, or null; the flag tells whether the owner
        // was a generic element at all.
        const TemporaryDimensionBase* FindDimension(const orra::IElement* pOwner, bool& isGeneric)
        {
            // Flag and pointer together tell three cases apart: no generic element (false), a
            // generic element holding some other object (true, null) and a dimension (true,
            // pointer). Callers check the flag first to choose their warning.
            isGeneric = detail::AsGenericElement(pOwner) != nullptr;
            return detail::QueryExternalObject<TemporaryDimensionBase>(pOwner);
        }
    }

    // ---- regeneration components -----------------------------------------------------------
    TemporaryDimensionRegenerationComponentBase::TemporaryDimensionRegenerationComponentBase()
    {
        // The default component does not exist yet, so this call just clears the owner pointer.
        // The component created next is given an owner by a later SetOwnerElement.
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
        // The old default component, if there is one, is told that it has no owner and is then
        // replaced. Anything set on it is gone, and the owner has to be set again afterwards.
        SetOwnerElement(nullptr);
        m_ElementRegenerationBehavior = orra::IElementRegenerationComponent::CreateDefaultRegenerationComponent();
    }

    // Later changes of owner have to come through here, because the default component is told as
    // well; storing the pointer alone would leave the two with different owners. The answer is
    // true for null too.
    bool TemporaryDimensionRegenerationComponentBase::SetOwnerElement(orra::IElement* pOwnerElement)
    {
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
        // Asked from the owner on each call instead of being stored, so the document follows a
        // change of owner; without an owner it is null.
        const orra::IElement* pOwner = GetOwnerElement();
        return pOwner == nullptr ? nullptr : pOwner->GetDocument();
    }

    bool TemporaryDimensionRegenerationComponentBase::CanHaveRegenData() const
    {
        if (!m_ElementRegenerationBehavior)
        {
            // The site is filled in by hand because the class name comes from ObjectKind at run
            // time. The string must stay a named local, since the site is given only a pointer to
            // its characters.
            const std::string function = MemberName("CanHaveRegenData");
            DebugWarnUtils::Warn(DebugWarnSite{__FILE__, __LINE__, function.c_str(), kDate},
                                 L"m_ElementRegenerationBehavior无效");
            return false;
        }
        return m_ElementRegenerationBehavior->CanHaveRegenData();
    }

    bool TemporaryDimensionRegenerationComponentBase::CanHaveCalculators() const
    {
        if (!m_ElementRegenerationBehavior)
        {
            const std::string function = MemberName("CanHaveCalculators");
            DebugWarnUtils::Warn(DebugWarnSite{__FILE__, __LINE__, function.c_str(), kDate},
                                 L"m_ElementRegenerationBehavior无效");
            return false;
        }
        return m_ElementRegenerationBehavior->CanHaveCalculators();
    }

    void TemporaryDimensionRegenerationComponentBase::GetCalculators(orra::ICalculatorCollection* pCalculators) const
    {
        // Both warnings here and those in AddOwnCalculators share this one site, so they report
        // its line and not that of the check that failed. The string has to outlive the site,
        // which is given only a pointer to its characters.
        const std::string function = MemberName("GetCalculators");
        const DebugWarnSite site{__FILE__, __LINE__, function.c_str(), kDate};
        // Nothing may reach a missing collection, not even the default component.
        if (pCalculators == nullptr)
        {
            DebugWarnUtils::Warn(site, L"pCalculators为空");
            return;
        }
        // Without a default component the dimension's own calculator is left out too, as this
        // returns before AddOwnCalculators.
        if (!m_ElementRegenerationBehavior)
        {
            DebugWarnUtils::Warn(site, L"m_ElementRegenerationBehavior无效");
            return;
        }
        m_ElementRegenerationBehavior->GetCalculators(pCalculators);
        AddOwnCalculators(*pCalculators, site);
    }

    std::string TemporaryDimensionRegenerationComponentBase::MemberName(const char* member) const
    {
        // ObjectKind must not answer null, since a std::string cannot be built from a null
        // pointer. A kind "A" and the member "GetCalculators" give "A::GetCalculators".
        return std::string(ObjectKind()) + "::" + member;
    }

    KIV_NDB_CLASS_DEFINE(TemporaryDimensionRegenerationComponent, kRegenerationComponentName, orra::NdbObjectSchematic,
                         "orra::NdbObjectSchematic", L"ECDE0751 - 86F7 - 45E5 - 9CA1 - 5DA51C24A47D",
                         KIV_NDB_NO_PROPERTY)

    TemporaryDimensionRegenerationComponent::TemporaryDimensionRegenerationComponent() = default;

    TemporaryDimensionRegenerationComponent::TemporaryDimensionRegenerationComponent(orra::IElement* pOwnerElement)
        : TemporaryDimensionRegenerationComponentBase(pOwnerElement)
    {
    }

    TemporaryDimensionRegenerationComponent::~TemporaryDimensionRegenerationComponent() = default;

    // Gives MemberName in the base the name of the concrete class, so warnings raised by base code
    // still tell which component is meant.
    const char* TemporaryDimensionRegenerationComponent::ObjectKind() const { return ClassType(); }

    void TemporaryDimensionRegenerationComponent::AddOwnCalculators(orra::ICalculatorCollection& calculators,
                                                                    const DebugWarnSite& site) const
    {
        bool isGeneric = false;
        const TemporaryDimensionBase* pDimension = FindDimension(GetOwnerElement(), isGeneric);
        if (!isGeneric)
        {
            DebugWarnUtils::Warn(site, L"pGenericElement无效");
            return;
        }
        if (pDimension == nullptr)
        {
            DebugWarnUtils::Warn(site, L"invalid pTemporaryDimension");
            return;
        }
        // The calculator is given the document and the update id but no pointer to the dimension;
        // ReportInputDataIds and Execute look the dimension up again through the calculator's
        // owner.
        orra::OwnerPtr<TemporaryDimensionRegenerationCalculator> opCalculator =
            TemporaryDimensionRegenerationCalculator::CreateRegenerationCalculator(
                GetDocument(), pDimension->GetTargetElementUpdateRdId());
        // Ownership moves to the collection; opCalculator is empty afterwards.
        calculators.AddCalculator(orra::OwnerPtr<orra::ICalculator>(std::move(opCalculator)), false);
    }

    // ---- view-specific shape components ----------------------------------------------------
    TemporaryDimensionViewSpecificShapeComponentBase::TemporaryDimensionViewSpecificShapeComponentBase()
        : m_pOwnerElement(nullptr)
    {
    }

    TemporaryDimensionViewSpecificShapeComponentBase::~TemporaryDimensionViewSpecificShapeComponentBase() = default;

    bool TemporaryDimensionViewSpecificShapeComponentBase::SetOwnerElement(orra::IElement* pOwnerElement)
    {
        // The element is not owned: nothing here deletes it, and the pointer may be used only
        // while the element lives.
        m_pOwnerElement = pOwnerElement;
        return true;
    }

    const orra::IElement* TemporaryDimensionViewSpecificShapeComponentBase::GetOwnerElement() const
    {
        return m_pOwnerElement;
    }

    orra::IElement* TemporaryDimensionViewSpecificShapeComponentBase::GetOwnerElement() { return m_pOwnerElement; }

    // The answer is false for each flag; the number asked for is not looked at.
    bool TemporaryDimensionViewSpecificShapeComponentBase::IsShapeFlagSet(int) const { return false; }

    // Notifications need no handling here, because CreateViewSpecificElementShape asks the
    // dimension for its shape at each call.
    void TemporaryDimensionViewSpecificShapeComponentBase::ReceiveShapeNotification(int) {}

    KIV_NDB_CLASS_DEFINE(TemporaryDimensionViewSpecificShapeComponent, kViewSpecificShapeComponentName,
                         orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"6E41932E - 500A - 4681 - AC93 - 1EAF760A1876", KIV_NDB_NO_PROPERTY)

    TemporaryDimensionViewSpecificShapeComponent::TemporaryDimensionViewSpecificShapeComponent() = default;

    TemporaryDimensionViewSpecificShapeComponent::~TemporaryDimensionViewSpecificShapeComponent() = default;

    const char* TemporaryDimensionViewSpecificShapeComponent::ObjectKind() const { return ClassType(); }

    bool TemporaryDimensionViewSpecificShapeComponent::IsVisibleInModelView(const orra::IModelView* pModelView) const
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"参数 const IModelView* 为空指针", kDate);
            return false;
        }
        bool isGeneric = false;
        const TemporaryDimensionBase* pDimension = FindDimension(GetOwnerElement(), isGeneric);
        if (!isGeneric)
        {
            KIV_DEBUG_WARN(L"不是一个IGenericElement对象", kDate);
            return false;
        }
        if (pDimension == nullptr)
            return false;
        // A dimension belongs to a single view, so the stored id must equal that of the view asked
        // about. For a stored id of 12, view 12 shows it and view 13 does not. A generic owner
        // without a dimension is not visible either, but leaves no warning.
        return pModelView->GetElementId() == pDimension->GetModelViewId();
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryDimensionViewSpecificShapeComponent::
        CreateViewSpecificElementShape(const orra::IModelView* pModelView) const
    {
        // The view must be present but, apart from this check, has no influence on the shape.
        // Whether the dimension belongs in that view is answered by IsVisibleInModelView alone.
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"参数 const IModelView* 为空指针", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        bool isGeneric = false;
        const TemporaryDimensionBase* pDimension = FindDimension(GetOwnerElement(), isGeneric);
        if (!isGeneric)
        {
            KIV_DEBUG_WARN(L"不是一个IGenericElement对象", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        if (pDimension == nullptr)
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        return pDimension->GetElementShape();
    }

    // ---- regeneration calculator -----------------------------------------------------------
    TemporaryDimensionRegenerationCalculator::TemporaryDimensionRegenerationCalculator(orra::IDocument* pDoc,
                                                                                       const RegenDataId& outputId)
        : PeskCalculatorBase(pDoc, outputId)
    {
    }

    orra::OwnerPtr<TemporaryDimensionRegenerationCalculator> TemporaryDimensionRegenerationCalculator::
        CreateRegenerationCalculator(orra::IDocument* pDoc, const RegenDataId& outputId)
    {
        return orra::OwnerPtr<TemporaryDimensionRegenerationCalculator>(
            new TemporaryDimensionRegenerationCalculator(pDoc, outputId));
    }

    void TemporaryDimensionRegenerationCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
    {
        // Filled by the helper call below together with the dimension, and read only once
        // pDimension has proved non-null.
        orra::IGenericElement* pGenericElement = nullptr;
        const TemporaryDimensionBase* pDimension = detail::CalculatorOwnerObject<TemporaryDimensionBase>(
            *this, KIV_WARN_SITE(kDate), L"invalid pTemporaryDimension", &pGenericElement);
        if (pDimension == nullptr)
            return;
        // A negative id means there is no target to depend on, so no inputs are reported and no
        // warning is given; 0 and above go on to the lookup.
        if (pDimension->GetTargetElementId().AsInt64() < 0)
            return;
        orra::IDocument* pDoc = pGenericElement->GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", kDate);
            return;
        }
        orra::IElement* pTargetElement = pDoc->GetElement(pDimension->GetTargetElementId());
        if (pTargetElement == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pTargetElemnt", kDate);
            return;
        }
        orra::IElementModelShape* pModelShape = pTargetElement->GetElementModelShape();
        if (pModelShape == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pModelShape", kDate);
            return;
        }
        // Naming the target's graphics shape as an input ties this calculator to changes of that
        // shape, which is how the dimension follows its target. The dimension then adds ids of its
        // own. On each earlier return neither step is reached, so ids stays as it came.
        ids.push_back(pModelShape->GetGraphicsElementShapeRdId());
        pDimension->ReportInputDataIds(pDoc, ids);
    }

    void TemporaryDimensionRegenerationCalculator::Execute()
    {
        // The helper is handed the site and the text of the warning, so a null answer gets no
        // second message here.
        TemporaryDimensionBase* pDimension = detail::CalculatorOwnerObject<TemporaryDimensionBase>(
            *this, KIV_WARN_SITE(kDate), L"invalid pTemporaryDimension");
        if (pDimension != nullptr)
            pDimension->UpdateByTargetElementChanged();
    }

    // The same text for each dimension: it tells the kind of calculator, not which dimension it
    // serves.
    std::wstring TemporaryDimensionRegenerationCalculator::GetCalculatorName() const
    {
        return L"TemporaryDimensionRegenerationCalculator";
    }
}
