// The host's table by element id (documents' elements, the regenerator's states and index)
// against an ordered map: paged ids, ids beside the pages, pages given back, id order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HostTestRandom.h"
#include "OrraElementId.h"
#include "OrraElementIdTable.h"
#include "OrraOwnerPtr.h"

namespace
{
    using orra::ElementId;
    using orra::ElementIdTable;

    using hosttest::Counted;
    using hosttest::Lcg;

    // Two steps in three insert and one in three erases, with both containers given the same
    // operation. Keys fall in 0 to 2999 for 18 of 20 kinds, in -1 to -40 for kind 0, and in far to
    // far + 39 for kind 1, so ranges this small revisit keys often and reach duplicate inserts and
    // erases of absent ids.
    TEST(HostElementIdTable, AnswersLikeAnOrderedMapAndWalksInIdOrder)
    {
        ElementIdTable<int> table;
        std::map<int64_t, int> reference;
        Lcg next(4242);
        const int64_t far = ElementIdTable<int>::PagedLimit + 5;
        for (int step = 0; step < 100000; ++step)
        {
            // Mostly a document's ids, some negative ones and some past the paged range.
            int64_t key = static_cast<int64_t>(next() % 3000);
            const uint64_t kind = next() % 20;
            if (kind == 0)
                key = -1 - static_cast<int64_t>(next() % 40);
            else if (kind == 1)
                key = far + static_cast<int64_t>(next() % 40);
            const ElementId id(key);
            if (next() % 3 != 0)
            {
                const std::pair<int*, bool> inserted = table.Emplace(id);
                // The map is asked before it receives the key, so a count of 0 must match a fresh
                // insert. The returned pointer is written either way, so a repeated id ends up
                // with the latest step.
                ASSERT_EQ(inserted.second, reference.count(key) == 0) << "step " << step;
                *inserted.first = step;
                reference[key] = step;
            }
            else
                ASSERT_EQ(table.Erase(id), reference.erase(key) == 1) << "step " << step;
            ASSERT_EQ(table.Size(), reference.size());
        }
        std::vector<int64_t> walked;
        table.ForEach(
            [&](const ElementId& id, int value)
            {
                walked.push_back(id.AsInt64());
                // An id the map does not hold makes at() throw, which fails the test as well.
                EXPECT_EQ(reference.at(id.AsInt64()), value);
            });
        std::vector<int64_t> expected;
        for (const auto& entry : reference)
            expected.push_back(entry.first);
        // The map yields its keys in signed order, so negative ids must come first, then the paged
        // ones, then those from far on.
        EXPECT_EQ(walked, expected) << "every id once, ascending";
        for (const auto& entry : reference)
            EXPECT_TRUE(table.Erase(ElementId(entry.first)));
        EXPECT_TRUE(table.Empty());
        EXPECT_EQ(table.Find(ElementId(1)), nullptr);
        EXPECT_EQ(table.Find(ElementId(far)), nullptr);
    }

    TEST(HostElementIdTable, ValuesStayPutAndAreDestroyedOnceWhenErasedMovedOrCleared)
    {
        int alive = 0;
        {
            ElementIdTable<orra::OwnerPtr<Counted>> table;
            std::vector<const orra::OwnerPtr<Counted>*> addresses;
            for (int64_t i = 1; i <= 1000; ++i)
            {
                // Filling the slot while the table grows, then noting the address of the OwnerPtr
                // itself, not of the object it owns.
                table[ElementId(i)] = orra::OwnerPtr<Counted>(new Counted(&alive));
                addresses.push_back(table.Find(ElementId(i)));
            }
            table[ElementId(-3)] = orra::OwnerPtr<Counted>(new Counted(&alive));
            EXPECT_EQ(alive, 1001);
            for (int64_t i = 1; i <= 1000; ++i)
                ASSERT_EQ(table.Find(ElementId(i)), addresses[static_cast<size_t>(i - 1)]) << "values never move";
            // Every id of the first pages goes, so those pages are given back.
            for (int64_t i = 1; i <= 600; ++i)
                EXPECT_TRUE(table.Erase(ElementId(i)));
            // 1001 objects less the 600 erased leaves 401: ids 601 to 1000 and the one at -3.
            EXPECT_EQ(alive, 401);
            EXPECT_FALSE(table.Erase(ElementId(1)));
            for (int64_t i = 601; i <= 1000; ++i)
                ASSERT_EQ(table.Find(ElementId(i)), addresses[static_cast<size_t>(i - 1)]) << i;
            ElementIdTable<orra::OwnerPtr<Counted>> moved = std::move(table);
            EXPECT_EQ(alive, 401);
            EXPECT_EQ(moved.Size(), 401u);
            EXPECT_TRUE(table.Empty()) << "the moved-from table is empty and usable";
            EXPECT_EQ(table.Find(ElementId(700)), nullptr);
            // Gives the moved-from table one object of its own, so clearing the other table must
            // leave exactly 1 alive.
            table[ElementId(2)] = orra::OwnerPtr<Counted>(new Counted(&alive));
            moved.Clear();
            EXPECT_EQ(alive, 1);
            // Both tables now hold one object when the scope ends, so their destructors have to
            // bring the count from 2 to 0.
            moved[ElementId(7)] = orra::OwnerPtr<Counted>(new Counted(&alive));
        }
        EXPECT_EQ(alive, 0);
    }
}
