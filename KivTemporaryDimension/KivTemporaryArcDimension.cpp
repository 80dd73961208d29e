/*
 * Joins an angle dimension between two references to the same helpers as the three-point kind. The
 * references are members of the two-reference base; this code supplies their registration, the
 * creation bindings and the validity test. The angle and its drawing come from
 * TemporaryArcDimensionData, which InitData fills and TemporaryArcDimensionUtils reads. IsValid
 * therefore joins two questions: whether the references suit an angle now, and whether the last
 * computation succeeded.
 */
#include "KivTemporaryArcDimension.h"

#include <utility>

#include "KivTemporaryArcDimensionData.h"
#include "KivTemporaryArcDimensionUtils.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionKindOperations.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraConstants.h"
#include "OrraCoordinate3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraMathUtils.h"

namespace kiv
{
    // Explicitly instantiating a class template covers its own members but not those of its base
    // classes, so each of the two kind templates has its own line.
    template class TemporaryDimensionKind<TemporaryArcDimension, ITemporaryArcDimension, TemporaryDimensionType::Arc>;
    template class TemporaryDimensionTwoReferenceKind<TemporaryArcDimension, ITemporaryArcDimension,
                                                      TemporaryDimensionType::Arc>;

    namespace
    {
        const char* const kFullName = "kiv::TemporaryArcDimension";
        const wchar_t* const kDate = L"2020-11-23";
    }

    // TargetRef and OtherRef are inherited, yet they are registered under this class's name. The
    // chain runs from the class to TargetRef to OtherRef and ends there.
    KIV_NDB_CLASS_DEFINE(TemporaryArcDimension, kFullName, TemporaryDimensionBase, "kiv::TemporaryDimensionBase",
                         L"41106380 - B341 - 48E9 - 9530 - 41E2EBDD8CCD", AddNdbTargetRefProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimension, kFullName, TargetRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbOtherRefProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimension, kFullName, OtherRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     KIV_NDB_NO_PROPERTY)

    void TemporaryArcDimension::MigrateSchemaToV2(const orra::ClassId&, orra::NdbClassSchemaChange& change)
    {
        // The class has no such member; the vertex is computed into the data's DimensionCenterPt.
        // The text names a stored property, so it must not follow renamings in the code.
        NdbSchemaRegistration::AddDeletedProperty(change, L"CenterPoint");
    }

    TemporaryArcDimension::TemporaryArcDimension() = default;

    // Members go in reverse order: OtherRef, then TargetRef, then the base's parts.
    TemporaryArcDimension::~TemporaryArcDimension() = default;

    TemporaryArcDimension* TemporaryArcDimension::Create(orra::IModelView* pModelView,
                                                         orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                         orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                         double viewScale)
    {
        // The two bindings are not interchangeable. Swapped, they would still compile, but the
        // vertex would move to the target's origin and the first side would follow the target's X
        // axis.
        TemporaryDimensionReferencesCreation<TemporaryArcDimension, TemporaryArcDimensionData> creation(
            KIV_WARN_SITE(kDate),
            {L"创建TemporaryArcDimension失败", L"pBasicInformation is nullptr", L"opDimensionData is nullptr"},
            {{&TemporaryArcDimension::TargetRef, &targetRef}, {&TemporaryArcDimension::OtherRef, &otherRef}});
        return creation.Create(pModelView, {{targetRef, L"targetRef为空"}, {otherRef, L"otherRef为空"}}, viewScale);
    }

    // ---- the kind's own operations -------------------------------------------------------------
    void TemporaryArcDimension::UpdateByTargetElementChanged()
    {
        RefreshReferences(KIV_WARN_SITE(kDate), {&TargetRef, &OtherRef});
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryArcDimension::GetElementShape() const
    {
        // The styles of the last shape go, whether a new one is drawn or not.
        ReleaseShapeStyles();
        // Validity is asked at every call, because data flagged valid earlier may belong to
        // references that have since met or become parallel.
        return AdoptShapeStyles(TemporaryArcDimensionUtils::GetDimensionShape(
            KIV_WARN_SITE(kDate), IsValid(), TemporaryDimensionBase::GetDocument(),
            GetKindData<TemporaryArcDimensionData>()));
    }

    bool TemporaryArcDimension::IsValid() const
    {
        orra::Coordinate3d targetFrame;
        orra::Coordinate3d otherFrame;
        if (!GetDistinctReferenceFrames(TargetRef, OtherRef, targetFrame, otherFrame))
            return false;
        // An angle needs sides in two directions: Z axes that are not parallel.
        if (orra::Vector3dUtils::IsParallel(targetFrame.GetZ(), otherFrame.GetZ(), orra::Constants::DOUBLE_EPS))
            return false;
        // The data measures from the other reference's X axis to the direction between the
        // origins, not between the Z axes tested above. A zero angle can therefore get this far,
        // and it is the data's flag that turns it down.
        return IsDataValid();
    }

    orra::Coordinate3d TemporaryArcDimension::GetTextPosition() const
    {
        return TemporaryArcDimensionUtils::GetDimensionTextPosition(KIV_WARN_SITE(kDate),
                                                                    GetKindData<TemporaryArcDimensionData>());
    }

    // With the vertex at (0, 0) and the first side along (1, 0), a target origin at (0, 10) gives
    // 90, and so does one at (0, -10): the smaller angle is measured, never 270.
    double TemporaryArcDimension::GetValue() const
    {
        return TemporaryArcDimensionUtils::GetDimensionValue(KIV_WARN_SITE(kDate),
                                                             GetKindData<TemporaryArcDimensionData>());
    }

    // ---- references ----------------------------------------------------------------------------
    void TemporaryArcDimension::SetTargetRefProperty(ReferenceProperty reference)
    {
        // Only the reference is written; the data is not computed anew.
        NotifiedWrite(TargetRef, std::move(reference));
    }
    void TemporaryArcDimension::SetOtherRefProperty(ReferenceProperty reference)
    {
        NotifiedWrite(OtherRef, std::move(reference));
    }
}
