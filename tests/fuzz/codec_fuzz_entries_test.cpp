#include <gtest/gtest.h>

#include "conversion/codec_table.h"
#include "entries/fuzz_entries.h"

namespace vantrel::fuzz {
namespace {

// Every reader of the codec table is fuzzed.
TEST(CodecFuzzEntries, EveryReaderInThisBuildHasAFuzzEntry) {
    for (const TCodecRow& row : CodecTable()) {
        if (row.Read == nullptr) continue;
        EXPECT_NE(FindFuzzEntry(row.FuzzEntry), nullptr) << row.TypeName << " names no fuzz entry";
    }
    EXPECT_NE(FindFuzzEntry("content_tests"), nullptr);
}

}  // namespace
}  // namespace vantrel::fuzz
