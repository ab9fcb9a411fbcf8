/*
 * Checks how TIEByteArray grows and shrinks its buffer, and how much it takes when appending from
 * a stream.
 */
#include "imaging/model/ie_byte_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

TEST(ByteArray, GrowsByBlocksAndShrinksBackKeepingTheBytes) {
    TIEByteArray array;
    // Capacity starts at one block of 8192. Past that it becomes size plus a block, 18192, which
    // 12000 still fits. Dropping to 100 shrinks it to 8292 and keeps the first bytes. A negative
    // size becomes 0.
    EXPECT_EQ(array.Capacity(), 8192);
    array.SetSize(10000);
    EXPECT_EQ(array.Capacity(), 10000 + 8192);
    array.Data()[99] = 42;
    array.SetSize(12000);  // fits the capacity
    EXPECT_EQ(array.Capacity(), 10000 + 8192);
    array.SetSize(100);  // far below: the buffer shrinks to the block plus the size
    EXPECT_EQ(array.Capacity(), 8192 + 100);
    EXPECT_EQ(array.Data()[99], 42);
    array.SetSize(-5);
    EXPECT_EQ(array.Size(), 0);
}

TEST(ByteArray, AppendsWhatTheStreamHasAndNoMore) {
    TMemoryStream stream;
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    stream.WriteBuffer(bytes.data(), 5);
    stream.SetPosition(2);
    TIEByteArray array;
    // Only the three bytes after position 2 are read, however many are asked for. At the stream's
    // end, or with a negative count, the call returns 0.
    EXPECT_EQ(array.AppendFromStream(stream, 1'000'000'000), 3);
    EXPECT_EQ(array.Size(), 3);
    EXPECT_EQ(array.Capacity(), 8192);
    EXPECT_EQ(array.Data()[2], 5);
    EXPECT_EQ(array.AppendFromStream(stream, 10), 0);
    EXPECT_EQ(array.Size(), 3);
    EXPECT_EQ(array.AppendFromStream(stream, -1), 0);
}

}  // namespace
}  // namespace vantrel
