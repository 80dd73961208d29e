// The host's flat hash map (the tables of documents and the regenerator) against an ordered map,
// through growth, long probe runs and many erasures.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "HostTestRandom.h"
#include "OrraElementId.h"
#include "OrraFlatHashMap.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"

namespace
{
    using hosttest::Counted;
    using hosttest::Lcg;

    TEST(HostFlatHashMap, AnswersLikeAnOrderedMapThroughGrowthAndErasure)
    {
        orra::FlatHashMap<RegenDataId, int> map;
        std::map<RegenDataId, int> reference;
        // A fixed seed repeats the same draws on each run, so the step number printed by a failed
        // assertion can be reached again.
        Lcg next(12345);
        // Ids of few elements with many data ids: long runs of neighbouring slots.
        for (int step = 0; step < 200000; ++step)
        {
            // At most 50 * 300 * 3 = 45000 different ids for 200000 steps, so ids come back to be
            // overwritten, erased and inserted again. The last part runs from -1 to 1.
            const RegenDataId id(orra::ElementId(static_cast<int64_t>(next() % 50)), static_cast<int>(next() % 300),
                                 static_cast<int>(next() % 3) - 1);
            if (next() % 3 != 0)
            {
                const std::pair<int*, bool> inserted = map.Emplace(id);
                // The reference is asked before it is written below; asked afterwards, its count
                // would be 1 for each id. For an id already present, Emplace hands out the stored
                // value, which the next line overwrites.
                ASSERT_EQ(inserted.second, reference.count(id) == 0) << "step " << step;
                *inserted.first = step;
                reference[id] = step;
            }
            else
                ASSERT_EQ(map.Erase(id), reference.erase(id) == 1) << "step " << step;
            ASSERT_EQ(map.Size(), reference.size());
        }
        for (const auto& entry : reference)
        {
            const int* value = map.Find(entry.first);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, entry.second);
        }
        // The count reveals entries that ForEach skips, which the callback can't notice. An id
        // unknown to the reference makes at() throw.
        size_t visited = 0;
        map.ForEach(
            [&](const RegenDataId& id, int value)
            {
                ++visited;
                EXPECT_EQ(reference.at(id), value);
            });
        EXPECT_EQ(visited, reference.size());
        for (const auto& entry : reference)
            EXPECT_TRUE(map.Erase(entry.first));
        EXPECT_TRUE(map.Empty());
        EXPECT_EQ(map.Find(RegenDataId(orra::ElementId(1), 1, -1)), nullptr);
    }

    TEST(HostFlatHashMap, OwnedValuesAreDestroyedOnceWhenErasedMovedOrCleared)
    {
        int alive = 0;
        {
            orra::FlatHashMap<orra::ElementId, orra::OwnerPtr<Counted>> map;
            for (int64_t i = 1; i <= 1000; ++i)
                map[orra::ElementId(i)] = orra::OwnerPtr<Counted>(new Counted(&alive));
            EXPECT_EQ(alive, 1000);
            // Erasing 1, 3, ... 999 destroys 500 values at once. The even ids must still be found,
            // although neighbours on their probe path may be gone.
            for (int64_t i = 1; i <= 1000; i += 2)
                EXPECT_TRUE(map.Erase(orra::ElementId(i)));
            EXPECT_EQ(alive, 500);
            EXPECT_FALSE(map.Erase(orra::ElementId(1)));
            for (int64_t i = 2; i <= 1000; i += 2)
                ASSERT_NE(map.Find(orra::ElementId(i)), nullptr) << i;
            orra::FlatHashMap<orra::ElementId, orra::OwnerPtr<Counted>> moved = std::move(map);
            EXPECT_EQ(alive, 500);
            EXPECT_EQ(moved.Size(), 500u);
            EXPECT_TRUE(map.Empty()) << "the moved-from map is empty and usable";
            EXPECT_EQ(map.Find(orra::ElementId(2)), nullptr);
            moved.Clear();
            EXPECT_EQ(alive, 0);
            // A cleared map takes entries again. This one is left to the destructor, so alive goes
            // to 1 and back to 0 at the closing brace.
            moved[orra::ElementId(7)] = orra::OwnerPtr<Counted>(new Counted(&alive));
        }
        EXPECT_EQ(alive, 0);
    }
}
