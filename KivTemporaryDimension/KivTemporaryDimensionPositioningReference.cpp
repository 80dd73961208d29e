/*
 * Works out the coordinate system at which a dimension attaches to an element, from a direction
 * type combined with a factor along the element's curve or with an offset from its own origin. A
 * reference keeps the element's id and a borrowed document pointer, and looks the element up anew
 * at each calculation, so the frame follows the element's present state. The Create functions fill
 * these values, and GetReferenceCoordinate reads them. Constructor and destructor keep every
 * reference in a linked list, which lets a destroyed document be cleared from those that borrow
 * it. Calculations that cannot be carried out warn and return a default coordinate system.
 */
#include "KivTemporaryDimensionPositioningReference.h"

#include "ITemporaryDimensionElementPositionManager.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionReferenceKind.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraArc3d.h"
#include "OrraCurve3d.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGeometry.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionPositioningReference";
        const wchar_t* const kDate = L"2021-04-02";

        // Null stands both for no geometry and for geometry that does not answer to the requested
        // class, so callers need one test for the two cases.
        template <class Geometry>
        const Geometry* AsGeometry(const orra::IGeometry* pGeometry)
        {
            return pGeometry == nullptr ? nullptr
                                        : static_cast<const Geometry*>(pGeometry->QueryObject(Geometry::ClassType()));
        }

        // The parameter at the relative position factor of the curve's range (not clamped).
        double ParameterAt(const orra::ICurve3d& curve, double factor)
        {
            // A range from 2 to 10 with factor 0.25 gives 2 + 0.25 * 8 = 4. Factor 1.5 gives 14,
            // beyond the end of the curve, and a negative factor lands before its start.
            const double start = curve.GetStartParameter();
            return start + factor * (curve.GetEndParameter() - start);
        }

        // Every living positioning reference, linked through the references themselves, so that
        // a document that is destroyed can be forgotten by each reference that borrows it.
        TemporaryDimensionPositioningReference* s_pFirstLiving = nullptr;

        // The host's destruction listener for as long as this library is loaded: added on first
        // use, removed when the library is unloaded (with its static objects).
        class DestructionListening
        {
        public:
            explicit DestructionListening(orra::Document::DestructionListener listener) : m_listener(listener)
            {
                orra::Document::AddDestructionListener(m_listener);
            }
            ~DestructionListening() { orra::Document::RemoveDestructionListener(m_listener); }
            // A copy's destructor would remove the listener while the first object still counts on
            // it.
            DestructionListening(const DestructionListening&) = delete;
            DestructionListening& operator=(const DestructionListening&) = delete;

        private:
            orra::Document::DestructionListener m_listener;
        };
    }

    // The coordinate system at origin + offsets whose Z axis is the axis, reversed when the
    // offsets have a component against it. A zero axis leaves the host's frame at that point.
    static orra::Coordinate3d CalculateCoordinate(const orra::IModelView* pModelView, const orra::Vector3d& origin,
                                                  const orra::Vector3d& axis, const orra::Vector3d& offsets)
    {
        // The view is only tested for null; the calculation below does not use it.
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return orra::Coordinate3d();
        }
        const orra::Vector3d point = origin + offsets;
        orra::Vector3d along;
        orra::Vector3d across;
        // Only the part of the offsets along the axis decides the direction. With axis (1,0,0) and
        // offsets (-3,4,0) that part is (-3,0,0), so after normalizing the direction is (-1,0,0),
        // while the point moves by the full offsets.
        orra::Vector3dUtils::Decompose(offsets, axis, along, across);
        // Offsets that are zero or at right angles to the axis leave no part along it, and a zero
        // vector has no direction to normalize. The axis itself is used then: offsets (0,4,0) keep
        // (1,0,0).
        orra::Vector3d direction = along.IsZero(orra::Constants::DOUBLE_EPS) ? axis : along;
        direction.Normalize();
        return orra::Coordinate3d(point, direction);
    }

    // The entries form a chain: the last argument of each names the adder of the next property,
    // from the document pointer through to RefPointOffsets, which ends it with
    // KIV_NDB_NO_PROPERTY. A property added in the middle has to be named by the entry before it
    // and must itself name the one after, or the rest of the chain is cut off.
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionPositioningReference, kFullName, TemporaryDimensionReference,
                         "kiv::TemporaryDimensionReference", L"9FE3A8F9 - 0D4D - 449C - 976B - 4916474E13C9",
                         AddNdbpDocumentProperty)
    KIV_NDB_NAMED_RAW_POINTER_PROPERTY(TemporaryDimensionPositioningReference, kFullName, m_pDocument, pDocument,
                                       L"orra::IDocument*", AddNdbRefElementIdProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionPositioningReference, kFullName, RefElementId, L"ElementId",
                     AddNdbReferenceFactorProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionPositioningReference, kFullName, ReferenceFactor, L"double",
                     AddNdbRefDirTypeProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionPositioningReference, kFullName, RefDirType,
                     L"PositioningReferenceDirectionType", AddNdbConstRefDirProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionPositioningReference, kFullName, ConstRefDir, L"orra::Vector3d",
                     AddNdbRefPointOffsetsProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionPositioningReference, kFullName, RefPointOffsets, L"orra::Vector3d",
                     KIV_NDB_NO_PROPERTY)

    // Version 2 replaced the point index, the factor flag, the tangent flag and the point
    // direction by the direction type, the constant direction and the point offsets.
    void TemporaryDimensionPositioningReference::MigrateSchemaToV2(const orra::ClassId& classId,
                                                                   orra::NdbClassSchemaChange& change)
    {
        // These names belong to the stored schema of earlier data and must stay spelled as they
        // are, although no member carries them now. No value is carried over from the deleted
        // properties to the added ones here.
        NdbSchemaRegistration::AddDeletedProperty(change, L"PositionPointIndex");
        NdbSchemaRegistration::AddDeletedProperty(change, L"ReferenceByFactor");
        NdbSchemaRegistration::AddDeletedProperty(change, L"RefDirSameWithTangent");
        NdbSchemaRegistration::AddDeletedProperty(change, L"PointRefDir");
        // The property codes are derived from the C++ type, so the type named here must agree with
        // that of the member registered under the same name above.
        NdbSchemaRegistration::AddAddedProperty(change, L"RefDirType", classId,
                                                NdbPropertyCodesOf<PositioningReferenceDirectionType>::Value);
        NdbSchemaRegistration::AddAddedProperty(change, L"ConstRefDir", classId,
                                                NdbPropertyCodesOf<orra::Vector3d>::Value);
        NdbSchemaRegistration::AddAddedProperty(change, L"RefPointOffsets", classId,
                                                NdbPropertyCodesOf<orra::Vector3d>::Value);
    }

    // The links start as null because LinkLiving sets only the next link of a new object and
    // relies on the previous one being empty. RefElementId and RefPointOffsets get their values
    // from this list alone, as InitDefaultProperties leaves them out.
    TemporaryDimensionPositioningReference::TemporaryDimensionPositioningReference()
        : m_pDocument(nullptr), RefElementId(orra::ElementId::InvalidID), ReferenceFactor(0.0),
          RefDirType(PositioningReferenceDirectionType::Invalid), ConstRefDir(), RefPointOffsets(),
          m_pPreviousLiving(nullptr), m_pNextLiving(nullptr)
    {
        LinkLiving();
        InitDefaultProperties();
    }

    // Without the unlinking, the list would keep a pointer to a dead object and ForgetDocument
    // would walk into it.
    TemporaryDimensionPositioningReference::~TemporaryDimensionPositioningReference() { UnlinkLiving(); }

    void TemporaryDimensionPositioningReference::LinkLiving()
    {
        // A function-local static is constructed once, when the first reference is linked; later
        // calls pass over it.
        static const DestructionListening s_listening(&TemporaryDimensionPositioningReference::ForgetDocument);
        // New references go to the front, which takes the same time however long the list is.
        // Creating A, B and C in turn gives the order C, B, A.
        m_pNextLiving = s_pFirstLiving;
        if (s_pFirstLiving != nullptr)
            s_pFirstLiving->m_pPreviousLiving = this;
        s_pFirstLiving = this;
    }

    void TemporaryDimensionPositioningReference::UnlinkLiving()
    {
        // No previous link means that this object is the head. Taking B out of C, B, A makes A the
        // next of C and C the previous of A. Call this only for a linked object: one with both
        // links empty would pass for the sole entry, and the head would be set to null.
        if (m_pPreviousLiving != nullptr)
            m_pPreviousLiving->m_pNextLiving = m_pNextLiving;
        else
            s_pFirstLiving = m_pNextLiving;
        if (m_pNextLiving != nullptr)
            m_pNextLiving->m_pPreviousLiving = m_pPreviousLiving;
        m_pPreviousLiving = nullptr;
        m_pNextLiving = nullptr;
    }

    // The document's elements are gone: a reference to one of them (from a dimension of another
    // document, a linked model's element) now finds no document, as a reference made without one.
    void TemporaryDimensionPositioningReference::ForgetDocument(const orra::IDocument* pDocument)
    {
        // The walk does not stop at the first match, since many references can borrow one
        // document. Only addresses are compared; the document itself is not accessed. RefElementId
        // is kept, but GetReferenceCoordinate stops at the null document before it would use the
        // id.
        for (TemporaryDimensionPositioningReference* pReference = s_pFirstLiving; pReference != nullptr;
             pReference = pReference->m_pNextLiving)
            if (pReference->m_pDocument == pDocument)
                pReference->m_pDocument = nullptr;
    }

    void TemporaryDimensionPositioningReference::InitDefaultProperties()
    {
        // The borrowed pointer is assigned directly, while the stored properties go through
        // NotifiedWrite.
        m_pDocument = nullptr;
        NotifiedWrite(ReferenceFactor, 0.0);
        NotifiedWrite(RefDirType, PositioningReferenceDirectionType::Invalid);
        NotifiedWrite(ConstRefDir, orra::Vector3d());
    }

    orra::OwnerPtr<TemporaryDimensionPositioningReference> TemporaryDimensionPositioningReference::CreateFor(
        const orra::IElement& element, PositioningReferenceDirectionType type)
    {
        // Common part of both Create functions; the caller has already ruled out a null element.
        // The document is set after construction because the constructor resets it to null, and it
        // is borrowed, not owned.
        orra::OwnerPtr<TemporaryDimensionPositioningReference> opReference(
            new TemporaryDimensionPositioningReference());
        opReference->m_pDocument = element.GetDocument();
        opReference->NotifiedWrite(opReference->RefElementId, element.GetElementId());
        opReference->SetReferenceDirectionType(type);
        return opReference;
    }

    orra::OwnerPtr<TemporaryDimensionPositioningReference> TemporaryDimensionPositioningReference::Create(
        const orra::IElement* pElement, PositioningReferenceDirectionType type, const orra::Vector3d& offsets)
    {
        // This overload leaves the factor at 0.0, so with a curve-based direction type the frame
        // sits at the start of the curve. The offsets are read only for the two element axis
        // types.
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return orra::OwnerPtr<TemporaryDimensionPositioningReference>();
        }
        orra::OwnerPtr<TemporaryDimensionPositioningReference> opReference = CreateFor(*pElement, type);
        opReference->NotifiedWrite(opReference->RefPointOffsets, offsets);
        return opReference;
    }

    orra::OwnerPtr<TemporaryDimensionPositioningReference> TemporaryDimensionPositioningReference::Create(
        const orra::IElement* pElement, PositioningReferenceDirectionType type, double factor)
    {
        // The counterpart for curve-based types: the offsets keep their default, and the factor
        // has no effect on the two element axis types. ConstantDirection also needs a direction,
        // which SetConstRefDir supplies afterwards.
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return orra::OwnerPtr<TemporaryDimensionPositioningReference>();
        }
        orra::OwnerPtr<TemporaryDimensionPositioningReference> opReference = CreateFor(*pElement, type);
        opReference->SetReferenceFactor(factor);
        return opReference;
    }

    KIV_REFERENCE_KIND_SHARED_OPERATIONS(TemporaryDimensionPositioningReference,
                                         ITemporaryDimensionPositioningReference)

    orra::Coordinate3d TemporaryDimensionPositioningReference::GetReferenceCoordinate(
        const orra::IModelView* pModelView) const
    {
        // Every failure below returns a default frame with a warning, and the return value carries
        // no other sign of it. The checks are in order of need: the element lookup requires the
        // document, and the view direction requires the work plane.
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return orra::Coordinate3d();
        }
        if (m_pDocument == nullptr)
        {
            KIV_DEBUG_WARN(L"m_pDocument为空", kDate);
            return orra::Coordinate3d();
        }
        // The cast selects the const GetElement, as this method only reads. An element that can no
        // longer be found under the id ends the calculation here.
        const orra::IElement* pElement = static_cast<const orra::IDocument*>(m_pDocument)->GetElement(RefElementId);
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return orra::Coordinate3d();
        }
        orra::OwnerPtr<orra::IPlane> opPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
        if (!opPlane)
        {
            KIV_DEBUG_WARN(L"opPlane为空", kDate);
            return orra::Coordinate3d();
        }
        // The work plane's normal is the reversed view direction.
        const orra::Vector3d viewDirection = -opPlane->GetNormal();
        // Neither two nor three position points give no geometry, which no curve type can use.
        orra::OwnerPtr<orra::IGeometry> opGeometry =
            KivTemporaryDimensionCommonUtils::GetElementPositionGeometry(pElement, pModelView);
        // Points into opGeometry, which must stay alive as long as the curve is used. Null is no
        // error yet, because the element axis types manage without a curve; each curve-based case
        // does its own test.
        const orra::ICurve3d* pCurve = AsGeometry<orra::ICurve3d>(opGeometry.get());

        orra::Coordinate3d coordinate;
        switch (RefDirType)
        {
        case PositioningReferenceDirectionType::ElementCoordinateXAxis:
        case PositioningReferenceDirectionType::ElementCoordinateYAxis:
        {
            const std::vector<orra::Coordinate3d> coords =
                KivTemporaryDimensionCommonUtils::GetElementCoordinateSystems(pElement);
            if (coords.empty())
            {
                KIV_DEBUG_WARN(L"coords为空", kDate);
                return orra::Coordinate3d();
            }
            // With several coordinate systems the last one counts. This is a reference into
            // coords, so the vector has to outlive its use.
            const orra::Coordinate3d& last = coords.back();
            const orra::Vector3d& axis =
                RefDirType == PositioningReferenceDirectionType::ElementCoordinateXAxis ? last.GetX() : last.GetY();
            coordinate = CalculateCoordinate(pModelView, last.GetOrigin(), axis, RefPointOffsets);
            break;
        }
        case PositioningReferenceDirectionType::CurveTangent:
        case PositioningReferenceDirectionType::CurveReversedTangent:
        {
            if (pCurve == nullptr)
            {
                KIV_DEBUG_WARN(L"未知的方向类型", kDate);
                return orra::Coordinate3d();
            }
            // One parameter serves both tangent and point, so the direction belongs to the very
            // spot where the frame is placed.
            const double t = ParameterAt(*pCurve, ReferenceFactor);
            orra::Vector3d tangent = pCurve->GetTangent(t);
            // Reversing turns the direction only. The point stays put, and factor 0 still means
            // the start of the curve.
            if (RefDirType == PositioningReferenceDirectionType::CurveReversedTangent)
                tangent = -tangent;
            coordinate = orra::Coordinate3d(pCurve->GetPoint(t), tangent, viewDirection);
            break;
        }
        case PositioningReferenceDirectionType::LineDirectionOrArcRadial:
        {
            // The geometry is queried for the exact shape here, since a general curve has neither
            // a single direction nor a centre. A line's direction is the same all along, so the
            // start tangent holds for any factor.
            if (const orra::ILine3d* pLine = AsGeometry<orra::ILine3d>(opGeometry.get()))
                coordinate =
                    orra::Coordinate3d(pLine->GetPoint(ParameterAt(*pLine, ReferenceFactor)), pLine->GetStartTangent());
            else if (const orra::IArc3d* pArc = AsGeometry<orra::IArc3d>(opGeometry.get()))
            {
                // Centre to point gives the outward radial: centre (1,1,0) and point (4,1,0) yield
                // (3,0,0). Its length is the radius, as it is not normalized here.
                const orra::Vector3d point = pArc->GetPoint(ParameterAt(*pArc, ReferenceFactor));
                coordinate = orra::Coordinate3d(point, point - pArc->GetCenter());
            }
            else
            {
                KIV_DEBUG_WARN(L"未知的Geometry", kDate);
                return orra::Coordinate3d();
            }
            break;
        }
        case PositioningReferenceDirectionType::ConstantDirection:
        {
            if (pCurve == nullptr)
            {
                KIV_DEBUG_WARN(L"未知的方向类型", kDate);
                return orra::Coordinate3d();
            }
            // The point still follows the curve and the factor; only the direction is taken from
            // the stored ConstRefDir instead of the geometry.
            coordinate =
                orra::Coordinate3d(pCurve->GetPoint(ParameterAt(*pCurve, ReferenceFactor)), ConstRefDir, viewDirection);
            break;
        }
        default:
            // Invalid, the value a new reference starts with, ends up here, so a reference whose
            // type was never set yields the default frame.
            KIV_DEBUG_WARN(L"未知的方向类型", kDate);
            return orra::Coordinate3d();
        }
        // A factor that is no number, offsets or a point beyond the range of doubles place the
        // system nowhere. (The host's coordinate systems keep their axes finite and unit.)
        if (!coordinate.GetOrigin().IsFinite())
        {
            KIV_DEBUG_WARN(L"坐标系无效", kDate);
            return orra::Coordinate3d();
        }
        return coordinate;
    }

    // Returns the stored id as it is, without checking that the element still exists.
    orra::ElementId TemporaryDimensionPositioningReference::GetReferenceElementId() const { return RefElementId; }

    void TemporaryDimensionPositioningReference::ReportInputDataIds(orra::IDocument* pDoc,
                                                                    std::vector<RegenDataId>& ids) const
    {
        // The element is looked up in the document passed in, not in m_pDocument. On either early
        // return ids is left as it was.
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return;
        }
        const orra::IElement* pElement = static_cast<const orra::IDocument*>(pDoc)->GetElement(RefElementId);
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return;
        }
        // Which data ids stand for the element is decided by the position manager; this method
        // only finds the element for it.
        ITemporaryDimensionElementPositionManager::Get()->GetReferenceRdId(pElement, ids);
    }

    void TemporaryDimensionPositioningReference::SetReferenceFactor(double factor)
    {
        // No range is enforced. Values below 0 or above 1 are stored and later extrapolate the
        // curve parameter in ParameterAt.
        NotifiedWrite(ReferenceFactor, factor);
    }

    double TemporaryDimensionPositioningReference::GetReferenceFactor() const { return ReferenceFactor; }

    void TemporaryDimensionPositioningReference::SetReferenceDirectionType(
        const PositioningReferenceDirectionType& type)
    {
        // The type decides which stored values count: the offsets, the factor, or the factor
        // together with ConstRefDir. Values the new type does not read are kept and apply again if
        // the type is switched back.
        NotifiedWrite(RefDirType, type);
    }

    PositioningReferenceDirectionType TemporaryDimensionPositioningReference::GetReferenceDirectionType() const
    {
        return RefDirType;
    }

    void TemporaryDimensionPositioningReference::SetConstRefDir(const orra::Vector3d& direction)
    {
        // Stored without normalizing, so the getter gives back the length that was set.
        NotifiedWrite(ConstRefDir, direction);
    }

    orra::Vector3d TemporaryDimensionPositioningReference::GetConstRefDir() const { return ConstRefDir; }

    orra::Vector3d TemporaryDimensionPositioningReference::GetRefPointOffsets() const { return RefPointOffsets; }

    void TemporaryDimensionPositioningReference::SetReferenceElementId(const orra::ElementId& id)
    {
        // Changes the id alone. m_pDocument stays as it was, so the new id has to belong to the
        // same document for GetReferenceCoordinate to find the element.
        NotifiedWrite(RefElementId, id);
    }

    orra::OwnerPtr<ITemporaryDimensionPositioningReference> ITemporaryDimensionPositioningReference::Create(
        const orra::IElement* pElement, PositioningReferenceDirectionType type, const orra::Vector3d& offsets)
    {
        // Hands the new object to the caller under its interface type. For a null element the
        // class's own Create has already warned, and its empty pointer is what gets wrapped.
        return orra::OwnerPtr<ITemporaryDimensionPositioningReference>(
            TemporaryDimensionPositioningReference::Create(pElement, type, offsets));
    }

    orra::OwnerPtr<ITemporaryDimensionPositioningReference> ITemporaryDimensionPositioningReference::Create(
        const orra::IElement* pElement, PositioningReferenceDirectionType type, double factor)
    {
        // The type of the third argument alone separates the two factories: a double is a position
        // along the curve, a vector an offset from the element's origin.
        return orra::OwnerPtr<ITemporaryDimensionPositioningReference>(
            TemporaryDimensionPositioningReference::Create(pElement, type, factor));
    }
}
