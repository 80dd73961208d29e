/*
 * Connects a grip element to the host: a move of the element becomes a shadow on the grip, the
 * grip is shown and drawn in a view, and a recompute of the dimension removes the shadow again.
 * The transformation component starts the cycle by storing a shadow position, and the shape
 * component then draws from what the grip holds. The regeneration component supplies the
 * calculator that ends it, with the dimension's target update as input and the grip's shadow flag
 * as output. The grip is the state they share, and it is looked up again on each call, so a
 * missing owner or grip ends in a warning and a false or empty answer.
 */
#include "KivTemporaryDimensionGripPointBehaviors.h"

#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionGripPoint.h"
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
        const wchar_t* const kDate = L"2020-12-07";

        // The grip behind an owner element; null (warned when the owner is no generic element)
        // when there is none.
        template <class Element>
        auto GetTemporaryDimensionGripPointByOwnerElement(Element* pOwnerElement)
        {
            using Result = decltype(detail::QueryExternalObject<TemporaryDimensionGripPoint>(pOwnerElement));
            if (pOwnerElement == nullptr)
            {
                KIV_DEBUG_WARN(L"invalid pGripPoint", kDate);
                // The return type is deduced, so each return must have exactly the type of the
                // final query. A bare nullptr would deduce another type and not compile, hence the
                // null built as Result.
                return Result(nullptr);
            }
            if (detail::AsGenericElement(pOwnerElement) == nullptr)
            {
                KIV_DEBUG_WARN(L"invalid pGenericElement", kDate);
                return Result(nullptr);
            }
            // This can still be null when the external object is not a grip, and no warning is
            // added here for that case. Callers therefore test the result and warn themselves,
            // which means a null owner is reported twice, once here and once by the caller.
            return detail::QueryExternalObject<TemporaryDimensionGripPoint>(pOwnerElement);
        }

        orra::OwnerPtr<orra::ICalculator> CreateGripPointRegenerationCalculator(orra::IDocument* pDoc,
                                                                                const RegenDataId& outputId)
        {
            return orra::OwnerPtr<orra::ICalculator>(
                new TemporaryDimensionGripPointRegenerationCalculator(pDoc, outputId));
        }
    }

    // ---- transformation component --------------------------------------------------------------
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionGripPointTransformationComponent,
                         "kiv::TemporaryDimensionGripPointTransformationComponent", orra::NdbObjectSchematic,
                         "orra::NdbObjectSchematic", L"1DA3265E - 9168 - 45C0 - 9597 - 0B384FAA4E34",
                         KIV_NDB_NO_PROPERTY)

    TemporaryDimensionGripPointTransformationComponent::TemporaryDimensionGripPointTransformationComponent() = default;

    TemporaryDimensionGripPointTransformationComponent::~TemporaryDimensionGripPointTransformationComponent() = default;

    void TemporaryDimensionGripPointTransformationComponent::InitDefaultProperties()
    {
        // The proxy is released once; the destructor finds none left.
        m_wpOwnerElement.Reset(nullptr);
    }

    const char* TemporaryDimensionGripPointTransformationComponent::ObjectKind() const { return ClassType(); }

    bool TemporaryDimensionGripPointTransformationComponent::SetOwnerElement(orra::IElement* pOwnerElement)
    {
        // Null is accepted and leaves the component without owner, the same state
        // InitDefaultProperties produces. Both getters then answer null, and Translate turns that
        // into a warning and false.
        m_wpOwnerElement.Reset(pOwnerElement);
        return true;
    }

    const orra::IElement* TemporaryDimensionGripPointTransformationComponent::GetOwnerElement() const
    {
        return m_wpOwnerElement.Get();
    }

    orra::IElement* TemporaryDimensionGripPointTransformationComponent::GetOwnerElement()
    {
        return m_wpOwnerElement.Get();
    }

    bool TemporaryDimensionGripPointTransformationComponent::Translate(const orra::IElementMoveContext& moveContext)
    {
        const orra::Vector3d move = moveContext.GetMoveVector();
        TemporaryDimensionGripPoint* pGripPoint = GetTemporaryDimensionGripPointByOwnerElement(GetOwnerElement());
        if (pGripPoint == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pGripPoints", kDate);
            return false;
        }
        // The move is added to the grip's end on the dimension, not to the shadow of an earlier
        // call, so repeated calls during one drag do not add up. With the end at (100,0,0), moves
        // of (10,0,0) and then (25,0,0) hand over (110,0,0) and then (125,0,0), not (135,0,0). The
        // direction is filled by the same getter but not needed here, because SetShadowPosition
        // applies the measured direction itself.
        orra::Vector3d position;
        orra::Vector3d direction;
        pGripPoint->GetReferencePosition(position, direction);
        return pGripPoint->SetShadowPosition(position + move);
    }

    bool TemporaryDimensionGripPointTransformationComponent::Rotate(const orra::Vector3d&, const orra::Vector3d&,
                                                                    double)
    {
        return false;
    }

    bool TemporaryDimensionGripPointTransformationComponent::Scale(const orra::Vector3d&, double) { return false; }

    // Unlike Rotate and Scale this reports success, so a caller cannot tell from the answer that
    // the grip stayed where it was.
    bool TemporaryDimensionGripPointTransformationComponent::Transform(const orra::Matrix4d&) { return true; }

    // The three answers agree with the operations above: Translate does work, while Rotate and
    // Scale refuse. Change an answer and its operation together, or the host is offered something
    // that then fails.
    bool TemporaryDimensionGripPointTransformationComponent::CanBeMoved() const { return true; }

    bool TemporaryDimensionGripPointTransformationComponent::CanBeRotated() const { return false; }

    bool TemporaryDimensionGripPointTransformationComponent::CanBeScaled() const { return false; }

    // ---- regeneration component ----------------------------------------------------------------
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionGripPointRegenerationBehavior,
                         "kiv::TemporaryDimensionGripPointRegenerationBehavior", orra::NdbObjectSchematic,
                         "orra::NdbObjectSchematic", L"118AC601 - 7E0F - 4F37 - BD6C - 3D21C1DDE6E0",
                         KIV_NDB_NO_PROPERTY)

    TemporaryDimensionGripPointRegenerationBehavior::TemporaryDimensionGripPointRegenerationBehavior() = default;

    TemporaryDimensionGripPointRegenerationBehavior::TemporaryDimensionGripPointRegenerationBehavior(
        orra::IElement* pOwnerElement)
        : TemporaryDimensionRegenerationComponentBase(pOwnerElement)
    {
    }

    TemporaryDimensionGripPointRegenerationBehavior::~TemporaryDimensionGripPointRegenerationBehavior() = default;

    const char* TemporaryDimensionGripPointRegenerationBehavior::ObjectKind() const { return ClassType(); }

    void TemporaryDimensionGripPointRegenerationBehavior::AddOwnCalculators(orra::ICalculatorCollection& calculators,
                                                                            const DebugWarnSite& site) const
    {
        const TemporaryDimensionGripPoint* pGripPoint = GetTemporaryDimensionGripPointByOwnerElement(GetOwnerElement());
        if (pGripPoint == nullptr)
        {
            DebugWarnUtils::Warn(site, L"Invalid pGripPoints");
            return;
        }
        // The shadow flag's id is the calculator's output, which ties the calculator to this one
        // grip. If the grip is not found nothing is added, and a recompute of the dimension then
        // has no calculator from here to clear the shadow. That warning uses the site passed in,
        // so it points to the caller.
        calculators.AddCalculator(CreateGripPointRegenerationCalculator(GetDocument(), pGripPoint->GetHasShadowRdId()),
                                  false);
    }

    // ---- view-specific shape component ---------------------------------------------------------
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionGripPointViewSpecificShapeComponent,
                         "kiv::TemporaryDimensionGripPointViewSpecificShapeComponent", orra::NdbObjectSchematic,
                         "orra::NdbObjectSchematic", L"F2A6BE6C - 1C90 - 4880 - B59C - 48A06B48E1C6",
                         KIV_NDB_NO_PROPERTY)

    TemporaryDimensionGripPointViewSpecificShapeComponent::TemporaryDimensionGripPointViewSpecificShapeComponent() =
        default;

    TemporaryDimensionGripPointViewSpecificShapeComponent::~TemporaryDimensionGripPointViewSpecificShapeComponent() =
        default;

    const char* TemporaryDimensionGripPointViewSpecificShapeComponent::ObjectKind() const { return ClassType(); }

    bool TemporaryDimensionGripPointViewSpecificShapeComponent::IsVisibleInModelView(
        const orra::IModelView* pModelView) const
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pModelView", kDate);
            return false;
        }
        const TemporaryDimensionGripPoint* pGripPoint = GetTemporaryDimensionGripPointByOwnerElement(GetOwnerElement());
        if (pGripPoint == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pGripPoints", kDate);
            return false;
        }
        const orra::IModelView* pOwnerModelView = pGripPoint->GetModelView();
        if (pOwnerModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pOwnerModelView", kDate);
            return false;
        }
        // Views are compared by element id, so two view objects with the same id count as one
        // view. A grip whose dimension is gone has no model view and was already answered as not
        // visible above.
        return pModelView->GetElementId() == pOwnerModelView->GetElementId();
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryDimensionGripPointViewSpecificShapeComponent::
        CreateViewSpecificElementShape(const orra::IModelView* pModelView) const
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pModelView", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        const TemporaryDimensionGripPoint* pGripPoint = GetTemporaryDimensionGripPointByOwnerElement(GetOwnerElement());
        if (pGripPoint == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pGripPoints", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        // The view is not compared with the dimension's view here; that test belongs to
        // IsVisibleInModelView. The grip may itself answer an empty shape when it is not valid, so
        // a caller has to expect that even after all checks passed.
        return pGripPoint->CreateViewSpecificElementShape(pModelView);
    }

    // ---- calculator ----------------------------------------------------------------------------
    TemporaryDimensionGripPointRegenerationCalculator::TemporaryDimensionGripPointRegenerationCalculator(
        orra::IDocument* pDoc, const RegenDataId& outputId)
        : PeskCalculatorBase(pDoc, outputId)
    {
    }

    void TemporaryDimensionGripPointRegenerationCalculator::ReportInputDataIds(std::vector<RegenDataId>& ids) const
    {
        orra::IGenericElement* pElement = nullptr;
        const TemporaryDimensionGripPoint* pGripPoint = detail::CalculatorOwnerObject<TemporaryDimensionGripPoint>(
            *this, KIV_WARN_SITE(kDate), L"Invalid pGripPoints", &pElement);
        // The lookup also fills pElement, which is read only after this test, since a grip that
        // was found was reached through that element.
        if (pGripPoint == nullptr)
            return;
        orra::IDocument* pDoc = pElement->GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pDoc", kDate);
            return;
        }
        // The grip stores just the id of its dimension, so the dimension is fetched from the
        // document each time. If it cannot be found, no input is reported and its changes cannot
        // trigger this calculator.
        const orra::IGenericElement* pDimensionGeneric =
            detail::AsGenericElement(pDoc->GetElement(pGripPoint->GetTemporaryDimensionId()));
        if (pDimensionGeneric == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pDimensionGeneric", kDate);
            return;
        }
        const TemporaryDimensionBase* pDimension =
            detail::QueryExternalObject<TemporaryDimensionBase>(static_cast<const orra::IElement*>(pDimensionGeneric));
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"Invalid pDimension", kDate);
            return;
        }
        ids.push_back(pDimension->GetTargetElementUpdateRdId());
    }

    void TemporaryDimensionGripPointRegenerationCalculator::Execute()
    {
        TemporaryDimensionGripPoint* pGripPoint = detail::CalculatorOwnerObject<TemporaryDimensionGripPoint>(
            *this, KIV_WARN_SITE(kDate), L"Invalid pGripPoints");
        // The flag is cleared through the setter because that is the notified write; assigning the
        // field directly would change it without the notification. After a drag set the flag, the
        // recomputed dimension leads here, and the next shape is drawn without the shadow parts.
        if (pGripPoint != nullptr)
            pGripPoint->SetHasShadow(false);
    }

    std::wstring TemporaryDimensionGripPointRegenerationCalculator::GetCalculatorName() const
    {
        return L"TemporaryDimensionGripPointRegenerationCalculator";
    }
}
