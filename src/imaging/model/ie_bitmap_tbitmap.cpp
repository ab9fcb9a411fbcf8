// The ieTBitmap location of TIEBitmap: the pixels live in a platform TBitmap.
#include <array>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_tbitmap_utils.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

namespace {

// The platform format that holds an imaging format.
TPixelFormat TBitmapFormatOf(TIEPixelFormat format) {
    switch (format) {
        case ie1g: return pf1bit;
        case ie8p:
        case ie8g:
        case ie16g: return pf8bit;
        default: return pf24bit;
    }
}

// Bitmaps whose rows the imaging formats cannot describe are converted to a layout they can.
void ConvertToReadableFormat(TBitmap& bitmap) {
    switch (bitmap.PixelFormat()) {
        case pf1bit:
        case pf8bit:
        case pf24bit: return;
        case pf4bit: bitmap.SetPixelFormat(pf8bit); return;
        default: bitmap.SetPixelFormat(pf24bit); return;
    }
}

}  // namespace

bool IECanStoreInTBitmap(TIEPixelFormat format) {
    return format != ie32f && format != ieCMYK && format != ieRGB48 && format != ieCIELab;
}

std::string IETBitmapFormatMessage(TIEPixelFormat format) {
    static const std::array<const char*, kPixelFormatCount> kNames = {
        "ieNull", "ie1g", "ie8p", "ie8g", "ie16g", "ie24RGB", "ie32f", "ieCMYK", "ieRGB48", "ieCIELab"};
    return std::string(format < kPixelFormatCount ? kNames[format] : "unknown") +
           " pixel format not allowed when Location=ieTBitmap";
}

void TIEBitmap::PrepareTBitmap() {
    if (!IECanStoreInTBitmap(pixelFormat_)) throw EInvalidArgument(IETBitmapFormatMessage(pixelFormat_));
    if (!tbitmap_) {
        ownedTBitmap_ = std::make_unique<TBitmap>();
        tbitmap_ = ownedTBitmap_.get();
    }
    if (pixelFormat_ == ie16g) pixelFormat_ = ie8g;
    ComputeGeometry();
    tbitmap_->SetSize(1, 1);
    tbitmap_->SetPixelFormat(TBitmapFormatOf(pixelFormat_));
    tbitmap_->SetSize(width_, height_);
    if (pixelFormat_ == ie8g) IESetGrayPaletteTBitmap(*tbitmap_);
    RebuildTBitmapRows();
}

void TIEBitmap::RebuildTBitmapRows() {
    tbitmapRows_.assign(static_cast<size_t>(height_), nullptr);
    for (int y = 0; y < height_; ++y) tbitmapRows_[y] = tbitmap_->ScanLine(y);
}

TBitmap* TIEBitmap::GetTBitmap() {
    SetLocation(ieTBitmap);
    return tbitmap_;
}

TCanvas& TIEBitmap::GetCanvas() {
    SetLocation(ieTBitmap);
    if (!tbitmap_) {
        ownedTBitmap_ = std::make_unique<TBitmap>();
        tbitmap_ = ownedTBitmap_.get();
    }
    return tbitmap_->Canvas();
}

void TIEBitmap::EncapsulateTBitmap(TBitmap* bitmap, bool freeFirst) {
    if (freeFirst) FreeImage(true);
    if (!bitmap) return;
    ownedTBitmap_.reset();
    tbitmap_ = bitmap;
    location_ = ieTBitmap;
    ConvertToReadableFormat(*bitmap);
    SyncFromTBitmap();
}

void TIEBitmap::SyncTBitmapPalette() {
    if (location_ != ieTBitmap || !tbitmap_ || palette_.empty()) return;
    std::vector<RGBQUAD> colors(palette_.size());
    for (size_t i = 0; i < palette_.size(); ++i) colors[i] = RGBQUAD{palette_[i].b, palette_[i].g, palette_[i].r, 0};
    tbitmap_->SetColors(colors);
}

void TIEBitmap::SyncFromTBitmap() {
    if (!tbitmap_) return;
    ConvertToReadableFormat(*tbitmap_);
    TIEPixelFormat format = ie24RGB;
    if (tbitmap_->PixelFormat() == pf1bit) format = ie1g;
    if (tbitmap_->PixelFormat() == pf8bit) format = isAlphaChannel_ || IEIsGrayPaletteTBitmap(*tbitmap_) ? ie8g : ie8p;
    const bool changed = tbitmap_->Width() != width_ || tbitmap_->Height() != height_ || format != pixelFormat_;
    if (changed) {
        width_ = tbitmap_->Width();
        height_ = tbitmap_->Height();
        pixelFormat_ = format;
        ComputeGeometry();
        palette_.assign(format == ie8p ? 256 : 0, TBGRPixel{});
        if (alpha_) alpha_->Allocate(width_, height_, ie8g);
    }
    const bool rowsMoved = tbitmapRows_.size() != static_cast<size_t>(height_) ||
                           (height_ > 0 && tbitmap_->ScanLine(0) != tbitmapRows_[0]);
    if (changed || rowsMoved) RebuildTBitmapRows();
    if (pixelFormat_ == ie8p) IECopyTBitmapPaletteToIEBitmap(*tbitmap_, *this);
}

}  // namespace vantrel
