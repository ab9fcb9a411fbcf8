/*
 * Reads and writes type-0 wireless bitmaps. ReadWbmp parses four header integers, checks the size
 * against the picture limit, reads all row bytes in one call and copies them into a
 * black-and-white 1-bit bitmap; ReadWbmpStream runs it under GuardedRead. Writing sets the bitmap
 * to 1 bit in place, builds the header and rows in memory, flipping bits when the palette order
 * demands it, and sends them in one write.
 */
#include "conversion/codecs/black_and_white.h"
#include "conversion/codecs/wbmp_codec.h"

#include <algorithm>
#include <string>

#include "conversion/codecs/bit_routines.h"
#include "conversion/codecs/encoded_file.h"
#include "platform/errors.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Bytes of one packed row: width 10 gives 2.
int64_t RowBytes(int64_t width) { return (width + 7) / 8; }

bool ReadWbmp(TStream& stream, TBitmap& bitmap) {
    uint32_t type = 0;
    uint32_t fixedHeader = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    const auto readHeaderInteger = [&stream](uint32_t& value) {
        if (!ReadWbmpInteger(stream, value)) throw EInvalidGraphic("the file ends inside its header");
    };
    readHeaderInteger(type);
    // Only the low 16 bits must be zero, so a type such as 0x10000 passes.
    if ((type & 0xFFFF) != 0) throw EInvalidGraphic("type " + std::to_string(type) + " is not a black-and-white picture");
    // Read to move past it; its value is not checked.
    readHeaderInteger(fixedHeader);
    readHeaderInteger(width);
    readHeaderInteger(height);
    // Checked before the buffer is sized from width and height.
    RequirePictureBytes(width, height, 1);
    const int64_t rowBytes = RowBytes(width);
    std::vector<uint8_t> pixels(static_cast<size_t>(rowBytes * height));
    const int64_t got = std::max<int64_t>(0, stream.Read(pixels.data(), static_cast<int64_t>(pixels.size())));
    // A short read is noted but not fatal; only the bytes read are copied.
    if (got < static_cast<int64_t>(pixels.size())) NoteReadCutShort();
    bitmap.SetSize(0, 0);
    bitmap.SetPixelFormat(pf1bit);
    bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
    SetBlackAndWhiteColors(bitmap);
    // Copies whole rows while data lasts: with rowBytes 2 and got 5, rows 0 and 1 get 2 bytes and
    // row 2 gets 1.
    for (int64_t y = 0; y * rowBytes < got; ++y) {
        std::copy_n(pixels.data() + y * rowBytes, std::min(rowBytes, got - y * rowBytes),
                    bitmap.ScanLine(static_cast<int>(y)));
    }
    return true;
}

}  // namespace

bool ReadWbmpStream(TStream& stream, TBitmap& bitmap) {
    return GuardedRead([&] { return ReadWbmp(stream, bitmap); });
}

bool WriteWbmpStream(TStream& stream, TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf1bit);
    // The file's 1 is white: a table whose first entry is the brighter one flips every bit.
    const bool flip = OneBitColorsInverted(bitmap);
    std::vector<uint8_t> bytes;
    // Type 0 and fixed header 0, then width and height, each encoded as a multi-byte integer.
    for (uint32_t field : {0u, 0u, static_cast<uint32_t>(bitmap.Width()), static_cast<uint32_t>(bitmap.Height())}) {
        const auto coded = EncodeWbmpInteger(field);
        bytes.insert(bytes.end(), coded.begin(), coded.end());
    }
    const int64_t rowBytes = RowBytes(bitmap.Width());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* row = bitmap.ScanLine(y);
        for (int64_t i = 0; i < rowBytes; ++i) bytes.push_back(flip ? static_cast<uint8_t>(~row[i]) : row[i]);
    }
    bool failed = false;
    SafeStreamWrite(stream, failed, bytes.data(), static_cast<int64_t>(bytes.size()));
    return !failed;
}

bool WriteWbmpToFile(TBitmap& bitmap, const std::filesystem::path& fileName) {
    // An empty bitmap is refused before WriteEncodedFile is reached.
    if (bitmap.Empty()) return false;
    return WriteEncodedFile(fileName, [&](TStream& stream) { return WriteWbmpStream(stream, bitmap); });
}

}  // namespace vantrel
