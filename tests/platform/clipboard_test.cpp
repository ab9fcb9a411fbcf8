/*
 * Checks the in-process clipboard: data set in one format drops every other format, and a
 * registered format has one number per name regardless of letter case, at 0xC000 or above.
 */
#include "platform/clipboard.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Clipboard, NewDataReplacesAllFormats) {
    InProcessClipboard clipboard;
    EXPECT_EQ(clipboard.AsText(), "");
    clipboard.SetData(CF_DIB, {1, 2, 3});
    EXPECT_TRUE(clipboard.HasFormat(CF_DIB));
    clipboard.SetAsText("report");
    EXPECT_FALSE(clipboard.HasFormat(CF_DIB));
    EXPECT_EQ(clipboard.AsText(), "report");
    clipboard.Clear();
    // After Clear even the text format is gone.
    EXPECT_FALSE(clipboard.HasFormat(CF_TEXT));
}

TEST(Clipboard, RegisteredFormatsAreStablePerNameAndApartFromStandardOnes) {
    const TClipboardFormat script = RegisterClipboardFormat("Vantrel_Script");
    EXPECT_GE(script, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("vantrel_script"), script);
    EXPECT_NE(RegisterClipboardFormat("Shell IDList Array"), script);
}

}  // namespace
}  // namespace vantrel
