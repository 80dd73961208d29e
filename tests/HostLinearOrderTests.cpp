// The linear-time orderings of the regenerator: the radix sort against a stable sort, and the
// rank queue against an ordered set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "HostTestRandom.h"
#include "OrraRadixSort.h"
#include "OrraRankQueue.h"

namespace
{
    using hosttest::Lcg;

    // Original holds the position in the input. Items with equal keys still differ by it, and as
    // equality compares both members, a sort that swaps equal keys is caught.
    struct Item
    {
        int64_t Key;
        size_t Original;
        bool operator==(const Item& o) const { return Key == o.Key && Original == o.Original; }
    };

    TEST(HostRadixSort, SortsLikeAStableSortWhateverTheKeysSpread)
    {
        // A fixed seed gives the same keys in each run, so a failure can be repeated.
        Lcg next(777);
        // Shared by all the sorts, so each starts with a buffer of whatever size and content the
        // one before left.
        std::vector<Item> scratch;
        // Lengths on both sides of the insertion sort; keys equal, in one byte, in many bytes, negative.
        const uint64_t spreads[] = {1, 7, 256, 100000, uint64_t(1) << 40, ~uint64_t(0)};
        for (size_t length : {0, 1, 2, 31, 32, 33, 500, 5000})
        {
            for (uint64_t spread : spreads)
            {
                std::vector<Item> items;
                for (size_t i = 0; i < length; ++i)
                {
                    // Two draws are combined so that the high bits vary too.
                    const uint64_t r = (next() << 31) ^ next();
                    // Taking 3 away brings in negative keys: a spread of 7 gives -3 to 3, and a
                    // spread of 1 makes all keys -3. The widest spread uses the drawn value as it
                    // is.
                    items.push_back(Item{static_cast<int64_t>(spread == ~uint64_t(0) ? r : r % spread) - 3, i});
                }
                std::vector<Item> expected = items;
                std::stable_sort(expected.begin(), expected.end(),
                                 [](const Item& a, const Item& b) { return a.Key < b.Key; });
                orra::RadixSort(items, scratch, [](const Item& item) { return orra::OrderedKey(item.Key); });
                EXPECT_EQ(items, expected) << "length " << length << ", spread " << spread;
            }
        }
    }

    TEST(HostRankQueue, AnswersItsLeastRankLikeAnOrderedSet)
    {
        Lcg next(777);
        orra::RankQueue queue;
        // The sizes lie on both sides of 64 and of 64 * 64, and one queue serves them all, so
        // Reset also has to cope with a change of size.
        for (size_t n : {1, 63, 64, 65, 4096, 4097, 300000})
        {
            queue.Reset(n);
            std::set<size_t> reference;
            EXPECT_TRUE(queue.Empty());
            for (int step = 0; step < 20000; ++step)
            {
                // About two steps in three add, so the queue fills up over time; an empty one is
                // always added to. A rank added twice counts once, as in the set, which happens
                // constantly when n is 1.
                if (next() % 3 != 0 || reference.empty())
                {
                    const size_t rank = next() % n;
                    queue.Add(rank);
                    reference.insert(rank);
                }
                else
                {
                    ASSERT_FALSE(queue.Empty());
                    ASSERT_EQ(queue.TakeLeast(), *reference.begin()) << "n " << n << ", step " << step;
                    reference.erase(reference.begin());
                }
                ASSERT_EQ(queue.Empty(), reference.empty());
            }
            // Taking out the rest checks the order of ranks the mixed steps never reached and
            // leaves the queue empty for the next Reset.
            while (!reference.empty())
            {
                ASSERT_EQ(queue.TakeLeast(), *reference.begin());
                reference.erase(reference.begin());
            }
            EXPECT_TRUE(queue.Empty());
        }
    }
}
