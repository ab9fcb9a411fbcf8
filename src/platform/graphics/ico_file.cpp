/*
 * Reads an .ico file into an icon handle. The header and directory are read first, and the entries
 * are sorted so that the largest and then deepest image is tried first. The first image that can
 * be decoded is then read: either a bottom-up DIB holding colour rows followed by mask rows, or a
 * PNG stream passed to the global IconPngDecodeHook. A PNG image that must draw without a mask
 * gets an opaque one, and so does a 32-bit DIB that has no mask.
 */
#include "platform/graphics/ico_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/errors.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/dib_decoder.h"
#include "platform/stream.h"

namespace vantrel {

namespace {

// One directory entry, keeping only what ReadIco needs to rank and locate an image.
struct IconEntry {
    int64_t area = 0;
    int bitCount = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

std::vector<IconEntry> ReadDirectory(ByteReader& reader) {
    // The reserved word must be 0 and the type must be 1. Because of short-circuiting, the type is
    // read only when the reserved word is 0.
    if (reader.U16("icon header") != 0 || reader.U16("icon header") != 1) throw EInvalidGraphic("Not an icon file");
    const uint16_t count = reader.U16("icon header");
    if (count == 0) throw EInvalidGraphic("Icon file without images");
    std::vector<IconEntry> entries(count);
    for (IconEntry& entry : entries) {
        const int width = reader.U8("icon directory");
        const int height = reader.U8("icon directory");
        const int colorCount = reader.U8("icon directory");
        reader.Skip(3, "icon directory");  // reserved, planes
        const int bitCount = reader.U16("icon directory");
        // A byte of 0 stands for 256, so a 0 by 32 entry has an area of 256 × 32 = 8192.
        entry.area = int64_t{width == 0 ? 256 : width} * (height == 0 ? 256 : height);
        // An entry with no bit count is ranked by its colour count instead.
        entry.bitCount = bitCount != 0 ? bitCount : colorCount;
        entry.size = reader.U32("icon directory");
        entry.offset = reader.U32("icon directory");
    }
    // Largest first, then deepest.
    std::stable_sort(entries.begin(), entries.end(), [](const IconEntry& a, const IconEntry& b) {
        // The sort is stable, so entries that tie keep their order in the file.
        return a.area != b.area ? a.area > b.area : a.bitCount > b.bitCount;
    });
    return entries;
}

bool IsPng(std::span<const uint8_t> image) {
    // This is the standard PNG file signature.
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return image.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), image.begin());
}

// A mask that lets every pixel of the colour bitmap show.
BitmapHandle OpaqueMask(int width, int rows) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = rows;
    info.bmiHeader.biBitCount = 1;
    info.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    return CreateDIBSection(info);
}

// The colour bitmap and mask of one image: a DIB whose header counts the rows of both. A 32-bit
// image whose data ends before its mask is drawn by its alpha alone.
IconHandle DecodeIconImage(std::span<const uint8_t> image) {
    ByteReader reader(image);
    DibHeader header = ReadDibHeader(reader);
    // The header height counts both the colour rows and the mask rows, so there must be at least
    // 2. Top-down and compressed images are refused.
    if (header.TopDown() || header.compression != BI_RGB || header.Rows() < 2) {
        throw EInvalidGraphic("Invalid icon image header");
    }
    // A header of 32 × 64 yields 32 colour rows and 32 mask rows.
    header.height /= 2;
    const std::vector<RGBQUAD> colors = ReadColorTable(reader, header);
    const std::span<const uint8_t> pixels = image.subspan(reader.Position());
    BitmapHandle color = DecodeDib(header, colors, pixels);

    DibHeader maskHeader = header;
    maskHeader.bitCount = 1;
    maskHeader.colorsUsed = 2;
    const uint64_t colorBytes = PixelDataBound(header);
    // A 32-bit image whose data cannot hold both the colour rows and the mask rows gets an opaque
    // mask and relies on its alpha.
    if (header.bitCount == 32 && colorBytes + PixelDataBound(maskHeader) > pixels.size()) {
        return CreateIconIndirect(std::move(color), OpaqueMask(header.width, header.Rows()));
    }
    // The mask rows begin directly after the colour bytes.
    if (colorBytes > pixels.size()) throw EInvalidGraphic("Icon mask past the end of the data");
    const std::vector<RGBQUAD> blackWhite{RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    BitmapHandle mask = DecodeDib(maskHeader, blackWhite, pixels.subspan(static_cast<size_t>(colorBytes)));
    return CreateIconIndirect(std::move(color), std::move(mask));
}

IconHandle DecodePngIconImage(std::span<const uint8_t> image) {
    // The caller has already checked that the hook is set.
    BitmapHandle color = IconPngDecodeHook(image);
    const int width = color->Width();
    const int rows = color->Rows();
    return CreateIconIndirect(std::move(color), OpaqueMask(width, rows));
}

}  // namespace

IconHandle ReadIco(TStream& stream) {
    const int64_t start = stream.Position();
    const int64_t available = stream.Size() - start;
    // Only the six-byte header is read first, to learn the entry count.
    std::vector<uint8_t> directory = ReadStreamTail(stream, 6);
    ByteReader countReader(directory);
    countReader.Skip(4, "icon header");
    const uint16_t count = countReader.U16("icon header");
    // Rewinding lets ReadDirectory read and check the header again. Each entry takes 16 bytes, so
    // 3 entries need 6 + 48 = 54 bytes.
    stream.SetPosition(start);
    directory = ReadStreamTail(stream, 6 + 16 * int64_t{count});
    ByteReader reader(directory);
    for (const IconEntry& entry : ReadDirectory(reader)) {
        // The offset is measured from the stream position where the icon starts, not from the
        // start of the stream.
        if (entry.offset >= available) throw EInvalidGraphic("Icon image offset past the end of the file");
        stream.SetPosition(start + entry.offset);
        const std::vector<uint8_t> image = ReadStreamTail(stream, entry.size);
        // A PNG entry is skipped while no hook is installed, so the next smaller or shallower
        // entry is tried.
        if (!IsPng(image)) return DecodeIconImage(image);
        if (IconPngDecodeHook != nullptr) return DecodePngIconImage(image);
    }
    // This is reached only when every entry is a PNG and no hook is installed.
    throw EInvalidGraphic("The icon holds only PNG-compressed images, which this build does not read");
}

}  // namespace vantrel
