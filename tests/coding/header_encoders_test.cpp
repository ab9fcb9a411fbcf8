/*
 * Tests the PCX and TGA header encoders. The PCX header is encoded, checked at a few fixed offsets
 * and parsed back field by field. The TGA header is compared with its exact 18 bytes.
 */
#include <gtest/gtest.h>

#include "coding/pcx_header.h"
#include "coding/tga_header.h"

namespace vantrel {
namespace {

// Every field set to a value of its own, so a field written to the wrong bytes is seen.
TEST(HeaderEncoders, PcxHeaderReadsBackAsWrittenWithItsWindowAtTheOrigin) {
    TPcxHeader header;
    header.Manufacturer = 10;
    header.Version = 5;
    header.Encoding = 1;
    header.BitsPerPlane = 4;
    header.Width = 0x1234;
    header.Height = 0x0567;
    header.XResolution = 0x0890;
    header.YResolution = 0x0ABC;
    for (size_t i = 0; i < header.Palette16.size(); ++i) header.Palette16[i] = static_cast<uint8_t>(100 + i);
    header.Planes = 3;
    header.BytesPerLine = 0x0DEF;
    header.PaletteInfo = 2;
    const auto bytes = EncodePcxHeader(header);
    EXPECT_EQ(bytes[4] | bytes[5] | bytes[6] | bytes[7], 0);  // the window starts at 0, 0
    // Bytes 8 and 9 hold the window's last column, the width minus one, so 0x1234 is stored as
    // 0x1233, low byte first.
    EXPECT_EQ(bytes[8], 0x33);
    EXPECT_EQ(bytes[9], 0x12);
    // Byte 64 is the reserved byte between the 16-colour palette and the plane count, and from
    // byte 70 on the header is filler, so both stay zero.
    EXPECT_EQ(bytes[64], 0);
    for (size_t i = 70; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
    // The parse must undo the minus one: Width comes back as 0x1234 even though 0x1233 is stored.
    const TPcxHeader read = *ParsePcxHeader(bytes);
    EXPECT_EQ(read.Manufacturer, 10);
    EXPECT_EQ(read.Version, 5);
    EXPECT_EQ(read.Encoding, 1);
    EXPECT_EQ(read.BitsPerPlane, 4);
    EXPECT_EQ(read.Width, 0x1234);
    EXPECT_EQ(read.Height, 0x0567);
    EXPECT_EQ(read.XResolution, 0x0890);
    EXPECT_EQ(read.YResolution, 0x0ABC);
    EXPECT_EQ(read.Palette16, header.Palette16);
    EXPECT_EQ(read.Planes, 3);
    EXPECT_EQ(read.BytesPerLine, 0x0DEF);
    EXPECT_EQ(read.PaletteInfo, 2);
}

TEST(HeaderEncoders, TgaHeaderIsStoredFieldByField) {
    TTgaHeader header;
    header.IdLength = 7;
    header.ColorMapType = 1;
    header.ImageType = 9;
    header.FirstMapIndex = 0x0102;
    header.MapLength = 0x0304;
    header.MapEntrySize = 24;
    header.XOrigin = 0x0506;
    header.YOrigin = 0x0708;
    header.Width = 0x090A;
    header.Height = 0x0B0C;
    header.Depth = 8;
    header.Descriptor = 0x28;
    // Sixteen-bit fields are stored low byte first, so FirstMapIndex 0x0102 becomes 0x02, 0x01.
    const std::array<uint8_t, kTgaHeaderSize> expected = {7, 1, 9, 0x02, 0x01, 0x04, 0x03, 24, 0x06,
                                                          0x05, 0x08, 0x07, 0x0A, 0x09, 0x0C, 0x0B, 8, 0x28};
    EXPECT_EQ(EncodeTgaHeader(header), expected);
}

}  // namespace
}  // namespace vantrel
