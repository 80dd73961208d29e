// The schema-driven copy every reference clone goes through, beside a plain heap copy of the
// same fields.
#include <benchmark/benchmark.h>

#include <memory>

#include "ITemporaryDimensionReference.h"
#include "OrraCoordinate3d.h"
#include "OrraNdbUtils.h"

namespace
{
    const orra::Coordinate3d kCoordinate(orra::Vector3d(1, 2, 3), orra::Vector3d::UnitX, orra::Vector3d::UnitY);

    void DirectionReferenceClone(benchmark::State& state)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> source =
            kiv::ITemporaryDimensionDirectionReference::Create(kCoordinate);
        source->SetTemporaryDimensionId(orra::ElementId(7));
        int64_t iteration = 0;
        for (auto _ : state)
        {
            orra::OwnerPtr<kiv::ITemporaryDimensionReference> copy = source->Clone();
            benchmark::DoNotOptimize(copy.get());
            if ((++iteration & 65535) == 0)
                orra::NdbObjectCopyUtils::ClearRecords();
        }
        orra::NdbObjectCopyUtils::ClearRecords();
        orra::NdbDataChangeUtils::ClearRecords();
    }

    // What the reference holds, copied as a plain heap object.
    struct DirectionReferenceFields
    {
        orra::ElementId TemporaryDimensionId;
        orra::Coordinate3d Coordinate;
    };

    void PlainHeapCopyOfTheSameFields(benchmark::State& state)
    {
        const DirectionReferenceFields source{orra::ElementId(7), kCoordinate};
        benchmark::DoNotOptimize(&source);
        for (auto _ : state)
        {
            auto copy = std::make_unique<DirectionReferenceFields>(source);
            benchmark::DoNotOptimize(copy.get());
            benchmark::ClobberMemory();
        }
    }

    // The same, handed over the way every host object is: in an owner pointer (whose deleter is
    // a second small allocation).
    void PlainOwnerPtrCopyOfTheSameFields(benchmark::State& state)
    {
        const DirectionReferenceFields source{orra::ElementId(7), kCoordinate};
        benchmark::DoNotOptimize(&source);
        for (auto _ : state)
        {
            orra::OwnerPtr<DirectionReferenceFields> copy(new DirectionReferenceFields(source));
            benchmark::DoNotOptimize(copy.get());
            benchmark::ClobberMemory();
        }
    }

    BENCHMARK(DirectionReferenceClone);
    BENCHMARK(PlainHeapCopyOfTheSameFields);
    BENCHMARK(PlainOwnerPtrCopyOfTheSameFields);
}
