// Packed DIBs to and from imaging pictures.
#include "imaging/proc/ie_dib_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "coding/little_endian.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_dib_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"
#include "platform/bitmap_info.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/byte_reader.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Size of the 40-byte info header: the smallest header size ReadHeader accepts and the one
// IEBitmapToPackedDIB writes.
constexpr uint32_t kInfoHeaderSize = 40;

// Rows are padded to a multiple of four bytes: width 5 at 24 bits gives (120 + 31) / 32 × 4 = 16
// bytes; at 1 bit, (5 + 31) / 32 × 4 = 4.
int64_t DibRowLen(int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

// Packs the four characters with the first in the lowest byte, so the result equals the
// compression field when those characters are stored there and read little-endian.
constexpr uint32_t FourCC(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

struct Header {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    // The sign of height gives the row order, positive meaning bottom-up; ReadHeader refuses
    // INT32_MIN, so this negation cannot overflow.
    int rows() const { return height < 0 ? -height : height; }
};

[[noreturn]] void Refuse(const std::string& why) { throw EInvalidGraphic("Invalid DIB: " + why); }

// Reads the fields at their fixed offsets, skipping planes and the three fields between
// compression and the colour count. It then seeks to the header's declared end, so a larger
// header's extra fields are passed over and the reader stands at the colour table or masks.
Header ReadHeader(ByteReader& reader) {
    Header h;
    h.size = reader.U32("DIB header");
    // A size below 40 would put the final seek inside the fields just read, and a size beyond the
    // data could not be reached.
    if (h.size < kInfoHeaderSize || h.size > reader.Data().size()) Refuse("header size");
    h.width = reader.I32("DIB header");
    h.height = reader.I32("DIB header");
    reader.Skip(2, "DIB header");
    h.bitCount = reader.U16("DIB header");
    h.compression = reader.U32("DIB header");
    reader.Skip(12, "DIB header");
    h.colorsUsed = reader.U32("DIB header");
    if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) Refuse("size");
    // Width × rows is checked against the picture limits at 24 bits per pixel, the widest output,
    // before any decoder allocates.
    RequirePictureBytes(h.width, h.rows(), 24);
    reader.Seek(h.size, "DIB header");
    return h;
}

// The colour table: colorsUsed entries (or 2^bits), of which at most 2^bits are used; the
// whole declared table must lie in the data.
std::vector<TBGRPixel> ReadColorTable(ByteReader& reader, const Header& h) {
    // Called only for 8 bits or fewer, so full is at most 256. With colorsUsed 300 at 8 bits, 300
    // entries are consumed but only 256 are kept; with 16 at 8 bits, 16 are kept and higher
    // indices go through entry() in DecodeRgb.
    const uint64_t full = uint64_t{1} << h.bitCount;
    const uint64_t declared = h.colorsUsed ? h.colorsUsed : full;
    // The bound is checked before the loop, so a huge declared count is refused without reading
    // any entries.
    if (declared > reader.Remaining() / 4) Refuse("colour table");
    std::vector<TBGRPixel> table;
    for (uint64_t i = 0; i < declared; ++i) {
        const auto entry = reader.Bytes(4, "colour table");
        // Entries are blue, green, red, reserved; the reserved byte is dropped.
        if (i < full) table.push_back(TBGRPixel{entry[0], entry[1], entry[2]});
    }
    return table;
}

// The pixel rows after the table or masks; height rows of rowLen bytes must be present.
std::span<const uint8_t> PixelRows(ByteReader& reader, int64_t rowLen, int rows) {
    // The length is compared in 64 bits, so rowLen × rows cannot wrap before the check. The span
    // starts at the reader's position but does not advance it.
    if (rowLen <= 0 || static_cast<uint64_t>(rowLen) * rows > reader.Remaining()) Refuse("pixel data too short");
    return reader.Data().subspan(reader.Position(), static_cast<size_t>(rowLen * rows));
}

// A channel of a bit-field pixel scaled so that the field's highest bit becomes bit 7.
uint8_t Field(uint32_t value, uint32_t mask) {
    // With mask 0x7C00 (five bits from bit 10) and value 0x7FFF, field is 31 and becomes 31 << 3 =
    // 248; a field wider than 8 bits drops its low bits instead.
    if (mask == 0) return 0;
    const int low = std::countr_zero(mask);
    const int width = IEMaskBitCount(mask);
    const uint32_t field = (value & mask) >> low;
    return static_cast<uint8_t>(width >= 8 ? field >> (width - 8) : field << (8 - width));
}

// Row y of the picture (0 the top) in DIB row order.
int DibRow(const Header& h, int y) { return h.height > 0 ? h.rows() - 1 - y : y; }

// 1-bit rows go straight into an ie1g picture. Every other depth becomes ie24RGB, through the
// colour table up to 8 bits or through the three channel masks at 16 and 32 bits. The picture is
// built locally and assigned to dest only at the end, so a refusal at any step leaves dest
// unchanged.
void DecodeRgb(ByteReader& reader, const Header& h, TIEBitmap& dest) {
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 && h.bitCount != 32) {
        Refuse("bits per pixel");
    }
    if (h.compression == BI_BITFIELDS && h.bitCount != 16 && h.bitCount != 32) Refuse("bit fields");
    // Without bit fields, 16-bit pixels use five bits per channel and 32-bit pixels one byte per
    // channel; with bit fields, the red, green and blue masks follow the header.
    std::array<uint32_t, 3> masks = {0x7C00, 0x3E0, 0x1F};
    if (h.compression == BI_BITFIELDS) {
        for (uint32_t& mask : masks) mask = reader.U32("bit-field masks");
    } else if (h.bitCount == 32) {
        masks = {0xFF0000, 0xFF00, 0xFF};
    }
    std::vector<TBGRPixel> table;
    // No table is read at 16 and 32 bits, so the pixel rows then begin right after the header or
    // the masks.
    if (h.bitCount <= 8) table = ReadColorTable(reader, h);
    const int64_t rowLen = DibRowLen(h.width, h.bitCount);
    const std::span<const uint8_t> rows = PixelRows(reader, rowLen, h.rows());
    TIEBitmap result(h.width, h.rows(), h.bitCount == 1 ? ie1g : ie24RGB);
    // An index past the kept table can occur when colorsUsed declares fewer colours than the depth
    // allows; it gives a default pixel instead of reading beyond the vector.
    auto entry = [&](unsigned index) { return index < table.size() ? table[index] : TBGRPixel{}; };
    for (int y = 0; y < h.rows(); ++y) {
        // DibRow maps picture row 0 to the last stored row for a bottom-up DIB.
        const uint8_t* in = rows.data() + rowLen * DibRow(h, y);
        uint8_t* out = result.GetScanLine(y);
        auto* pixels = reinterpret_cast<TBGRPixel*>(out);
        if (h.bitCount == 1) {
            // Bits are copied as they lie, and the shorter of the two row lengths bounds the copy,
            // since the DIB row is padded to four bytes.
            std::memcpy(out, in, static_cast<size_t>(std::min<int64_t>(rowLen, result.GetRowLen())));
            continue;
        }
        for (int x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
                // The high nibble is the left pixel, so x 3 reads the low nibble of in[1].
                case 4: pixels[x] = entry(x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 15); break;
                case 8: pixels[x] = entry(in[x]); break;
                case 16:
                case 32: {
                    const uint32_t v = h.bitCount == 16 ? GetLE16(in + 2 * x) : GetLE32(in + 4 * x);
                    // masks[0] is red and masks[2] blue, so they are taken in reverse to build the
                    // blue, green, red pixel.
                    pixels[x] = TBGRPixel{Field(v, masks[2]), Field(v, masks[1]), Field(v, masks[0])};
                    break;
                }
                // 24-bit pixels are already stored as blue, green, red and are copied as three
                // bytes.
                default: std::memcpy(&pixels[x], in + 3 * x, 3); break;
            }
        }
    }
    result.UnmapAllRows();
    dest.Assign(result);
}

// A packed YUV layout: a block of bytes holding pixelsPerBlock pixels; the offsets of each
// pixel's Y, U and V bytes within the block.
struct PackedLayout {
    uint32_t fourcc;
    int blockBytes;
    int pixelsPerBlock;
    // Index i is the pixel's place in its block: in YUY2, with bytes Y0 U Y1 V, pixel 1 takes Y
    // from byte 2 and shares U at byte 1 and V at byte 3.
    std::array<uint8_t, 8> y;
    std::array<uint8_t, 8> u;
    std::array<uint8_t, 8> v;
    bool flipped;  // rows in the opposite order of the other layouts
};

// Y41P packs eight pixels in twelve bytes: pixels 0 to 3 share U at byte 0 and V at byte 2, and
// pixels 4 to 7 share the ones at bytes 4 and 6.
constexpr std::array<PackedLayout, 10> kPackedLayouts = {{
    {FourCC("YUY2"), 4, 2, {0, 2}, {1, 1}, {3, 3}, false},
    {FourCC("YUNV"), 4, 2, {0, 2}, {1, 1}, {3, 3}, false},
    {FourCC("UYVY"), 4, 2, {1, 3}, {0, 0}, {2, 2}, false},
    {FourCC("UYNV"), 4, 2, {1, 3}, {0, 0}, {2, 2}, false},
    {FourCC("cyuv"), 4, 2, {1, 3}, {0, 0}, {2, 2}, true},
    {FourCC("YVYU"), 4, 2, {0, 2}, {3, 3}, {1, 1}, false},
    {FourCC("IYU1"), 6, 4, {1, 2, 4, 5}, {0, 0, 0, 0}, {3, 3, 3, 3}, false},
    {FourCC("IYU2"), 3, 1, {1}, {0}, {2}, false},
    {FourCC("Y211"), 4, 4, {0, 0, 2, 2}, {1, 1, 1, 1}, {3, 3, 3, 3}, false},
    {FourCC("Y41P"), 12, 8, {1, 3, 5, 7, 8, 9, 10, 11}, {0, 0, 0, 0, 4, 4, 4, 4}, {2, 2, 2, 2, 6, 6, 6, 6}, true},
}};

// A planar layout: a full Y plane, then two chroma planes subsampled by `step` each way.
struct PlanarLayout {
    uint32_t fourcc;
    // Each chroma plane is width / step by rows / step, rounded down.
    int step;
    // Set when the V plane comes before the U plane.
    bool vFirst;
};

constexpr std::array<PlanarLayout, 4> kPlanarLayouts = {{
    {FourCC("I420"), 2, false}, {FourCC("IYUV"), 2, false}, {FourCC("YV12"), 2, true}, {FourCC("YVU9"), 4, true}}};

// YUV rows are stored top row first; a layout marked flipped stores the bottom row first.
int YuvRow(const Header& h, int y, bool flipped) { return (h.height > 0) != flipped ? y : h.rows() - 1 - y; }

void DecodePacked(ByteReader& reader, const Header& h, const PackedLayout& layout, TIEBitmap& result) {
    // The last block counts in full even when only partly used, and rows are padded to four bytes:
    // YUY2 of width 5 needs 3 blocks, or 12 bytes; IYU2 of width 5 needs 15 bytes, padded to 16.
    const int64_t blocks = (int64_t{h.width} + layout.pixelsPerBlock - 1) / layout.pixelsPerBlock;
    const int64_t rowLen = (blocks * layout.blockBytes + 3) / 4 * 4;
    const std::span<const uint8_t> rows = PixelRows(reader, rowLen, h.rows());
    for (int y = 0; y < h.rows(); ++y) {
        const uint8_t* in = rows.data() + rowLen * YuvRow(h, y, layout.flipped);
        auto* out = reinterpret_cast<TBGRPixel*>(result.GetScanLine(y));
        for (int x = 0; x < h.width; ++x) {
            const uint8_t* block = in + int64_t{x / layout.pixelsPerBlock} * layout.blockBytes;
            const int i = x % layout.pixelsPerBlock;
            out[x] = IEYUVToRGB(block[layout.y[i]], block[layout.u[i]], block[layout.v[i]]);
        }
    }
}

void DecodeClearVideo(ByteReader& reader, const Header& h, TIEBitmap& result) {
    // Four pixels share one 32-bit word, so a row holds one byte per pixel, padded to four bytes.
    const int64_t rowLen = (int64_t{h.width} + 3) / 4 * 4;
    const std::span<const uint8_t> rows = PixelRows(reader, rowLen, h.rows());
    for (int y = 0; y < h.rows(); ++y) {
        const uint8_t* in = rows.data() + rowLen * YuvRow(h, y, false);
        auto* out = reinterpret_cast<TBGRPixel*>(result.GetScanLine(y));
        for (int x = 0; x < h.width; ++x) {
            const uint32_t word = GetLE32(in + x / 4 * 4);
            // Pixel x % 4 takes five luma bits from bit 12 + 5 × (x % 4), so pixel 3 uses bits 27
            // to 31; all four pixels share the six-bit fields at bits 6 and 0.
            const int luma = static_cast<int>((word >> (12 + 5 * (x % 4))) & 31);
            out[x] = IEYUVToRGB(luma, static_cast<int>((word >> 6) & 63), static_cast<int>(word & 63));
        }
    }
}

void DecodePlanar(ByteReader& reader, const Header& h, const PlanarLayout& layout, TIEBitmap& result) {
    const int64_t w = h.width, rows = h.rows();
    const int64_t cw = w / layout.step, ch = rows / layout.step;
    // The whole frame is checked as one row: a 640 × 480 I420 frame needs 307200 luma bytes plus
    // two chroma planes of 76800 bytes.
    const std::span<const uint8_t> data = PixelRows(reader, w * rows + 2 * cw * ch, 1);
    const uint8_t* lumaPlane = data.data();
    const uint8_t* first = lumaPlane + w * rows;
    const uint8_t* second = first + cw * ch;
    const uint8_t* uPlane = layout.vFirst ? second : first;
    const uint8_t* vPlane = layout.vFirst ? first : second;
    for (int y = 0; y < rows; ++y) {
        const int64_t row = YuvRow(h, y, false);
        auto* out = reinterpret_cast<TBGRPixel*>(result.GetScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Chroma stays neutral when a plane has no entries, as for YVU9 narrower than four
            // pixels.
            int u = 128, v = 128;
            if (cw > 0 && ch > 0) {
                // Odd sizes leave a last luma row or column with no chroma of its own, so it
                // reuses the last entry: width 5 with step 2 gives cw 2, and x 4 reads column 1.
                const int64_t at = std::min(row / layout.step, ch - 1) * cw + std::min<int64_t>(x / layout.step, cw - 1);
                u = uPlane[at];
                v = vPlane[at];
            }
            out[x] = IEYUVToRGB(lumaPlane[row * w + x], u, v);
        }
    }
}

// Every YUV layout decodes into a 24-bit picture. The compression value is matched against the
// packed table, then the planar table, then CLJR, and anything else is refused before dest is
// touched.
void DecodeYuv(ByteReader& reader, const Header& h, TIEBitmap& dest) {
    TIEBitmap result(h.width, h.rows(), ie24RGB);
    const auto packed = std::find_if(kPackedLayouts.begin(), kPackedLayouts.end(),
                                     [&](const PackedLayout& l) { return l.fourcc == h.compression; });
    const auto planar = std::find_if(kPlanarLayouts.begin(), kPlanarLayouts.end(),
                                     [&](const PlanarLayout& l) { return l.fourcc == h.compression; });
    if (packed != kPackedLayouts.end()) DecodePacked(reader, h, *packed, result);
    else if (planar != kPlanarLayouts.end()) DecodePlanar(reader, h, *planar, result);
    else if (h.compression == FourCC("CLJR")) DecodeClearVideo(reader, h, result);
    else Refuse("unknown compression");
    result.UnmapAllRows();
    dest.Assign(result);
}

// Rows y2 - 1 down to y1 of the columns x1..x2-1, each padded to rowLen bytes.
void WriteRows(TIEBitmap& bitmap, std::vector<uint8_t>& out, size_t at, int x1, int x2, int y1, int y2, int64_t rowLen) {
    const int bits = bitmap.GetBitCount();
    // Bottom-up order: row y2 - 1 is written first at offset at, matching the positive height in
    // the header.
    for (int y = y2 - 1; y >= y1; --y, at += static_cast<size_t>(rowLen)) {
        const uint8_t* row = bitmap.GetScanLine(y);
        if (bits == 1) {
            // Columns are shifted so that x1 becomes bit 0 of the output row, and the zero-filled
            // vector keeps the padding bits zero.
            for (int x = x1; x < x2; ++x) IESetBit(&out[at], x - x1, IEGetBit(row, x));
        } else {
            // bits is 8 or 24 for any non-empty picture that reaches this line, so a pixel takes
            // one or three bytes.
            const int64_t bytes = int64_t{bits / 8};
            std::memcpy(&out[at], row + x1 * bytes, static_cast<size_t>((x2 - x1) * bytes));
        }
    }
}

}  // namespace

// Studio-range conversion, rounded to nearest and clamped. Y 16 with U and V 128 gives black; Y
// 235 gives 1.164 × 219 ≈ 254.9, which rounds to 255 on every channel.
TBGRPixel IEYUVToRGB(int y, int u, int v) {
    const double luma = 1.164 * (y - 16);
    auto channel = [](double value) { return static_cast<uint8_t>(IEClampByte(static_cast<int>(std::nearbyint(value)))); };
    return TBGRPixel{channel(luma + 2.018 * (u - 128)), channel(luma - 0.813 * (v - 128) - 0.391 * (u - 128)),
                     channel(luma + 1.596 * (v - 128))};
}

// Run-length data is refused. BI_RGB and BI_BITFIELDS go to DecodeRgb, and every other compression
// value is taken as a YUV FOURCC. The answer is the header's bit count, whatever the output
// format.
int IEDIBToBitmap(std::span<const uint8_t> dib, TIEBitmap& dest) {
    ByteReader reader(dib);
    const Header h = ReadHeader(reader);
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) Refuse("run-length data");
    if (h.compression == BI_RGB || h.compression == BI_BITFIELDS) DecodeRgb(reader, h, dest);
    else DecodeYuv(reader, h, dest);
    return h.bitCount;
}

// Decodes into a temporary picture, then sizes dest to match. If the allocation leaves no bits,
// the decoded depth is still returned without copying, and each row copy is bounded by the shorter
// of the two row lengths.
int IEDrawDIBToDibbitmap(std::span<const uint8_t> dib, TIEDibbitmap& dest) {
    TIEBitmap picture;
    const int bits = IEDIBToBitmap(dib, picture);
    dest.AllocateBits(picture.GetWidth(), picture.GetHeight(), picture.GetBitCount());
    if (!dest.DIBBits) return bits;
    const auto bytes = static_cast<size_t>(std::min(dest.GetRowLen(), picture.GetRowLen()));
    for (int y = 0; y < picture.GetHeight(); ++y) std::memcpy(dest.GetScanLine(y), picture.GetScanLine(y), bytes);
    return bits;
}

std::vector<uint8_t> IEBitmapToPackedDIB(TIEBitmap& bitmap, int x1, int y1, int x2, int y2) {
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // Other formats are converted to 24 bits on a copy and the copy is written instead, so the
    // caller's picture keeps its own format; an empty picture skips the conversion.
    if (format != ie1g && format != ie8p && format != ie8g && format != ie24RGB && !bitmap.IsEmpty()) {
        TIEBitmap colour;
        colour.AssignImage(bitmap);
        colour.SetPixelFormat(ie24RGB);
        return IEBitmapToPackedDIB(colour, x1, y1, x2, y2);
    }
    // Zero ends mean the full width or height. Clamping then keeps the rectangle inside the
    // picture with x2 ≥ x1 and y2 ≥ y1: x1 10 and x2 0 on a width of 100 give a width of 90.
    if (x2 == 0) x2 = bitmap.GetWidth();
    if (y2 == 0) y2 = bitmap.GetHeight();
    x1 = std::clamp(x1, 0, bitmap.GetWidth());
    y1 = std::clamp(y1, 0, bitmap.GetHeight());
    x2 = std::clamp(x2, x1, bitmap.GetWidth());
    y2 = std::clamp(y2, y1, bitmap.GetHeight());
    const int bits = format == ie1g ? 1 : format == ie24RGB ? 24 : 8;
    const int width = x2 - x1, height = y2 - y1;
    const int64_t rowLen = DibRowLen(width, bits);
    // Only 1 and 8 bits carry a table: 2 entries make a 48-byte prefix and 256 entries a 1064-byte
    // one, while 24 bits have just the 40-byte header.
    const int tableEntries = bits == 1 ? 2 : bits == 8 ? 256 : 0;
    const size_t headerBytes = kInfoHeaderSize + 4 * tableEntries;
    // The vector is zero-filled, so row padding and any header fields left unset are zero.
    std::vector<uint8_t> out(headerBytes + static_cast<size_t>(rowLen * height));
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(bits);
    header.biCompression = BI_RGB;
    std::memcpy(out.data(), &header, kInfoHeaderSize);
    for (int i = 0; i < tableEntries; ++i) {
        // The entry defaults to a grey ramp for ie8g and to black and white for 1 bit; an ie8p
        // picture's palette replaces it.
        TBGRPixel c{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        if (bits == 1) c = i ? TBGRPixel{255, 255, 255} : TBGRPixel{};
        if (format == ie8p) bitmap.GetPaletteEntry(i, c);
        // Table entries are stored as blue, green, red, then a zero byte.
        const uint8_t entry[4] = {c.b, c.g, c.r, 0};
        std::memcpy(&out[kInfoHeaderSize + 4 * i], entry, 4);
    }
    WriteRows(bitmap, out, headerBytes, x1, x2, y1, y2, rowLen);
    bitmap.UnmapAllRows();
    return out;
}

void IECopyTBitmap(const TBitmap& source, TBitmap& dest) {
    // Copying an object onto itself returns at once, before any resize could touch the source.
    if (&source == &dest) return;
    if (source.Width() == 0 || source.Height() == 0) {
        dest.SetSize(1, 1);
        dest.SetPixelFormat(source.PixelFormat());
        return;
    }
    dest.Assign(source);
}

std::unique_ptr<TBitmap> IECloneTBitmap(const TBitmap& source) {
    auto clone = std::make_unique<TBitmap>();
    IECopyTBitmap(source, *clone);
    return clone;
}

}  // namespace vantrel
