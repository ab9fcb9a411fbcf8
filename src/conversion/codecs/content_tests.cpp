/*
 * Content tests of the codec table that judge a stream by its leading bytes. Each test works on a
 * copy of at most kHeadBytes taken from the current position through BytesAt, which puts the
 * position back, and matches signatures and header fields in that copy with HasAt, OneOf and the
 * little-endian readers. The TGA test also reads the last 18 bytes, the WBMP test compares against
 * the stream's size, and the PNM test also hands the stream to IsPnmStream. A copy too short for a
 * field makes the test answer false instead of reading past it.
 */
#include "conversion/codecs/content_tests.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "coding/little_endian.h"
#include "conversion/codecs/pnm_reader.h"
#include "platform/graphics/dib_header.h"
#include "platform/graphics/emf_file.h"
#include "platform/graphics/wmf_file.h"

namespace vantrel {

namespace {

// Enough for every header tested here (EMF's signature ends at byte 44).
constexpr int64_t kHeadBytes = 64;

// Up to count bytes from offset; the stream's position is kept.
std::vector<uint8_t> BytesAt(TStream& stream, int64_t offset, int64_t count) {
    // Saved and restored so a test leaves the stream where it found it, whatever offset it reads
    // from.
    const int64_t position = stream.Position();
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    stream.SetPosition(offset);
    // A short read shrinks the copy to the bytes that arrived, and a negative count from Read
    // gives an empty copy, so later size checks see only real bytes.
    bytes.resize(static_cast<size_t>(std::max<int64_t>(0, stream.Read(bytes.data(), count))));
    stream.SetPosition(position);
    return bytes;
}

// Reads from the current position, not from byte 0, so every offset in the tests is relative to
// that position.
std::vector<uint8_t> Head(TStream& stream) { return BytesAt(stream, stream.Position(), kHeadBytes); }

bool HasAt(std::span<const uint8_t> bytes, size_t offset, std::string_view magic) {
    // The size check runs first and keeps std::equal inside the copy. Magics that contain a NUL
    // byte are built with an explicit length, because a plain literal would end the view at its
    // first NUL.
    return bytes.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

bool OneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A WBMP header integer (7 bits a byte, at most four bytes); false past the head.
bool ReadWbmpInteger(std::span<const uint8_t> head, size_t& at, uint32_t& value) {
    value = 0;
    // Each byte adds its low 7 bits, most significant first, and a clear top bit ends the number;
    // e.g. 0x81 0x00 gives 1 << 7 | 0 = 128. A fourth byte with the top bit still set, or the copy
    // ending, answers false.
    for (int i = 0; i < 4 && at < head.size(); ++i) {
        const uint8_t byte = head[at++];
        value = value << 7 | (byte & 0x7Fu);
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

bool IsTgaHeader(std::span<const uint8_t> h) {
    if (h.size() < 18) return false;
    const int colorMapType = h[1];
    const int imageType = h[2];
    const int depth = h[16];
    // Image types 1 and 9 carry a colour map, so the map flag must be 1 for exactly those types;
    // width and height at 12 and 14 must be nonzero and bits 6 and 7 of byte 17 clear.
    const bool mapped = imageType == 1 || imageType == 9;
    return OneOf(colorMapType, {0, 1}) && OneOf(imageType, {1, 2, 3, 9, 10, 11}) && mapped == (colorMapType == 1) &&
           OneOf(depth, {1, 4, 8, 16, 24, 32}) && GetLE16(&h[12]) > 0 && GetLE16(&h[14]) > 0 && (h[17] & 0xC0) == 0;
}

}  // namespace

bool IsBmpStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    // The 32-bit value at byte 14 is the size of the header after the 14-byte file header; the
    // size check keeps that read inside the copy.
    return HasAt(h, 0, "BM") && h.size() >= 18 && IsSupportedHeaderSize(GetLE32(&h[14]));
}

bool IsGifStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    return HasAt(h, 0, "GIF87a") || HasAt(h, 0, "GIF89a");
}

bool IsPngStream(TStream& stream) { return HasAt(Head(stream), 0, "\x89PNG\r\n\x1A\n"); }

bool IsTiffStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    // Both byte orders' magics hold a NUL, hence the explicit lengths; a CR at byte 8 is left to
    // IsCameraRawStream.
    const bool tiff = HasAt(h, 0, std::string_view("II*\0", 4)) || HasAt(h, 0, std::string_view("MM\0*", 4));
    return tiff && !HasAt(h, 8, "CR");
}

bool IsPcxStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    if (h.size() < 12 || h[0] != 0x0A || !OneOf(h[1], {0, 2, 3, 4, 5}) || !OneOf(h[2], {0, 1})) return false;
    // The end coordinates at 8 and 10 may not be below the start coordinates at 4 and 6.
    return OneOf(h[3], {1, 2, 4, 8}) && GetLE16(&h[8]) >= GetLE16(&h[4]) && GetLE16(&h[10]) >= GetLE16(&h[6]);
}

bool IsTgaStream(TStream& stream) {
    constexpr std::string_view kFooterSignature("TRUEVISION-XFILE.\0", 18);
    const int64_t size = stream.Size();
    // 44 is the 18-byte header plus the 26-byte footer whose last 18 bytes hold the signature;
    // without that footer the header alone must pass.
    if (size >= 44 && HasAt(BytesAt(stream, size - 18, 18), 0, kFooterSignature)) return true;
    return IsTgaHeader(Head(stream));
}

bool IsWmfStream(TStream& stream) { return LooksLikeWmf(Head(stream)); }

bool IsEmfStream(TStream& stream) { return LooksLikeEmf(Head(stream)); }

bool IsIcoStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    return HasAt(h, 0, std::string_view("\0\0\1\0", 4)) && h.size() >= 6 && GetLE16(&h[4]) > 0;
}

bool IsWbmpStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    size_t at = 0;
    uint32_t type = 0;
    uint32_t fixedHeader = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!ReadWbmpInteger(h, at, type) || type != 0 || !ReadWbmpInteger(h, at, fixedHeader) || fixedHeader != 0) {
        return false;
    }
    if (!ReadWbmpInteger(h, at, width) || !ReadWbmpInteger(h, at, height) || width == 0 || height == 0) return false;
    // Rows are padded to whole bytes: a 10 x 3 picture takes (10 + 7) / 8 * 3 = 6 bytes, so with
    // four one-byte integers the stream must hold exactly 10 bytes from the position.
    const int64_t pictureBytes = (int64_t{width} + 7) / 8 * height;
    return stream.Size() - stream.Position() - static_cast<int64_t>(at) == pictureBytes;
}

bool IsPnmFileStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    // The cheap magic check comes first, so IsPnmStream runs only on a P1..P6 start.
    return h.size() >= 3 && h[0] == 'P' && h[1] >= '1' && h[1] <= '6' && IsPnmStream(stream);
}

bool IsCameraRawStream(TStream& stream) {
    const std::vector<uint8_t> h = Head(stream);
    // Only a little-endian TIFF with CR at byte 8 counts; the other signatures need no TIFF magic.
    const bool canonTiff = HasAt(h, 0, std::string_view("II*\0", 4)) && HasAt(h, 8, "CR");
    const bool ownSignature = HasAt(h, 6, "HEAPCCDR") || HasAt(h, 0, "FUJIFILMCCD-RAW") || HasAt(h, 0, "IIRO") ||
                              HasAt(h, 0, "IIRS") || HasAt(h, 0, "MMOR") || HasAt(h, 0, "FOVb") ||
                              HasAt(h, 0, std::string_view("\0MRM", 4));
    return canonTiff || ownSignature;
}

}  // namespace vantrel
