// Making a frame from the platform's pictures.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/gif/gif_exception.h"
#include "engine/quantize/reduce_bitmap_colors.h"
#include "formats/gif/gif_graphic_control_extension.h"
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_progress.h"
#include "formats/gif/gif_sub_image.h"
#include "platform/graphics/canvas.h"

namespace vantrel {

namespace {

// Reads pixel x of a row packed with the most significant bits first. With 4 bits per pixel, pixel
// 2 is in byte 1 at shift 4, and pixel 3 is in byte 1 at shift 0.
uint8_t PixelOfPackedRow(const uint8_t* row, int x, int bitsPerPixel) {
    if (bitsPerPixel == 8) return row[x];
    const int perByte = 8 / bitsPerPixel;
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    return static_cast<uint8_t>((row[x / perByte] >> shift) & ((1 << bitsPerPixel) - 1));
}

// Gives the bits per pixel of the paletted formats that are read directly; 0 marks every other
// format, 24 bits included.
int BitsOf(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        default: return 0;
    }
}

// The colours of a 24-bit picture in the order met; more than 256 raise "Color table overflow".
void ReadTrueColorRows(const TBitmap& bitmap, TGIFSubImage& frame, const TGIFProgress& progress) {
    std::unordered_map<PlatformColor, uint8_t> indices;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y % kRowsPerProgress == 0) progress.Running(y, bitmap.Height());
        const uint8_t* row = bitmap.ScanLine(y);
        uint8_t* target = frame.Scanline(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Each pixel's bytes are stored as blue, green, red, so they are passed to RGB in
            // reverse.
            const PlatformColor color = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            // The map keeps each colour's index, so the table is searched only once for each
            // distinct colour.
            auto found = indices.find(color);
            if (found == indices.end()) {
                found = indices.emplace(color, static_cast<uint8_t>(frame.ColorMap().AddColorUnique(color))).first;
            }
            target[x] = found->second;
        }
    }
}

void ReadPalettedRows(const TBitmap& bitmap, TGIFSubImage& frame, const TGIFProgress& progress) {
    const int bits = BitsOf(bitmap.PixelFormat());
    // The picture's palette becomes the local table as it is, so the packed indices are copied
    // unchanged.
    frame.ColorMap().LoadRGBQuads(bitmap.Colors());
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y % kRowsPerProgress == 0) progress.Running(y, bitmap.Height());
        const uint8_t* row = bitmap.ScanLine(y);
        uint8_t* target = frame.Scanline(y);
        for (int x = 0; x < bitmap.Width(); ++x) target[x] = PixelOfPackedRow(row, x, bits);
    }
}

// A reduced picture's colour table is padded to 256 entries; the padding is not kept.
void DropEntriesBeyondLastUsed(TGIFSubImage& frame) {
    const auto pixels = frame.Pixels();
    // The count kept is the highest index in use plus one: when pixel values go up to 6, 7 entries
    // remain.
    const int used = pixels.empty() ? 0 : *std::max_element(pixels.begin(), pixels.end()) + 1;
    while (frame.ColorMap().Count() > used) frame.ColorMap().RemoveColor(frame.ColorMap().Count() - 1);
}

// Draws any picture onto an opaque 24-bit bitmap of the same size, with the given colour showing
// wherever the picture draws nothing.
std::unique_ptr<TBitmap> DrawnOn(const TGraphic& source, PlatformColor background) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(source.Width(), source.Height());
    bitmap->Canvas().Brush.Color = background;
    bitmap->Canvas().FillRect(TRect{0, 0, source.Width(), source.Height()});
    bitmap->Canvas().Draw(0, 0, source);
    return bitmap;
}

// 8-bit mask: 1 where the picture showed the background (its pixels differ between a white
// and a black background).
std::unique_ptr<TBitmap> BackgroundMask(const TBitmap& onBlack, const TBitmap& onWhite) {
    auto mask = std::make_unique<TBitmap>();
    mask->SetPixelFormat(pf8bit);
    mask->SetSize(onBlack.Width(), onBlack.Height());
    for (int y = 0; y < onBlack.Height(); ++y) {
        const uint8_t* black = onBlack.ScanLine(y);
        const uint8_t* white = onWhite.ScanLine(y);
        uint8_t* target = mask->ScanLine(y);
        // A pixel that comes out the same on black and on white was drawn by the picture itself.
        for (int x = 0; x < onBlack.Width(); ++x) target[x] = std::memcmp(black + 3 * x, white + 3 * x, 3) != 0 ? 1 : 0;
    }
    return mask;
}

}  // namespace

void TGIFSubImage::AssignBitmap(const TBitmap& source) {
    ClearFrame();
    if (source.Empty()) return;
    SetWidth(source.Width());
    SetHeight(source.Height());
    std::unique_ptr<TBitmap> copy = std::make_unique<TBitmap>();
    copy->Assign(source);
    // Any format other than 1, 4 or 8 bits, 24 bits included, is reduced with the image's
    // settings. Without an image, the defaults are web-safe, nearest and 8 bits.
    const bool reduced = BitsOf(copy->PixelFormat()) == 0;
    if (reduced) {
        const TGIFImage* image = Image();
        const uint8_t reduction = image ? image->ReductionKind : uint8_t{kReduceWebSafe};
        const int32_t dithering = image ? image->DitherKind : int32_t{kDitherNearest};
        copy = ReduceBitmapColorsEx(*copy, reduction, dithering, image ? image->ReductionColorBits : 8, nullptr, 100);
        if (copy->Empty()) RaiseGIFError("Invalid reduction method");
    }
    NewPixels();
    const TGIFProgress progress(Image(), "Converting...");
    // The copy is read according to its format. Any other format is converted to 24 bits and read
    // colour by colour.
    if (copy->PixelFormat() == pf24bit) {
        ReadTrueColorRows(*copy, *this, progress);
    } else if (BitsOf(copy->PixelFormat()) != 0) {
        ReadPalettedRows(*copy, *this, progress);
        if (reduced) DropEntriesBeyondLastUsed(*this);
    } else {
        copy->SetPixelFormat(pf24bit);
        ReadTrueColorRows(*copy, *this, progress);
    }
    // A transparent source passes its mask on, so the masked pixels get a transparent index.
    if (source.Transparent()) {
        TBitmap mask;
        mask.SetHandle(source.MaskHandle());
        mask.SetPixelFormat(pf8bit);
        AddMask(mask);
    }
}

// Bitmaps and frames are copied directly. Any other graphic is drawn on black, and when it is
// transparent also on white, so the difference between the two gives the mask.
void TGIFSubImage::AssignGraphic(const TGraphic& source) {
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
        AssignBitmap(*bitmap);
        return;
    }
    if (const auto* frame = dynamic_cast<const TGIFSubImage*>(&source)) {
        Assign(*frame);
        return;
    }
    ClearFrame();
    if (source.Empty()) return;
    const std::unique_ptr<TBitmap> onBlack = DrawnOn(source, clBlack);
    AssignBitmap(*onBlack);
    if (source.Transparent()) AddMask(*BackgroundMask(*onBlack, *DrawnOn(source, clWhite)));
}

// Sets every pixel with a non-zero mask value to a newly added black entry, then marks that entry
// transparent. The table is sorted by usage first. An empty table, or a full one with no room for
// the extra entry, gets no mask.
void TGIFSubImage::AddMask(const TBitmap& mask) {
    colorMap_.SortByUsage();
    if (colorMap_.Count() < 1 || colorMap_.Count() > 255) return;
    TBitmap rows;
    rows.Assign(mask);
    rows.SetPixelFormat(pf8bit);
    const int index = colorMap_.AddColor(clBlack);
    bool changed = false;
    // Only the area covered by both the mask and the frame is examined.
    for (int y = 0; y < std::min<int>(rows.Height(), height_); ++y) {
        const uint8_t* maskRow = rows.ScanLine(y);
        uint8_t* row = Scanline(y);
        for (int x = 0; x < std::min<int>(rows.Width(), width_); ++x) {
            if (maskRow[x] == 0) continue;
            row[x] = static_cast<uint8_t>(index);
            changed = true;
        }
    }
    // When no pixel was masked, the added entry is removed again so the table does not grow.
    if (!changed) {
        colorMap_.RemoveColor(index);
        return;
    }
    TGIFGraphicControlExtension& control = AddExtension<TGIFGraphicControlExtension>();
    control.SetTransparent(true);
    control.SetTransparentColorIndex(index);
    DropBitmap();
}

}  // namespace vantrel
