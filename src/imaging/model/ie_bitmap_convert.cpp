// Pixel-format conversion of TIEBitmap and its exchange with platform bitmaps, masks and DIB
// sections.
#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/model/cielab.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_color_helpers.h"
#include "imaging/model/ie_dib_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_pixel_reader.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/model/ie_tbitmap_utils.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_bilevel.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

namespace {

// Writes a T at element index x of a row through memcpy, so the row address needs no alignment for
// T; the offset is computed in 64 bits, so x * sizeof(T) cannot overflow int on very wide rows.
template <class T>
void StoreAt(uint8_t* row, int x, T value) {
    std::memcpy(row + int64_t{x} * sizeof(T), &value, sizeof value);
}

// Reads a T at element index x of a row; the counterpart of StoreAt, with the same alignment and
// 64-bit offset handling.
template <class T>
T LoadAt(const uint8_t* row, int x) {
    T value;
    std::memcpy(&value, row + int64_t{x} * sizeof(T), sizeof value);
    return value;
}

// Palette targets quantise colour sources; grey and bilevel sources map onto fixed palettes.
bool NeedsQuantizer(TIEPixelFormat source) { return source != ie1g && source != ie8g && source != ie16g && source != ie32f; }

// Turns a colour-table entry into a palette pixel, dropping the reserved byte.
TBGRPixel ColorOf(const RGBQUAD& entry) { return TBGRPixel{entry.rgbBlue, entry.rgbGreen, entry.rgbRed}; }

// A 256-entry grey ramp where entry i is (i, i, i); used as the colour table when grey formats are
// written to a pf8bit bitmap.
std::vector<RGBQUAD> GreyColors() {
    std::vector<RGBQUAD> colors(256);
    for (int i = 0; i < 256; ++i) colors[i] = RGBQUAD{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    return colors;
}

// A 1-bit platform bitmap whose colour table is black then white holds a bilevel picture.
bool IsMonochrome(std::span<const RGBQUAD> colors) {
    auto is = [](const RGBQUAD& q, uint8_t v) { return q.rgbRed == v && q.rgbGreen == v && q.rgbBlue == v; };
    // A table with fewer than two entries counts as monochrome. Otherwise entry 0 must be black
    // and entry 1 white, so a white-then-black table fails and a pf1bit bitmap with it loads as
    // ie8p with that palette.
    return colors.size() < 2 || (is(colors[0], 0) && is(colors[1], 255));
}

// Unpacks a 5-5-5 word: blue from bits 0-4, green from 5-9, red from 10-14, each times 8. For
// example 0x7FFF gives 248, 248, 248, so full intensity never reaches 255.
TBGRPixel Pixel15(uint16_t w) {
    return TBGRPixel{static_cast<uint8_t>((w & 31) * 8), static_cast<uint8_t>(((w >> 5) & 31) * 8),
                     static_cast<uint8_t>(((w >> 10) & 31) * 8)};
}

// Unpacks a 5-6-5 word: green has 6 bits and is scaled by 4. For example 0xFFFF gives blue 248,
// green 252, red 248.
TBGRPixel Pixel16(uint16_t w) {
    return TBGRPixel{static_cast<uint8_t>((w & 31) * 8), static_cast<uint8_t>(((w >> 5) & 63) * 4),
                     static_cast<uint8_t>((w >> 11) * 8)};
}

}  // namespace

void TIEBitmap::SetPixelFormat(TIEPixelFormat format) {
    // GetPixelFormat syncs from the TBitmap first, so with ieTBitmap the comparison uses the
    // TBitmap's current format.
    if (format != GetPixelFormat()) ConvertToPixelFormat(format);
}

// Unlike SetPixelFormat, this always rebuilds the pixels, even when the format is already the
// requested one.
void TIEBitmap::ConvertToPixelFormat(TIEPixelFormat format) {
    if (location_ == ieTBitmap) {
        ConvertTBitmapFormat(format);
        return;
    }
    TIEBitmap old;
    // The old pixels, palette and alpha channel move into a temporary bitmap, so the new storage
    // can be allocated at the same size while the old rows stay readable for conversion.
    MoveStorageTo(old);
    try {
        // Forces Allocate to allocate instead of skipping the call as unchanged.
        reallocPending_ = true;
        Allocate(old.width_, old.height_, format);
    } catch (...) {
        old.MoveStorageTo(*this);  // a picture too large for the new format stays as it was
        throw;
    }
    // An ieNull picture has nothing to convert, so the new storage stays uninitialised.
    if (old.pixelFormat_ != ieNull) CopyAndConvertFormat(old);
    // Reached when CopyAndConvertFormat returned before taking the alpha channel; in that case the
    // channel is returned to this bitmap here.
    if (old.alpha_) alpha_ = std::move(old.alpha_);
}

void TIEBitmap::ConvertTBitmapFormat(TIEPixelFormat format) {
    // The format is checked before anything is synced or changed, so an unsupported format leaves
    // the picture untouched.
    if (!IECanStoreInTBitmap(format)) throw EInvalidArgument(IETBitmapFormatMessage(format));
    SyncFromTBitmap();
    if (format == pixelFormat_ || format == ieNull) return;
    // An empty picture has no pixels to convert: only the format is recorded, and the TBitmap is
    // switched only for ie1g or ie24RGB.
    if (IsEmpty()) {
        pixelFormat_ = format;
        if (tbitmap_ && (format == ie1g || format == ie24RGB)) tbitmap_->SetPixelFormat(format == ie1g ? pf1bit : pf24bit);
        ComputeGeometry();
        return;
    }
    // The conversion runs in a default bitmap, which is not ieTBitmap, and the result is copied
    // back. DitherMethod and QuantizeColors are copied across so the result matches a direct
    // conversion.
    TIEBitmap work;
    work.DitherMethod = DitherMethod;
    work.QuantizeColors = QuantizeColors;
    work.AssignImage(*this);
    work.SetPixelFormat(format);
    AssignImage(work);
}

void TIEBitmap::CopyAndConvertFormat(TIEBitmap& source) {
    if (&source == this || location_ == ieTBitmap) return;
    // Mismatched sizes, or ieNull on either side, are silently ignored.
    if (source.GetWidth() != width_ || source.GetHeight() != height_) return;
    const TIEPixelFormat from = source.GetPixelFormat();
    if (from == ieNull || pixelFormat_ == ieNull) return;
    if (from == pixelFormat_) {
        CopyPixelsFrom(source);
        CopyPaletteFrom(source);
    } else {
        // After this, the quantizer that ConvertRows builds from source only ever reads ie24RGB
        // rows.
        if (pixelFormat_ == ie8p && NeedsQuantizer(from) && from != ie24RGB) source.ConvertToPixelFormat(ie24RGB);
        ConvertRows(source);
    }
    // The source loses its alpha channel; this bitmap's own channel is replaced only when the
    // source has one.
    if (source.alpha_) alpha_ = std::move(source.alpha_);
    SyncTBitmapPalette();
}

void TIEBitmap::ConvertRows(TIEBitmap& source) {
    const TIEPixelFormat from = source.GetPixelFormat();
    // DitherMethod 0 falls through to the ordered dither below; any other value uses a mean-colour
    // threshold.
    if (pixelFormat_ == ie1g && DitherMethod != 0) {
        IEThresholdToBW(source, *this, kThresholdMeanColor);
        return;
    }
    std::unique_ptr<TIEQuantizer> quantizer;
    // For the ie8p palette, map starts all black. ie1g fills only index 1 with white. Grey sources
    // get the ramp, so each index equals its grey level. Colour sources get the quantizer's
    // palette.
    if (pixelFormat_ == ie8p) {
        std::array<TBGRPixel, 256> map{};
        if (from == ie1g) {
            map[1] = TBGRPixel{255, 255, 255};
        } else if (NeedsQuantizer(from)) {
            quantizer = std::make_unique<TIEQuantizer>(source, map, QuantizeColors);
        } else {
            for (int i = 0; i < 256; ++i) map[i] = TBGRPixel{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        }
        for (int i = 0; i < 256; ++i) palette_[i] = map[i];
    }
    const TIEBayerMatrix& matrix = IEBayerMatrix();
    TIEPixelReader reader(source);
    for (int y = 0; y < height_; ++y) {
        reader.SetRow(source.GetScanLine(y));
        uint8_t* row = GetScanLine(y);
        // The new storage is uninitialised, so each ie1g row is zeroed first, including the
        // padding bits past the width.
        if (pixelFormat_ == ie1g) std::memset(row, 0, static_cast<size_t>(rowLen_));
        for (int x = 0; x < width_; ++x) {
            switch (pixelFormat_) {
                case ieNull: break;
                // Ordered dither: a pixel is set when its level exceeds the Bayer entry at (x mod
                // 8, y mod 8), so the 8×8 matrix tiles the picture.
                case ie1g: IESetBit(row, x, reader.DitherLevel(x) > matrix[x % 8][y % 8]); break;
                case ie8p: row[x] = static_cast<uint8_t>(quantizer ? quantizer->RGBIndex(reader.RGB(x)) : reader.Grey8(x)); break;
                case ie8g: row[x] = reader.Grey8(x); break;
                case ie16g: StoreAt(row, x, reader.Grey16(x)); break;
                case ie24RGB: StoreAt(row, x, reader.RGB(x)); break;
                case ie32f: StoreAt(row, x, static_cast<float>(reader.GreyF(x))); break;
                case ieCMYK: StoreAt(row, x, IEBGRToCMYK(reader.RGB(x).Packed())); break;
                case ieRGB48: StoreAt(row, x, reader.RGB48(x)); break;
                case ieCIELab: StoreAt(row, x, IERGBToCIELab(reader.RGB(x).Packed())); break;
            }
        }
    }
    // Unmapping both bitmaps writes file-stored rows back and releases the source's view.
    UnmapAllRows();
    source.UnmapAllRows();
}

// ---- Platform bitmaps

void TIEBitmap::CopyToTBitmap(TBitmap& bitmap) {
    const TIEPixelFormat format = GetPixelFormat();
    bitmap.SetSize(1, 1);
    switch (format) {
        case ieCMYK: throw EInvalidArgument("CMYK to TBitmap not supported");
        case ieRGB48: throw EInvalidArgument("RGB48 to TBitmap not supported");
        case ieCIELab: throw EInvalidArgument("CIELab to TBitmap not supported");
        // An ieNull picture leaves the platform bitmap at 0×0.
        case ieNull: bitmap.SetSize(0, 0); return;
        default: break;
    }
    // Only ie1g and ie24RGB have formats of their own; ie8p, ie8g, ie16g and ie32f all become
    // pf8bit.
    bitmap.SetPixelFormat(format == ie1g ? pf1bit : format == ie24RGB ? pf24bit : pf8bit);
    bitmap.SetSize(width_, height_);
    if (format == ie1g) {
        const std::array<RGBQUAD, 2> colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
        bitmap.SetColors(colors);
    } else if (format == ie8p) {
        std::vector<RGBQUAD> colors(palette_.size());
        for (size_t i = 0; i < palette_.size(); ++i) colors[i] = RGBQUAD{palette_[i].b, palette_[i].g, palette_[i].r, 0};
        bitmap.SetColors(colors);
    } else if (format != ie24RGB) {
        bitmap.SetColors(GreyColors());
    }
    // Copies the smaller of the two row lengths, so neither row is overrun when the alignments
    // differ.
    const auto bytes = static_cast<size_t>(std::min<int64_t>(rowLen_, IETBitmapRowLen(width_, bitmap.PixelFormat())));
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = GetScanLine(y);
        uint8_t* target = bitmap.ScanLine(y);
        if (format == ie16g) {
            // Keeps the high byte of each 16-bit value; for example 0xABCD becomes 0xAB.
            for (int x = 0; x < width_; ++x) target[x] = static_cast<uint8_t>(LoadAt<uint16_t>(row, x) >> 8);
        } else if (format == ie32f) {
            // Scales a float value by 255 and truncates it; for example 0.5 becomes 127.
            for (int x = 0; x < width_; ++x) target[x] = static_cast<uint8_t>(IETruncToInt(LoadAt<float>(row, x) * 255.0));
        } else {
            std::memcpy(target, row, bytes);
        }
    }
}

void TIEBitmap::CopyFromTBitmap(const TBitmap& bitmap) {
    if (location_ == ieTBitmap) {
        if (!tbitmap_) {
            ownedTBitmap_ = std::make_unique<TBitmap>();
            tbitmap_ = ownedTBitmap_.get();
        }
        // Skips the assignment when the caller passes this bitmap's own TBitmap.
        if (tbitmap_ != &bitmap) tbitmap_->Assign(bitmap);
        reallocPending_ = true;
        SyncFromTBitmap();
        return;
    }
    const TPixelFormat format = bitmap.PixelFormat();
    const std::span<const RGBQUAD> colors = bitmap.Colors();
    const int width = bitmap.Width(), height = bitmap.Height();
    switch (format) {
        case pf1bit: Allocate(width, height, IsMonochrome(colors) ? ie1g : ie8p); break;
        case pf4bit:
        case pf8bit: Allocate(width, height, ie8p); break;
        case pf15bit:
        case pf16bit:
        case pf24bit:
        case pf32bit: Allocate(width, height, ie24RGB); break;
        // Formats not listed, such as pfCustom, leave the picture as it was.
        default: return;
    }
    if (pixelFormat_ == ie8p) {
        // Palette entries beyond the colour table's length are not written.
        for (size_t i = 0; i < colors.size() && i < 256; ++i) palette_[i] = ColorOf(colors[i]);
    }
    const auto bytes = static_cast<size_t>(std::min<int64_t>(rowLen_, IETBitmapRowLen(width, format)));
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = bitmap.ScanLine(y);
        uint8_t* row = GetScanLine(y);
        auto* pixels = reinterpret_cast<TBGRPixel*>(row);
        switch (format) {
            case pf1bit:
                if (pixelFormat_ == ie1g) std::memcpy(row, source, bytes);
                else for (int x = 0; x < width; ++x) row[x] = IEGetBit(source, x) ? 1 : 0;
                break;
            case pf4bit:
                // Two pixels per byte, high nibble first; for example byte 0x3A gives index 3,
                // then index 10.
                for (int x = 0; x < width; ++x) row[x] = (x % 2 == 0) ? source[x / 2] >> 4 : source[x / 2] & 15;
                break;
            case pf15bit: for (int x = 0; x < width; ++x) pixels[x] = Pixel15(LoadAt<uint16_t>(source, x)); break;
            case pf16bit: for (int x = 0; x < width; ++x) pixels[x] = Pixel16(LoadAt<uint16_t>(source, x)); break;
            // Takes the first three bytes of each 4-byte pixel and drops the fourth.
            case pf32bit: for (int x = 0; x < width; ++x) std::memcpy(&pixels[x], source + 4 * int64_t{x}, 3); break;
            // pf8bit and pf24bit rows already match this bitmap's layout and are copied as raw
            // bytes.
            default: std::memcpy(row, source, bytes); break;
        }
    }
    UnmapAllRows();
    // The copied pixels are arbitrary, so Full is cleared rather than computed.
    full_ = false;
}

// ---- Masks and DIB sections

void TIEBitmap::CopyRowBytesFrom(int rows, int rowLen, const std::function<const uint8_t*(int)>& sourceRow) {
    const auto bytes = static_cast<size_t>(std::min(rowLen_, rowLen));
    // Copies at most the smaller row count and the smaller row length, so a short source or a
    // narrower row is never overrun.
    for (int y = 0; y < rows && y < height_; ++y) std::memcpy(GetScanLine(y), sourceRow(y), bytes);
    UnmapAllRows();
}

void TIEBitmap::CopyFromTIEMask(TIEMask* mask) {
    if (!mask) {
        // A null mask keeps the current size and format and fills every pixel with 255; Fill then
        // sets Full.
        Fill(255);
        return;
    }
    // Masks of any other depth change nothing, not even the size.
    if (mask->BitsPerPixel() != 1 && mask->BitsPerPixel() != 8) return;
    Allocate(mask->Width(), mask->Height(), mask->BitsPerPixel() == 1 ? ie1g : ie8g);
    CopyRowBytesFrom(mask->Height(), mask->RowLen(), [mask](int y) { return mask->GetScanLine(y); });
    full_ = mask->Full;
}

void TIEBitmap::CopyToTIEMask(TIEMask& mask) {
    const TIEPixelFormat format = GetPixelFormat();
    if (format != ie1g && format != ie8g) return;
    // The mask is reallocated to this picture's size and depth before the rows are copied.
    mask.AllocateBits(width_, height_, format == ie1g ? 1 : 8);
    const auto bytes = static_cast<size_t>(std::min(rowLen_, mask.RowLen()));
    for (int y = 0; y < height_; ++y) std::memcpy(mask.GetScanLine(y), GetScanLine(y), bytes);
    mask.Full = full_;
}

void TIEBitmap::CopyFromTDibBitmap(TIEDibbitmap* source) {
    if (!source) return;
    switch (source->GetBitCount()) {
        case 1: Allocate(source->GetWidth(), source->GetHeight(), ie1g); break;
        case 8: Allocate(source->GetWidth(), source->GetHeight(), ie8g); break;
        case 24: Allocate(source->GetWidth(), source->GetHeight(), ie24RGB); break;
        default: return;
    }
    // A DIB section without bits leaves the picture allocated at its size, with uninitialised
    // pixels.
    if (!source->DIBBits) return;
    CopyRowBytesFrom(source->GetHeight(), source->GetRowLen(), [source](int y) { return source->GetScanLine(y); });
}

}  // namespace vantrel
