/*
 * Checks ParseIimDataSets against a table of byte strings, turning each result into text so that a
 * mismatch shows the record, the data set and the bytes. The cases cover bytes before the first
 * 0x1C marker, a set whose length runs past the end, an empty set, extended lengths and a run of
 * markers.
 */
#include "coding/iim_data_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// The data sets as "record:dataSet=bytes" lines.
std::string Listed(const std::vector<uint8_t>& bytes, bool lastMarkerOfRun) {
    std::string listed;
    for (const TIimDataSet& set : ParseIimDataSets(bytes, lastMarkerOfRun)) {
        // Each set becomes one line, so the sets 2:5 "a" and an empty 2:120 list as
        // "2:5=a\n2:120=\n".
        listed += std::to_string(set.record) + ":" + std::to_string(set.dataSet) + "=" +
                  std::string(set.data.begin(), set.data.end()) + "\n";
    }
    return listed;
}

TEST(IimDataSets, ReadsStandardAndExtendedSetsUpToOneThatRunsPastTheBytes) {
    // In the first case, set 2:25 claims 9 bytes but only 'x' remains, so only 2:5=hi is expected.
    // For the same marker-run bytes, the expected list is empty with lastMarkerOfRun false and
    // 2:5=x with it true.
    const struct {
        const char* name;
        bool lastMarkerOfRun;
        std::vector<uint8_t> bytes;
        std::string listed;
    } cases[] = {
        {"leading bytes, then a set cut by the end", false, {'j', 0x1C, 2, 5, 0, 2, 'h', 'i', 0x1C, 2, 25, 0, 9, 'x'},
         "2:5=hi\n"},
        {"an empty last set", false, {0x1C, 2, 5, 0, 1, 'a', 0x1C, 2, 120, 0, 0}, "2:5=a\n2:120=\n"},
        {"an extended length", false, {0x1C, 2, 5, 0x80, 4, 0, 0, 0, 2, 'a', 'b'}, "2:5=ab\n"},
        {"a negative extended length", false, {0x1C, 2, 5, 0x80, 4, 0xFF, 0xFF, 0xFF, 0xFE, 'a', 'b'}, "2:5=ab\n"},
        {"an extended header cut by the end", false, {0x1C, 2, 5, 0x80, 4, 0, 0}, ""},
        {"a header cut by the end", false, {0x1C, 2, 5, 0}, ""},
        {"a marker run read as a header", false, {0x1C, 0x1C, 2, 5, 0, 1, 'x'}, ""},
        {"a marker run before the first set", true, {0x1C, 0x1C, 2, 5, 0, 1, 'x'}, "2:5=x\n"},
        {"no marker", true, {1, 2, 3, 4, 5, 6}, ""},
    };
    // The case name goes into the failure message, so a failing row of the table can be told
    // apart.
    for (const auto& c : cases) EXPECT_EQ(Listed(c.bytes, c.lastMarkerOfRun), c.listed) << c.name;
}

}  // namespace
}  // namespace vantrel
