// The slot map behind handles, physics bodies and mixer sources.
#include "engine/core/slot_map.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/allocation_counter.h"

namespace lk::test {
namespace {

TEST(SlotMap, AFreedKeyGoesStaleAndItsSlotComesBackUnderANewGeneration) {
    SlotMap<int> map;
    EXPECT_EQ(map.Find(SlotKey{}), nullptr);  // the default key names nothing, even slot 0 later
    const SlotKey a = map.Claim(), b = map.Claim();
    *map.Find(a) = 1;
    *map.Find(b) = 2;
    EXPECT_TRUE(map.Free(a));
    EXPECT_FALSE(map.Free(a));  // twice is a no-op that says so
    EXPECT_EQ(map.Find(a), nullptr);
    // The free slot is handed out again, so the table does not grow; the old key still misses.
    const SlotKey c = map.Claim();
    EXPECT_EQ(c.index, a.index);
    EXPECT_NE(c.generation, a.generation);
    EXPECT_EQ(map.Find(a), nullptr);
    EXPECT_EQ(map.Find(SlotKey{}), nullptr);
    ASSERT_NE(map.Find(b), nullptr);
    EXPECT_EQ(*map.Find(b), 2);
    EXPECT_FALSE(map.IsLive(SlotKey{99, 1}));  // an index past the table
}

TEST(SlotMap, ForEachVisitsLiveValuesInIndexOrderAndMayFreeTheOneItIsGiven) {
    SlotMap<int> map;
    SlotKey keys[4];
    for (int i = 0; i < 4; ++i) {
        keys[i] = map.Claim();
        *map.Find(keys[i]) = 10 * i;
    }
    map.Free(keys[1]);
    std::string seen;
    map.ForEach([&](SlotKey key, int& value) {
        seen += std::to_string(value) + " ";
        if (value == 20)
            map.Free(key);
    });
    EXPECT_EQ(seen, "0 20 30 ");
    seen.clear();
    map.ForEach([&](SlotKey, int& value) { seen += std::to_string(value) + " "; });
    EXPECT_EQ(seen, "0 30 ");
}

TEST(SlotMap, AReusedSlotKeepsItsValueSoStorageIsReusedAndFreeNeverAllocates) {
    SlotMap<std::string> map;
    const SlotKey first = map.Claim();
    map.Find(first)->assign(100, 'x');  // past any small-string buffer
    const char* storage = map.Find(first)->data();
    map.Free(first);
    const SlotKey again = map.Claim();
    EXPECT_EQ(map.Find(again)->data(), storage);  // left for the owner to reset
    // Eight slots; every one freed, even in an order the free list did not grow for.
    SlotKey keys[8];
    for (SlotKey& k : keys)
        k = map.Claim();
    AllocationCounter counter;
    for (SlotKey k : keys)
        map.Free(k);
    map.Free(again);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace lk::test
