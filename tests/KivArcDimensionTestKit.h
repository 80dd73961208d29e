#pragma once
// What the arc dimension tests share: references for a vertex with its first side, for a point,
// and for a proxy point; a scene fixture that creates both arc kinds through the exported
// interfaces and reads their data.
#include <cmath>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryArc3PtsDimension.h"
#include "KivTemporaryArcDimension.h"
#include "KivTemporaryArcDimensionData.h"
#include "KivTemporaryArcDimensionUtils.h"
#include "KivTestFixtures.h"
#include "OrraCoordinate3d.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"

namespace kivtest
{
    using ReferencePtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // A direction reference at origin with the given X axis kept as given (any length), its Z
    // axis across it and never along world Z (the point references' Z axis).
    inline ReferencePtr VertexRef(const orra::Vector3d& origin, const orra::Vector3d& xAxis)
    {
        orra::Vector3d zAxis = xAxis.Cross(orra::Vector3d::UnitZ).Normalized();
        if (zAxis.IsZero())
            zAxis = orra::Vector3d::UnitX;
        return ReferencePtr(kiv::ITemporaryDimensionDirectionReference::Create(
            orra::Coordinate3d::FromAxes(origin, xAxis, zAxis.Cross(xAxis).Normalized(), zAxis)));
    }

    // A direction reference at a point, Z axis along world Z.
    inline ReferencePtr PointRef(const orra::Vector3d& origin)
    {
        return ReferencePtr(
            kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, orra::Vector3d::UnitZ)));
    }

    // A proxy reference at a point, Z axis along world Z.
    inline ReferencePtr ProxyRef(const orra::Vector3d& origin)
    {
        return ReferencePtr(
            kiv::ITemporaryDimensionProxyReference::Create(orra::Coordinate3d(origin, orra::Vector3d::UnitZ), 0));
    }

    enum class ArcKind
    {
        Arc,
        ThreePoint
    };
    inline const char* NameOf(ArcKind kind) { return kind == ArcKind::Arc ? "arc" : "three points"; }
    const ArcKind kArcKinds[] = {ArcKind::Arc, ArcKind::ThreePoint};

    // The scene of HostSceneTest, with arc dimensions made through the exported interfaces.
    class ArcDimensionTest : public HostSceneTest
    {
    protected:
        // A quarter circle of radius 100 about the view's origin, from the right direction to the
        // up direction: the arc kind's vertex at the origin with its X axis along the right and its
        // target up; the three points right, up, and half-way between on the circle. The first
        // reference (the target, or the start) is the one given, when one is.
        kiv::ITemporaryDimension* CreateQuarter(ArcKind kind, orra::IModelView* pView,
                                                ReferencePtr first = ReferencePtr(), double viewScale = 1.0)
        {
            const orra::Vector3d right = pView->GetRightDirection() * 100.0;
            const orra::Vector3d up = pView->GetUpDirection() * 100.0;
            if (kind == ArcKind::Arc)
                return CreateArc(pView, first ? std::move(first) : PointRef(up),
                                 VertexRef(orra::Vector3d::Zero, pView->GetRightDirection()), viewScale);
            return CreateArc3Pts(pView, first ? std::move(first) : PointRef(right), PointRef(up),
                                 PointRef((right + up) * std::sqrt(0.5)), viewScale);
        }

        // The references of either kind in their order: target and other, or start, end, on-arc.
        static std::vector<const kiv::ITemporaryDimensionReference*> ReferencesOf(
            const kiv::ITemporaryDimension* pDimension)
        {
            if (const auto* pArc = AsArc(pDimension))
                return {pArc->GetTargetRef(), pArc->GetOtherRef()};
            const auto* p3 = static_cast<const kiv::ITemporaryArcBy3PtsDimension*>(
                pDimension->QueryObject(kiv::ITemporaryArcBy3PtsDimension::ClassType()));
            return {p3->GetStartRef(), p3->GetEndRef(), p3->GetOnArcRef()};
        }

        // The reference setter of that index.
        static void SetReference(kiv::ITemporaryDimension* pDimension, size_t index, ReferencePtr reference)
        {
            if (auto* pArc = const_cast<kiv::ITemporaryArcDimension*>(AsArc(pDimension)))
            {
                if (index == 0)
                    pArc->SetTargetRef(std::move(reference));
                else
                    pArc->SetOtherRef(std::move(reference));
                return;
            }
            auto* p3 = static_cast<kiv::ITemporaryArcBy3PtsDimension*>(
                pDimension->QueryObject(kiv::ITemporaryArcBy3PtsDimension::ClassType()));
            if (index == 0)
                p3->SetStartRef(std::move(reference));
            else if (index == 1)
                p3->SetEndRef(std::move(reference));
            else
                p3->SetOnArcRef(std::move(reference));
        }

        static const kiv::ITemporaryArcDimension* AsArc(const kiv::ITemporaryDimension* pDimension)
        {
            return static_cast<const kiv::ITemporaryArcDimension*>(
                pDimension->QueryObject(kiv::ITemporaryArcDimension::ClassType()));
        }

        kiv::ITemporaryArcDimension* CreateArc(orra::IModelView* pView, ReferencePtr target, ReferencePtr other,
                                               double viewScale = 1.0)
        {
            return kiv::ITemporaryArcDimension::Create(pView, std::move(target), std::move(other), viewScale);
        }

        kiv::ITemporaryArcBy3PtsDimension* CreateArc3Pts(orra::IModelView* pView, ReferencePtr start, ReferencePtr end,
                                                         ReferencePtr onArc, double viewScale = 1.0)
        {
            return kiv::ITemporaryArcBy3PtsDimension::Create(pView, std::move(start), std::move(end), std::move(onArc),
                                                             viewScale);
        }

        // The dimension part of either kind.
        static kiv::TemporaryDimensionBase* Base(const kiv::ITemporaryDimension* pDimension)
        {
            return pDimension == nullptr ? nullptr
                                         : static_cast<kiv::TemporaryDimensionBase*>(
                                               pDimension->QueryObject(kiv::TemporaryDimensionBase::ClassType()));
        }

        static const kiv::TemporaryArcDimensionData* Data(const kiv::ITemporaryDimension* pDimension)
        {
            const kiv::TemporaryDimensionBase* pBase = Base(pDimension);
            const kiv::TemporaryDimensionData* pData = pBase ? pBase->GetDimensionData() : nullptr;
            return pData == nullptr ? nullptr
                                    : static_cast<const kiv::TemporaryArcDimensionData*>(
                                          pData->QueryObject(kiv::TemporaryArcDimensionData::ClassType()));
        }
    };

    // What the value text built from the data reads; empty when none is built.
    inline std::wstring ValueText(const kiv::TemporaryArcDimensionData* pData)
    {
        orra::OwnerPtr<orra::IGraphicsZoomFree> opText = kiv::TemporaryArcDimensionUtils::CreateGraphicsText(pData);
        const orra::IGraphicsNode* pChild = opText ? opText->GetChild(0) : nullptr;
        const auto* pText =
            pChild == nullptr
                ? nullptr
                : static_cast<const orra::IGraphicsText*>(pChild->QueryObject(orra::IGraphicsText::ClassType()));
        return pText == nullptr ? std::wstring() : pText->GetText();
    }

    // Every vector of the data zero and the data invalid, as Clear leaves it.
    inline void ExpectCleared(const kiv::TemporaryArcDimensionData* pData)
    {
        ASSERT_NE(pData, nullptr);
        EXPECT_FALSE(pData->GetIsValid());
        for (const orra::Vector3d& v :
             {pData->GetDimensionLineTargetPt(), pData->GetDimensionLineOtherPt(), pData->GetDimensionLineMiddlePt(),
              pData->GetDimensionLineMiddleDirection(), pData->GetDimensionCenterPt(),
              pData->GetTargetWitnessLineStartPt(), pData->GetTargetWitnessLineEndPt(),
              pData->GetOtherWitnessLineStartPt(), pData->GetOtherWitnessLineEndPt(),
              pData->GetTargetWitnessLineDirection(), pData->GetOtherWitnessLineDirection(), pData->GetViewDirection(),
              pData->GetRightDirection(), pData->GetUpDirection()})
            EXPECT_EQ(v, orra::Vector3d::Zero);
    }
}
