/*
 * Tests cover three model containers: the typed lists, with their Changed flag, item sizes and
 * range fields; the bucketed hash, which reports where a key was stored; and the byte array's
 * growth step. Each object is built on the stack and checked only through its public accessors.
 */
#include "imaging/model/ie_list.h"

#include <gtest/gtest.h>

#include "imaging/model/hash1.h"
#include "imaging/model/ie_byte_array.h"

namespace vantrel {
namespace {

TEST(IEList, ChangedFlagAndDeletion) {
    TIEIntegerList list;
    EXPECT_EQ(list.ItemSize(), 4);
    EXPECT_FALSE(list.Changed);
    // Add gets the address of a loop variable that goes out of scope, so the later read of 20
    // through GetItem relies on the list holding the value itself.
    for (int32_t value : {10, 20, 30}) list.Add(&value);
    EXPECT_TRUE(list.Changed);
    list.Clear();
    EXPECT_FALSE(list.Changed);
    for (int32_t value : {10, 20, 30}) list.Add(&value);
    list.Changed = false;
    // Index 3 is one past the last of three items, and the expectations require Count and Changed
    // to stay as they were.
    list.Delete(3);
    EXPECT_FALSE(list.Changed);
    EXPECT_EQ(list.Count(), 3);
    // Deleting index 0 of {10, 20, 30} shifts the rest down, so item 0 becomes 20 and two items
    // remain.
    list.Delete(0);
    EXPECT_TRUE(list.Changed);
    EXPECT_EQ(*static_cast<int32_t*>(list.GetItem(0)), 20);

    list.RangeMax = 99;
    TIEIntegerList copy;
    // Assign has to carry RangeMax along with the items: the copy holds two items, with 30 at
    // index 1.
    copy.Assign(&list);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.RangeMax, 99);
    EXPECT_EQ(*static_cast<int32_t*>(copy.GetItem(1)), 30);

    TIEDoubleList doubles;
    EXPECT_EQ(doubles.ItemSize(), 8);
    EXPECT_EQ(doubles.RangeMin, 0);
    // The constructor argument gives the record width. Add returns the new item's index, which is
    // 0 for the first item. The 12-byte record is eleven letters and a terminating zero, so it
    // reads back as a C string.
    TIERecordList records(12);
    const char record[12] = "abcdefghijk";
    EXPECT_EQ(records.Add(record), 0);
    EXPECT_STREQ(static_cast<char*>(records.GetItem(0)), "abcdefghijk");
}

TEST(Hash1, InsertKeyReportsTheBucketAndTheNewChainItem) {
    THash1 hash(4);
    int bucket = -1;
    THash1Item* item = nullptr;
    // With 4 buckets, key 0x23 is reported in bucket 3 with no chain item. Key 0x13 lands in the
    // same bucket, so the call returns a new chain item that carries the key.
    EXPECT_TRUE(hash.InsertKey(0x23, bucket, item));
    EXPECT_EQ(bucket, 3);
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(hash.InsertKey(0x13, bucket, item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Key, 0x13u);
    // Inserting a key that is already present returns false, nulls item and leaves Count at 2.
    EXPECT_FALSE(hash.InsertKey(0x23, bucket, item));
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(hash.Count(), 2);
}

TEST(ByteArray, AddByteGrowsOneStepAtATime) {
    TIEByteArray array;
    // Each byte holds i cast to uint8_t, so byte 8192 wraps to 0 and byte 255 holds 255. After
    // 8193 additions the capacity is expected to be 8193 + 8192.
    for (int i = 0; i < 8193; ++i) array.AddByte(static_cast<uint8_t>(i));
    EXPECT_EQ(array.Size(), 8193);
    EXPECT_EQ(array.Capacity(), 8193 + 8192);
    EXPECT_EQ(array.Data()[8192], 0);
    EXPECT_EQ(array.Data()[255], 255);
}

}  // namespace
}  // namespace vantrel
