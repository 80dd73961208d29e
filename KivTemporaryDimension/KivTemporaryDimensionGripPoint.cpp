/*
 * Implements a draggable grip on one end of a temporary length dimension, stored as an element
 * that knows its dimension by id. Methods that need the dimension look it up again through the
 * owner element's document, so nothing works before SetOwnerElement has been called. A drag goes
 * to SetShadowPosition, which slides the point along the measured direction and stores
 * ShadowPosition, MousePosition and HasShadow; CreateViewSpecificElementShape draws from these
 * three, and ResetShadow puts the grip back at its end. The grip type picks the end, through
 * EndIndex, wherever positions or references come in pairs.
 */
#include "KivTemporaryDimensionGripPoint.h"

#include "KivCommonCategories.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionGripPointBehaviors.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryLengthDimension.h"
#include "OrraAlgorithmProject.h"
#include "OrraConstants.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"
#include "OrraPlane.h"
#include "OrraRegenerator.h"
#include "OrraUniIdentity.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionGripPoint";
        const wchar_t* const kDate = L"2020-12-07";
        // How far before the other end a single-sided dimension stops a dragged grip.
        constexpr double kSingleSideStop = 0.01;

        // The length dimension of that element id in the document; only length dimensions carry
        // grips, so any other element answers null.
        TemporaryLengthDimension* GetDimension(orra::IDocument* pDoc, const orra::ElementId& id)
        {
            if (pDoc == nullptr)
            {
                KIV_DEBUG_WARN(L"invalid pDoc", kDate);
                return nullptr;
            }
            // The id is resolved on every call and no pointer to the dimension is kept, so a
            // dimension that has left the document shows up as null here.
            orra::IGenericElement* pGenericElement = detail::AsGenericElement(pDoc->GetElement(id));
            if (pGenericElement == nullptr)
            {
                KIV_DEBUG_WARN(L"invalid pGenericElement", kDate);
                return nullptr;
            }
            // The element is found at this point; what remains open is whether its external object
            // is a length dimension. Callers have to test the result for null.
            return detail::QueryExternalObject<TemporaryLengthDimension>(static_cast<orra::IElement*>(pGenericElement));
        }

        // A point onto the work plane, perpendicular to it; unchanged when it cannot be projected.
        orra::Vector3d OntoPlane(const orra::Vector3d& point, const orra::IPlane* pPlane)
        {
            orra::Vector2d uv;
            // Starting from the input point is what makes it the answer when Project fails, since
            // the result of the call is not looked at.
            orra::Vector3d projected = point;
            orra::AlgorithmProject::Project(point, pPlane, uv, projected);
            return projected;
        }

        // 0 for the target end, 1 for the other end; -1 for a type that names no end.
        int EndIndex(TemporaryDimensionGripPointType type)
        {
            switch (type)
            {
            case TemporaryDimensionGripPointType::TargetEnd:
                return 0;
            case TemporaryDimensionGripPointType::OtherEnd:
                return 1;
            }
            // Reached by a value outside the two named ends. Callers test for a negative index
            // before they use it on their two-element arrays.
            return -1;
        }

        // The part of v parallel to axis: (3,4,0) along (1,0,0) gives (3,0,0). Subtracting the
        // result from v leaves the part across the axis, which is how SetShadowPosition flattens a
        // direction into the work plane.
        orra::Vector3d PartAlong(const orra::Vector3d& v, const orra::Vector3d& axis)
        {
            orra::Vector3d along;
            orra::Vector3d rest;
            orra::Vector3dUtils::Decompose(v, axis, along, rest);
            return along;
        }

        // The element id a reference of the grip's dimension stands on, read through the
        // dimension's const getter; -1 (warned at the caller's site) when there is none.
        template <class Getter>
        orra::ElementId DimensionReferenceElementId(orra::IDocument* pDoc, const orra::ElementId& dimensionId,
                                                    Getter getter, const DebugWarnSite& site)
        {
            // The pointer is const so that the getter receives a const dimension and picks the
            // const overload of GetTargetRef or GetOtherRef.
            const TemporaryLengthDimension* pDimension = GetDimension(pDoc, dimensionId);
            if (pDimension == nullptr)
            {
                DebugWarnUtils::Warn(site, L"invalid pDimension");
                return orra::ElementId::InvalidID;
            }
            const ITemporaryDimensionReference* pRef = getter(*pDimension);
            if (pRef == nullptr)
            {
                DebugWarnUtils::Warn(site, L"invalid pRef");
                return orra::ElementId::InvalidID;
            }
            return pRef->GetReferenceElementId();
        }
    }

    // The registrations form a chain in which each entry names the adder of the next: owner
    // element, dimension id, shadow position, mouse position, shadow flag. A property added in the
    // middle needs the entry before it changed too, or the chain passes it by.
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionGripPoint, kFullName, orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"E3374BAD - 5C59 - 42B6 - 85C0 - 57E8BCF71063", AddNdbpOwnerElementProperty)
    KIV_NDB_RAW_POINTER_PROPERTY(TemporaryDimensionGripPoint, kFullName, pOwnerElement, L"orra::IElement*",
                                 AddNdbTemporaryDimensionIdProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionGripPoint, kFullName, TemporaryDimensionId, L"ElementId",
                     AddNdbShadowPositionProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionGripPoint, kFullName, ShadowPosition, L"orra::Vector3d",
                     AddNdbMousePositionProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionGripPoint, kFullName, MousePosition, L"orra::Vector3d", AddNdbHasShadowProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionGripPoint, kFullName, HasShadow, L"Bool", KIV_NDB_NO_PROPERTY)

    TemporaryDimensionGripPoint::TemporaryDimensionGripPoint()
        : pOwnerElement(nullptr), TemporaryDimensionId(orra::ElementId::InvalidID), HasShadow(false),
          m_GripPointType(TemporaryDimensionGripPointType::TargetEnd)
    {
        // The two positions get no value here. Drawing reads them only while HasShadow is true,
        // and SetShadowPosition writes both before it raises that flag.
        SetTemporaryDimensionId(orra::ElementId::InvalidID);
        SetHasShadow(false);
    }

    TemporaryDimensionGripPoint::~TemporaryDimensionGripPoint() = default;

    void TemporaryDimensionGripPoint::InitDefaultProperties()
    {
        pOwnerElement = nullptr;
        SetTemporaryDimensionId(orra::ElementId::InvalidID);
        SetHasShadow(false);
    }

    // ---- creation ------------------------------------------------------------------------------
    TemporaryDimensionGripPoint* TemporaryDimensionGripPoint::Create(orra::IDocument* pDoc,
                                                                     const ITemporaryLengthDimension* pDimension,
                                                                     TemporaryDimensionGripPointType type)
    {
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", kDate);
            return nullptr;
        }
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return nullptr;
        }
        orra::OwnerPtr<TemporaryDimensionGripPoint> opGripPoint;
        // No room answers null; a constructor that throws gives its storage back.
        try
        {
            opGripPoint = orra::OwnerPtr<TemporaryDimensionGripPoint>(new TemporaryDimensionGripPoint());
        }
        catch (const std::bad_alloc&)
        {
        }
        if (!opGripPoint)
        {
            KIV_DEBUG_WARN(L"invalid pGripPt", kDate);
            return nullptr;
        }
        // The dimension id and the end must be set before the move below, which hands the grip to
        // the new element and leaves opGripPoint empty.
        opGripPoint->SetTemporaryDimensionId(pDimension->GetOwnerElementId());
        opGripPoint->m_GripPointType = type;

        orra::IGenericElement* pElement = orra::IGenericElement::Create(
            pDoc, orra::OwnerPtr<orra::IExternalObject>(std::move(opGripPoint)), GetClassId().GetGuid(),
            orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(), false);
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pGenericElement", kDate);
            return nullptr;
        }
        // The element reaches the grip's behavior through these components. The regeneration one
        // is given the element it serves, while the other two are created without it.
        pElement->SetElementTransformationComponent(orra::OwnerPtr<orra::IElementTransformationComponent>(
            new TemporaryDimensionGripPointTransformationComponent()));
        pElement->SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>(
            new TemporaryDimensionGripPointRegenerationBehavior(pElement)));
        pElement->SetElementViewSpecificShapeComponent(orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(
            new TemporaryDimensionGripPointViewSpecificShapeComponent()));

        orra::IElementBasicInformation* pBasicInfo = pElement->GetBasicInformation();
        if (pBasicInfo == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pBasicInfo", kDate);
            return nullptr;
        }
        pBasicInfo->SetCategoryUid(BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION_GRIP_POINT);
        // The same class id was given to IGenericElement::Create above, so the element's creation
        // and its implementation id agree on the type.
        pBasicInfo->SetImplementationUid(orra::UniIdentity(GetClassId().GetGuid()));
        pBasicInfo->SetName(
            orra::TranslatorManager::Get()->Translate(NdbSchemaRegistration::GetModuleName(), L"临时尺寸标注夹点"));

        // The grip now belongs to the element, so it is fetched back from there. The caller gets a
        // borrowed pointer and must not delete it.
        return detail::QueryExternalObject<TemporaryDimensionGripPoint>(static_cast<orra::IElement*>(pElement));
    }

    // ---- persisted object and external object --------------------------------------------------
    const char* TemporaryDimensionGripPoint::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionGripPoint::QueryObject(const char* classType) const
    {
        // The three bases each have a QueryObject of their own, so they are called by qualified
        // name. An unqualified call inside these lambdas would lead back into this method.
        return detail::QueryObjectRule(
            classType, {{ClassType(), this}},
            [this](const char* name) { return orra::NdbObjectSchematic::QueryObject(name); },
            [this](const char* name) { return orra::IExternalObject::QueryObject(name); },
            [this](const char* name) { return ITemporaryDimensionGripPoint::QueryObject(name); });
    }

    orra::NdbObject* TemporaryDimensionGripPoint::GetTopOwnerObject() const
    {
        if (pOwnerElement == nullptr)
            return nullptr;
        return static_cast<orra::NdbObject*>(pOwnerElement->QueryObject(orra::NdbObject::ClassType()));
    }

    orra::ElementId TemporaryDimensionGripPoint::GetOwnerElementId() const
    {
        // The grip has no id of its own: until an owner element is set the answer is InvalidID,
        // and GetElementId and the regeneration data id follow from it.
        return pOwnerElement == nullptr ? orra::ElementId::InvalidID : pOwnerElement->GetElementId();
    }

    KIV_DB_OBJECT_BUILT_IN_ANSWERS(TemporaryDimensionGripPoint)

    bool TemporaryDimensionGripPoint::SetOwnerElement(orra::IElement* pOwner)
    {
        // The pointer is borrowed. The document, the ids and the lookup of the dimension are all
        // reached through it.
        pOwnerElement = pOwner;
        return true;
    }

    orra::IElement* TemporaryDimensionGripPoint::GetOwnerElement() { return pOwnerElement; }

    const orra::IElement* TemporaryDimensionGripPoint::GetOwnerElement() const { return pOwnerElement; }

    void TemporaryDimensionGripPoint::UpdateForHostNotification(int) {}

    void TemporaryDimensionGripPoint::ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const
    {
        // The dimension is the one element the grip refers to by id, so it is the only id
        // reported.
        reporter.ReportElementId(TemporaryDimensionId);
    }

    bool TemporaryDimensionGripPoint::IsExternalFlagSet(int) const { return false; }

    orra::IDocument* TemporaryDimensionGripPoint::GetOwnerDocument() const
    {
        // Null without an owner element. GetDimension accepts that null and warns, so callers may
        // pass this result straight on.
        return pOwnerElement == nullptr ? nullptr : pOwnerElement->GetDocument();
    }

    // ---- ITemporaryDimensionGripPoint ----------------------------------------------------------
    orra::ElementId TemporaryDimensionGripPoint::GetElementId() const { return GetOwnerElementId(); }

    const orra::UniIdentity& TemporaryDimensionGripPoint::GetCategoryUid() const
    {
        return detail::OwnerCategoryUid(pOwnerElement);
    }

    const std::wstring& TemporaryDimensionGripPoint::GetName() const { return detail::OwnerName(pOwnerElement); }

    std::vector<orra::ElementId> TemporaryDimensionGripPoint::GetHostElementIds() const
    {
        return detail::OwnerHostElementIds(pOwnerElement);
    }

    ITemporaryDimensionReference* TemporaryDimensionGripPoint::GetTemporaryDimensionReference() const
    {
        TemporaryLengthDimension* pDimension = GetDimension(GetOwnerDocument(), TemporaryDimensionId);
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return nullptr;
        }
        const int end = EndIndex(m_GripPointType);
        // The reference under this grip's own end. The two methods below, which return reference
        // element ids, name a fixed side of the dimension whatever end the grip sits on.
        if (end >= 0)
            return end == 0 ? pDimension->GetTargetRef() : pDimension->GetOtherRef();
        KIV_DEBUG_WARN(L"未知的夹点类型", kDate);
        return nullptr;
    }

    orra::ElementId TemporaryDimensionGripPoint::GetTemporaryDimensionId() const { return TemporaryDimensionId; }

    bool TemporaryDimensionGripPoint::SetTemporaryDimensionId(const orra::ElementId& id)
    {
        NotifiedWrite(TemporaryDimensionId, id);
        return true;
    }

    TemporaryDimensionGripPointType TemporaryDimensionGripPoint::GetGripPointType() const { return m_GripPointType; }

    orra::ElementId TemporaryDimensionGripPoint::GetTemporaryDimensionTargetRefernceElementId() const
    {
        // The warning site is built here and passed down, so a warning raised in the shared helper
        // points to this method and not to the helper.
        return DimensionReferenceElementId(
            GetOwnerDocument(), TemporaryDimensionId,
            [](const TemporaryLengthDimension& dimension) { return dimension.GetTargetRef(); }, KIV_WARN_SITE(kDate));
    }

    orra::ElementId TemporaryDimensionGripPoint::GetTemporaryDimensionOtherRefernceElementId() const
    {
        return DimensionReferenceElementId(
            GetOwnerDocument(), TemporaryDimensionId,
            [](const TemporaryLengthDimension& dimension) { return dimension.GetOtherRef(); }, KIV_WARN_SITE(kDate));
    }

    bool TemporaryDimensionGripPoint::IsValid() const
    {
        orra::IDocument* pDoc = GetOwnerDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", kDate);
            return false;
        }
        const TemporaryLengthDimension* pDimension = GetDimension(pDoc, TemporaryDimensionId);
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return false;
        }
        // A grip is only as valid as its dimension: having an owner, a document and a resolvable
        // id is needed but not enough.
        return pDimension->IsValid();
    }

    bool TemporaryDimensionGripPoint::ResetShadow()
    {
        orra::Vector3d position;
        orra::Vector3d direction;
        GetReferencePosition(position, direction);
        // The order matters. SetShadowPosition raises HasShadow and stores the projected point as
        // the mouse position, so the mouse position is written again and the flag is cleared after
        // it. Clearing the flag first would leave the shadow showing.
        SetShadowPosition(position);
        NotifiedWrite(MousePosition, position);
        SetHasShadow(false);
        return true;
    }

    // ---- what the components ask ---------------------------------------------------------------
    orra::IModelView* TemporaryDimensionGripPoint::GetModelView() const
    {
        const TemporaryLengthDimension* pDimension = GetDimension(GetOwnerDocument(), TemporaryDimensionId);
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return nullptr;
        }
        // The qualified name calls the base class's GetModelView directly, whatever the derived
        // class declares under that name.
        return pDimension->TemporaryDimensionBase::GetModelView();
    }

    // Both outputs are assigned together at the very end. On every early return they keep the
    // values the caller passed in.
    void TemporaryDimensionGripPoint::GetReferencePosition(orra::Vector3d& position, orra::Vector3d& direction) const
    {
        orra::IDocument* pDoc = GetOwnerDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", kDate);
            return;
        }
        const TemporaryLengthDimension* pDimension = GetDimension(pDoc, TemporaryDimensionId);
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return;
        }
        orra::Vector3d positions[2];
        orra::Vector3d directions[2];
        // The dimension fills both ends in one call, target first and other second, which is the
        // order EndIndex counts in.
        if (!pDimension->GetGripPoints(positions[0], directions[0], positions[1], directions[1]))
        {
            KIV_DEBUG_WARN(L"无法获得夹点坐标", kDate);
            return;
        }
        const int end = EndIndex(m_GripPointType);
        if (end < 0)
        {
            KIV_DEBUG_WARN(L"未知的控制点index", kDate);
            return;
        }
        position = positions[end];
        direction = directions[end];
    }

    // Works in three steps: project the dragged point onto the work plane, find the measured
    // direction and length, then keep only the part of the drag along that direction. Every check
    // comes before the first write, so a false result leaves the earlier shadow, mouse position
    // and flag as they were.
    bool TemporaryDimensionGripPoint::SetShadowPosition(const orra::Vector3d& point)
    {
        orra::IDocument* pDoc = GetOwnerDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", kDate);
            return false;
        }
        TemporaryLengthDimension* pDimension = GetDimension(pDoc, TemporaryDimensionId);
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return false;
        }
        const orra::IModelView* pModelView = pDimension->TemporaryDimensionBase::GetModelView();
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pModelView", kDate);
            return false;
        }
        orra::OwnerPtr<orra::IPlane> opPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
        if (!opPlane)
        {
            KIV_DEBUG_WARN(L"invalid opPlane", kDate);
            return false;
        }
        orra::Vector3d positions[2];
        orra::Vector3d directions[2];
        if (!pDimension->GetGripPoints(positions[0], directions[0], positions[1], directions[1]))
        {
            KIV_DEBUG_WARN(L"无法获得夹点坐标", kDate);
            return false;
        }
        // The dragged point as seen in the view. A point that cannot be projected (not finite)
        // places no shadow.
        orra::Vector2d uv;
        orra::Vector3d dragged;
        // This projects along the view direction, so the result lies where the user sees the
        // point. OntoPlane projects perpendicular to the plane instead, which differs when the
        // view direction is not the plane's normal.
        if (!orra::AlgorithmProject::Project(point, pModelView->GetViewDirection(), opPlane.get(), uv, dragged))
            return false;

        ITemporaryDimensionReference* pTargetRef = pDimension->GetTargetRef();
        if (pTargetRef == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pTargetRef", kDate);
            return false;
        }
        const orra::Coordinate3d targetCoordinate = pTargetRef->GetReferenceCoordinate(pModelView);
        // The other reference only has to exist. The direction comes from the target alone, so
        // both grips of a dimension slide along the same line.
        if (pDimension->GetOtherRef() == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pOtherRef", kDate);
            return false;
        }
        const bool isSingleSide = pDimension->GetIsSingleSide();

        // The measured direction as the dimension measures it: the target's Z axis as it lies in
        // the work plane, and the length between the two ends along it.
        const orra::Vector3d measuringAxis =
            targetCoordinate.GetZ() - PartAlong(targetCoordinate.GetZ(), opPlane->GetNormal());
        // With the ends at (0,0,0) and (100,30,0) and a measuring axis along x, measured is
        // (100,0,0): the offset of 30 across the axis is dropped. Normalize then turns it into
        // (1,0,0) and returns the length, 100.
        orra::Vector3d measured = PartAlong(positions[1] - positions[0], measuringAxis);
        const double length = measured.Normalize();

        // From the grip's end towards the other end.
        const int end = EndIndex(m_GripPointType);
        if (end < 0)
        {
            KIV_DEBUG_WARN(L"未知的控制点index", kDate);
            return false;
        }
        const orra::Vector3d& base = positions[end];
        // The axis points from this grip to the opposite end, so a positive drag shortens the
        // dimension and a negative one lengthens it, whichever end is held.
        const orra::Vector3d axis = end == 0 ? measured : -measured;

        const orra::Vector3d drag = dragged - base;
        orra::Vector3d move = PartAlong(drag, axis);
        // The dot product is needed because Length has no sign: a long drag away from the other
        // end would otherwise be stopped too. With a length of 100, a drag of (150,20,0) from the
        // target end at the origin has a move of 150 and is cut to 99.99, while a drag of
        // (-150,20,0) keeps its full -150. A dimension that is not single-sided has no stop.
        if (isSingleSide && orra::MathUtils::IsGreaterThan(drag.Dot(axis), 0.0, orra::Constants::DOUBLE_EPS) &&
            orra::MathUtils::IsGreaterThan(move.Length(), length, orra::Constants::LENGTH_EPS))
            move = axis * (length - kSingleSideStop);
        const orra::Vector3d shadow = base + move;
        if (!shadow.IsFinite())
            return false;

        NotifiedWrite(ShadowPosition, shadow);
        // The mouse position keeps the part of the drag across the axis, which the shadow has
        // lost; drawing uses the difference between the two.
        NotifiedWrite(MousePosition, dragged);
        SetHasShadow(true);
        return true;
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryDimensionGripPoint::CreateViewSpecificElementShape(
        const orra::IModelView* pModelView) const
    {
        // An invalid grip draws nothing. This also means that an owner element and a dimension are
        // known to exist for the steps below.
        if (!IsValid())
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pModelView", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        orra::OwnerPtr<orra::IGraphicsElementShape> opGGrepNodeRoot =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Handles);
        if (!opGGrepNodeRoot)
        {
            KIV_DEBUG_WARN(L"invalid opGGrepNodeRoot", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        orra::OwnerPtr<orra::IPlane> opWorkPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
        if (!opWorkPlane)
        {
            KIV_DEBUG_WARN(L"invalid opWorkPlane", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        orra::Vector3d position;
        orra::Vector3d direction;
        GetReferencePosition(position, direction);
        // The grip is flattened onto the work plane of the view being drawn, as the shadow and
        // mouse points are below, so that all the lines lie in one plane.
        position = OntoPlane(position, opWorkPlane.get());
        const orra::Vector3d viewDirection = pModelView->GetViewDirection();
        orra::IDocument* pDoc = pModelView->GetDocument();

        // The grip at the dimension's real end is drawn in every case; a shadow adds a second grip
        // and two lines and does not replace the first.
        opGGrepNodeRoot->AddChild(
            TemporaryDimensionGraphicsUtils::CreateZoomFreeGripPoint(pDoc, position, direction, viewDirection));
        // The read is logged before the flag is tested, so it is recorded even when there is no
        // shadow. Logging inside the branch would miss the case where the shadow appears later.
        LogHasShadowRead();
        if (HasShadow)
        {
            const orra::Vector3d shadow = OntoPlane(ShadowPosition, opWorkPlane.get());
            opGGrepNodeRoot->AddChild(
                TemporaryDimensionGraphicsUtils::CreateZoomFreeGripPoint(pDoc, shadow, direction, viewDirection));
            opGGrepNodeRoot->AddChild(orra::IGraphicsLine::Create(position, shadow));
            const orra::Vector3d mouse = OntoPlane(MousePosition, opWorkPlane.get());
            orra::Vector3d along;
            orra::Vector3d across;
            // Only the part of the mouse offset across the drag line is drawn. With the grip at
            // (0,0,0), the shadow at (99.99,0,0) and the mouse at (150,20,0), the offset
            // (50.01,20,0) leaves (0,20,0), so the line runs from (99.99,20,0) to the shadow.
            orra::Vector3dUtils::Decompose(mouse - shadow, position - shadow, along, across);
            opGGrepNodeRoot->AddChild(orra::IGraphicsLine::Create(shadow + across, shadow));
        }
        if (pOwnerElement == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pElement", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        // The shape carries the id of the grip's own element, not that of the dimension it belongs
        // to.
        opGGrepNodeRoot->SetElementId(pOwnerElement->GetElementId());
        opGGrepNodeRoot->SetOptionValue(9);
        return opGGrepNodeRoot;
    }

    // ---- regeneration data -----------------------------------------------------------------------
    RegenDataId TemporaryDimensionGripPoint::GetHasShadowRdId() const
    {
        static const std::wstring s_className = L"TemporaryDimensionGripPoint";
        // The statics are set up on the first call and shared by all grips, so the data id is
        // created once. The owner element id is what tells one grip's flag from another's.
        static const int s_dataId = orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"HasShadow", s_className);
        return RegenDataId(GetOwnerElementId(), s_dataId, -1);
    }

    void TemporaryDimensionGripPoint::LogHasShadowRead() const
    {
        orra::IDocument* pDoc = GetOwnerDocument();
        if (pDoc == nullptr)
            return;
        // Without a document or a regenerator there is nothing to record the read in, and drawing
        // goes on without it.
        if (orra::IRegenerator* pRegenerator = pDoc->GetRegenerator())
            pRegenerator->LogRegenDataRead(GetHasShadowRdId(), false);
    }

    void TemporaryDimensionGripPoint::MarkHasShadowChanged()
    {
        orra::IDocument* pDoc = GetOwnerDocument();
        if (pDoc == nullptr)
            return;
        // Uses the same id as LogHasShadowRead. The two must stay equal, or a change would be
        // marked on data that no reader has logged.
        if (orra::IRegenerator* pRegenerator = pDoc->GetRegenerator())
            pRegenerator->MarkRegenDataChanged(GetHasShadowRdId());
    }

    // Clearing the flag leaves ShadowPosition and MousePosition stored; they are simply no longer
    // drawn.
    void TemporaryDimensionGripPoint::SetHasShadow(bool hasShadow) { NotifiedWrite(HasShadow, orra::Bool(hasShadow)); }
}
