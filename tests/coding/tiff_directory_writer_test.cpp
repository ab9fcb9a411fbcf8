/*
 * Writes one TIFF directory after an 8-byte little-endian header, then reads its entries back. It
 * checks that values too large for an entry's four bytes are stored at even offsets and keep the
 * text that was added.
 */
#include "coding/tiff_directory_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coding/little_endian.h"

namespace vantrel {
namespace {

constexpr uint16_t kAscii = 2, kShort = 3, kRational = 5;

// Bytes per value: a rational is two 32-bit numbers, a short is 2 bytes, and ASCII is one byte per
// character.
uint32_t TypeSize(uint16_t type) { return type == kRational ? 8 : type == kShort ? 2 : 1; }

// Values outside the entries start on word boundaries, whatever the length of the texts
// written before them, and hold what was added.
TEST(TiffDirectoryWriter, ValuesOutsideTheEntriesStartOnAWord) {
    TMemoryStream stream;
    const uint8_t header[8] = {'I', 'I', 42, 0, 0, 0, 0, 0};
    stream.Write(header, 8);
    TTiffDirectoryWriter directory(stream, 0);
    // With their terminators, "Document" takes 9 bytes and "Page" 5, so the value after each would
    // start on an odd offset without padding.
    directory.AddAscii(269, "Document");
    directory.AddAscii(285, "Page");
    directory.AddRational(282, 300, 1);
    directory.AddShorts(258, {8, 8, 8});
    directory.AddAscii(270, "harbour");
    const uint32_t first = directory.Write(0);
    ASSERT_FALSE(directory.Failed);
    const std::vector<uint8_t>& bytes = stream.Data();
    // The directory begins with a 16-bit entry count, followed by 12-byte entries of tag, type,
    // count and offset.
    ASSERT_EQ(GetLE16(&bytes[first]), 5);
    for (size_t i = 0; i < 5; ++i) {
        const uint8_t* entry = &bytes[first + 2 + 12 * i];
        const uint16_t tag = GetLE16(entry), type = GetLE16(entry + 2);
        const uint32_t count = GetLE32(entry + 4), offset = GetLE32(entry + 8);
        // Each entry is larger than four bytes (three shorts are 6), so its last field is an
        // offset into the stream rather than the value itself.
        ASSERT_GT(count * TypeSize(type), 4u) << tag;
        EXPECT_EQ(offset % 2, 0u) << tag;
        if (type == kAscii) {
            // count includes the terminating zero, so count - 1 characters are compared.
            const std::string text(reinterpret_cast<const char*>(&bytes[offset]), count - 1);
            EXPECT_EQ(text, tag == 269 ? "Document" : tag == 285 ? "Page" : "harbour");
        }
    }
}

}  // namespace
}  // namespace vantrel
