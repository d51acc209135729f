// The owned-horse table's slot rules: lookups by ID, adding into the first
// free slot, removing and the member's limit.
#include "client/state/horse_table.h"

#include <gtest/gtest.h>

using namespace marvane;

namespace {

// Builds a record with only its ID and name set, so each test controls just the fields the table
// reads.
HorseRecord Horse(qint32 id, const QString& name = {}) {
  HorseRecord h;
  h.ID = id;
  h.Name = name;
  return h;
}

// Slots 3 and 5 both hold ID 7, and FindSlot answers 3. ID 0 finds nothing because free slots have
// ID 0. Removal frees only slot 3, which drops HorseCount from 2 to 1.
TEST(HorseTableSlots, LookupsTakeTheLowestSlotAndIgnoreFreeOnes) {
  HorseTable t;
  t.Horses[3] = Horse(7, "A");
  t.Horses[5] = Horse(7, "B");
  EXPECT_EQ(t.FindSlot(7), 3);
  EXPECT_EQ(t.FindSlot(8), 0);
  EXPECT_EQ(t.FindSlot(0), 0);  // a free slot is no horse
  t.HorseCount = 2;
  EXPECT_TRUE(t.RemoveHorse(7));
  EXPECT_EQ(t.Horses[3].ID, 0);
  EXPECT_EQ(t.Horses[3].Name, "A");  // a freed slot keeps its other fields
  EXPECT_EQ(t.Horses[5].ID, 7);
  EXPECT_EQ(t.HorseCount, 1);
  EXPECT_FALSE(t.RemoveHorse(99));
  EXPECT_EQ(t.HorseCount, 1);
}

// IDs 10, 20 and 30 land in slots 1 to 3, since slot 0 means no slot. Freeing 20 makes slot 2 the
// first free one. Once the table is full, adding returns 0 and stores nothing.
TEST(HorseTableSlots, AddingFillsTheFirstFreeSlotUntilTheTableIsFull) {
  HorseTable t;
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(t.AddHorse(Horse(id * 10)), id);
  t.RemoveHorse(20);
  EXPECT_EQ(t.AddHorse(Horse(40, "new")), 2);
  EXPECT_EQ(t.Horses[2].Name, "new");
  EXPECT_EQ(t.HorseCount, 3);
  for (int id = 100; t.FirstFreeSlot() != 0; ++id) t.AddHorse(Horse(id));
  EXPECT_EQ(t.HorseCount, kHorseSlots);
  EXPECT_EQ(t.AddHorse(Horse(999)), 0);
  EXPECT_EQ(t.HorseCount, kHorseSlots);
  EXPECT_EQ(t.FindSlot(999), 0);
}

// IDs of zero or below are refused.
TEST(HorseTableSlots, AHorseWithoutIdIsNeverStored) {
  HorseTable t;
  EXPECT_EQ(t.AddHorse(Horse(0)), 0);
  EXPECT_EQ(t.AddHorse(Horse(-3)), 0);
  EXPECT_EQ(t.HorseCount, 0);
}

// The server's value 200 is capped at 50, while 10 and 0 pass through.
TEST(HorseTableSlots, TheLimitIsTheServersButNeverPastTheTable) {
  EXPECT_EQ(HorseSlotLimit(10), 10);
  EXPECT_EQ(HorseSlotLimit(50), 50);
  EXPECT_EQ(HorseSlotLimit(200), 50);
  EXPECT_EQ(HorseSlotLimit(0), 0);
}

// Clear frees each slot by its ID only.
TEST(HorseTableSlots, ClearingFreesEverySlotAndKeepsTheRest) {
  HorseTable t;
  t.AddHorse(Horse(5, "kept"));
  t.Clear();
  EXPECT_EQ(t.HorseCount, 0);
  EXPECT_EQ(t.FindSlot(5), 0);
  EXPECT_EQ(t.Horses[1].Name, "kept");
}

}  // namespace
