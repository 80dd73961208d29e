/*
 * Builds a radius dimension from two references and a view, then unwraps the returned interface in
 * steps: to the implementing object, from there to its computed data or its element shape, and
 * from a shape's nodes to the line or text inside. The lookups that lead to the data, a line or a
 * text give null when a step does not match, so a test can assert on the result.
 */
#pragma once
// The scene of the radius dimension's tests: HostSceneTest with radius dimensions made through
// the exported interface, and the ways in to the object, its data and its shape.
#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryRadiuDimension.h"
#include "KivTemporaryRadiuDimensionData.h"
#include "KivTestFixtures.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"

namespace kivtest
{
    class RadiusDimensionTest : public HostSceneTest
    {
    protected:
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        // A direction reference whose frame has its origin at origin.
        static RefPtr DirectionRef(const orra::Vector3d& origin)
        {
            return RefPtr(
                kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, orra::Vector3d::UnitZ)));
        }

        // The order of the references matters: the first gives the arc point that carries the
        // arrow, the second the centre. With origins (300, 400, 50) and (0, 0, -20) in the plan
        // view, the arc point is (300, 400, 0) and the centre (0, 0, 0).
        static kiv::ITemporaryRadiusDimension* Create(orra::IModelView* pView, RefPtr onArc, RefPtr center,
                                                      double viewScale = 1.0)
        {
            // Both references are handed over, so a test that needs one again must make a new one.
            return kiv::ITemporaryRadiusDimension::Create(pView, std::move(onArc), std::move(center), viewScale);
        }

        static kiv::TemporaryRadiuDimension* Implementation(const kiv::ITemporaryRadiusDimension* pDimension)
        {
            // The static_cast relies on QueryObject answering for exactly the class type asked
            // for.
            return pDimension == nullptr ? nullptr
                                         : static_cast<kiv::TemporaryRadiuDimension*>(
                                               pDimension->QueryObject(kiv::TemporaryRadiuDimension::ClassType()));
        }

        static const kiv::TemporaryRadiuDimensionData* Data(const kiv::ITemporaryRadiusDimension* pDimension)
        {
            const kiv::TemporaryRadiuDimension* pImplementation = Implementation(pDimension);
            const kiv::TemporaryDimensionData* pData = pImplementation ? pImplementation->GetDimensionData() : nullptr;
            return pData == nullptr ? nullptr
                                    : static_cast<const kiv::TemporaryRadiuDimensionData*>(
                                          pData->QueryObject(kiv::TemporaryRadiuDimensionData::ClassType()));
        }

        // The dimension must not be null and must be a TemporaryRadiuDimension. The result is
        // empty while its data is not valid, as with coincident points.
        static orra::OwnerPtr<orra::IGraphicsElementShape> Shape(const kiv::ITemporaryRadiusDimension* pDimension)
        {
            return Implementation(pDimension)->GetElementShape();
        }
    };

    // The pieces of a radius shape: a line child's geometry, the text of the zoom-free text child.
    inline const orra::ILine3d* LineChild(const orra::IGraphicsNodeGroup& group, int index)
    {
        const auto* pNode = dynamic_cast<const orra::IGraphicsCurve3d*>(group.GetChild(index));
        // Geometry of another kind, such as an arc, also gives null.
        return pNode ? dynamic_cast<const orra::ILine3d*>(pNode->GetGeometry()) : nullptr;
    }
    inline const orra::IGraphicsText* TextOfZoomFree(const orra::IGraphicsNode* pNode)
    {
        const auto* pZoomFree = dynamic_cast<const orra::IGraphicsZoomFree*>(pNode);
        // Only the first child is looked at.
        return pZoomFree ? dynamic_cast<const orra::IGraphicsText*>(pZoomFree->GetChild(0)) : nullptr;
    }
}
