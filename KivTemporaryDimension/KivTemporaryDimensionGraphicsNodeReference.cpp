/*
 * Resolves a stored graphics node reference into a plane that a temporary dimension can measure
 * against. GetGraphicsPlane looks the node up in the given view, takes the plane of a face or
 * builds one from a curve, and places it with the node's transform; GetReferenceCoordinate is that
 * plane's coordinate system. ReferenceObject is the state these methods share: while it is empty
 * the plane is empty, the element id is invalid and no input data is reported. The plane is worked
 * out anew on every call, so it follows the node as the view shows it at that moment.
 */
#include "KivTemporaryDimensionGraphicsNodeReference.h"

#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionReferenceKind.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraAlgorithmProject.h"
#include "OrraConstants.h"
#include "OrraCurve3d.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsNodeAndTransform.h"
#include "OrraGraphicsPlane.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionGraphicsNodeReference";
        const wchar_t* const kDate = L"2021-04-02";
    }

    // Registration is a chain: the class entry names the adder of its first property, and that
    // property's entry ends the chain with KIV_NDB_NO_PROPERTY. A further property has to be
    // linked in here as well as declared.
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionGraphicsNodeReference, kFullName, TemporaryDimensionReference,
                         "kiv::TemporaryDimensionReference", L"125EA8FC - C3BC - 403D - AA33 - 595466B2C0E1",
                         AddNdbReferenceObjectProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionGraphicsNodeReference, kFullName, ReferenceObject,
                     L"orra::OwnerPtr<orra::IGraphicsNodeReference>", KIV_NDB_NO_PROPERTY)

    TemporaryDimensionGraphicsNodeReference::TemporaryDimensionGraphicsNodeReference() { InitDefaultProperties(); }

    TemporaryDimensionGraphicsNodeReference::~TemporaryDimensionGraphicsNodeReference() = default;

    void TemporaryDimensionGraphicsNodeReference::InitDefaultProperties()
    {
        // The constructor runs this, so a new object starts with an empty reference until Create
        // writes the real one.
        NotifiedWrite(ReferenceObject, orra::OwnerPtr<orra::IGraphicsNodeReference>());
    }

    orra::OwnerPtr<TemporaryDimensionGraphicsNodeReference> TemporaryDimensionGraphicsNodeReference::Create(
        orra::OwnerPtr<orra::IGraphicsNodeReference> nodeReference)
    {
        orra::OwnerPtr<TemporaryDimensionGraphicsNodeReference> opReference(
            new TemporaryDimensionGraphicsNodeReference());
        // Ownership of the node reference passes to the new object, and the caller's pointer is
        // empty afterwards. A null argument is stored as it is and gives an object that refers to
        // nothing.
        opReference->NotifiedWrite(opReference->ReferenceObject, std::move(nodeReference));
        return opReference;
    }

    KIV_REFERENCE_KIND_SHARED_OPERATIONS(TemporaryDimensionGraphicsNodeReference,
                                         ITemporaryDimensionGraphicsNodeReference)

    orra::OwnerPtr<orra::IGraphicsPlane> TemporaryDimensionGraphicsNodeReference::GetGraphicsPlane(
        const orra::IModelView* pModelView) const
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        }
        // An empty reference is the state the constructor leaves behind, so it returns without the
        // warning that the lookups below give when they fail.
        if (!ReferenceObject)
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        orra::GraphicsNodeAndTransform gNodeAndTransform;
        if (!KivTemporaryDimensionCommonUtils::GetGraphicsNodeAndTransform(pModelView, ReferenceObject.get(),
                                                                           gNodeAndTransform))
        {
            KIV_DEBUG_WARN(L"gNodeAndTransform为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        }
        // A successful lookup is not taken as proof of a usable node: the handle, the transform
        // and the raw pointer are each tested before anything is read through them.
        if (gNodeAndTransform.m_wpGraphicsNode.IsEmpty())
        {
            KIV_DEBUG_WARN(L"m_wpGraphicsNode为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        }
        const orra::Matrix4d* pMatrix = gNodeAndTransform.GetTransform();
        if (pMatrix == nullptr)
        {
            KIV_DEBUG_WARN(L"pMatrix为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        }
        const orra::IGraphicsNode* pGNode = gNodeAndTransform.m_wpGraphicsNode.Get();
        if (pGNode == nullptr)
        {
            KIV_DEBUG_WARN(L"pGNode为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        }

        // Each branch below either fills opPlane or returns, which is why the Transform at the end
        // can use it without another test.
        orra::OwnerPtr<orra::IGraphicsPlane> opPlane;
        // The cast is valid only because QueryObject is asked for the very type it is cast to;
        // keep the two names in step.
        if (const auto* pFace =
                static_cast<const orra::IGraphicsBRepFace*>(pGNode->QueryObject(orra::IGraphicsBRepFace::ClassType())))
        {
            opPlane = pFace->GetPlane();
            if (!opPlane)
            {
                KIV_DEBUG_WARN(L"opPlane为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsPlane>();
            }
        }
        else if (const auto* pCurve = static_cast<const orra::IGraphicsCurve3d*>(
                     pGNode->QueryObject(orra::IGraphicsCurve3d::ClassType())))
        {
            // The plane through the curve's projection on the work plane: origin the
            // projection's start, u its start tangent over its length, v the view direction
            // without bounds; all in the curve node's own coordinates.
            const orra::ICurve3d* pGeo = pCurve->GetGeometry();
            if (pGeo == nullptr)
            {
                KIV_DEBUG_WARN(L"pGeo为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsPlane>();
            }
            orra::OwnerPtr<orra::IPlane> opWorkPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
            if (!opWorkPlane)
            {
                KIV_DEBUG_WARN(L"opPlane为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsPlane>();
            }
            // A curve seen end-on (a line along the view direction) has no extent in the view:
            // it gives no projection, and no plane with a zero direction is made from it.
            orra::OwnerPtr<orra::ICurve3d> opProjCurve3d =
                orra::AlgorithmProject::ProjectReturnCurve3d(pGeo, opWorkPlane.get());
            // The conditional keeps a missing projection from being dereferenced. The test that
            // follows looks at opProjCurve3d first, so the placeholder vector never decides the
            // result.
            const orra::Vector3d startTangent = opProjCurve3d ? opProjCurve3d->GetStartTangent() : orra::Vector3d();
            if (!opProjCurve3d || startTangent.IsZero(orra::Constants::DOUBLE_EPS))
            {
                KIV_DEBUG_WARN(L"opProjCurve3d为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsPlane>();
            }
            opPlane = orra::IGraphicsPlane::Create();
            if (!opPlane)
            {
                KIV_DEBUG_WARN(L"opGraphicPlane为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsPlane>();
            }
            // The plane stands on edge in the view. A projection from (0,0,0) to (5,0,0) seen
            // along (0,0,-1) gives u along x with range 0 to 5 and v along z without end, so the
            // normal lies along y, across the line. For a bent curve only the tangent at its start
            // counts.
            opPlane->Set(opProjCurve3d->GetStartPoint(), startTangent, pModelView->GetViewDirection(),
                         orra::Intervald(0.0, opProjCurve3d->GetLength()),
                         orra::Intervald(orra::Constants::MATH_NEGINFINITY, orra::Constants::MATH_INFINITY));
        }
        else
        {
            // Texts and other nodes stand for no plane.
            return orra::OwnerPtr<orra::IGraphicsPlane>();
        }
        // The plane is made in the node's own coordinates and placed as the node is.
        opPlane->Transform(*pMatrix);
        // The caller owns the result and may change it without touching the node.
        return opPlane;
    }

    orra::Coordinate3d TemporaryDimensionGraphicsNodeReference::GetReferenceCoordinate(
        const orra::IModelView* pModelView) const
    {
        orra::OwnerPtr<orra::IGraphicsPlane> opGPlane = GetGraphicsPlane(pModelView);
        if (!opGPlane)
        {
            KIV_DEBUG_WARN(L"opGPlane为空", kDate);
            return orra::Coordinate3d();
        }
        // The dimension's grips take the Z axis of this coordinate system as the measured
        // direction, so a change to the axes GetGraphicsPlane sets also changes how a grip slides.
        return opGPlane->GetCoordinate();
    }

    orra::ElementId TemporaryDimensionGraphicsNodeReference::GetReferenceElementId() const
    {
        return ReferenceObject ? ReferenceObject->GetElementId() : orra::ElementId::InvalidID;
    }

    void TemporaryDimensionGraphicsNodeReference::ReportInputDataIds(orra::IDocument* pDoc,
                                                                     std::vector<RegenDataId>& ids) const
    {
        // Entries are only appended to ids. On every early return the list keeps what the caller
        // had in it.
        if (!ReferenceObject)
            return;
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return;
        }
        // The cast to a const document selects the const GetElement, since the target is only read
        // here.
        const orra::IElement* pTargetElement =
            static_cast<const orra::IDocument*>(pDoc)->GetElement(ReferenceObject->GetElementId());
        if (pTargetElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pTargetElement为空", kDate);
            return;
        }
        const orra::IElementModelShape* pElementModelShape = pTargetElement->GetElementModelShape();
        if (pElementModelShape == nullptr)
        {
            KIV_DEBUG_WARN(L"pElementModelShape为空", kDate);
            return;
        }
        // The id belongs to the shape of the whole target element and not to the single node
        // referred to, so the dependency covers all of that element's graphics.
        ids.push_back(pElementModelShape->GetGraphicsElementShapeRdId());
    }

    orra::OwnerPtr<ITemporaryDimensionGraphicsNodeReference> ITemporaryDimensionGraphicsNodeReference::Create(
        orra::OwnerPtr<orra::IGraphicsNodeReference> nodeReference)
    {
        // Ownership moves from the concrete type to the interface type, so callers can create a
        // reference knowing only the interface.
        return orra::OwnerPtr<ITemporaryDimensionGraphicsNodeReference>(
            TemporaryDimensionGraphicsNodeReference::Create(std::move(nodeReference)));
    }
}
