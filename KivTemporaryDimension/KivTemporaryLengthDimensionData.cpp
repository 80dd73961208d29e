#include "KivTemporaryLengthDimensionData.h"

#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionGraphicsNodeReference.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionPositioningReference.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryLengthDimension.h"
#include "OrraAlgorithmProject.h"
#include "OrraConstants.h"
#include "OrraDocument.h"
#include "OrraGraphicsPlane.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryLengthDimensionData";
        const wchar_t* const kDate = L"2020-11-23";

        // One or two points of a reference across the measuring direction, in the work plane. A
        // range never holds more than two, so it holds them in place.
        class ReferenceRange
        {
        public:
            ReferenceRange() = default;
            explicit ReferenceRange(const orra::Vector3d& point) : m_points{point}, m_size(1) {}
            ReferenceRange(const orra::Vector3d& first, const orra::Vector3d& second)
                : m_points{first, second}, m_size(2)
            {
            }
            size_t size() const { return m_size; }
            const orra::Vector3d& operator[](size_t index) const { return m_points[index]; }
            orra::Vector3d* begin() { return m_points; }
            orra::Vector3d* end() { return m_points + m_size; }

        private:
            orra::Vector3d m_points[2];
            size_t m_size = 0;
        };

        // The reference's interface I when the reference is of the implementation class named.
        template <class I>
        const I* QueryReferenceKind(const ITemporaryDimensionReference* pRef, const char* implementationClassType)
        {
            if (pRef->QueryObject(implementationClassType) == nullptr)
                return nullptr;
            return static_cast<const I*>(pRef->QueryObject(I::ClassType()));
        }

        // Returns the component of v along axis and drops the remainder. With v = (3, 4, 0) and
        // axis = (1, 0, 0) the result is (3, 0, 0). The axis need not be a unit vector: InitData
        // passes an unnormalised one.
        orra::Vector3d PartAlong(const orra::Vector3d& v, const orra::Vector3d& axis)
        {
            orra::Vector3d along;
            orra::Vector3d rest;
            orra::Vector3dUtils::Decompose(v, axis, along, rest);
            return along;
        }

        // The plane parameters uv are required by the call but not used here. When the result is
        // false, projected must not be read.
        bool ProjectOntoPlane(const orra::Vector3d& point, const orra::IPlane* pPlane, orra::Vector3d& projected)
        {
            orra::Vector2d uv;
            return orra::AlgorithmProject::Project(point, pPlane, uv, projected);
        }

        // What a reference kind's own range rule found: its range, nothing (the reference's origin
        // stands for it), or a failure that ends the computation.
        enum class RangeRule
        {
            Taken,
            NotApplicable,
            Failed
        };

        // Two end points of a curve-tangent positioning reference's element, when they lie across D.
        RangeRule GetPositioningRange(const DebugWarnSite& site, const orra::IModelView* pModelView,
                                      orra::IDocument* pDoc,
                                      const ITemporaryDimensionPositioningReference* pPositioning,
                                      const orra::Vector3d& direction, ReferenceRange& range)
        {
            const PositioningReferenceDirectionType type = pPositioning->GetReferenceDirectionType();
            if (type != PositioningReferenceDirectionType::CurveTangent &&
                type != PositioningReferenceDirectionType::CurveReversedTangent)
                return RangeRule::NotApplicable;
            const orra::IElement* pElement = pDoc->GetElement(pPositioning->GetReferenceElementId());
            if (pElement == nullptr)
            {
                DebugWarnUtils::Warn(site, L"pElement为空");
                return RangeRule::Failed;
            }
            std::vector<orra::Vector3d> points;
            KivTemporaryDimensionCommonUtils::GetElementReferencePoints(pElement, points, pModelView);
            if (points.size() != 2 || !orra::Vector3dUtils::IsPerpendicular(points[1] - points[0], direction))
                return RangeRule::NotApplicable;
            range = ReferenceRange(points[0], points[1]);
            return RangeRule::Taken;
        }

        // The two corners of a graphics-node reference's plane, when the plane faces D.
        RangeRule GetGraphicsNodeRange(const DebugWarnSite& site, const orra::IModelView* pModelView,
                                       const ITemporaryDimensionGraphicsNodeReference* pNodeRef,
                                       const orra::Vector3d& direction, ReferenceRange& range)
        {
            orra::OwnerPtr<orra::IGraphicsPlane> opGraphicPlane = pNodeRef->GetGraphicsPlane(pModelView);
            if (!opGraphicPlane)
            {
                DebugWarnUtils::Warn(site, L"opGraphicPlane为空");
                return RangeRule::Failed;
            }
            if (!orra::Vector3dUtils::IsParallel(opGraphicPlane->GetNormal(), direction))
                return RangeRule::NotApplicable;
            range = ReferenceRange(
                opGraphicPlane->GetPoint(opGraphicPlane->GetFirstCornerU(), opGraphicPlane->GetFirstCornerV()),
                opGraphicPlane->GetPoint(opGraphicPlane->GetSecondCornerU(), opGraphicPlane->GetSecondCornerV()));
            return RangeRule::Taken;
        }

        bool GetReferenceRange(const orra::IModelView* pModelView, const ITemporaryDimensionReference* pRef,
                               const orra::Vector3d& direction, ReferenceRange& range)
        {
            if (pRef == nullptr)
            {
                KIV_DEBUG_WARN(L"pRef为空", kDate);
                return false;
            }
            if (pModelView == nullptr)
            {
                KIV_DEBUG_WARN(L"pModelView为空", kDate);
                return false;
            }
            orra::IDocument* pDoc = pModelView->GetDocument();
            if (pDoc == nullptr)
            {
                KIV_DEBUG_WARN(L"pDoc为空", kDate);
                return false;
            }

            ReferenceRange points;
            RangeRule rule = RangeRule::NotApplicable;
            if (const auto* pPositioning = QueryReferenceKind<ITemporaryDimensionPositioningReference>(
                    pRef, TemporaryDimensionPositioningReference::ClassType()))
                rule = GetPositioningRange(KIV_WARN_SITE(kDate), pModelView, pDoc, pPositioning, direction, points);
            else if (const auto* pNodeRef = QueryReferenceKind<ITemporaryDimensionGraphicsNodeReference>(
                         pRef, TemporaryDimensionGraphicsNodeReference::ClassType()))
                rule = GetGraphicsNodeRange(KIV_WARN_SITE(kDate), pModelView, pNodeRef, direction, points);
            if (rule == RangeRule::Failed)
                return false;
            if (rule == RangeRule::NotApplicable)
                points = ReferenceRange(pRef->GetReferenceCoordinate(pModelView).GetOrigin());

            orra::OwnerPtr<orra::IPlane> opPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
            if (!opPlane)
            {
                KIV_DEBUG_WARN(L"opPlane为空", kDate);
                return false;
            }
            for (orra::Vector3d& point : points)
            {
                orra::Vector3d projected;
                if (!ProjectOntoPlane(point, opPlane.get(), projected))
                {
                    KIV_DEBUG_WARN(L"投影失败", kDate);
                    return false;
                }
                point = projected;
            }
            range = points;
            return true;
        }

        // Guards the indexing in the three functions below, which read element 0 and, when the
        // size is not 1, element 1.
        bool HasOneOrTwoPoints(const ReferenceRange& range) { return range.size() == 1 || range.size() == 2; }

        // Halves first: the middle of two points at the ends of the range of doubles is one too.
        orra::Vector3d Middle(const orra::Vector3d& a, const orra::Vector3d& b) { return a * 0.5 + b * 0.5; }

        bool GetTargetRefDimensionData(const ReferenceRange& targetRange, const ReferenceRange& otherRange,
                                       const orra::Vector3d& direction, orra::Vector3d& targetPoint)
        {
            if (!HasOneOrTwoPoints(targetRange))
            {
                KIV_DEBUG_WARN(L"targetEndPts个数异常", kDate);
                return false;
            }
            if (!HasOneOrTwoPoints(otherRange))
            {
                KIV_DEBUG_WARN(L"otherEndPts个数异常", kDate);
                return false;
            }
            if (targetRange.size() == 1)
                targetPoint = targetRange[0];
            else if (otherRange.size() == 1)
                targetPoint = otherRange[0] + PartAlong(targetRange[0] - otherRange[0], direction);
            else
            {
                const orra::Vector3d middle =
                    Middle(Middle(targetRange[0], targetRange[1]), Middle(otherRange[0], otherRange[1]));
                targetPoint = orra::MathUtils::IsLessThan(orra::Vector3dUtils::Distance(targetRange[0], middle),
                                                          orra::Vector3dUtils::Distance(targetRange[1], middle))
                                  ? targetRange[0]
                                  : targetRange[1];
            }
            return true;
        }

        bool GetOtherRefDimensionData(const orra::Vector3d& targetPoint, const orra::Vector3d& direction,
                                      const ReferenceRange& otherRange, orra::Vector3d& otherPoint)
        {
            if (!HasOneOrTwoPoints(otherRange))
            {
                KIV_DEBUG_WARN(L"otherEndPts个数异常", kDate);
                return false;
            }
            if (otherRange.size() == 1)
            {
                otherPoint = otherRange[0];
                return true;
            }
            const orra::Vector3d& o0 = otherRange[0];
            const orra::Vector3d& o1 = otherRange[1];
            const orra::Vector3d foot = targetPoint + PartAlong(o0 - targetPoint, direction);
            // A foot beyond the range of doubles is nearer neither end (a NaN compares false):
            // it is handed on as it is, and the computation fails on it.
            if (!foot.IsFinite())
            {
                otherPoint = foot;
                return true;
            }
            const double toFirst = orra::Vector3dUtils::Distance(foot, o0);
            const double toSecond = orra::Vector3dUtils::Distance(foot, o1);
            if (orra::MathUtils::IsEqual(toFirst + toSecond, orra::Vector3dUtils::Distance(o0, o1)))
                otherPoint = foot;
            else
                otherPoint = orra::MathUtils::IsLessThan(toFirst, toSecond) ? o0 : o1;
            return true;
        }

        bool GetWitnessLineDir(const ReferenceRange& targetRange, const orra::Vector3d& targetPoint,
                               const orra::Vector3d& direction, const orra::Vector3d& normal,
                               TemporaryLengthDimensionTextSideType textSide, orra::Vector3d& witnessDirection)
        {
            if (!HasOneOrTwoPoints(targetRange))
            {
                KIV_DEBUG_WARN(L"targetEndPts个数异常", kDate);
                return false;
            }
            switch (textSide)
            {
            case TemporaryLengthDimensionTextSideType::Left:
                witnessDirection = normal.Cross(direction);
                break;
            case TemporaryLengthDimensionTextSideType::Right:
                witnessDirection = direction.Cross(normal);
                break;
            case TemporaryLengthDimensionTextSideType::Auto:
                // Two target ends that meet in the view (a wall seen end-on) point nowhere: they
                // stand for one point.
                if (targetRange.size() == 1 || (targetRange[1] - targetRange[0]).IsZero(orra::Constants::DOUBLE_EPS))
                    witnessDirection = direction.Cross(normal);
                else
                    witnessDirection =
                        orra::MathUtils::IsLessThan(orra::Vector3dUtils::Distance(targetRange[0], targetPoint),
                                                    orra::Vector3dUtils::Distance(targetRange[1], targetPoint))
                            ? targetRange[0] - targetRange[1]
                            : targetRange[1] - targetRange[0];
                break;
            default:
                KIV_DEBUG_WARN(L"未知标注定位类型", kDate);
                return false;
            }
            witnessDirection.Normalize();
            return true;
        }
    }

    // The registrations form a chain: the class entry names the Add function of the first
    // property, each property names that of the next, and the last one ends with
    // KIV_NDB_NO_PROPERTY. Adding, removing or moving a property means relinking its neighbour, or
    // the chain skips it.
    KIV_NDB_CLASS_DEFINE(TemporaryLengthDimensionData, kFullName, orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"D31C0C13 - 7A42 - 47B0 - A55B - 59B8E3CD3F1D", AddNdbDimensionLineTargetPtProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, DimensionLineTargetPt, L"orra::Vector3d",
                     AddNdbDimensionLineOtherPtProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, DimensionLineOtherPt, L"orra::Vector3d",
                     AddNdbDimensionDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, DimensionDirection, L"orra::Vector3d",
                     AddNdbTargetWitnessLineStartPtProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, TargetWitnessLineStartPt, L"orra::Vector3d",
                     AddNdbOtherWitnessLineStartPtProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, OtherWitnessLineStartPt, L"orra::Vector3d",
                     AddNdbWitnessLineDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, WitnessLineDirection, L"orra::Vector3d",
                     AddNdbViewDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, ViewDirection, L"orra::Vector3d",
                     AddNdbRightDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimensionData, kFullName, RightDirection, L"orra::Vector3d", KIV_NDB_NO_PROPERTY)

    TemporaryLengthDimensionData::TemporaryLengthDimensionData() = default;

    TemporaryLengthDimensionData::~TemporaryLengthDimensionData() = default;

    // Like the seven setters below, this passes the field to NotifiedWrite together with its
    // owner. Assigning the field directly would change it without the notification.
    void TemporaryLengthDimensionData::SetDimensionLineTargetPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, DimensionLineTargetPt, point);
    }
    void TemporaryLengthDimensionData::SetDimensionLineOtherPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, DimensionLineOtherPt, point);
    }
    void TemporaryLengthDimensionData::SetDimensionDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, DimensionDirection, direction);
    }
    void TemporaryLengthDimensionData::SetTargetWitnessLineStartPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, TargetWitnessLineStartPt, point);
    }
    void TemporaryLengthDimensionData::SetOtherWitnessLineStartPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, OtherWitnessLineStartPt, point);
    }
    void TemporaryLengthDimensionData::SetWitnessLineDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, WitnessLineDirection, direction);
    }
    void TemporaryLengthDimensionData::SetViewDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, ViewDirection, direction);
    }
    void TemporaryLengthDimensionData::SetRightDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, RightDirection, direction);
    }

    // Goes through the setters so that clearing is notified in the same way as storing a result.
    // The return value is always true.
    bool TemporaryLengthDimensionData::Clear()
    {
        SetDimensionLineTargetPt(orra::Vector3d::Zero);
        SetDimensionLineOtherPt(orra::Vector3d::Zero);
        SetDimensionDirection(orra::Vector3d::Zero);
        SetTargetWitnessLineStartPt(orra::Vector3d::Zero);
        SetOtherWitnessLineStartPt(orra::Vector3d::Zero);
        SetWitnessLineDirection(orra::Vector3d::Zero);
        SetViewDirection(orra::Vector3d::Zero);
        SetRightDirection(orra::Vector3d::Zero);
        SetIsValid(false);
        return true;
    }

    bool TemporaryLengthDimensionData::InitData(TemporaryDimensionBase* pDimension)
    {
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimension为空", kDate);
            return false;
        }
        const auto* pLength = static_cast<const TemporaryLengthDimension*>(
            pDimension->QueryObject(TemporaryLengthDimension::ClassType()));
        if (pLength == nullptr)
        {
            KIV_DEBUG_WARN(L"标注类型异常", kDate);
            return false;
        }
        const orra::IModelView* pModelView = nullptr;
        const orra::OwnerPtr<orra::IPlane> opWorkPlane =
            GetComputationWorkPlane(*pDimension, KIV_WARN_SITE(kDate), pModelView);
        if (!opWorkPlane)
            return false;
        const orra::Vector3d viewDirection = pModelView->GetViewDirection();
        const orra::Vector3d rightDirection = pModelView->GetRightDirection();

        const ITemporaryDimensionReference* pTargetRef = pLength->GetTargetRef();
        if (pTargetRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pTargetRef为空", kDate);
            return false;
        }
        const ITemporaryDimensionReference* pOtherRef = pLength->GetOtherRef();
        if (pOtherRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pOtherRef为空", kDate);
            return false;
        }
        const orra::Coordinate3d targetCoordinate = pTargetRef->GetReferenceCoordinate(pModelView);
        const orra::Coordinate3d otherCoordinate = pOtherRef->GetReferenceCoordinate(pModelView);
        if (!orra::Vector3dUtils::IsParallel(targetCoordinate.GetZ(), otherCoordinate.GetZ()))
            return false;

        orra::Vector3d targetOrigin;
        orra::Vector3d otherOrigin;
        if (!ProjectOntoPlane(targetCoordinate.GetOrigin(), opWorkPlane.get(), targetOrigin) ||
            !ProjectOntoPlane(otherCoordinate.GetOrigin(), opWorkPlane.get(), otherOrigin))
        {
            KIV_DEBUG_WARN(L"投影失败", kDate);
            return false;
        }

        // The distance is measured in the view: along the target's Z axis as it lies in the work
        // plane. An axis along the view direction measures nothing.
        orra::Vector3d measuringAxis;
        orra::Vector3d axisAcrossPlane;
        orra::Vector3dUtils::Decompose(targetCoordinate.GetZ(), opWorkPlane->GetNormal(), axisAcrossPlane,
                                       measuringAxis);
        if (measuringAxis.IsZero())
            return false;
        // Origins too far apart for a double are no distance (their difference is infinite, its
        // part along an axis NaN, which the zero test lets through).
        const orra::Vector3d between = otherOrigin - targetOrigin;
        orra::Vector3d direction = PartAlong(between, measuringAxis);
        direction.Normalize();
        if (!AreFinite({between, direction}) || direction.IsZero())
            return false;

        ReferenceRange targetRange;
        ReferenceRange otherRange;
        if (!GetReferenceRange(pModelView, pTargetRef, direction, targetRange) ||
            !GetReferenceRange(pModelView, pOtherRef, direction, otherRange))
        {
            KIV_DEBUG_WARN(L"获取参照对象范围失败", kDate);
            return false;
        }
        orra::Vector3d targetPoint;
        if (!GetTargetRefDimensionData(targetRange, otherRange, direction, targetPoint))
        {
            KIV_DEBUG_WARN(L"获取目标对象上标注位置失败", kDate);
            return false;
        }
        orra::Vector3d otherPoint;
        if (!GetOtherRefDimensionData(targetPoint, direction, otherRange, otherPoint))
        {
            KIV_DEBUG_WARN(L"获取参照对象上标注位置失败", kDate);
            return false;
        }
        orra::Vector3d witnessDirection;
        if (!GetWitnessLineDir(targetRange, targetPoint, direction, -viewDirection, pLength->GetTextSideType(),
                               witnessDirection))
        {
            KIV_DEBUG_WARN(L"获取标注引出方向失败", kDate);
            return false;
        }

        // A scale that is no number, or so large that the offsets overflow, and points so far out
        // that a sum or difference overflows, place the dimension nowhere: nothing is stored.
        const double viewScale = pDimension->GetViewScale();
        const double offset = TemporaryDimensionGraphicsUtils::GetWitnessLineOffset() * viewScale;
        const double spacing = TemporaryDimensionGraphicsUtils::GetDimesionOffset() * viewScale;
        const orra::Vector3d targetWitnessStart = targetPoint + witnessDirection * offset;
        const orra::Vector3d lineTarget = targetWitnessStart + witnessDirection * spacing;
        const orra::Vector3d lineOther = lineTarget + PartAlong(otherPoint - lineTarget, direction);
        const orra::Vector3d otherWitnessStart = otherPoint + (lineOther - otherPoint).Normalized() * offset;
        if (!AreFinite({lineTarget, lineOther, targetWitnessStart, otherWitnessStart, witnessDirection, viewDirection,
                        rightDirection},
                       {offset, spacing, orra::Vector3dUtils::Distance(lineTarget, lineOther)}))
            return false;

        SetDimensionLineTargetPt(lineTarget);
        SetDimensionLineOtherPt(lineOther);
        SetDimensionDirection(direction);
        SetTargetWitnessLineStartPt(targetWitnessStart);
        SetOtherWitnessLineStartPt(otherWitnessStart);
        SetWitnessLineDirection(witnessDirection);
        SetViewDirection(viewDirection);
        SetRightDirection(rightDirection);
        SetIsValid(true);
        return true;
    }
}
