#include "KivBenchScene.h"

#include <algorithm>
#include <malloc.h>
#include <map>

#include "KivCommonStyles.h"
#include "OrraCoordinate3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbUtils.h"
#include "OrraUniIdentity.h"

namespace kivbench
{
    namespace
    {
        struct SharedSceneSlot
        {
            std::string Kind;
            int64_t Count = 0;
            std::unique_ptr<Scene> Built;
        };

        SharedSceneSlot& TheSharedScene()
        {
            static auto* s_slot = new SharedSceneSlot();
            return *s_slot;
        }
    }

    orra::PlainElement* AddWall(orra::Document& document, double y)
    {
        const orra::Vector3d start(0, y, 0);
        const orra::Vector3d end(10, y, 0);
        orra::PlainElement* pWall = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Wall");
        const orra::ElementId id = pWall->GetElementId();
        document.SetElementPosition(id, {start, end}, {orra::Coordinate3d(start, end - start, orra::Vector3d::UnitY)});
        orra::OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        shape->SetElementId(id);
        document.SetElementModelShape(id, std::move(shape));
        return pWall;
    }

    std::unique_ptr<Scene> BuildScene(int64_t count, const DimensionFactory& factory)
    {
        auto scene = std::make_unique<Scene>();
        scene->Document = std::make_unique<orra::Document>();
        scene->PlanView = scene->Document->CreateModelView(orra::Vector3d::Zero, orra::Vector3d::NegaUnitZ,
                                                           orra::Vector3d::UnitX, orra::Vector3d::UnitY, L"Plan");
        kiv::CommonModelStyles::AddTemporaryDimensionStyles(*scene->Document);
        scene->Walls.reserve(static_cast<size_t>(count));
        scene->Dimensions.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            orra::PlainElement* pWall = AddWall(*scene->Document, 2.0 * static_cast<double>(i));
            scene->Walls.push_back(pWall->GetElementId());
            scene->Dimensions.push_back(factory(scene->PlanView, pWall));
        }
        scene->StyleCount = scene->Document->GetGraphicsStyleIds().size();
        orra::NdbDataChangeUtils::ClearRecords();
        return scene;
    }

    void ClearJournals(orra::Document& document)
    {
        document.GetHostRegenerator()->ClearJournals();
        document.ClearMoveRecords();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
    }

    void TrimJournals(orra::Document& document, int64_t iteration)
    {
        if ((iteration & 4095) == 4095)
            ClearJournals(document);
    }

    void Settle(Scene& scene)
    {
        // The first run collects everything and updates every dimension, which touches it; the
        // second collects the dimensions again. Nothing is stale or pending after it.
        scene.Document->Regenerate();
        scene.Document->Regenerate();
        ClearJournals(*scene.Document);
    }

    Scene& SharedScene(const std::string& kind, int64_t count, const DimensionFactory& factory)
    {
        SharedSceneSlot& slot = TheSharedScene();
        if (!slot.Built || slot.Kind != kind || slot.Count != count)
        {
            ReleaseSharedScenes();
            slot.Built = BuildScene(count, factory);
            slot.Kind = kind;
            slot.Count = count;
            Settle(*slot.Built);
        }
        return *slot.Built;
    }

    void ReleaseSharedScenes()
    {
        TheSharedScene().Built.reset();
        ReleaseFreedMemory();
    }

    void ReleaseFreedMemory()
    {
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
        malloc_trim(0);
    }

    void MoveWall(orra::Document& document, const orra::ElementId& wall, double dy)
    {
        const orra::IElementPosition* pPosition = document.GetElement(wall)->GetElementPosition();
        const orra::Vector3d offset(0, dy, 0);
        const orra::Vector3d start = pPosition->GetControlPoint(0) + offset;
        const orra::Vector3d end = pPosition->GetControlPoint(1) + offset;
        document.SetElementPosition(wall, {start, end},
                                    {orra::Coordinate3d(start, end - start, orra::Vector3d::UnitY)});
    }

    size_t ColdWallIndex(int64_t cycle, size_t wallCount)
    {
        // 7919 is prime, so prime to every scale (powers of 2 and 5): the walk meets every wall.
        return static_cast<size_t>((static_cast<uint64_t>(cycle) * 7919u) % wallCount);
    }

    double ColdWallOffset(int64_t cycle, size_t wallCount)
    {
        return ((static_cast<uint64_t>(cycle) / wallCount) & 1) ? -0.5 : 0.5;
    }

    size_t HeapInUse()
    {
        malloc_trim(0);
        return mallinfo2().uordblks;
    }

    void EvictCaches()
    {
        // Read, not written: the timed work then pays for no write-back of the buffer's lines.
        // Read three times: a last-level cache that resists streaming keeps lines read only once
        // out of the way of lines used again, and a single pass leaves a small scene cached (on
        // this machine a scene of 1,000 dimensions then deletes twice as fast per element as one
        // of 10,000; from three passes on the figure no longer changes).
        static const std::vector<char> s_buffer(size_t(128) << 20, 1);
        long sum = 0;
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < s_buffer.size(); i += 64)
                sum += s_buffer[i];
        benchmark::DoNotOptimize(sum);
    }

    void RegisterScaled(const std::string& name, std::function<void(benchmark::State&)> fn, int64_t iterationsAt1000)
    {
        for (int64_t count : Scales())
        {
            benchmark::internal::Benchmark* bench =
                benchmark::RegisterBenchmark(name.c_str(), fn)->Arg(count)->Unit(benchmark::kMicrosecond);
            if (iterationsAt1000 > 0)
                bench->Iterations(std::max<int64_t>(3, iterationsAt1000 * 1000 / count));
        }
    }
}
