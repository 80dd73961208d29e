#pragma once
// What the length dimension tests share: a scene fixture that creates length dimensions through
// the exported interfaces and reads their data (the test references are in KivReferenceDoubles.h).
#include "ITemporaryDimension.h"
#include "KivReferenceDoubles.h"
#include "KivTemporaryLengthDimension.h"
#include "KivTemporaryLengthDimensionData.h"
#include "KivTestFixtures.h"

namespace kivtest
{
    // ---- the scene -----------------------------------------------------------------------------
    // The scene of HostSceneTest, with length dimensions made through the exported interfaces.
    class LengthDimensionTest : public HostSceneTest
    {
    protected:
        void TearDown() override
        {
            // The switch is static and would otherwise still be on for the next test, even if this
            // one stopped early at an ASSERT.
            PositioningReferenceDouble::FailClones() = false;
            HostSceneTest::TearDown();
        }

        // A direction reference at origin whose Z axis is zAxis.
        static orra::OwnerPtr<kiv::ITemporaryDimensionReference> DirectionRef(
            const orra::Vector3d& origin, const orra::Vector3d& zAxis = orra::Vector3d::UnitX)
        {
            // The Z axis is the direction measured along. With the default X axis, origins at (0,
            // 0, 0) and (100, 20, 0) measure 100, not their straight distance of about 101.98.
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, zAxis)));
        }

        // Takes over both references. The result belongs to the document's new element, so a test
        // keeps a bare pointer and does not delete it; it is null if creation fails.
        kiv::ITemporaryLengthDimension* Create(orra::IModelView* pView,
                                               orra::OwnerPtr<kiv::ITemporaryDimensionReference> target,
                                               orra::OwnerPtr<kiv::ITemporaryDimensionReference> other,
                                               double viewScale = 1.0,
                                               orra::ElementId targetElementId = orra::ElementId::InvalidID)
        {
            return kiv::ITemporaryLengthDimension::Create(pView, std::move(target), std::move(other), viewScale,
                                                          kiv::TemporaryDimensionDrivedType::Default, targetElementId,
                                                          false);
        }

        // The worked case: target (0, 0, 0), other (100, 20, 0), Z axes along X, in the plan view.
        kiv::ITemporaryLengthDimension* CreateWorkedCase(
            kiv::TemporaryLengthDimensionTextSideType side = kiv::TemporaryLengthDimensionTextSideType::Left)
        {
            // Create leaves the text side at Auto, so the side is set afterwards, which computes
            // the data once more. With Left the dimension line runs from (0, 68, 0) to (100, 68,
            // 0), with Right from (0, -68, 0) to (100, -68, 0).
            kiv::ITemporaryLengthDimension* pDimension =
                Create(m_planView, DirectionRef(orra::Vector3d(0, 0, 0)), DirectionRef(orra::Vector3d(100, 20, 0)));
            if (pDimension != nullptr)
                pDimension->SetTextSideType(side);
            return pDimension;
        }

        static kiv::TemporaryLengthDimension* Implementation(kiv::ITemporaryLengthDimension* pDimension)
        {
            // QueryObject gives a void pointer to the object as the class asked for, so the cast
            // must name that same class. Another kind of dimension gives null.
            return pDimension == nullptr ? nullptr
                                         : static_cast<kiv::TemporaryLengthDimension*>(
                                               pDimension->QueryObject(kiv::TemporaryLengthDimension::ClassType()));
        }

        // Null if the dimension, its data object or the expected data class is absent, so a test
        // can also use it to show that no data was made. The const_cast is there because
        // Implementation takes a non-const pointer; the data is handed back as const.
        static const kiv::TemporaryLengthDimensionData* Data(const kiv::ITemporaryLengthDimension* pDimension)
        {
            const auto* pImplementation = Implementation(const_cast<kiv::ITemporaryLengthDimension*>(pDimension));
            const kiv::TemporaryDimensionData* pData = pImplementation ? pImplementation->GetDimensionData() : nullptr;
            return pData == nullptr ? nullptr
                                    : static_cast<const kiv::TemporaryLengthDimensionData*>(
                                          pData->QueryObject(kiv::TemporaryLengthDimensionData::ClassType()));
        }
    };
}
