/*
 * Reads a BMP file, or a bare bitmap starting at its info header, from bytes pulled into memory.
 * ReadBmp checks the file header and fills the parameters from the info header and colour table,
 * stopping there for a preview. Otherwise DecodePixels expands the pixel data, RLE or not, into a
 * bottom-up section, and TSectionCopier allocates the picture in a format chosen from the bit
 * count and colour table and copies the section into it. An EInvalidGraphic thrown anywhere on
 * that path becomes an aborted progress in IEReadBMPStream.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_bmp_codec.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/graphics/dib_decoder.h"
#include "platform/graphics/dib_header.h"
#include "platform/graphics/dib_masks.h"
#include "platform/graphics/rle_decoder.h"

namespace vantrel {
namespace {

constexpr uint16_t kBmpType = 0x4D42;  // "BM"

// The header at the reader's position; the 64-byte OS/2 header is read as its 40-byte start.
// The reader is left at the colour table.
DibHeader ReadHeader(ByteReader& reader) {
    // The size field is only peeked at: the reader goes back so that ReadDibHeader, or the 64-byte
    // copy, starts at the header's first byte.
    const size_t start = reader.Position();
    const uint32_t size = reader.U32("bitmap header");
    reader.Seek(start, "bitmap header");
    DibHeader header;
    if (size == kBmpOs2InfoHeaderSize) {
        std::array<uint8_t, kBmpInfoHeaderSize> info;
        std::memcpy(info.data(), reader.Bytes(kBmpOs2InfoHeaderSize, "bitmap header").data(), info.size());
        // 64 is stored as 0x40 followed by three zero bytes, so rewriting the low byte alone makes
        // the copy parse as a 40-byte header.
        info[0] = kBmpInfoHeaderSize;
        ByteReader infoReader(info);
        header = ReadDibHeader(infoReader);
        // headerSize is restored to 64, which HeaderVersion maps to 3.
        header.headerSize = kBmpOs2InfoHeaderSize;
    } else {
        header = ReadDibHeader(reader);
    }
    reader.Seek(start + header.TableOffset(), "bitmap header");
    return header;
}

// 12 bytes (core header) is version 2, 40 is 1, the OS/2 64 is 3, and any other size is 0; the
// writer reads the same numbers back from BmpHeaderVersion.
uint8_t HeaderVersion(uint32_t headerSize) {
    switch (headerSize) {
        case 12: return 2;
        case 40: return 1;
        case kBmpOs2InfoHeaderSize: return 3;
        default: return 0;
    }
}

// A palette file reports its bit count as a single sample, so a 4-bit file gives 4 bits by 1
// sample.
void SetSampleLayout(TIOParamsVals& params, int bitCount) {
    switch (bitCount) {
        case 16: params.BitsPerSample = 5, params.SamplesPerPixel = 3; break;
        case 24: params.BitsPerSample = 8, params.SamplesPerPixel = 3; break;
        case 32: params.BitsPerSample = 8, params.SamplesPerPixel = 4; break;
        default: params.BitsPerSample = bitCount, params.SamplesPerPixel = 1; break;
    }
}

// The pixel rows decoded into a bottom-up section; short or broken data leaves the rest black.
BitmapHandle DecodePixels(const DibHeader& header, const std::vector<RGBQUAD>& colors, std::span<const uint8_t> pixels) {
    // bound caps what reaches the decoders: RLE bytes past it are dropped, and uncompressed data
    // shorter than it is zero-padded.
    const uint64_t bound = PixelDataBound(header);
    if (header.compression == BI_RLE8 || header.compression == BI_RLE4) {
        // The section is left at BI_RGB with the file's width, rows and bit count, so it holds
        // expanded pixels that DecodeRle fills from the runs.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = header.width;
        info.bmiHeader.biHeight = header.Rows();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = header.bitCount;
        BitmapHandle section = CreateDIBSection(info);
        try {
            DecodeRle(pixels.first(std::min<size_t>(pixels.size(), bound)), *section);
        } catch (const EInvalidGraphic&) {
            // Data that ends inside a command keeps what was decoded.
        }
        return section;
    }
    std::vector<uint8_t> padded;
    // Padding with zero bytes gives DecodeDib full rows; the rows the file lacks then hold index 0
    // or zero colour values.
    if (pixels.size() < bound) {
        padded.assign(pixels.begin(), pixels.end());
        padded.resize(static_cast<size_t>(bound));
        pixels = padded;
    }
    return DecodeDib(header, colors, pixels);
}

// Pixels are packed from the most significant bits: in a 1-bit row, x = 10 is bit 5 of byte 1; in
// a 4-bit row, an even x takes the high nibble.
int IndexAt(const uint8_t* row, int x, int bitCount) {
    switch (bitCount) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
        default: return row[x];
    }
}

// A channel of a bit-field pixel widened to 8 bits by repeating its bits, with the shift taken
// from the mask's own position and width.
uint8_t MaskedChannel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask >> shift);
    const uint64_t value = (pixel & mask) >> shift;
    // Wider channels keep their top 8 bits: a 10-bit 1023 gives 255.
    if (width >= 8) return static_cast<uint8_t>(value >> (width - 8));
    uint64_t widened = 0;
    int bits = 0;
    // Narrower values are repeated until at least 8 bits are filled and the excess low bits are
    // dropped: a 5-bit 31 becomes 31 << 5 | 31 over 10 bits, shifted right by 2 to 255; a 5-bit 16
    // gives 132.
    for (; bits < 8; bits += width) widened = widened << width | value;
    return static_cast<uint8_t>(widened >> (bits - 8));
}

bool IsBlack(const TBGRPixel& c) { return c == TBGRPixel{0, 0, 0}; }
bool IsWhite(const TBGRPixel& c) { return c == TBGRPixel{255, 255, 255}; }

// Copies the decoded section into the picture, which is allocated here.
class TSectionCopier {
public:
    TSectionCopier(DibSection& section, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress)
        : section_(section), bitmap_(bitmap), params_(params), progress_(progress) {}

    // A 1-bit file whose two entries are exactly one black and one white becomes ie1g, inverted
    // when entry 0 is white so that a set bit is white; with fewer than two entries it is copied
    // unchanged. 2- to 8-bit files with NativePixelFormat keep their indices; any other palette
    // file, 1-bit with other colours included, is looked up into ie24RGB.
    void Copy(int bitCount, std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha) {
        const std::vector<TBGRPixel>& colors = params_.ColorMap;
        if (bitCount == 1 && colors.size() == 2 && (IsBlack(colors[0]) || IsWhite(colors[0])) &&
            IsBlack(colors[0]) != IsBlack(colors[1]) && (IsBlack(colors[1]) || IsWhite(colors[1]))) {
            CopyBilevel(IsWhite(colors[0]));
        } else if (bitCount == 1 && colors.size() < 2) {
            CopyBilevel(false);
        } else if (bitCount <= 8 && params_.NativePixelFormat && bitCount > 1) {
            CopyIndexed(bitCount);
        } else if (bitCount <= 8) {
            CopyLookedUp(bitCount);
        } else {
            CopyTrueColor(bitCount, alphaMask, ignoreAlpha);
        }
    }

private:
    // The section is bottom-up: with 100 rows, picture row 0 reads section row 99.
    const uint8_t* SectionRow(int row) const {
        return section_.bits.data() + static_cast<int64_t>(section_.Rows() - 1 - row) * section_.Stride();
    }
    int Width() const { return section_.Width(); }
    int Height() const { return section_.Rows(); }

    void CopyBilevel(bool invert) {
        bitmap_.Allocate(Width(), Height(), ie1g);
        const size_t bytes = static_cast<size_t>((Width() + 7) / 8);
        IEForEachRow(Height(), progress_, [&](int y) {
            uint8_t* row = bitmap_.GetScanLine(y);
            std::memcpy(row, SectionRow(y), bytes);
            if (invert) std::transform(row, row + bytes, row, [](uint8_t b) { return static_cast<uint8_t>(~b); });
        });
    }

    void CopyIndexed(int bitCount) {
        bitmap_.Allocate(Width(), Height(), ie8p);
        const std::vector<TBGRPixel>& colors = params_.ColorMap;
        for (size_t i = 0; i < colors.size(); ++i) bitmap_.SetPaletteEntry(static_cast<int>(i), colors[i].Packed());
        bitmap_.QuantizeColors = 1 << bitCount;
        // Indices past the table are clamped to its last entry, so a 4-bit index 9 with a 3-entry
        // table becomes 2; an empty table sends every pixel to index 0.
        const int last = std::max<int>(0, static_cast<int>(colors.size()) - 1);
        IEForEachRow(Height(), progress_, [&](int y) {
            uint8_t* row = bitmap_.GetScanLine(y);
            const uint8_t* source = SectionRow(y);
            for (int x = 0; x < Width(); ++x) row[x] = static_cast<uint8_t>(std::min(IndexAt(source, x, bitCount), last));
        });
    }

    void CopyLookedUp(int bitCount) {
        bitmap_.Allocate(Width(), Height(), ie24RGB);
        const std::vector<TBGRPixel>& colors = params_.ColorMap;
        IEForEachRow(Height(), progress_, [&](int y) {
            auto* row = reinterpret_cast<TBGRPixel*>(bitmap_.GetScanLine(y));
            const uint8_t* source = SectionRow(y);
            for (int x = 0; x < Width(); ++x) row[x] = IEColorOf(colors, IndexAt(source, x, bitCount));
        });
    }

    void CopyTrueColor(int fileBitCount, std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha) {
        bitmap_.Allocate(Width(), Height(), ie24RGB);
        // The pixel layout comes from the section's bit count; fileBitCount only decides whether
        // alpha is taken.
        const int bitCount = section_.BitCount();
        // Bit fields are used only for 16-bit BI_BITFIELDS sections, else the 5-5-5 layout; the
        // masks run red, green, blue, which is why masks[2] fills the blue byte.
        const RgbMasks masks = bitCount == 16 && section_.info.bmiHeader.biCompression == BI_BITFIELDS
                                   ? DibMasks(section_.info)
                                   : kMasks555;
        const bool withAlpha = fileBitCount == 32 && !ignoreAlpha;
        std::unique_ptr<TIEMask> mask;
        if (withAlpha) {
            mask = std::make_unique<TIEMask>();
            mask->AllocateBits(Width(), Height(), 8);
        }
        bool anyVisible = false;
        bool anyTranslucent = false;
        IEForEachRow(Height(), progress_, [&](int y) {
            auto* row = reinterpret_cast<TBGRPixel*>(bitmap_.GetScanLine(y));
            const uint8_t* source = SectionRow(y);
            uint8_t* alpha = withAlpha ? mask->GetScanLine(y) : nullptr;
            for (int x = 0; x < Width(); ++x) {
                if (bitCount == 16) {
                    const uint32_t pixel = source[2 * x] | source[2 * x + 1] << 8;
                    row[x] = {MaskedChannel(pixel, masks[2]), MaskedChannel(pixel, masks[1]), MaskedChannel(pixel, masks[0])};
                } else {
                    // Wider pixels are read blue, green, red, with the fourth byte taken as alpha.
                    const uint8_t* p = source + x * (bitCount / 8);
                    row[x] = {p[0], p[1], p[2]};
                    if (alpha) {
                        alpha[x] = p[3];
                        anyVisible |= p[3] != 0;
                        anyTranslucent |= p[3] != 255;
                    }
                }
            }
        });
        // The mask is handed over only when some pixel is not fully transparent and some is not
        // fully opaque, so an alpha byte that is all 0 or all 255 loads as an opaque picture.
        if (withAlpha && anyVisible && anyTranslucent) {
            mask->SyncFull();
            alphaMask = std::move(mask);
        }
    }

    DibSection& section_;
    TIEBitmap& bitmap_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
};

void ReadBmp(TStream& stream, TIEBitmap& bitmap, int64_t size, TIOParamsVals& params, TIECodecProgress& progress,
             bool preview, bool noFileHeader, std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha) {
    const std::vector<uint8_t> data = IEReadStreamBytes(stream, size);
    ByteReader reader(data);
    uint32_t dataOffset = 0;
    if (!noFileHeader) {
        // A missing signature aborts without throwing; with noFileHeader dataOffset stays 0.
        if (reader.U16("file header") != kBmpType) {
            progress.Abort();
            return;
        }
        reader.Skip(8, "file header");
        dataOffset = reader.U32("file header");
    }
    const size_t headerStart = reader.Position();
    // The colour map is cleared before parsing, so a header that throws leaves no palette from an
    // earlier read.
    IESetColorMap(params, {});
    const DibHeader header = ReadHeader(reader);
    params.BmpHeaderVersion = HeaderVersion(header.headerSize);
    params.BmpCompression = header.compression == BI_RLE8 || header.compression == BI_RLE4 ? 1 : 0;
    if (header.headerSize != 12) {
        // The resolution is taken from the raw header bytes at 24 and 28 (pixels per metre, X then
        // Y); core headers carry none and report 0 DPI.
        params.SetDpiX(IEPixelsPerMetreToDpi(static_cast<int32_t>(GetLE32(data.data() + headerStart + 24))));
        params.SetDpiY(IEPixelsPerMetreToDpi(static_cast<int32_t>(GetLE32(data.data() + headerStart + 28))));
    } else {
        params.SetDpiX(0);
        params.SetDpiY(0);
    }
    const std::vector<RGBQUAD> table = ReadColorTable(reader, header);
    std::vector<TBGRPixel> colors;
    for (const RGBQUAD& q : table) colors.push_back({q.rgbBlue, q.rgbGreen, q.rgbRed});
    IESetColorMap(params, std::move(colors));
    params.Width = header.width;
    params.Height = header.Rows();
    SetSampleLayout(params, header.bitCount);
    if (preview) return;
    // An offset past the end is clamped to give empty, fully padded pixel data; an offset of 0
    // means the pixels follow the colour table.
    const size_t pixelStart = dataOffset != 0 ? std::min<size_t>(dataOffset, data.size()) : reader.Position();
    const BitmapHandle section = DecodePixels(header, table, std::span(data).subspan(pixelStart));
    TSectionCopier(*section, bitmap, params, progress).Copy(header.bitCount, alphaMask, ignoreAlpha);
}

}  // namespace

void IEReadBMPStream(TStream& stream, TIEBitmap& bitmap, int64_t size, TIOParamsVals& params,
                     TIECodecProgress& progress, bool preview, bool noFileHeader,
                     std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha) {
    try {
        ReadBmp(stream, bitmap, size, params, progress, preview, noFileHeader, alphaMask, ignoreAlpha);
    } catch (const EInvalidGraphic&) {
        progress.Abort();
    }
}

void IEBMPCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    // Alpha is read only when BmpAlphaChannel is set; a BMP holds one image.
    IEReadBMPStream(stream, bitmap, 0, params, progress, preview, false, extras.Mask, !params.BmpAlphaChannel);
    extras.ImageCount = 1;
}

}  // namespace vantrel
