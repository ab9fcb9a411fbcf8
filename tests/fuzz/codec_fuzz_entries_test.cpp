#include <gtest/gtest.h>

#include "conversion/codec_table.h"
#include "conversion/loader_hooks.h"
#include "entries/fuzz_entries.h"

namespace vantrel::fuzz {
namespace {

// Every reader of the codec table is fuzzed: those of the conversion core always, a format
// read through a loader hook as soon as the modules install that hook.
TEST(CodecFuzzEntries, EveryReaderInThisBuildHasAFuzzEntry) {
    for (const TCodecRow& row : CodecTable()) {
        if (row.Read == nullptr) continue;
        if (row.Hook != nullptr && !(LoaderHooks().*row.Hook)) continue;
        EXPECT_NE(FindFuzzEntry(row.FuzzEntry), nullptr) << row.TypeName << " names no fuzz entry";
    }
    EXPECT_NE(FindFuzzEntry("content_tests"), nullptr);
}

}  // namespace
}  // namespace vantrel::fuzz
