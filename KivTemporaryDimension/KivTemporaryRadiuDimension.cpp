/*
 * Builds a radius dimension from two references and answers for its shape, text position and
 * value. The geometry is not worked out here: drawing and measuring read the points held by the
 * dimension's TemporaryRadiuDimensionData, so they are as current as that data's last computation.
 * GetElementShape and GetTextPosition both make the text through CreateGraphicsText, which keeps
 * the drawn text and the reported position on the same input. IsValid joins the state of the
 * references with that of the data and decides whether a shape is built.
 */
#include "KivTemporaryRadiuDimension.h"

#include <utility>

#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionDrawingUtils.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionKindOperations.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryRadiuDimensionData.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraMathUtils.h"

namespace kiv
{
    // Explicit instantiation emits the members of both templates in this translation unit, where
    // TemporaryRadiuDimension is a complete type. The arguments have to match those the class
    // itself uses, or the code emitted belongs to another specialisation.
    template class TemporaryDimensionKind<TemporaryRadiuDimension, ITemporaryRadiusDimension,
                                          TemporaryDimensionType::Radius>;
    template class TemporaryDimensionTwoReferenceKind<TemporaryRadiuDimension, ITemporaryRadiusDimension,
                                                      TemporaryDimensionType::Radius>;

    namespace
    {
        const char* const kFullName = "kiv::TemporaryRadiuDimension";
        const wchar_t* const kDate = L"2020-11-23";

        // The radius with two decimals at the middle of the line from the centre to the point on
        // the arc, reading along it, held at screen size and turned along the view's right direction.
        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateGraphicsText(const TemporaryRadiuDimensionData& data)
        {
            // With the centre at (0,0,0) and the arc point at (30,40,0), the radius is 50, the
            // reading direction (0.6,0.8,0) and the text position (15,20,0).
            const orra::Vector3d& onArc = data.GetOnArcPt();
            const orra::Vector3d& center = data.GetCenterPt();
            orra::Vector3d direction = onArc - center;
            // Normalize returns the old length and makes direction a unit vector in place, so this
            // one call supplies both the number to print and the direction passed below.
            const double radius = direction.Normalize();
            // Each point is halved before the sum, so the midpoint cannot overflow even where
            // adding two very large coordinates first would.
            return TemporaryDimensionDrawingUtils::CreateValueText(
                KIV_WARN_SITE(kDate), L"opZoomFreeText为空",
                orra::StringUtil::ToWString(radius, TemporaryDimensionGraphicsUtils::GetDimensionPrecision()),
                onArc * 0.5 + center * 0.5, direction, -data.GetViewDirection(), data.GetRightDirection());
        }
    }

    // The last argument of each macro names the adder of the next property: the class leads to
    // TargetRef, TargetRef to OtherRef, and OtherRef ends the chain. A new property needs its own
    // link in it.
    KIV_NDB_CLASS_DEFINE(TemporaryRadiuDimension, kFullName, TemporaryDimensionBase, "kiv::TemporaryDimensionBase",
                         L"4B265503 - 3F04 - 40FB - B93F - EE78D4E5065D", AddNdbTargetRefProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimension, kFullName, TargetRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbOtherRefProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimension, kFullName, OtherRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     KIV_NDB_NO_PROPERTY)

    TemporaryRadiuDimension::TemporaryRadiuDimension() = default;

    // Members go in reverse order: OtherRef, then TargetRef, then the base's parts.
    TemporaryRadiuDimension::~TemporaryRadiuDimension() = default;

    // The roles are not interchangeable: the target reference gives the point on the arc and the
    // other one the centre. Swapping them keeps the value but puts the arrow at the opposite end.
    // Both references arrive by value, so one that is not taken over is released when the call
    // ends.
    TemporaryRadiuDimension* TemporaryRadiuDimension::Create(orra::IModelView* pModelView,
                                                             orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                             orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                             double viewScale)
    {
        // Each member is paired with the address of the parameter that fills it, so this object is
        // usable only while the parameters live, that is, within this call.
        TemporaryDimensionReferencesCreation<TemporaryRadiuDimension, TemporaryRadiuDimensionData> creation(
            KIV_WARN_SITE(kDate),
            {L"创建TemporaryRadiuDimension失败", L"pBasicInformation无效", L"opDimensionData无效"},
            {{&TemporaryRadiuDimension::TargetRef, &targetRef}, {&TemporaryRadiuDimension::OtherRef, &otherRef}});
        return creation.Create(pModelView, {{targetRef, L"targetRef为空"}, {otherRef, L"otherRef为空"}}, viewScale);
    }

    // ---- the kind's own operations -------------------------------------------------------------
    void TemporaryRadiuDimension::UpdateByTargetElementChanged()
    {
        RefreshReferences(KIV_WARN_SITE(kDate), {&TargetRef, &OtherRef});
    }

    // The result is either the whole shape or null. Every piece is tested before it is added, and
    // an early return destroys the partly filled shape together with the children it already owns.
    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryRadiuDimension::GetElementShape() const
    {
        using ShapePtr = orra::OwnerPtr<orra::IGraphicsElementShape>;
        // No piece gets a style; the shape's styles are kept as every kind's are, so that none
        // could outlive the shape.
        ReleaseShapeStyles();
        // An invalid dimension gives null without a warning from this method, unlike the failures
        // below. The test also keeps cleared data, whose points are all zero, from being drawn.
        if (!IsValid())
            return ShapePtr();
        const TemporaryRadiuDimensionData* pData = GetKindData<TemporaryRadiuDimensionData>();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return ShapePtr();
        }
        ShapePtr opRadiusGrep = orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation);
        if (!opRadiusGrep)
        {
            KIV_DEBUG_WARN(L"opRadiusGrep为空", kDate);
            return ShapePtr();
        }
        using Drawing = TemporaryDimensionDrawingUtils;
        const orra::Vector3d& onArc = pData->GetOnArcPt();
        orra::OwnerPtr<orra::IGraphicsCurve3d> opLine = Drawing::CreateLineNode(pData->GetCenterPt(), onArc);
        if (!opLine)
        {
            KIV_DEBUG_WARN(L"opLine为空", kDate);
            return ShapePtr();
        }
        // Ownership of the line moves to the shape, so the null test has to come first and opLine
        // is not used again.
        opRadiusGrep->AddChild(std::move(opLine));
        // Both arrow lines are made before either is looked at.
        orra::OwnerPtr<orra::IGraphicsCurve3d> opArrow1 = Drawing::CreateLineNode(pData->GetLeftCornerPt(), onArc);
        orra::OwnerPtr<orra::IGraphicsCurve3d> opArrow2 = Drawing::CreateLineNode(pData->GetRightCornerPt(), onArc);
        if (!opArrow1)
        {
            KIV_DEBUG_WARN(L"opArrow1为空", kDate);
            return ShapePtr();
        }
        if (!opArrow2)
        {
            KIV_DEBUG_WARN(L"opArrow2为空", kDate);
            return ShapePtr();
        }
        // The two strokes meet at the arc point and nothing joins their far ends, so the head
        // stays open. At view scale 1 each stroke starts 20 back from the tip and 5 to the side,
        // which makes it about 20.6 long.
        opRadiusGrep->AddChild(std::move(opArrow1));
        opRadiusGrep->AddChild(std::move(opArrow2));
        orra::OwnerPtr<orra::IGraphicsZoomFree> opText = CreateGraphicsText(*pData);
        if (!opText)
        {
            KIV_DEBUG_WARN(L"opZoomFreeText为空", kDate);
            return ShapePtr();
        }
        opRadiusGrep->AddChild(std::move(opText));
        opRadiusGrep->SetOptionB(false);
        opRadiusGrep->SetOptionC(false);
        opRadiusGrep->SetOptionA(false);
        // The shape is moved away here, so children and options must be set before this line.
        return AdoptShapeStyles(std::move(opRadiusGrep));
    }

    // ---- ITemporaryDimension -------------------------------------------------------------------
    // Unlike the length dimension's, the rule does not compare the references' axes.
    bool TemporaryRadiuDimension::IsValid() const
    {
        // The two frames are only outputs the helper requires; their contents are not looked at.
        // The data's flag is asked for only when the helper succeeds.
        orra::Coordinate3d targetCoordinate;
        orra::Coordinate3d otherCoordinate;
        return GetDistinctReferenceFrames(TargetRef, OtherRef, targetCoordinate, otherCoordinate) && IsDataValid();
    }

    // Makes a text node anew instead of looking for the one in a shape, so no earlier
    // GetElementShape call is needed. The lambda takes the data by reference and therefore needs
    // data that exists.
    orra::Coordinate3d TemporaryRadiuDimension::GetTextPosition() const
    {
        return TemporaryDimensionDrawingUtils::TextPositionOf(
            KIV_WARN_SITE(kDate), GetKindData<TemporaryRadiuDimensionData>(), L"opZoomFreeText为空",
            [](const TemporaryRadiuDimensionData& data) { return CreateGraphicsText(data); });
    }

    // Measures between the two stored points, which lie in the work plane, so this is the radius
    // as the view shows it and not the distance between the references in space. After Clear both
    // points are zero and the result is 0.
    double TemporaryRadiuDimension::GetValue() const
    {
        const TemporaryRadiuDimensionData* pData = GetKindData<TemporaryRadiuDimensionData>();
        if (!TemporaryDimensionDrawingUtils::HasData(KIV_WARN_SITE(kDate), pData))
            return 0.0;
        return orra::Vector3dUtils::Distance(pData->GetCenterPt(), pData->GetOnArcPt());
    }

}
