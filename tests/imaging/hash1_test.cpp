/*
 * Tests THash1: its bucket count, that values sharing a bucket are counted once each, and the
 * limits on its bit count.
 */
#include "imaging/model/hash1.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Hash1, CountsEachValueOnceAlsoWithinAChain) {
    // Thirteen bits give 8192 buckets. The values 1, 8193 and 16385 are 8192 apart, and the test
    // expects 1 and 8193 to share a bucket.
    THash1 hash(13);
    EXPECT_EQ(hash.BucketCount(), 8192u);
    EXPECT_EQ(hash.BucketOf(1), hash.BucketOf(8193));
    EXPECT_TRUE(hash.Insert(1));
    EXPECT_FALSE(hash.Insert(1));
    EXPECT_TRUE(hash.Insert(8193));
    EXPECT_TRUE(hash.Insert(16385));
    EXPECT_FALSE(hash.Insert(8193));
    EXPECT_FALSE(hash.Insert(16385));
    EXPECT_TRUE(hash.Insert(2));
    EXPECT_EQ(hash.Count(), 4);
}

TEST(Hash1, BitsAreHeldToAWorkableRange) {
    EXPECT_EQ(THash1(0).BucketCount(), 2u);
    EXPECT_EQ(THash1(40).Bits(), 24);
}

}  // namespace
}  // namespace vantrel
