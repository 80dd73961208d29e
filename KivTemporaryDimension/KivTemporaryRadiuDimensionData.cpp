/*
 * Turns the two references of a radius dimension into the points and directions it is drawn with,
 * and stores them as persisted properties. InitData does the work in local variables: it finds the
 * view and its work plane, projects both origins, derives the arrow and checks the numbers. Only
 * then does it write, through the same setters that Clear uses, and it raises the validity flag
 * last.
 */
#include "KivTemporaryRadiuDimensionData.h"

#include <algorithm>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryRadiuDimension.h"
#include "OrraAlgorithmProject.h"
#include "OrraConstants.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryRadiuDimensionData";
        const wchar_t* const kDate = L"2020-11-23";

        // The arrow's length along the radius and its width across it, in view-scale units.
        const double kArrowSize = 10.0;
    }

    // The macros form a chain in which each one names the adder of the next property, from
    // CenterPt to RightDirection. A property left out of the chain is not reached from the class,
    // so a new one has to be linked in here.
    KIV_NDB_CLASS_DEFINE(TemporaryRadiuDimensionData, kFullName, orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"A3F84C4E - 6CBB - 48C8 - 8919 - 580491846269", AddNdbCenterPtProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, CenterPt, L"orra::Vector3d", AddNdbOnArcPtProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, OnArcPt, L"orra::Vector3d", AddNdbBottomDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, BottomDirection, L"orra::Vector3d",
                     AddNdbLeftCornerPtProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, LeftCornerPt, L"orra::Vector3d",
                     AddNdbRightCornerPtProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, RightCornerPt, L"orra::Vector3d",
                     AddNdbViewDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, ViewDirection, L"orra::Vector3d",
                     AddNdbRightDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimensionData, kFullName, RightDirection, L"orra::Vector3d", KIV_NDB_NO_PROPERTY)

    TemporaryRadiuDimensionData::TemporaryRadiuDimensionData() = default;

    TemporaryRadiuDimensionData::~TemporaryRadiuDimensionData() = default;

    // Each setter writes its own vector through NotifiedWrite and adjusts nothing else. Moving
    // OnArcPt alone, for example, leaves the corners and the validity flag as they were, so a
    // caller has to keep the set consistent.
    void TemporaryRadiuDimensionData::SetCenterPt(const orra::Vector3d& point) { NotifiedWrite(this, CenterPt, point); }
    void TemporaryRadiuDimensionData::SetOnArcPt(const orra::Vector3d& point) { NotifiedWrite(this, OnArcPt, point); }
    void TemporaryRadiuDimensionData::SetBottomDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, BottomDirection, direction);
    }
    void TemporaryRadiuDimensionData::SetLeftCornerPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, LeftCornerPt, point);
    }
    void TemporaryRadiuDimensionData::SetRightCornerPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, RightCornerPt, point);
    }
    void TemporaryRadiuDimensionData::SetViewDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, ViewDirection, direction);
    }
    void TemporaryRadiuDimensionData::SetRightDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, RightDirection, direction);
    }

    // The flag is stored apart from the vectors, so zeroing them does not make the data invalid by
    // itself; it needs its own write. The result is true on every call.
    bool TemporaryRadiuDimensionData::Clear()
    {
        SetCenterPt(orra::Vector3d::Zero);
        SetOnArcPt(orra::Vector3d::Zero);
        SetBottomDirection(orra::Vector3d::Zero);
        SetLeftCornerPt(orra::Vector3d::Zero);
        SetRightCornerPt(orra::Vector3d::Zero);
        SetViewDirection(orra::Vector3d::Zero);
        SetRightDirection(orra::Vector3d::Zero);
        SetIsValid(false);
        return true;
    }

    // No path here calls Clear, so a failure leaves whatever was stored before. The zero, invalid
    // state after a failure depends on a Clear made earlier.
    bool TemporaryRadiuDimensionData::InitData(TemporaryDimensionBase* pDimension)
    {
        // static_cast checks nothing at run time, so the type rests on the QueryObject call made
        // with this class's ClassType. A null dimension skips that call and ends in the same
        // warning.
        const auto* pRadius = pDimension == nullptr
                                  ? nullptr
                                  : static_cast<const TemporaryRadiuDimension*>(
                                        pDimension->QueryObject(TemporaryRadiuDimension::ClassType()));
        if (pRadius == nullptr)
        {
            KIV_DEBUG_WARN(L"pArcDimension为空", kDate);
            return false;
        }
        // GetComputationWorkPlane fills in pModelView as well; a non-null plane is what tells the
        // code below that the view can be used.
        const orra::IModelView* pModelView = nullptr;
        const orra::OwnerPtr<orra::IPlane> opWorkPlane =
            GetComputationWorkPlane(*pDimension, KIV_WARN_SITE(kDate), pModelView);
        if (!opWorkPlane)
            return false;
        const ITemporaryDimensionReference* pTargetRef = pRadius->GetTargetRef();
        if (pTargetRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pTargetRef为空", kDate);
            return false;
        }
        const ITemporaryDimensionReference* pOtherRef = pRadius->GetOtherRef();
        if (pOtherRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pOtherRef为空", kDate);
            return false;
        }
        // Only the origins are taken from the reference frames, so turning a reference about its
        // origin does not change the radius.
        const orra::Vector3d targetOrigin = pTargetRef->GetReferenceCoordinate(pModelView).GetOrigin();
        const orra::Vector3d otherOrigin = pOtherRef->GetReferenceCoordinate(pModelView).GetOrigin();
        orra::Vector2d uv;
        orra::Vector3d onArc;
        orra::Vector3d center;
        // uv is required by the call but not used, so both projections share it. Projection drops
        // the depth along the plane's normal: on the plane z = 0, origins (3,4,12) and (0,0,0)
        // give a radius of 5, not 13.
        if (!orra::AlgorithmProject::Project(targetOrigin, opWorkPlane.get(), uv, onArc) ||
            !orra::AlgorithmProject::Project(otherOrigin, opWorkPlane.get(), uv, center))
        {
            KIV_DEBUG_WARN(L"投影失败", kDate);
            return false;
        }

        // Points that meet in the view, exactly or within the rounding of coordinates of their size,
        // make no radius: the test comes before the normalisation, so a difference of rounding
        // noise never becomes a unit direction.
        orra::Vector3d radial = onArc - center;
        // Written as a negated "greater than" so that a length that is not a number is refused
        // too; a plain "less or equal" would let it through.
        if (!(radial.Length() > std::max(orra::Constants::DOUBLE_EPS, RoundingOf({onArc, center}))))
            return false;
        // From here on radial is a unit vector, which the offsets below rely on. The radius itself
        // serves only the finiteness check and is not stored; GetValue measures it again from the
        // points.
        const double radius = radial.Normalize();

        const orra::Vector3d viewDirection = pModelView->GetViewDirection();
        const orra::Vector3d rightDirection = pModelView->GetRightDirection();
        const double size = pDimension->GetViewScale() * kArrowSize;
        // For radial (1,0,0) and view direction (0,0,-1) this gives (0,-1,0). Reversing either
        // input flips the sign and so exchanges the left and right corners.
        const orra::Vector3d bottom = radial.Cross(-viewDirection).Normalized();
        // The head is twice size long and size wide, whatever the radius. At view scale 1, size is
        // 10: a tip at (50,0,0) with the centre at the origin and bottom (0,-1,0) gives arrowBack
        // (30,0,0), left corner (30,-5,0) and right corner (30,5,0).
        const orra::Vector3d arrowBack = onArc - radial * (2.0 * size);
        const orra::Vector3d leftCorner = arrowBack + bottom * (0.5 * size);
        const orra::Vector3d rightCorner = arrowBack - bottom * (0.5 * size);
        // Points far apart give a radius too long to represent; a scale that is no number or too
        // large gives corners that are none.
        if (!AreFinite({center, onArc, bottom, leftCorner, rightCorner, viewDirection, rightDirection}, {radius}))
            return false;

        // Nothing is written before this point, so none of the checks above can leave a mix of old
        // and new vectors.
        SetCenterPt(center);
        SetOnArcPt(onArc);
        SetBottomDirection(bottom);
        SetLeftCornerPt(leftCorner);
        SetRightCornerPt(rightCorner);
        SetViewDirection(viewDirection);
        SetRightDirection(rightDirection);
        // Raised after all seven vectors, so on data cleared beforehand the flag does not read
        // true while some are still unwritten.
        SetIsValid(true);
        return true;
    }
}
