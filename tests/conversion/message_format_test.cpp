/*
 * Pins down FormatText, which fills printf-style conversions from a list of mixed arguments, and
 * FormatConversions, which lists the conversions a text contains so they can be compared.
 */
#include "conversion/message_format.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Arguments are used left to right and extras are ignored. A conversion without an argument, or
// one with a width or an unsupported letter, stays literal, and %% becomes %. Argument text is not
// scanned again, and %D works like %d.
TEST(FormatText, FillsConversionsInOrderAndNeverRunsPastTheArguments) {
    EXPECT_EQ(FormatText("%d Files Converted, %d Files Skip", {3, 1}), "3 Files Converted, 1 Files Skip");
    EXPECT_EQ(FormatText("\"%s\" is not a valid file.", {"a.png"}), "\"a.png\" is not a valid file.");
    EXPECT_EQ(FormatText("Colors - %D", {256}), "Colors - 256");
    EXPECT_EQ(FormatText("100%% of %s", {"x"}), "100% of x");
    EXPECT_EQ(FormatText("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(FormatText("%n %x %5d %", {1}), "%n %x %5d %");
    EXPECT_EQ(FormatText("plain", {1, 2}), "plain");
    EXPECT_EQ(FormatText("%s", {"%d"}), "%d");
    EXPECT_EQ(FormatText("%d/%d", {size_t{7}, int64_t{-8}}), "7/-8");
}

// Flags and widths are kept, letter case is folded, %% is not listed and a trailing lone % counts.
TEST(FormatConversions, ListsConversionsWithFoldedCase) {
    using List = std::vector<std::string>;
    EXPECT_EQ(FormatConversions("%d of %S, 50%%"), (List{"%d", "%s"}));
    EXPECT_EQ(FormatConversions("%-5.2d end %"), (List{"%-5.2d", "%"}));
    EXPECT_EQ(FormatConversions("none"), List{});
}

}  // namespace
}  // namespace vantrel
