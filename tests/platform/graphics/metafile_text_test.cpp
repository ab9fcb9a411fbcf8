/*
 * Checks that metafile text becomes UTF-8, both from code page 1252 and from little-endian UTF-16,
 * each stopping at the first NUL.
 */
#include "platform/graphics/metafile_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

TEST(MetafileText, AnsiTextIsCodePage1252UpToItsNul) {
    const std::vector<uint8_t> bytes = {'A', 0xE9, 0x80, 0x81, 0x9F, 0, 'x'};
    EXPECT_EQ(AnsiToUtf8(bytes), "A\u00E9\u20AC\uFFFD\u0178");
}

TEST(MetafileText, Utf16PairsSurrogatesAndReplacesLoneOnes) {
    // 0xD83D with 0xDE00 pairs into U+1F600, while the lone low 0xDC00 and a high 0xD83D followed
    // by 'i' each become U+FFFD.
    const std::vector<uint8_t> bytes = {'H', 0, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xDC, 0x3D, 0xD8, 'i', 0, 0, 0, 'x', 0, 7};
    EXPECT_EQ(Utf16ToUtf8(bytes), "H\U0001F600\uFFFD\uFFFDi");
}

}  // namespace
}  // namespace vantrel
