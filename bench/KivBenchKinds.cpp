#include "KivBenchKinds.h"

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivDimensionTestKit.h"
#include "OrraCoordinate3d.h"

namespace kivbench
{
    namespace
    {
        using orra::Vector3d;
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        // The test kind of the tests: a dimension whose update computes nothing, so its figures
        // are those of the host and of the dimension framework alone.
        orra::ElementId MakeTestDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            kivtest::TestDimension* pDimension = kivtest::InstallTestDimension(pView, pWall->GetElementId());
            return pDimension == nullptr ? orra::ElementId::InvalidID : pDimension->GetOwnerElementId();
        }

        // From a fixed point 20 west of the wall's start to the start itself, taken by a
        // positioning reference on the wall's coordinate system: the dimension follows its wall.
        orra::ElementId MakeLengthDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            const Vector3d start = pWall->GetElementPosition()->GetControlPoint(0);
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                pView,
                RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(
                    pWall, kiv::PositioningReferenceDirectionType::ElementCoordinateXAxis, Vector3d::Zero)),
                RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                    orra::Coordinate3d(start - Vector3d(20, 0, 0), Vector3d::UnitX))),
                1.0, kiv::TemporaryDimensionDrivedType::Default, pWall->GetElementId(), false);
            return pDimension == nullptr ? orra::ElementId::InvalidID : pDimension->GetOwnerElementId();
        }

        // What the length data computation computes, as bare arithmetic on the same inputs: the
        // two origins projected onto the work plane, the measuring axis in it, the dimension
        // points along the witness direction and the other end by one more projection.
        void LengthArithmetic()
        {
            Vector3d targetOrigin(0, 0, 0), otherOrigin(-20, 0, 0), zAxis(1, 0, 0);
            Vector3d planeOrigin(0, 0, 0), viewDirection(0, 0, -1);
            double viewScale = 1.0;
            benchmark::DoNotOptimize(targetOrigin);
            benchmark::DoNotOptimize(otherOrigin);
            benchmark::DoNotOptimize(zAxis);
            benchmark::DoNotOptimize(planeOrigin);
            benchmark::DoNotOptimize(viewDirection);
            benchmark::DoNotOptimize(viewScale);
            const Vector3d n = -viewDirection;
            const Vector3d p = targetOrigin - n * (targetOrigin - planeOrigin).Dot(n);
            const Vector3d q = otherOrigin - n * (otherOrigin - planeOrigin).Dot(n);
            const Vector3d axis = (zAxis - n * zAxis.Dot(n)).Normalized();
            const Vector3d d = (axis * (q - p).Dot(axis)).Normalized();
            const Vector3d w = n.Cross(d).Normalized();
            const Vector3d a = p + w * (16.0 * viewScale);
            const Vector3d t = a + w * (52.0 * viewScale);
            const Vector3d o = t + d * (q - t).Dot(d);
            const Vector3d b = q + (o - q).Normalized() * (16.0 * viewScale);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(t);
            benchmark::DoNotOptimize(o);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(d);
        }
    }

    const std::vector<Kind>& Kinds()
    {
        static const std::vector<Kind> s_kinds = {
            {"Test", &MakeTestDimension, nullptr},
            {"Length", &MakeLengthDimension, &LengthArithmetic},
        };
        return s_kinds;
    }

    const Kind* FindKind(const std::string& name)
    {
        for (const Kind& kind : Kinds())
            if (kind.Name == name)
                return &kind;
        return nullptr;
    }
}
