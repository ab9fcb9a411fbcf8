#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/build_tree.h"
#include "fuzz/corpus_files.h"
#include "entries/fuzz_entries.h"

namespace vantrel::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kSeeds = vantrel::testing::SourceTree() / "fuzz" / "seeds";
const fs::path kCorpus = vantrel::testing::SourceTree() / "tests" / "fuzz-corpus";

// Every seed and every kept finding of an input path goes through the same entry as its fuzz
// target; the sanitizer build catches what the fuzzer caught.
class FuzzCorpusReplay : public ::testing::TestWithParam<FuzzEntry> {};

TEST_P(FuzzCorpusReplay, EveryKeptInputIsHandled) {
    PrepareFuzzing();
    int replayed = 0;
    for (const fs::path& folder : CorpusFolders(GetParam().name)) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& file : fs::directory_iterator(folder)) {
            SCOPED_TRACE(file.path().string());
            GetParam().run(FileBytes(file.path()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no seeds for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzCorpusReplay, ::testing::ValuesIn(FuzzEntries().begin(), FuzzEntries().end()),
                         [](const auto& info) { return std::string(info.param.name); });

// A kept input in a folder no entry reads would never be replayed.
TEST(FuzzCorpus, EveryFolderNamesAnEntry) {
    for (const fs::path& root : {kSeeds, kCorpus}) {
        if (!fs::is_directory(root)) continue;
        for (const auto& folder : fs::directory_iterator(root)) {
            EXPECT_NE(FindFuzzEntry(folder.path().filename().string()), nullptr) << folder.path();
        }
    }
}

}  // namespace
}  // namespace vantrel::fuzz
