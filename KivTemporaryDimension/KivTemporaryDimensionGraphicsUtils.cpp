/*
 * Builds the graphics nodes a temporary dimension is drawn with: text, a line mark and a
 * disk-shaped grip symbol, and also gives a node its line width through a style. The three
 * builders share one scheme: the world placement goes into the coordinate of a zoom-free node, and
 * the geometry under it is given in that frame's own axes. Sizes come from the constant getters at
 * the top, and the methods keep no state between calls. A failed check logs a warning and ends a
 * builder with an empty pointer, SetDimensionLineWidth with false.
 */
#include "KivTemporaryDimensionGraphicsUtils.h"

#include <utility>
#include <vector>

#include "KivCommonCategories.h"
#include "KivTemporaryDimensionDebug.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraBody.h"
#include "OrraConstants.h"
#include "OrraCoordinate3d.h"
#include "OrraDocument.h"
#include "OrraGraphicsBRepBody.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsStyle.h"
#include "OrraGraphicsStyleData.h"
#include "OrraGraphicsStyleManager.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"
#include "OrraPlane.h"
#include "OrraPolyCurve.h"
#include "OrraPolygon.h"
#include "RuviGraphicsStyleLibrary.h"

namespace kiv
{
    namespace
    {
        const wchar_t* const kDate = L"2020-10-19";
        // GetStyle receives this text character for character, so changing the spelling here alone
        // would ask for a different style.
        const wchar_t* const kGripPointFillingStyleName = L"kivTemporaryDimesionGripPointFilling";
        // Depth of the grip symbol's disk along its frame's Z axis.
        constexpr double kGripPointBodyDepth = 100.0;

        using ZoomFreePtr = orra::OwnerPtr<orra::IGraphicsZoomFree>;
    }

    // Copies nothing and answers the left-hand object as it was; the methods in this file read no
    // member.
    TemporaryDimensionGraphicsUtils& TemporaryDimensionGraphicsUtils::operator=(const TemporaryDimensionGraphicsUtils&)
    {
        return *this;
    }
    // As with copy assignment, the source keeps what it has; nothing is moved out of it.
    TemporaryDimensionGraphicsUtils& TemporaryDimensionGraphicsUtils::operator=(TemporaryDimensionGraphicsUtils&&)
    {
        return *this;
    }

    // ---- drawing constants ---------------------------------------------------------------------
    double TemporaryDimensionGraphicsUtils::GetArcRadiu() { return 200.0; }
    int TemporaryDimensionGraphicsUtils::GetDimensionPrecision() { return 2; }
    double TemporaryDimensionGraphicsUtils::GetDimesionOffset() { return 52.0; }
    // Used twice for the grip symbol: as the circle's radius and as the distance its centre is
    // shifted from the grip position. Because both uses read the same value, the circle still
    // passes through that position when the value changes.
    double TemporaryDimensionGraphicsUtils::GetGripPointRadius() { return 3.5; }
    double TemporaryDimensionGraphicsUtils::GetSlashHalfLength() { return 4.0; }
    // Serves both as the character size and as the text's distance from the point it was created
    // at, so larger text also moves further off.
    double TemporaryDimensionGraphicsUtils::GetTextCharSize() { return 16.0; }
    double TemporaryDimensionGraphicsUtils::GetTextHeight() { return 300.0; }
    double TemporaryDimensionGraphicsUtils::GetWitnessLineExtension() { return 8.0; }
    double TemporaryDimensionGraphicsUtils::GetWitnessLineLength() { return 36.0; }
    double TemporaryDimensionGraphicsUtils::GetWitnessLineOffset() { return 16.0; }

    // ---- zoom-free text ------------------------------------------------------------------------
    ZoomFreePtr TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::OwnerPtr<orra::IGraphicsText> opText,
                                                                const orra::Vector3d& referenceDirection)
    {
        // The caller gave the text up with the call, so an early return releases it here and does
        // not hand it back.
        if (!opText)
        {
            KIV_DEBUG_WARN(L"opText为空", kDate);
            return ZoomFreePtr();
        }
        const orra::Vector3d position = opText->GetPosition();
        const orra::Vector3d direction = opText->GetDirection();
        // The frame's Y axis is built below as normal cross direction, so the two need to be
        // perpendicular for it to have unit length.
        const orra::Vector3d normal = opText->GetNormal();

        // Above a quarter turn away, up to and including three quarters, the text would read
        // upside down: it turns half a turn.
        const double angle = orra::Vector3dUtils::GetAngle(referenceDirection, direction, normal);
        // Worked cases: 90 degrees stays as it is, 180 is flipped, 270 is still flipped and 300 is
        // not. With the lower end open and the upper end closed, exactly one of two opposite
        // directions is flipped even at the limits: 90 is kept, 270 is turned.
        const bool flipped =
            orra::MathUtils::IsGreaterThan(angle, orra::Constants::MATH_PI_2, orra::Constants::DOUBLE_EPS) &&
            !orra::MathUtils::IsGreaterThan(angle, orra::Constants::MATH_3PI_2, orra::Constants::DOUBLE_EPS);
        const double sign = flipped ? -1.0 : 1.0;

        ZoomFreePtr opZoomFreeText = orra::IGraphicsZoomFree::Create();
        if (!opZoomFreeText)
        {
            KIV_DEBUG_WARN(L"opZoomFreeText为空", kDate);
            return ZoomFreePtr();
        }
        // The frame comes from the text as it was created, before it is re-placed in it.
        const orra::Coordinate3d frame(position, direction, normal.Cross(direction));

        const double charSize = GetTextCharSize();
        // From here the text's values count in the frame, not in the world. The offset is 16 along
        // the frame's Y axis, or -16 when flipped. Text running along negative X has its own
        // upward side towards negative Y, so in both cases it is shifted to the side that reads as
        // up.
        opText->SetPosition(orra::Vector3d(0.0, sign * charSize, 0.0));
        opText->SetCharSize(static_cast<float>(charSize));
        // Only the text is turned; the frame keeps the original direction, so the half turn
        // appears as the local negative X axis.
        opText->SetDirection(flipped ? orra::Vector3d::NegaUnitX : orra::Vector3d::UnitX);

        opZoomFreeText->SetCoordinate(frame);
        // The zoom-free node takes the text over, so all changes to the text have to come before
        // this line.
        opZoomFreeText->AddChild(std::move(opText));
        return opZoomFreeText;
    }

    // ---- zoom-free mark ------------------------------------------------------------------------
    ZoomFreePtr TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::OwnerPtr<orra::ILine3d> opLine,
                                                                const orra::Vector3d& viewDirection)
    {
        if (!opLine)
        {
            KIV_DEBUG_WARN(L"opLine为空", kDate);
            return ZoomFreePtr();
        }
        const orra::Vector3d direction = opLine->GetDirection();
        // Gives the perpendicular to the line in the view plane, used as the frame's Y axis. For a
        // line along X seen along negative Z this is Z cross X, that is Y. The line must not run
        // along the view direction, since the product would then be zero.
        const orra::Vector3d across = (-viewDirection).Cross(direction).Normalized();
        const orra::Coordinate3d frame(opLine->GetMiddlePoint(), direction, across);

        // The mark is given in the frame: from its origin along the line's direction expressed in
        // the frame's axes (the frame's X axis), over the range the mark's length gives.
        const double length = opLine->GetLength();
        // The world line cannot be reused under the zoom-free node, because the frame would place
        // its coordinates a second time. The new line starts at the frame's origin, which is the
        // world line's midpoint.
        orra::OwnerPtr<orra::ILine3d> opMark =
            orra::ILine3d::Create(orra::Vector3d::Zero, frame.ToLocalDirection(direction));
        // Direction, midpoint and length have been read by now; nothing below may use opLine
        // again.
        opLine.reset();
        if (opMark)
        {
            opMark->SetOrigin(orra::Vector3d::Zero);
            opMark->SetRange(orra::Intervald(-0.5 * length - 2.0, length - 2.0));
        }

        orra::OwnerPtr<orra::IGraphicsNodeGroup> opLineGroup = orra::IGraphicsNodeGroup::Create();
        if (!opLineGroup)
        {
            KIV_DEBUG_WARN(L"opLineGroup为空", kDate);
            return ZoomFreePtr();
        }
        // The node is created from a raw pointer; opMark stays the owner until the method returns.
        orra::OwnerPtr<orra::IGraphicsCurve3d> opCurveNode = orra::IGraphicsCurve3d::Create(opMark.get());
        if (!opCurveNode)
        {
            KIV_DEBUG_WARN(L"opCurveNode为空", kDate);
            return ZoomFreePtr();
        }
        opLineGroup->AddChild(std::move(opCurveNode));

        ZoomFreePtr opZoomFreeLine = orra::IGraphicsZoomFree::Create();
        if (!opZoomFreeLine)
        {
            KIV_DEBUG_WARN(L"opZoomFreeLine为空", kDate);
            return ZoomFreePtr();
        }
        opZoomFreeLine->SetCoordinate(frame);
        opZoomFreeLine->AddChild(std::move(opLineGroup));
        return opZoomFreeLine;
    }

    // ---- grip symbol ---------------------------------------------------------------------------
    ZoomFreePtr TemporaryDimensionGraphicsUtils::CreateZoomFreeGripPoint(orra::IDocument* pDoc,
                                                                         const orra::Vector3d& position,
                                                                         const orra::Vector3d& direction,
                                                                         const orra::Vector3d& normal)
    {
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return ZoomFreePtr();
        }
        // The outer frame places the symbol; the symbol itself is given in that frame's axes, so
        // its own frame is the local one: origin zero, axes X, Y and Z.
        const orra::Coordinate3d outerFrame(position, -normal);
        const orra::Coordinate3d localFrame;

        orra::OwnerPtr<orra::IGraphicsNodeGroup> opCircleGroup = orra::IGraphicsNodeGroup::Create();
        if (!opCircleGroup)
        {
            KIV_DEBUG_WARN(L"opCircleGroup为空", kDate);
            return ZoomFreePtr();
        }

        const double radius = GetGripPointRadius();
        // The centre lies one radius from the frame's origin, so the grip position is on the
        // circle's edge and not at its middle. With a unit direction that is local X, the centre
        // is (3.5, 0, 0) and the circle spans 0 to 7 along X. The outer frame is given just a Z
        // axis, so the direction has to be converted into whatever X and Y that frame has.
        const orra::Vector3d centre = localFrame.GetOrigin() + outerFrame.ToLocalDirection(direction) * radius;
        // The range from 0 to a full turn closes the curve, which the polygon further down depends
        // on.
        orra::OwnerPtr<orra::IArc3d> opCycle = orra::IArc3d::Create(centre, localFrame.GetX(), localFrame.GetY(),
                                                                    radius, 0.0, orra::Constants::MATH_2PI, true);
        if (!opCycle)
        {
            KIV_DEBUG_WARN(L"opCycle为空", kDate);
            return ZoomFreePtr();
        }
        // This node draws the outline of the disk. The circle itself stays owned here because the
        // projection below reads it again.
        orra::OwnerPtr<orra::IGraphicsCurve3d> opCycleNode = orra::IGraphicsCurve3d::Create(opCycle.get());
        if (!opCycleNode)
        {
            KIV_DEBUG_WARN(L"opCycleNode为空", kDate);
            return ZoomFreePtr();
        }
        opCircleGroup->AddChild(std::move(opCycleNode));

        // With no bounds on the plane, the circle fits whatever its radius and shift are.
        const orra::Intervald unbounded(orra::Constants::MATH_NEGINFINITY, orra::Constants::MATH_INFINITY);
        orra::OwnerPtr<orra::IPlane> opPlane =
            orra::IPlane::Create(localFrame.GetOrigin(), localFrame.GetX(), localFrame.GetY(), unbounded, unbounded);
        if (!opPlane)
        {
            KIV_DEBUG_WARN(L"opPlane为空", kDate);
            return ZoomFreePtr();
        }
        // The polygon is made of 2D curves, so the circle is brought into the plane's coordinates.
        // The plane has the same origin, X and Y as localFrame, the frame the extrusion is given;
        // if the two differed, the disk would no longer lie on its outline.
        orra::OwnerPtr<orra::ICurve2d> opCurve2d = orra::AlgorithmProject::Project(opCycle.get(), opPlane.get());
        if (!opCurve2d)
        {
            KIV_DEBUG_WARN(L"opCurve2d为空", kDate);
            return ZoomFreePtr();
        }
        // The circle is a complete loop by itself, so a single curve is enough for the poly curve.
        std::vector<orra::OwnerPtr<orra::ICurve2d>> curves;
        curves.push_back(std::move(opCurve2d));
        orra::OwnerPtr<orra::IPolyCurve> opPolyCurve = orra::IPolyCurve::Create(std::move(curves));
        if (!opPolyCurve)
        {
            KIV_DEBUG_WARN(L"polycurve为空", kDate);
            return ZoomFreePtr();
        }
        orra::OwnerPtr<orra::IPolygon> opPolygon = orra::IPolygon::Create();
        if (!opPolygon)
        {
            KIV_DEBUG_WARN(L"polygon为空", kDate);
            return ZoomFreePtr();
        }
        opPolygon->AddPolyCurve(std::move(opPolyCurve));

        orra::OwnerPtr<orra::ExtrudeFaceMap> opFaceMap;
        // Sweeps the disk from 0 to kGripPointBodyDepth along local Z, which is the reversed
        // normal in the world. The outline circle therefore lies in the disk's starting face.
        // opFaceMap is there for the call's output and is not read afterwards.
        orra::OwnerPtr<orra::IBody> opBody = orra::GmBodyBuilder::CreateExtrudeBody(
            localFrame, opPolygon.get(), localFrame.GetZ(), 0.0, kGripPointBodyDepth, opFaceMap);
        if (!opBody)
        {
            KIV_DEBUG_WARN(L"opBody为空", kDate);
            return ZoomFreePtr();
        }
        orra::OwnerPtr<orra::IGraphicsBRepBody> opGBody = orra::IGraphicsBRepBody::Create(std::move(opBody));
        if (!opGBody)
        {
            KIV_DEBUG_WARN(L"opGBody为空", kDate);
            return ZoomFreePtr();
        }
        if (pDoc->GetGraphicsStyleManager() == nullptr)
        {
            KIV_DEBUG_WARN(L"IGraphicsStyleManager为空", kDate);
            return ZoomFreePtr();
        }
        // The style has to be set while the body node is still held here, before the group takes
        // it over on the next line.
        opGBody->SetGraphicsStyleId(IGraphicsStyleLibrary::GetStyle(pDoc, kGripPointFillingStyleName));
        opCircleGroup->AddChild(std::move(opGBody));

        ZoomFreePtr opZoomGripPoint = orra::IGraphicsZoomFree::Create();
        if (!opZoomGripPoint)
        {
            KIV_DEBUG_WARN(L"opZoomGripPoint为空", kDate);
            return ZoomFreePtr();
        }
        // The symbol gets its world placement here alone; circle and disk stay in local
        // coordinates.
        opZoomGripPoint->SetCoordinate(outerFrame);
        opZoomGripPoint->AddChild(std::move(opCircleGroup));
        return opZoomGripPoint;
    }

    // ---- line width ----------------------------------------------------------------------------
    bool TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(orra::IDocument* pDoc, orra::IGraphicsNode* pNode,
                                                                int width)
    {
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return false;
        }
        if (pNode == nullptr)
        {
            KIV_DEBUG_WARN(L"pNode为空", kDate);
            return false;
        }
        orra::IGraphicsStyleManager* pStyleMgr = pDoc->GetGraphicsStyleManager();
        if (pStyleMgr == nullptr)
        {
            KIV_DEBUG_WARN(L"pStyleMgr为空", kDate);
            return false;
        }
        // The category's style is the starting point, so the node keeps that style's other
        // settings and differs in line width.
        const orra::ElementId categoryStyleId =
            pStyleMgr->GetGraphicsStyleIdByCategoryUid(BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        orra::IElement* pStyleElement = pDoc->GetElement(categoryStyleId);
        // A missing element and an element that is not a style both end as null here and are
        // caught by the one check below. QueryObject answers an untyped pointer, hence the cast.
        const orra::IGraphicsStyle* pGraphicsStyle =
            pStyleElement == nullptr ? nullptr
                                     : static_cast<const orra::IGraphicsStyle*>(
                                           pStyleElement->QueryObject(orra::IGraphicsStyle::ClassType()));
        if (pGraphicsStyle == nullptr)
        {
            KIV_DEBUG_WARN(L"pGraphicsStyle为空", kDate);
            return false;
        }
        orra::OwnerPtr<orra::IGraphicsStyleData> opGraphicsStyleData = pGraphicsStyle->GetGraphicsStyleData();
        if (!opGraphicsStyleData)
        {
            KIV_DEBUG_WARN(L"opGraphicsStyleData为空", kDate);
            return false;
        }
        // Changes the data owned by this method. It is not written back to the category's style,
        // so nodes using that style keep their width.
        opGraphicsStyleData->SetLineWidth(static_cast<double>(width));

        // Each successful call adds a style element to the document, even for a width used before.
        // The checks on the existing style come first, so a failure there leaves no extra element
        // behind.
        orra::IGraphicsStyle* pNewStyle = orra::IGraphicsStyle::Create(pDoc, orra::ElementCreationOptions::Normal);
        if (pNewStyle == nullptr)
        {
            KIV_DEBUG_WARN(L"创建GraphicsStyle失败", kDate);
            return false;
        }
        pNewStyle->SetGraphicsStyleData(*opGraphicsStyleData);
        pNode->SetGraphicsStyleId(pNewStyle->GetElementId());
        return true;
    }
}
