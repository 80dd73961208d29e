/*
 * Binds an angle dimension held by three references to the machinery that the temporary dimensions
 * share. Create hands the references to a common helper, telling it which member each one belongs
 * to. The geometry is worked out in TemporaryArcDimensionData from the three origins. GetValue and
 * GetTextPosition are given nothing but that data, so they follow a moved reference only after the
 * data has been computed again, while IsValid looks at the references themselves as well.
 */
#include "KivTemporaryArc3PtsDimension.h"

#include <utility>

#include "KivTemporaryArcDimensionData.h"
#include "KivTemporaryArcDimensionUtils.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionKindOperations.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraCoordinate3d.h"
#include "OrraGraphicsElementShape.h"

namespace kiv
{
    // The arguments must match the base class named in the header: with others this would
    // instantiate a different, unrelated class.
    template class TemporaryDimensionKind<TemporaryArc3PtsDimension, ITemporaryArcBy3PtsDimension,
                                          TemporaryDimensionType::Arc>;

    namespace
    {
        const char* const kFullName = "kiv::TemporaryArc3PtsDimension";
        const wchar_t* const kDate = L"2020-11-23";
    }

    // The registrations form a chain: each entry names the function that adds the next property,
    // and KIV_NDB_NO_PROPERTY ends it. A new property has to be named by the entry before it, or
    // the chain passes it by.
    KIV_NDB_CLASS_DEFINE(TemporaryArc3PtsDimension, kFullName, TemporaryDimensionBase, "kiv::TemporaryDimensionBase",
                         L"84C0C862 - 5AA3 - 4108 - BDD3 - 123C8EAF54E8", AddNdbStartRefProperty)
    KIV_NDB_PROPERTY(TemporaryArc3PtsDimension, kFullName, StartRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbEndRefProperty)
    KIV_NDB_PROPERTY(TemporaryArc3PtsDimension, kFullName, EndRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbOnArcRefProperty)
    KIV_NDB_PROPERTY(TemporaryArc3PtsDimension, kFullName, OnArcRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     KIV_NDB_NO_PROPERTY)

    TemporaryArc3PtsDimension::TemporaryArc3PtsDimension() = default;

    // Members go in reverse order: OnArcRef, EndRef, StartRef, then the base's parts.
    TemporaryArc3PtsDimension::~TemporaryArc3PtsDimension() = default;

    // The references come in by value, so whatever the helper does not move out of them is
    // destroyed on return. That is how they are taken over on failure too.
    TemporaryArc3PtsDimension* TemporaryArc3PtsDimension::Create(
        orra::IModelView* pModelView, orra::OwnerPtr<ITemporaryDimensionReference> opStartRef,
        orra::OwnerPtr<ITemporaryDimensionReference> opEndRef, orra::OwnerPtr<ITemporaryDimensionReference> opOnArcRef,
        double viewScale)
    {
        // The helper is given the addresses of the parameters and must not outlive this call. Each
        // pair ties a parameter to its member. With start and end swapped the arc would be the
        // same, but its target and other sides would change places.
        TemporaryDimensionReferencesCreation<TemporaryArc3PtsDimension, TemporaryArcDimensionData> creation(
            KIV_WARN_SITE(kDate),
            {L"创建TemporaryArc3PtsDimension失败", L"pBasicInformation is nullptr", L"opDimensionData is nullptr"},
            {{&TemporaryArc3PtsDimension::StartRef, &opStartRef},
             {&TemporaryArc3PtsDimension::EndRef, &opEndRef},
             {&TemporaryArc3PtsDimension::OnArcRef, &opOnArcRef}});
        return creation.Create(
            pModelView, {{opStartRef, L"opStartRef为空"}, {opEndRef, L"opEndRef为空"}, {opOnArcRef, L"opOnArcRef为空"}},
            viewScale);
    }

    // ---- the kind's own operations -------------------------------------------------------------
    void TemporaryArc3PtsDimension::ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const
    {
        // The base is not the two-reference kind, so this class lists its references itself, here,
        // in UpdateByTargetElementChanged and in ReportInputDataIdsImp. A further reference has to
        // join all three lists.
        ReportReferenceElementIds(reporter, {&StartRef, &EndRef, &OnArcRef});
    }

    void TemporaryArc3PtsDimension::UpdateByTargetElementChanged()
    {
        RefreshReferences(KIV_WARN_SITE(kDate), {&StartRef, &EndRef, &OnArcRef});
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryArc3PtsDimension::GetElementShape() const
    {
        // The styles of the last shape go, whether a new one is drawn or not.
        ReleaseShapeStyles();
        // Adopting must follow the release above; the other way round, the new shape's styles
        // would be released as well.
        return AdoptShapeStyles(TemporaryArcDimensionUtils::GetDimensionShape(
            KIV_WARN_SITE(kDate), IsValid(), TemporaryDimensionBase::GetDocument(),
            GetKindData<TemporaryArcDimensionData>()));
    }

    void TemporaryArc3PtsDimension::ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const
    {
        ReportReferenceInputs(pDoc, ids, {&StartRef, &EndRef, &OnArcRef});
    }

    bool TemporaryArc3PtsDimension::IsValid() const
    {
        // The on-arc reference must be there, though its frame plays no part here.
        if (ReferenceOf(OnArcRef) == nullptr)
            return false;
        orra::Coordinate3d startFrame;
        orra::Coordinate3d endFrame;
        // The frames serve only this check. No test of their axes follows, as the angle comes from
        // the origins alone. Origins at (0, 0), (10, 0) and, on the arc, (5, 0) pass the frame
        // check, but the data is refused since they lie on one line.
        return GetDistinctReferenceFrames(StartRef, EndRef, startFrame, endFrame) && IsDataValid();
    }

    orra::Coordinate3d TemporaryArc3PtsDimension::GetTextPosition() const
    {
        return TemporaryArcDimensionUtils::GetDimensionTextPosition(KIV_WARN_SITE(kDate),
                                                                    GetKindData<TemporaryArcDimensionData>());
    }

    // With start (10, 0), end (0, 10) and the on-arc origin at (-10, 0) the arc goes the long way
    // round and the value is 270. With the on-arc origin at about (7.07, 7.07) it is 90.
    double TemporaryArc3PtsDimension::GetValue() const
    {
        return TemporaryArcDimensionUtils::GetDimensionValue(KIV_WARN_SITE(kDate),
                                                             GetKindData<TemporaryArcDimensionData>());
    }

    // ---- references ----------------------------------------------------------------------------
    ITemporaryDimensionReference* TemporaryArc3PtsDimension::GetStartRef() { return ReferenceForWrite(StartRef); }
    // The non-const getter goes through ReferenceForWrite. Code that only reads should hold a
    // const dimension, as InitByArc3PtsDimension does, so that this overload is chosen.
    const ITemporaryDimensionReference* TemporaryArc3PtsDimension::GetStartRef() const { return ReferenceOf(StartRef); }
    void TemporaryArc3PtsDimension::SetStartRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        ReplaceReference(StartRef, std::move(reference));
    }
    ITemporaryDimensionReference* TemporaryArc3PtsDimension::GetEndRef() { return ReferenceForWrite(EndRef); }
    const ITemporaryDimensionReference* TemporaryArc3PtsDimension::GetEndRef() const { return ReferenceOf(EndRef); }
    void TemporaryArc3PtsDimension::SetEndRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        ReplaceReference(EndRef, std::move(reference));
    }
    ITemporaryDimensionReference* TemporaryArc3PtsDimension::GetOnArcRef() { return ReferenceForWrite(OnArcRef); }
    const ITemporaryDimensionReference* TemporaryArc3PtsDimension::GetOnArcRef() const { return ReferenceOf(OnArcRef); }
    void TemporaryArc3PtsDimension::SetOnArcRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        ReplaceReference(OnArcRef, std::move(reference));
    }

    // Stores the property and leaves the computed data alone, so until the next computation the
    // data still describes the old reference.
    void TemporaryArc3PtsDimension::SetStartRefProperty(ReferenceProperty reference)
    {
        NotifiedWrite(StartRef, std::move(reference));
    }
    void TemporaryArc3PtsDimension::SetEndRefProperty(ReferenceProperty reference)
    {
        NotifiedWrite(EndRef, std::move(reference));
    }
    void TemporaryArc3PtsDimension::SetOnArcRefProperty(ReferenceProperty reference)
    {
        NotifiedWrite(OnArcRef, std::move(reference));
    }
}
