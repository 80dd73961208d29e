/*
 * Stores, recomputes and draws a persisted length dimension between a target reference and an
 * other reference. Creation writes the references and flags as properties and, once the components
 * are in, stamps the element id into both references. Later changes to a reference or to the text
 * side are first written through NotifiedWrite and then followed by UpdateDimensionData, so the
 * data is computed from the new state. Shape, text position, value, grip points and direction are
 * read from that computed data and not from the references, which is why the write has to come
 * before the recomputation. IsValid looks at both, the references and the data.
 */
#include "KivTemporaryLengthDimension.h"

#include <utility>

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryLengthDimensionData.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"

namespace kiv
{
    namespace
    {
        // Shared by the class definition and its property entries below, so that they are
        // registered under one and the same class name.
        const char* const kFullName = "kiv::TemporaryLengthDimension";
        const wchar_t* const kDate = L"2020-11-23";

        // The value text, turned to read along the view's right direction in its zoom-free frame.
        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateGraphicsText(const orra::Vector3d& lineTarget,
                                                                   const orra::Vector3d& lineOther,
                                                                   const orra::Vector3d& witnessDirection,
                                                                   const orra::Vector3d& viewDirection,
                                                                   const orra::Vector3d& rightDirection)
        {
            // The text shows the distance between the two ends of the dimension line, the same
            // measure GetValue returns unformatted: ends (0,0,0) and (3,4,0) give 5, written with
            // the common dimension precision.
            const std::wstring text =
                orra::StringUtil::ToWString(orra::Vector3dUtils::Distance(lineTarget, lineOther),
                                            TemporaryDimensionGraphicsUtils::GetDimensionPrecision());
            // Midpoint of the dimension line; together with the CenterMiddle anchor the text is
            // centred on it. Ends (0,5,0) and (10,5,0) place it at (5,5,0).
            const orra::Vector3d position = (lineTarget + lineOther) / 2.0;
            const orra::Vector3d normal = -viewDirection;
            // The order of the cross product sets which way the text reads. With witness direction
            // (0,1,0) and view direction (0,0,-1) the normal is (0,0,1) and the result is (1,0,0);
            // swapped operands would give (-1,0,0) and turn the text round.
            const orra::Vector3d readingDirection = witnessDirection.Cross(normal);
            orra::OwnerPtr<orra::IGraphicsText> opText =
                orra::IGraphicsText::Create(std::wstring(), position, readingDirection, normal,
                                            static_cast<float>(TemporaryDimensionGraphicsUtils::GetTextHeight()), text,
                                            orra::AnchorAlignmentType::CenterMiddle, 1.0f);
            // Failure is reported as an empty pointer. GetTextPosition tests for it and falls back
            // to a default coordinate.
            if (!opText)
            {
                DebugWarnUtils::Warn(__FILE__, __LINE__, "CreateGraphicsText", L"opText为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsZoomFree>();
            }
            // Has to be set before the next step, which moves the text into its zoom-free frame;
            // opText must not be used after that.
            opText->SetOptionD(false);
            orra::OwnerPtr<orra::IGraphicsZoomFree> opZoomFreeText =
                TemporaryDimensionGraphicsUtils::CreateZoomFree(std::move(opText), rightDirection);
            if (!opZoomFreeText)
            {
                DebugWarnUtils::Warn(__FILE__, __LINE__, "CreateGraphicsText", L"opZoomFreeText为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsZoomFree>();
            }
            return opZoomFreeText;
        }

        // Dimension and witness lines are plain curves that keep their model length, unlike the
        // zoom-free marks made by CreateMark. The local opLine owns the line while the curve node
        // is made from it.
        orra::OwnerPtr<orra::IGraphicsCurve3d> CreateLineNode(const orra::Vector3d& start, const orra::Vector3d& end)
        {
            orra::OwnerPtr<orra::ILine3d> opLine = orra::ILine3d::Create(start, end);
            return orra::IGraphicsCurve3d::Create(opLine.get());
        }

        // A zoom-free mark from start to end (a witness-line extension or a slash).
        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateMark(const orra::Vector3d& start, const orra::Vector3d& end,
                                                           const orra::Vector3d& viewDirection)
        {
            return TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::ILine3d::Create(start, end), viewDirection);
        }
    }

    // The last argument of an entry names the registration of the next property, so the entries
    // form a chain: TargetRef, OtherRef, TextSideType, IsSingleSide, where KIV_NDB_NO_PROPERTY
    // ends it. A new property has to be linked into this chain, and data stored before it existed
    // needs a schema change like the one below.
    KIV_NDB_CLASS_DEFINE(TemporaryLengthDimension, kFullName, TemporaryDimensionBase, "kiv::TemporaryDimensionBase",
                         L"96FFE437 - 22A7 - 4056 - 9699 - 745E9FE6BB72", AddNdbTargetRefProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, TargetRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbOtherRefProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, OtherRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbTextSideTypeProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, TextSideType, L"TemporaryLengthDimensionTextSideType",
                     AddNdbIsSingleSideProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, IsSingleSide, L"Bool", KIV_NDB_NO_PROPERTY)

    void TemporaryLengthDimension::MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change)
    {
        // Version 2 of the class gained IsSingleSide. The name given here must match the property
        // entry above, and the start-up table registers this change before the class schema.
        NdbSchemaRegistration::AddAddedProperty(change, L"IsSingleSide", classId,
                                                NdbPropertyCodesOf<orra::Bool>::Value);
    }

    TemporaryLengthDimension::TemporaryLengthDimension()
        : TextSideType(TemporaryLengthDimensionTextSideType::Auto), IsSingleSide(false)
    {
        // The initialiser list has already set the value; this sends it once more through
        // NotifiedWrite, the path that SetTextSideType also uses. Both references are still empty
        // here, so a newly constructed object is not valid until they are stored.
        NotifiedWrite(TextSideType, TemporaryLengthDimensionTextSideType::Auto);
    }

    // Members go in reverse order: OtherRef, then TargetRef, then the base's parts.
    TemporaryLengthDimension::~TemporaryLengthDimension() = default;

    // ---- creation ------------------------------------------------------------------------------
    // The framework's creation steps with the length dimension's own: its references, driven
    // type, target element id and single-side flag as properties, and after the components its
    // element id written into the references it holds.
    class TemporaryLengthDimension::Creation final
        : public TemporaryDimensionKindCreation<TemporaryLengthDimension, TemporaryLengthDimensionData>
    {
    public:
        Creation(const DebugWarnSite& site, orra::OwnerPtr<ITemporaryDimensionReference>& targetRef,
                 orra::OwnerPtr<ITemporaryDimensionReference>& otherRef, const TemporaryDimensionDrivedType& drivedType,
                 orra::ElementId targetElementId, bool isSingleSide)
            : TemporaryDimensionKindCreation(
                  site, {L"创建TemporaryLengthDimension失败", L"pBasicInformation无效", L"opDimensionData无效"}),
              m_targetRef(targetRef), m_otherRef(otherRef), m_drivedType(drivedType),
              m_targetElementId(targetElementId), m_isSingleSide(isSingleSide)
        {
        }

    protected:
        void WriteProperties(TemporaryLengthDimension& dimension) override
        {
            // StoreReference is used instead of SetTargetRef and SetOtherRef, because those would
            // also recompute the data and mark a target change after each reference, the first
            // time with the other one still missing.
            dimension.StoreReference(dimension.TargetRef, std::move(m_targetRef));
            dimension.StoreReference(dimension.OtherRef, std::move(m_otherRef));
            dimension.SetDrivedType(m_drivedType);
            dimension.SetTargetElementId(m_targetElementId);
            dimension.NotifiedWrite(dimension.IsSingleSide, orra::Bool(m_isSingleSide));
        }

        bool AfterComponentsInstalled(TemporaryDimensionBase& dimension, orra::IGenericElement& element,
                                      orra::IDocument&) override
        {
            // The id is taken from the element, so it cannot be written together with the other
            // properties in WriteProperties, which is handed nothing but the dimension.
            const orra::ElementId dimensionId = element.GetElementId();
            // Negative ids count as invalid throughout this code. The test comes before the loop
            // so that no reference is ever stamped with such an id.
            if (dimensionId.AsInt64() < 0)
            {
                Warn(L"dimensionId为什么无效");
                return false;
            }
            // The references the dimension holds carry its id; a reference it could not take over
            // left its property empty.
            auto& length = static_cast<TemporaryLengthDimension&>(dimension);
            for (TemporaryDimensionReference* pReference : {length.TargetRef.get(), length.OtherRef.get()})
                if (pReference != nullptr)
                    pReference->SetTemporaryDimensionId(dimensionId);

            // Grip points: a dimension created with driven type 2 and a valid target element id gets
            // its two grip points here, before its data exists. Not built yet: the grip-point work
            // adds them at this place; until then no length dimension has grip points.
            return true;
        }

    private:
        // These two refer to the parameters of TemporaryLengthDimension::Create and do not own
        // anything themselves. The null checks listed there and the move in WriteProperties
        // therefore act on the same pointers, and a Creation object must not outlive that call.
        orra::OwnerPtr<ITemporaryDimensionReference>& m_targetRef;
        orra::OwnerPtr<ITemporaryDimensionReference>& m_otherRef;
        TemporaryDimensionDrivedType m_drivedType;
        orra::ElementId m_targetElementId;
        bool m_isSingleSide;
    };

    // Takes both references by value, so the caller gives them up in any case: what
    // WriteProperties does not move into the dimension is released when this function returns,
    // also after a failure. The result is a plain pointer that gives the caller no ownership.
    TemporaryLengthDimension* TemporaryLengthDimension::Create(orra::IModelView* pModelView,
                                                               orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                               orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                               double viewScale,
                                                               const TemporaryDimensionDrivedType& drivedType,
                                                               orra::ElementId targetElementId, bool isSingleSide)
    {
        Creation creation({__FILE__, __LINE__, __PRETTY_FUNCTION__, kDate}, targetRef, otherRef, drivedType,
                          targetElementId, isSingleSide);
        // Each reference is paired with the message for the case that it is empty. They are passed
        // by name and not moved here, since WriteProperties still has to take them out.
        return creation.Create(pModelView, {{targetRef, L"targetRef为空"}, {otherRef, L"otherRef为空"}}, viewScale);
    }

    // ---- persisted object and external object --------------------------------------------------
    const char* TemporaryLengthDimension::ObjectKind() const { return ClassType(); }

    void* TemporaryLengthDimension::QueryObject(const char* classType) const
    {
        // The class has two branches of bases, the persisted object and the dimension interface,
        // and both must be asked for a name that is not its own. The answer is a void pointer to
        // the matching part of the object, so a caller has to cast it to exactly the type it asked
        // for.
        return detail::QueryObjectRule(
            classType, {{ClassType(), this}},
            [this](const char* name) { return TemporaryDimensionBase::QueryObject(name); },
            [this](const char* name) { return ITemporaryLengthDimension::QueryObject(name); });
    }

    KIV_DB_OBJECT_BUILT_IN_ANSWERS(TemporaryLengthDimension)

    void TemporaryLengthDimension::ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const
    {
        // The ids of the base come first, then those of the target and the other reference. If
        // both references sit on the same element, its id is reported twice.
        TemporaryDimensionBase::ReportReferencedElementIds(reporter);
        for (const ITemporaryDimensionReference* pReference : {GetTargetRef(), GetOtherRef()})
        {
            if (pReference == nullptr)
                continue;
            // A reference without a valid element yields a negative id, which is left out; the
            // other reference is still reported.
            const orra::ElementId id = pReference->GetReferenceElementId();
            if (id.AsInt64() >= 0)
                reporter.ReportElementId(id);
        }
    }

    // ---- the kind's own operations -------------------------------------------------------------
    void TemporaryLengthDimension::UpdateByTargetElementChanged()
    {
        // Exchanges both references for fresh copies of themselves and recomputes from these.
        // Without a document nothing is changed.
        if (TemporaryDimensionBase::GetDocument() == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return;
        }
        // This method is not const, so the call picks the non-const GetTargetRef, which marks the
        // dimension for writing before the copy is made.
        orra::OwnerPtr<ITemporaryDimensionReference> opNewTarget =
            KivTemporaryDimensionCommonUtils::CopyDimensionReference(GetTargetRef());
        orra::OwnerPtr<ITemporaryDimensionReference> opNewOther =
            KivTemporaryDimensionCommonUtils::CopyDimensionReference(GetOtherRef());
        orra::OwnerPtr<TemporaryDimensionReference> opTarget =
            orra::DynamicOwnerCast<TemporaryDimensionReference>(opNewTarget);
        orra::OwnerPtr<TemporaryDimensionReference> opOther =
            orra::DynamicOwnerCast<TemporaryDimensionReference>(opNewOther);
        // Both casts are tested before the first write, so the pair is replaced together or the
        // stored references stay as they are.
        if (!opTarget || !opOther)
        {
            KIV_DEBUG_WARN(L"newRef为空", kDate);
            return;
        }
        // Both copies go in directly: one recomputation and one change mark for the pair.
        NotifiedWrite(TargetRef, std::move(opTarget));
        NotifiedWrite(OtherRef, std::move(opOther));
        // Must follow both writes; computed between them, the data would combine a new reference
        // with an old one.
        UpdateDimensionData();
        MarkTargetElementUpdateChanged();
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryLengthDimension::GetElementShape() const
    {
        // An invalid dimension is an ordinary case and gives no shape and no warning, whereas the
        // failures further down are warned about.
        if (!IsValid())
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        orra::OwnerPtr<orra::IGraphicsElementShape> opDimGrep =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation);
        if (!opDimGrep)
        {
            KIV_DEBUG_WARN(L"opDimGrep为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        // The document is needed for the line width of the slashes; it is fetched early so that no
        // half-built shape is given up later.
        orra::IDocument* pDoc = TemporaryDimensionBase::GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        // IsValid has shown that some valid data exists, but not that it is length data, so the
        // result still has to be tested.
        const TemporaryLengthDimensionData* pData = GetLengthData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        const orra::Vector3d& lineTarget = pData->GetDimensionLineTargetPt();
        const orra::Vector3d& lineOther = pData->GetDimensionLineOtherPt();
        const orra::Vector3d& targetWitnessStart = pData->GetTargetWitnessLineStartPt();
        const orra::Vector3d& otherWitnessStart = pData->GetOtherWitnessLineStartPt();
        const orra::Vector3d& witnessDirection = pData->GetWitnessLineDirection();
        const orra::Vector3d& viewDirection = pData->GetViewDirection();
        const orra::Vector3d& rightDirection = pData->GetRightDirection();
        // The slashes run along the bisector of W and its perpendicular in the view plane.
        const orra::Vector3d slashDirection =
            (viewDirection.Cross(witnessDirection).Normalized() + witnessDirection).Normalized();
        const double extension = TemporaryDimensionGraphicsUtils::GetWitnessLineExtension();
        const double slashHalfLength = TemporaryDimensionGraphicsUtils::GetSlashHalfLength();

        // The other witness line may run against the shared witness direction, so its extension
        // follows its own course. With start (10,8,0) and line end (10,5,0) the direction is
        // (0,-1,0), which carries on past the dimension line; a witness direction of (0,1,0) would
        // lead back over the witness line.
        orra::Vector3d otherExtensionDirection = (lineOther - otherWitnessStart).Normalized();
        // If the witness line starts on the dimension line itself, the difference is zero and has
        // no direction; the shared witness direction then takes its place, so that the extension
        // keeps its length.
        if (otherExtensionDirection.IsZero())
            otherExtensionDirection = witnessDirection;

        // The dimension line joins the two line points. Each witness line then runs from its start
        // point to its end of the dimension line, and a zoom-free mark continues it by the
        // extension length.
        opDimGrep->AddChild(CreateLineNode(lineTarget, lineOther));
        opDimGrep->AddChild(CreateLineNode(targetWitnessStart, lineTarget));
        opDimGrep->AddChild(CreateMark(lineTarget, lineTarget + witnessDirection * extension, viewDirection));
        opDimGrep->AddChild(CreateLineNode(otherWitnessStart, lineOther));
        opDimGrep->AddChild(CreateMark(lineOther, lineOther + otherExtensionDirection * extension, viewDirection));
        for (const orra::Vector3d& end : {lineTarget, lineOther})
        {
            // The slash is centred on the line end. With view direction (0,0,-1) and witness
            // direction (0,1,0) the slash direction is about (0.707,0.707,0), so a half length of
            // 2 at end (10,0,0) gives a slash from about (8.586,-1.414,0) to (11.414,1.414,0).
            orra::OwnerPtr<orra::IGraphicsZoomFree> opSlash = CreateMark(
                end - slashDirection * slashHalfLength, end + slashDirection * slashHalfLength, viewDirection);
            // The width is set while opSlash still owns the mark; the next statement moves it into
            // the shape.
            if (opSlash)
                TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(pDoc, opSlash.get(), 2);
            opDimGrep->AddChild(std::move(opSlash));
        }
        opDimGrep->AddChild(CreateGraphicsText(lineTarget, lineOther, witnessDirection, viewDirection, rightDirection));

        opDimGrep->SetOptionB(false);
        opDimGrep->SetOptionC(false);
        opDimGrep->SetOptionA(false);
        return opDimGrep;
    }

    void TemporaryLengthDimension::ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const
    {
        // The dimension adds no inputs of its own: it depends on whatever its two references
        // depend on. Their ids are appended to the list, target first, and an empty reference adds
        // nothing.
        const ITemporaryDimensionReference* pTargetRef = GetTargetRef();
        const ITemporaryDimensionReference* pOtherRef = GetOtherRef();
        if (pTargetRef != nullptr)
            pTargetRef->ReportInputDataIds(pDoc, ids);
        if (pOtherRef != nullptr)
            pOtherRef->ReportInputDataIds(pDoc, ids);
    }

    // ---- ITemporaryDimension -------------------------------------------------------------------
    orra::ElementId TemporaryLengthDimension::GetElementId() const
    {
        // Without an owner element the answer is the invalid id, so callers need not test for an
        // owner first.
        const orra::IElement* pOwner = GetOwnerElement();
        return pOwner == nullptr ? orra::ElementId::InvalidID : pOwner->GetElementId();
    }

    const orra::IElementBasicInformation* TemporaryLengthDimension::GetBasicInformation() const
    {
        // Null stands for a missing owner; GetCategoryUid and GetName below rely on that and turn
        // it into their own fallbacks.
        const orra::IElement* pOwner = GetOwnerElement();
        return pOwner == nullptr ? nullptr : pOwner->GetBasicInformation();
    }

    const orra::UniIdentity& TemporaryLengthDimension::GetCategoryUid() const
    {
        const orra::IElementBasicInformation* pBasicInformation = GetBasicInformation();
        return pBasicInformation == nullptr ? orra::UniIdentity::InvalidUid : pBasicInformation->GetCategoryUid();
    }

    const std::wstring& TemporaryLengthDimension::GetName() const
    {
        // The function returns a reference, so the fallback has to outlive the call; a local
        // string that is not static would leave the caller with a dangling reference.
        static const std::wstring s_emptyName;
        const orra::IElementBasicInformation* pBasicInformation = GetBasicInformation();
        return pBasicInformation == nullptr ? s_emptyName : pBasicInformation->GetName();
    }

    std::vector<orra::ElementId> TemporaryLengthDimension::GetHostElementIds() const
    {
        std::vector<orra::ElementId> ids;
        const orra::IElement* pOwner = GetOwnerElement();
        // The list holds one id at most, and stays empty when there is no owner or its host id is
        // negative.
        if (pOwner != nullptr && pOwner->GetHostElementId().AsInt64() >= 0)
            ids.push_back(pOwner->GetHostElementId());
        return ids;
    }

    TemporaryDimensionType TemporaryLengthDimension::GetType() const { return TemporaryDimensionType::Length; }

    bool TemporaryLengthDimension::IsValid() const
    {
        // Worked out anew on each call from the present references and data, not kept in a flag.
        // The null tests must come first because the coordinates are read through these pointers.
        const ITemporaryDimensionReference* pTargetRef = GetTargetRef();
        const ITemporaryDimensionReference* pOtherRef = GetOtherRef();
        if (pTargetRef == nullptr || pOtherRef == nullptr)
            return false;
        const orra::IModelView* pModelView = GetModelView();
        const orra::Coordinate3d targetCoordinate = pTargetRef->GetReferenceCoordinate(pModelView);
        const orra::Coordinate3d otherCoordinate = pOtherRef->GetReferenceCoordinate(pModelView);
        // Origins that agree within DOUBLE_EPS leave no distance to measure.
        if (orra::Vector3dUtils::IsEqual(targetCoordinate.GetOrigin(), otherCoordinate.GetOrigin(),
                                         orra::Constants::DOUBLE_EPS))
            return false;
        // The Z axes of both references must be parallel: (0,0,1) against (1,0,0) makes the
        // dimension invalid however far apart the origins are.
        if (!orra::Vector3dUtils::IsParallel(targetCoordinate.GetZ(), otherCoordinate.GetZ(),
                                             orra::Constants::DOUBLE_EPS))
            return false;
        // Good references are not enough; the computed data must exist and must itself be marked
        // valid.
        const TemporaryDimensionData* pData = GetDimensionData();
        return pData != nullptr && pData->GetIsValid();
    }

    orra::Coordinate3d TemporaryLengthDimension::GetTextPosition() const
    {
        const TemporaryLengthDimensionData* pData = GetLengthData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::Coordinate3d();
        }
        // Builds the text with the same helper and the same values as GetElementShape, so the
        // position agrees with the drawn text. The text serves for reading its coordinate and is
        // released on return.
        orra::OwnerPtr<orra::IGraphicsZoomFree> opText =
            CreateGraphicsText(pData->GetDimensionLineTargetPt(), pData->GetDimensionLineOtherPt(),
                               pData->GetWitnessLineDirection(), pData->GetViewDirection(), pData->GetRightDirection());
        if (!opText)
        {
            KIV_DEBUG_WARN(L"opZoomFreeText为空", kDate);
            return orra::Coordinate3d();
        }
        return opText->GetCoordinate();
    }

    double TemporaryLengthDimension::GetValue() const
    {
        // Measured between the ends of the dimension line, without rounding. The result 0.0 also
        // stands for missing length data, and the validity flag of the data is not consulted, so
        // ask IsValid first where the difference matters.
        const TemporaryLengthDimensionData* pData = GetLengthData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return 0.0;
        }
        return orra::Vector3dUtils::Distance(pData->GetDimensionLineTargetPt(), pData->GetDimensionLineOtherPt());
    }

    TemporaryDimensionDrivedType TemporaryLengthDimension::GetDrivedType() const { return DrivedType; }

    // Stores the value without recomputing the data; the same goes for SetTargetElementId.
    void TemporaryLengthDimension::SetDrivedType(TemporaryDimensionDrivedType type) { NotifiedWrite(DrivedType, type); }

    orra::ElementId TemporaryLengthDimension::GetTargetElementId() const { return TargetElementId; }

    void TemporaryLengthDimension::SetTargetElementId(const orra::ElementId& id) { NotifiedWrite(TargetElementId, id); }

    orra::ElementId TemporaryLengthDimension::GetModelViewId() const { return ModelViewId; }

    // The call has to be qualified with the base class; unqualified, it would find this very
    // method and recurse without end. The owner getters below are qualified for the same reason.
    orra::IDocument* TemporaryLengthDimension::GetDocument() const { return TemporaryDimensionBase::GetDocument(); }

    // Recomputes from the stored references and, unlike the reference setters, does not mark a
    // target change.
    void TemporaryLengthDimension::Update() { UpdateDimensionData(); }

    const orra::IElement* TemporaryLengthDimension::GetOwnerElement() const
    {
        return TemporaryDimensionBase::GetOwnerElement();
    }

    orra::IElement* TemporaryLengthDimension::GetOwnerElement() { return TemporaryDimensionBase::GetOwnerElement(); }

    orra::ElementId TemporaryLengthDimension::GetOwnerElementId() const
    {
        return TemporaryDimensionBase::GetOwnerElementId();
    }

    // ---- ITemporaryLengthDimension -------------------------------------------------------------
    namespace
    {
        const ITemporaryDimensionReference* ReferenceInterface(const TemporaryDimensionReference* pReference)
        {
            // QueryObject answers with a void pointer, so the cast must name the same type as the
            // question. An empty property gives null, which the reference getters pass on to their
            // callers.
            return pReference == nullptr ? nullptr
                                         : static_cast<const ITemporaryDimensionReference*>(
                                               pReference->QueryObject(ITemporaryDimensionReference::ClassType()));
        }
    }

    ITemporaryDimensionReference* TemporaryLengthDimension::GetTargetRef()
    {
        // The caller may change the reference through the returned pointer, so the dimension is
        // marked for writing before it is handed out, even if the property turns out to be empty.
        // Code that merely reads should go through a const dimension to get the overload without
        // the mark.
        MarkForWrite(this);
        return const_cast<ITemporaryDimensionReference*>(ReferenceInterface(TargetRef.get()));
    }

    const ITemporaryDimensionReference* TemporaryLengthDimension::GetTargetRef() const
    {
        return ReferenceInterface(TargetRef.get());
    }

    ITemporaryDimensionReference* TemporaryLengthDimension::GetOtherRef()
    {
        MarkForWrite(this);
        return const_cast<ITemporaryDimensionReference*>(ReferenceInterface(OtherRef.get()));
    }

    const ITemporaryDimensionReference* TemporaryLengthDimension::GetOtherRef() const
    {
        return ReferenceInterface(OtherRef.get());
    }

    // The property is overwritten even when the cast yields nothing: the former reference is then
    // gone, the property is empty and IsValid answers false.
    void TemporaryLengthDimension::StoreReference(orra::OwnerPtr<TemporaryDimensionReference>& property,
                                                  orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        // An object that is no persisted reference stays with the argument and is released with it.
        NotifiedWrite(property, orra::DynamicOwnerCast<TemporaryDimensionReference>(reference));
    }

    void TemporaryLengthDimension::SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        // The order matters: store, recompute from the new reference, then mark the change.
        // Replacing both references through the two setters recomputes twice, the first time with
        // a mixed pair; UpdateByTargetElementChanged avoids this by writing the properties
        // directly.
        StoreReference(TargetRef, std::move(reference));
        UpdateDimensionData();
        MarkTargetElementUpdateChanged();
    }

    void TemporaryLengthDimension::SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        StoreReference(OtherRef, std::move(reference));
        UpdateDimensionData();
        MarkTargetElementUpdateChanged();
    }

    void TemporaryLengthDimension::SetTextSideType(TemporaryLengthDimensionTextSideType type)
    {
        // The data is recomputed for the new side, but no target change is marked, since the
        // references stay the same.
        NotifiedWrite(TextSideType, type);
        UpdateDimensionData();
    }

    TemporaryLengthDimensionTextSideType TemporaryLengthDimension::GetTextSideType() const { return TextSideType; }

    bool TemporaryLengthDimension::GetIsSingleSide() const { return IsSingleSide; }

    void TemporaryLengthDimension::SetIsSingleSide(bool isSingleSide)
    {
        // Stores the flag and nothing more; unlike SetTextSideType it starts no recomputation, so
        // a caller who wants one has to call Update.
        NotifiedWrite(IsSingleSide, orra::Bool(isSingleSide));
    }

    bool TemporaryLengthDimension::GetGripPoints(orra::Vector3d& firstPosition, orra::Vector3d& firstDirection,
                                                 orra::Vector3d& secondPosition, orra::Vector3d& secondDirection) const
    {
        // The four output arguments are written on success alone; when the method returns false
        // they keep what the caller put in.
        const TemporaryLengthDimensionData* pData = GetLengthData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return false;
        }
        // Cleared data places nothing.
        if (!pData->GetIsValid())
            return false;
        const orra::Vector3d& targetWitnessStart = pData->GetTargetWitnessLineStartPt();
        const orra::Vector3d& otherWitnessStart = pData->GetOtherWitnessLineStartPt();
        const orra::Vector3d& lineOther = pData->GetDimensionLineOtherPt();
        const double targetWitnessLength =
            orra::Vector3dUtils::Distance(targetWitnessStart, pData->GetDimensionLineTargetPt());
        orra::Vector3d otherWitness = lineOther - otherWitnessStart;
        // The length must be taken before Normalize, which changes the vector in place.
        const double otherWitnessLength = otherWitness.Length();
        otherWitness.Normalize();

        // The first grip sits at the start of the target witness line and points away from the
        // dimension line.
        firstPosition = targetWitnessStart;
        firstDirection = -pData->GetWitnessLineDirection();
        // The second grip lies no farther from the dimension line than the first. Let the target
        // witness run from (0,0,0) to (0,5,0), length 5. An other witness from (10,-3,0) to
        // (10,5,0) has length 8, so the grip moves up to (10,0,0); one starting at (10,2,0) has
        // length 3 and keeps its grip at that start.
        secondPosition =
            orra::MathUtils::IsGreaterThan(otherWitnessLength, targetWitnessLength, orra::Constants::DOUBLE_EPS)
                ? lineOther - otherWitness * targetWitnessLength
                : otherWitnessStart;
        // Uses the direction of the other witness line itself, which can differ from the shared
        // one, so this grip also points away from the dimension line.
        secondDirection = -otherWitness;
        return true;
    }

    orra::Vector3d TemporaryLengthDimension::GetDirection() const
    {
        // Missing length data gives the zero vector, which callers must not take for a usable
        // direction.
        const TemporaryLengthDimensionData* pData = GetLengthData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::Vector3d::Zero;
        }
        return pData->GetDimensionDirection();
    }

    const TemporaryLengthDimensionData* TemporaryLengthDimension::GetLengthData() const
    {
        // Null covers two cases, no data at all and data of another kind, so callers need a single
        // test. The cast is sound because QueryObject was asked for this same class.
        const TemporaryDimensionData* pData = GetDimensionData();
        return pData == nullptr ? nullptr
                                : static_cast<const TemporaryLengthDimensionData*>(
                                      pData->QueryObject(TemporaryLengthDimensionData::ClassType()));
    }
}
