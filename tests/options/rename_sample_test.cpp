/*
 * Checks that RenameSample shows an example name built from a prefix, a start number, a pad length
 * and a suffix.
 */
#include "options/rename_sample.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(RenameSample, NumbersArePaddedToTheLengthBetweenPrefixAndSuffix) {
    struct Case {
        bool numbered;
        int start;
        const char* length;
        const char* expected;
    };
    // Too short ("2" for 1234), non-numeric ("x") or "99" leaves the number unpadded, and the
    // unnumbered case gives the bare name.
    for (const Case& c : {Case{true, 7, "3", "pre_Filename007_suf.bmp"}, Case{true, 1234, "2", "pre_Filename1234_suf.bmp"},
                          Case{true, 0, "1", "pre_Filename0_suf.bmp"}, Case{true, 5, "x", "pre_Filename5_suf.bmp"},
                          Case{true, 5, "99", "pre_Filename5_suf.bmp"}, Case{false, 7, "3", "Filename.bmp"}}) {
        EXPECT_EQ(RenameSample(c.numbered, "pre_", c.start, c.length, "_suf"), c.expected);
    }
}

}  // namespace
}  // namespace vantrel
