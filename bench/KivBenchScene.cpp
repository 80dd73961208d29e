/*
 * Builds the wall-and-dimension scenes the benchmarks run on and controls the state they start
 * from. A scene is built stale, then settled by regenerating and clearing the records, and
 * SharedScene keeps one settled scene in a process-wide map until another size is asked for. The
 * remaining helpers hand freed memory back, empty the processor caches and register a benchmark at
 * each scale.
 */
#include "KivBenchScene.h"

#include <algorithm>
#include <malloc.h>
#include <map>
#include <string>

#include "OrraCoordinate3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbUtils.h"
#include "OrraUniIdentity.h"

namespace kivbench
{
    namespace
    {
        orra::ElementId AddWall(orra::Document& document, double y)
        {
            const orra::Vector3d start(0, y, 0);
            const orra::Vector3d end(10, y, 0);
            orra::PlainElement* wall =
                document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Wall");
            const orra::ElementId id = wall->GetElementId();
            document.SetElementPosition(id, {start, end},
                                        {orra::Coordinate3d(start, end - start, orra::Vector3d::UnitY)});
            orra::OwnerPtr<orra::IGraphicsElementShape> shape =
                orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
            // The id is set while shape still owns the object; the move below leaves the pointer
            // empty.
            shape->SetElementId(id);
            document.SetElementModelShape(id, std::move(shape));
            return id;
        }

        std::map<int64_t, std::unique_ptr<Scene>>& SharedScenes()
        {
            // Allocated once and never deleted, so no static destructor tears scenes down at exit;
            // they go only through ReleaseSharedScenes.
            static auto* s_scenes = new std::map<int64_t, std::unique_ptr<Scene>>();
            return *s_scenes;
        }
    }

    std::unique_ptr<Scene> BuildScene(int64_t count)
    {
        auto scene = std::make_unique<Scene>();
        scene->Document = std::make_unique<orra::Document>();
        scene->PlanView = scene->Document->CreateModelView(orra::Vector3d::Zero, orra::Vector3d::NegaUnitZ,
                                                           orra::Vector3d::UnitX, orra::Vector3d::UnitY, L"Plan");
        scene->Walls.reserve(static_cast<size_t>(count));
        scene->Dimensions.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            // Walls lie 2 apart and run 10 along X: wall 3 goes from (0, 6, 0) to (10, 6, 0).
            const orra::ElementId wall = AddWall(*scene->Document, 2.0 * static_cast<double>(i));
            kivtest::TestDimension* dimension = kivtest::InstallTestDimension(scene->PlanView, wall);
            scene->Walls.push_back(wall);
            scene->Dimensions.push_back(dimension->GetOwnerElementId());
        }
        // Only the change records are dropped here; the regenerator's journals stay until Settle
        // clears them.
        orra::NdbDataChangeUtils::ClearRecords();
        return scene;
    }

    void Settle(Scene& scene)
    {
        // The first run collects everything and updates every dimension, which touches it; the
        // second collects the dimensions again. Nothing is stale or pending after it.
        scene.Document->Regenerate();
        scene.Document->Regenerate();
        // Cleared after both runs, so that what they recorded does not carry over into the
        // benchmark.
        scene.Document->GetHostRegenerator()->ClearJournals();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
    }

    // The reference holds until a call with another count or a release destroys the scene, so
    // callers must not keep it across either.
    Scene& SharedScene(int64_t count)
    {
        std::map<int64_t, std::unique_ptr<Scene>>& scenes = SharedScenes();
        auto it = scenes.find(count);
        if (it == scenes.end())
        {
            // One shared scene at a time, so that a large one does not weigh on the next.
            ReleaseSharedScenes();
            it = scenes.emplace(count, BuildScene(count)).first;
            Settle(*it->second);
        }
        return *it->second;
    }

    void ReleaseSharedScenes()
    {
        // The scenes must be destroyed first, since malloc_trim can return only memory that is
        // already free.
        SharedScenes().clear();
        ReleaseFreedMemory();
    }

    void ReleaseFreedMemory()
    {
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
        malloc_trim(0);
    }

    // The 128 MiB buffer is allocated and filled on the first call and then kept, so that call
    // costs more than later ones.
    void EvictCaches()
    {
        // Read, not written: the timed work then pays for no write-back of the buffer's lines.
        static const std::vector<char> s_buffer(size_t(128) << 20, 1);
        long sum = 0;
        // One read in every 64 bytes is enough to pull in each 64-byte cache line: 2,097,152 reads
        // per call.
        for (size_t i = 0; i < s_buffer.size(); i += 64)
            sum += s_buffer[i];
        // Without a use of the sum the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }

    void RegisterScaled(const char* name, void (*fn)(benchmark::State&), int64_t iterationsAt1000)
    {
        for (int64_t count : Scales())
        {
            // The count reaches fn as state.range(0), and the shared name lets the results of all
            // scales be grouped as one family.
            benchmark::internal::Benchmark* bench =
                benchmark::RegisterBenchmark(name, fn)->Arg(count)->Unit(benchmark::kMicrosecond);
            // With iterationsAt1000 = 200 the scales get 200, 20 and 3 iterations, the last raised
            // from 2. Multiplying before dividing keeps the integer division from truncating
            // early.
            if (iterationsAt1000 > 0)
                bench->Iterations(std::max<int64_t>(3, iterationsAt1000 * 1000 / count));
        }
    }
}
