/*
 * Tests the functions that turn bytes or a picture into source text: a Pascal const byte array, a
 * hex list, Base64 lines, and character art of a 24-bit picture. Counting makes bytes that start
 * at 0xF0 and wrap past 0xFF to 0x00, so both letter and digit hex values and the wrap show up in
 * the expected output.
 */
#include "imaging/io/ie_source_text.h"

#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

std::vector<uint8_t> Counting(size_t count) {
    std::vector<uint8_t> bytes(count);
    // iota on uint8_t wraps, so 20 bytes run from 0xF0 to 0xFF and then from 0x00 to 0x03.
    std::iota(bytes.begin(), bytes.end(), uint8_t{0xF0});
    return bytes;
}

TEST(SourceTextTest, ConstArrayBreaksAfterEighteenEntries) {
    // Only the first dot of the name becomes an underscore: logo.small.bmp turns into
    // logo_small.bmp in both identifiers.
    const std::string text = IESourceTextConstArray(Counting(20), "logo.small.bmp");
    EXPECT_EQ(text,
              "const\n"
              "  logo_small.bmp_Size = 20;\n"
              "  logo_small.bmp : array [0..logo_small.bmp_Size-1] of byte = (\n"
              "    $F0,$F1,$F2,$F3,$F4,$F5,$F6,$F7,$F8,$F9,$FA,$FB,$FC,$FD,$FE,$FF,$00,$01,\n"
              "    $02,$03);\n");
}

TEST(SourceTextTest, HexListBreaksAfterFifteenEntriesWithoutTerminator) {
    // The header line starts with two backslash characters. A line breaks after 15 entries, and
    // the last entry has no trailing comma.
    EXPECT_EQ(IESourceTextHexList(Counting(17)),
              "\\\\ Size=17\n"
              "0xF0,0xF1,0xF2,0xF3,0xF4,0xF5,0xF6,0xF7,0xF8,0xF9,0xFA,0xFB,0xFC,0xFD,0xFE,\n"
              "0xFF,0x00\n");
}

TEST(SourceTextTest, EmptyBytesGiveAnEmptyArray) {
    EXPECT_EQ(IESourceTextConstArray({}, "a.png"),
              "const\n  a_png_Size = 0;\n  a_png : array [0..a_png_Size-1] of byte = (\n    );\n");
    EXPECT_EQ(IESourceTextHexList({}), "\\\\ Size=0\n");
    EXPECT_EQ(IESourceTextBase64({}), "");
}

TEST(SourceTextTest, Base64LinesHoldSeventySixCharacters) {
    const std::string text = IESourceTextBase64(std::vector<uint8_t>(60, 0));
    // 60 zero bytes encode to 80 'A' characters. They are split into one full 76-character line
    // and a last line of 4, each ending in a newline.
    EXPECT_EQ(text, std::string(76, 'A') + "\n" + "AAAA\n");
}

TEST(SourceTextTest, CharacterArtMapsGreyToTheRamp) {
    TIEBitmap picture(3, 2, ie24RGB);
    picture.SetPixel24(0, 0, 0xFFFFFF);
    picture.SetPixel24(1, 0, 0x000000);
    picture.SetPixel24(2, 0, 0x808080);
    picture.SetPixel24(0, 1, 0xFF0000);  // red: grey 53
    picture.SetPixel24(1, 1, 0x00FF00);  // green: grey 181
    picture.SetPixel24(2, 1, 0x0000FF);  // blue: grey 20
    // Each pixel's grey picks a character from dark to light: 0 and 20 give W, 53 gives @, 128
    // gives +, 181 gives . and 255 gives a space. Each row ends with a newline.
    EXPECT_EQ(IESourceTextCharacterArt(picture), " W+\n@.W\n");
}

TEST(SourceTextTest, CharacterArtOfOtherFormatsIsEmpty) {
    TIEBitmap palette(2, 2, ie8p);
    // A palette picture gives an empty string.
    EXPECT_EQ(IESourceTextCharacterArt(palette), "");
}

}  // namespace
}  // namespace vantrel
