/*
 * Keeps a bitmap's pixels in a DIB section held by a shared handle, with width, height and pixel
 * format cached beside it, plus a pending format and colour table used while no section exists.
 * Each change of section goes through Replace, which refreshes the cached size and format and
 * points the canvas at the new section, so canvas drawing and ScanLine work on the same pixels.
 * Resizing and format changes build a new section and copy or convert the old pixels into it.
 * Loading, saving and drawing hand the section to the BMP and transfer functions.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/dib_bits.h"
#include "platform/gdi/dib_pixels.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/default_palettes.h"
#include "platform/graphics/dib_masks.h"

namespace vantrel {

namespace {

// Builds a header with positive (bottom-up) height; pf15bit is plain 16-bit without masks, pf16bit
// gets 5-6-5 bit fields, pfDevice maps to 24 bits, and pfCustom raises EInvalidGraphic.
BITMAPINFO FormatInfo(TPixelFormat format, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    switch (format) {
        case pf1bit: info.bmiHeader.biBitCount = 1; break;
        case pf4bit: info.bmiHeader.biBitCount = 4; break;
        case pf8bit: info.bmiHeader.biBitCount = 8; break;
        case pf15bit: info.bmiHeader.biBitCount = 16; break;
        case pf16bit:
            info.bmiHeader.biBitCount = 16;
            SetDibMasks(info, kMasks565);
            break;
        case pfDevice:
        case pf24bit: info.bmiHeader.biBitCount = 24; break;
        case pf32bit: info.bmiHeader.biBitCount = 32; break;
        case pfCustom: throw EInvalidGraphic("Unsupported pixel format");
    }
    return info;
}

// At 16 bits, no BI_BITFIELDS or 5-5-5 masks give pf15bit, 5-6-5 masks pf16bit, and any other
// masks pfCustom; 32 bits is pf32bit unless its masks differ from kMasks888.
TPixelFormat FormatOf(const DibSection& section) {
    const bool bitFields = section.info.bmiHeader.biCompression == BI_BITFIELDS;
    switch (section.BitCount()) {
        case 1: return pf1bit;
        case 4: return pf4bit;
        case 8: return pf8bit;
        case 16:
            if (!bitFields || DibMasks(section.info) == kMasks555) return pf15bit;
            return DibMasks(section.info) == kMasks565 ? pf16bit : pfCustom;
        case 24: return pf24bit;
        case 32: return !bitFields || DibMasks(section.info) == kMasks888 ? pf32bit : pfCustom;
        default: return pfCustom;
    }
}

// Uses biClrUsed only between 1 and 2^bits − 1, else the full table: 4 bits with biClrUsed 6 gives
// 6, with 0 or 20 gives 16. Depths above 8 have no table.
int TableSize(const DibSection& section) {
    if (section.BitCount() > 8) return 0;
    const int full = 1 << section.BitCount();
    const int used = static_cast<int>(section.info.bmiHeader.biClrUsed);
    return used > 0 && used < full ? used : full;
}

// Keeps at most 2^bits entries, clears the others so no stale colours remain and records the
// count; an empty span leaves biClrUsed 0, which TableSize reads as a full table.
void SetTable(BITMAPINFO& info, std::span<const RGBQUAD> colors) {
    const size_t count = std::min<size_t>(colors.size(), size_t{1} << info.bmiHeader.biBitCount);
    std::fill(std::begin(info.bmiColors), std::end(info.bmiColors), RGBQUAD{});
    std::copy_n(colors.begin(), count, info.bmiColors);
    info.bmiHeader.biClrUsed = static_cast<uint32_t>(count);
}

}  // namespace

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// A null handle leaves width_, height_ and format_ untouched, so callers set the size themselves.
void TBitmap::Replace(BitmapHandle handle) {
    handle_ = std::move(handle);
    if (handle_) {
        width_ = handle_->Width();
        height_ = handle_->Rows();
        format_ = FormatOf(*handle_);
    }
    if (canvas_) canvas_->Handle().SelectBitmap(handle_);
}

// Unlike Replace alone, a null handle also clears the size, so the bitmap reports 0 × 0.
void TBitmap::SetHandle(BitmapHandle handle) {
    if (!handle) width_ = height_ = 0;
    Replace(std::move(handle));
}

BITMAPINFO TBitmap::NewFormatInfo(int width, int height) const {
    BITMAPINFO info = FormatInfo(format_, width, height);
    const int bits = info.bmiHeader.biBitCount;
    // Depths of 8 bits or fewer take the colours set while empty, else the fixed palette for that
    // depth.
    if (bits <= 8) SetTable(info, pendingColors_.empty() ? DefaultPalette(bits) : pendingColors_);
    return info;
}

// Negative sizes count as 0. A zero side drops the section but keeps the asked size, so 10 × 0
// reports width 10 with no pixels.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    if (width == 0 || height == 0) {
        Replace(nullptr);
        width_ = width;
        height_ = height;
        return;
    }
    BITMAPINFO info = handle_ ? handle_->info : NewFormatInfo(width, height);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    BitmapHandle resized = CreateDIBSection(info);
    if (handle_) {
        const int bits = handle_->BitCount();
        // Rounds the common width up to whole bytes (10 pixels at 1 bit → 2 bytes); the new
        // header's height is positive, so row y goes to memory row height − 1 − y.
        const size_t rowBytes = static_cast<size_t>((std::min(width, width_) * int64_t{bits} + 7) / 8);
        for (int y = 0; y < std::min(height, height_); ++y) {
            std::memcpy(resized->bits.data() + static_cast<int64_t>(height - 1 - y) * resized->Stride(), Row(y), rowBytes);
        }
    }
    Replace(std::move(resized));
}

TPixelFormat TBitmap::PixelFormat() const { return handle_ ? FormatOf(*handle_) : format_; }

void TBitmap::SetPixelFormat(TPixelFormat format) {
    // FormatInfo runs before the no-change test, so pfCustom raises EInvalidGraphic every time.
    // Without a section only the format for the next allocation changes.
    BITMAPINFO info = FormatInfo(format, width_, height_);
    if (format == PixelFormat()) return;
    if (!handle_) {
        format_ = format;
        return;
    }
    const int bits = info.bmiHeader.biBitCount;
    if (bits <= 8) {
        const std::span<const RGBQUAD> own = Colors();
        // The present table is kept only when non-empty and no larger than the new depth allows;
        // 256 entries going to 4 bits fall back to the 16-colour default.
        const bool ownFits = !own.empty() && own.size() <= (size_t{1} << bits);
        SetTable(info, ownFits ? std::vector<RGBQUAD>(own.begin(), own.end()) : DefaultPalette(bits));
    }
    BitmapHandle converted = CreateDIBSection(info);
    GetDIBits(handle_, 0, static_cast<unsigned>(height_), converted->bits, info);
    Replace(std::move(converted));
}

uint8_t* TBitmap::Row(int y) const {
    // Negative biHeight marks top-down memory; otherwise row 0 is the last memory row. Callers
    // must ensure a section exists and y is in range.
    const int memoryRow = handle_->info.bmiHeader.biHeight < 0 ? y : height_ - 1 - y;
    return handle_->bits.data() + static_cast<int64_t>(memoryRow) * handle_->Stride();
}

uint8_t* TBitmap::ScanLine(int y) {
    if (!handle_ || y < 0 || y >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
    return Row(y);
}

const uint8_t* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

std::span<const RGBQUAD> TBitmap::Colors() const {
    if (!handle_) return pendingColors_;
    return std::span<const RGBQUAD>(handle_->info.bmiColors, static_cast<size_t>(TableSize(*handle_)));
}

void TBitmap::SetColors(std::span<const RGBQUAD> colors) {
    if (!handle_) {
        // Without a section, up to 256 colours wait for the first allocation; above 8 bits the
        // call does nothing.
        pendingColors_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(colors.size(), 256)));
    } else if (handle_->BitCount() <= 8) {
        SetTable(handle_->info, colors);
    }
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        // Made on first use and given the current section, possibly none; Replace keeps it in step
        // afterwards.
        canvas_->Handle().SelectBitmap(handle_);
    }
    return *canvas_;
}

PlatformColor TBitmap::TransparentColor() const {
    if (transparentColor_) return *transparentColor_;
    if (!handle_) return clBlack;
    // Without a set colour, reads the pixel at (0, height − 1); black when there is no section.
    return DibPixels::Of(*handle_)->Get(0, height_ - 1);
}

BitmapHandle TBitmap::MaskHandle() const {
    if (!handle_) return nullptr;
    BITMAPINFO info = FormatInfo(pf1bit, width_, height_);
    // Index 0 keeps the zeroed entry and index 1 is white; pixels matching the transparent colour
    // are set to 1, the rest left as created.
    info.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    BitmapHandle mask = CreateDIBSection(info);
    const PlatformColor transparent = TransparentColor();
    const std::optional<DibPixels> source = DibPixels::Of(*handle_);
    const std::optional<DibPixels> target = DibPixels::Of(*mask);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (source->Get(x, y) == transparent) target->Put(x, y, 1);
        }
    }
    return mask;
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source == this) return;
    // Gives this bitmap its own DibSection object copy-constructed from the source's instead of
    // sharing the source's handle.
    Replace(source.handle_ ? std::make_shared<DibSection>(*source.handle_) : nullptr);
    width_ = source.width_;
    height_ = source.height_;
    format_ = source.format_;
    pendingColors_ = source.pendingColors_;
    transparentColor_ = source.transparentColor_;
    transparent_ = source.transparent_;
}

void TBitmap::LoadFromStream(TStream& stream) { Replace(ReadBmp(stream)); }

void TBitmap::SaveToStream(TStream& stream) const {
    if (!handle_) throw EInvalidGraphicOperation("Cannot save an empty bitmap");
    WriteBmp(stream, *handle_);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    if (!handle_) return;
    // Stretches the whole picture onto rect; the Transparent flag is not consulted here.
    StretchDIBits(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), 0, 0, width_, height_,
                  handle_->bits, handle_->info);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*this);
    return copy;
}

}  // namespace vantrel
