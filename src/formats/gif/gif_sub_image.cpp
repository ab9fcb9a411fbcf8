/*
 * Holds one frame of the GIF: its placement, packed flags, 8-bit pixel indices, local colour table
 * and extension blocks. A rendered bitmap and mask are cached lazily and dropped on remaps,
 * resizes and extension removal. Reading takes extensions, descriptor, optional local table and
 * decoded data in file order; writing emits them back, with LZW or RLE as the image asks.
 * Transparency and delay come from the first graphic control extension. The image header's screen
 * size is widened to fit the frame.
 */
#include "formats/gif/gif_sub_image.h"

#include <algorithm>
#include <cstring>

#include "coding/little_endian.h"
#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"
#include "engine/quantize/fixed_palettes.h"
#include "formats/gif/gif_decoder.h"
#include "formats/gif/gif_encoder.h"
#include "formats/gif/gif_graphic_control_extension.h"
#include "formats/gif/gif_image.h"
#include "platform/picture_limits.h"

namespace vantrel {

TGIFSubImage::TGIFSubImage(TGIFImage* image) : TGIFItem(image), colorMap_(*this) {}

TGIFSubImage::~TGIFSubImage() = default;

void TGIFSubImage::SetInterlaced(bool interlaced) {
    packed_ = static_cast<uint8_t>(interlaced ? packed_ | kInterlaceFlag : packed_ & ~kInterlaceFlag);
}

bool TGIFSubImage::Empty() const { return pixels_.empty() || width_ == 0 || height_ == 0; }

void TGIFSubImage::WidenScreen(int left, int top, int width, int height) {
    if (!Image()) return;
    TGIFHeader& header = Image()->Header();
    bool warned = false;
    auto widen = [&](uint16_t& side, int needed, const char* message) {
        // A side that is already wide enough is kept. A zero side counts as unset and grows
        // without a warning. Sizes stop at 65535. E.g. width 100 with a frame at 20 of width 100
        // becomes 120, with a warning.
        if (side >= needed) return;
        if (side > 0) {
            Warning(message);
            warned = true;
        }
        side = static_cast<uint16_t>(std::min(needed, 0xFFFF));
    };
    widen(header.Width, left + width, "Image width too small for contained frames");
    widen(header.Height, top + height, "Image height too small for contained frames");
    if (warned) Warning("Image exceeds Logical Screen size");
}

void TGIFSubImage::PlaceFrame(int left, int top, int width, int height) {
    // Moving keeps the pixels; only a size change drops the bitmap and allocates fresh zeroed
    // pixels.
    const bool resized = width != width_ || height != height_;
    left_ = static_cast<uint16_t>(left);
    top_ = static_cast<uint16_t>(top);
    width_ = static_cast<uint16_t>(width);
    height_ = static_cast<uint16_t>(height);
    if (resized) {
        DropBitmap();
        NewPixels();
    }
    WidenScreen(left_, top_, width_, height_);
}

void TGIFSubImage::NewPixels() {
    pixels_.clear();
    if (width_ == 0 || height_ == 0) {
        pixels_.shrink_to_fit();
        return;
    }
    // Checked against the picture limits at 8 bits per pixel before width × height bytes are
    // allocated.
    RequirePictureBytes(width_, height_, 8);
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

uint8_t* TGIFSubImage::Scanline(int y) {
    if (y < 0 || y >= height_) RaiseGIFError("Invalid pixel coordinates");
    // Pixels are made on first access; a zero side leaves them empty and raises an error.
    if (pixels_.empty()) NewPixels();
    if (pixels_.empty()) RaiseGIFError("Image is empty");
    return pixels_.data() + static_cast<size_t>(y) * width_;
}

uint8_t TGIFSubImage::Pixel(int x, int y) {
    if (x < 0 || x >= width_) RaiseGIFError("Invalid pixel coordinates");
    return Scanline(y)[x];
}

void TGIFSubImage::ClearFrame() {
    extensions_.clear();
    colorMap_.ClearTable();
    pixels_.clear();
    pixels_.shrink_to_fit();
    height_ = 0;
    width_ = 0;
    DropBitmap();
}

TGIFColorMap& TGIFSubImage::ActiveColorMap() {
    // A frame without entries of its own uses the image's global table, if that table has any
    // entries.
    if (colorMap_.Count() == 0 && Image() && Image()->Header().ColorMap().Count() > 0) return Image()->Header().ColorMap();
    return colorMap_;
}

// Shares the non-const lookup, which changes nothing.
const TGIFColorMap& TGIFSubImage::ActiveColorMap() const { return const_cast<TGIFSubImage*>(this)->ActiveColorMap(); }

void TGIFSubImage::RemoveExtension(const TGIFExtension& extension) {
    std::erase_if(extensions_, [&](const auto& held) { return held.get() == &extension; });
    DropBitmap();
}

TGIFGraphicControlExtension* TGIFSubImage::GraphicControlExtension() const {
    for (const auto& extension : extensions_) {
        if (auto* control = dynamic_cast<TGIFGraphicControlExtension*>(extension.get())) return control;
    }
    return nullptr;
}

bool TGIFSubImage::Transparent() const {
    const TGIFGraphicControlExtension* control = GraphicControlExtension();
    return control && control->Transparent();
}

uint8_t TGIFSubImage::TransparentIndex() const {
    const TGIFGraphicControlExtension* control = GraphicControlExtension();
    return control ? control->TransparentColorIndex() : 0;
}

uint16_t TGIFSubImage::Delay() const {
    const TGIFGraphicControlExtension* control = GraphicControlExtension();
    return control ? control->Delay() : 0;
}

void TGIFSubImage::RemapPixels(const TGIFColorRemap& map, int count) {
    RemapPixelBytes(pixels_, map, count);
    TGIFGraphicControlExtension* control = GraphicControlExtension();
    // The transparent index follows the remap when it lay within the remapped count, so the same
    // colour stays transparent.
    if (control && control->Transparent() && control->TransparentColorIndex() < count) {
        control->SetTransparentColorIndex(map[control->TransparentColorIndex()]);
    }
    DropBitmap();
}

TLogicalPalette TGIFSubImage::Palette() const {
    // With dithering active, the palette is the fixed web-safe one, not the frame's table.
    if (Image() && Image()->DitherActive()) return CreateWebSafePalette();
    return ActiveColorMap().MakePalette();
}

void TGIFSubImage::DropBitmap() {
    bitmap_.reset();
    mask_.reset();
    maskWanted_ = true;
}

TBitmap* TGIFSubImage::FrameBitmap() {
    if (!bitmap_ && !Empty()) Render();
    return bitmap_.get();
}

bool TGIFSubImage::HasMask() {
    // A transparent frame whose mask may be stale is rendered afresh before the check.
    if (maskWanted_ && Transparent()) {
        DropBitmap();
        FrameBitmap();
    }
    return mask_ != nullptr;
}

void TGIFSubImage::Assign(const TGIFSubImage& source) {
    if (&source == this) return;
    ClearFrame();
    // An empty source leaves this frame cleared.
    if (source.Empty()) return;
    left_ = source.left_;
    top_ = source.top_;
    width_ = source.width_;
    height_ = source.height_;
    packed_ = source.packed_;
    pixels_ = source.pixels_;
    colorMap_.Assign(source.colorMap_);
    if (!source.extensions_.empty()) {
        // Extensions are copied through their file form.
        TMemoryStream copy;
        for (const auto& extension : source.extensions_) extension->WriteItem(copy);
        copy.SetPosition(0);
        // Reading them back makes new blocks owned by this frame.
        ReadExtensions(copy, *this, extensions_);
    }
}

void TGIFSubImage::AssignTo(TBitmap& target) {
    TBitmap* bitmap = FrameBitmap();
    if (bitmap) {
        target.Assign(*bitmap);
    } else {
        target.SetSize(0, 0);
    }
}

TGIFVersion TGIFSubImage::ItemVersion() const {
    // A sorted table or any extension needs version 89a.
    return colorMap_.Sorted() || !extensions_.empty() ? gv89a : gv87a;
}

void TGIFSubImage::ReadDescriptor(TStream& stream) {
    uint8_t descriptor[10];
    StreamReadExact(stream, descriptor, 10);
    // Byte 0 is the separator. Then come left, top, width and height as little-endian 16-bit
    // values, and then the packed flags.
    left_ = GetLE16(descriptor + 1);
    top_ = GetLE16(descriptor + 3);
    width_ = GetLE16(descriptor + 5);
    height_ = GetLE16(descriptor + 7);
    packed_ = descriptor[9];
    // A zero side takes the logical screen size, with a warning; if the screen side is zero too,
    // it is an error.
    if (width_ == 0 || height_ == 0) {
        const TGIFHeader& header = Image()->Header();
        width_ = header.Width;
        height_ = header.Height;
        Warning("Image exceeds Logical Screen size");
        if (width_ == 0 || height_ == 0) RaiseGIFError("Invalid image dimensions");
    }
    WidenScreen(left_, top_, width_, height_);
    // The whole logical screen must be drawable too, not only the frame.
    const TGIFHeader& header = Image()->Header();
    RequirePictureBytes(header.Width, header.Height, 24);
    Image()->ReserveFramePixels(int64_t{width_} * height_);
}

void TGIFSubImage::ReadItem(TStream& stream) {
    ClearFrame();
    ReadExtensions(stream, *this, extensions_);
    uint8_t next = 0;
    // Peeks one byte and rewinds. End of stream, a trailer or 0 leaves the frame with only its
    // extensions.
    if (stream.Read(&next, 1) != 1) return;
    stream.Seek(-1, SeekOrigin::Current);
    if (next == kGIFTrailer || next == 0) return;
    ReadDescriptor(stream);
    // The low 3 bits give the table size 2 << bits: 0 gives 2 entries, 7 gives 256.
    if (packed_ & kLocalTableFlag) colorMap_.ReadTable(stream, 2 << (packed_ & 7));
    NewPixels();
    // Prefilled with the transparent index, or 0, so pixels the data never reaches stay
    // transparent.
    std::fill(pixels_.begin(), pixels_.end(), Transparent() ? TransparentIndex() : uint8_t{0});
    DecodeGIFImageData(stream, pixels_, width_, height_, Interlaced(), [this](const std::string& message) { Warning(message); });
}

void TGIFSubImage::WriteItem(TStream& stream) const {
    for (const auto& extension : extensions_) extension->WriteItem(stream);
    // An empty frame writes only its extensions.
    if (Empty()) return;
    // The table flag, sort flag and size bits are rebuilt from the table; e.g. a table of 4 bits
    // stores 3.
    uint8_t packed = static_cast<uint8_t>(packed_ & ~(kLocalTableFlag | kSortFlag | 7));
    if (colorMap_.Count() > 0) {
        packed |= kLocalTableFlag | static_cast<uint8_t>((colorMap_.TableBits() - 1) & 7);
        if (colorMap_.Sorted()) packed |= kSortFlag;
    }
    uint8_t descriptor[10] = {kGIFImageSeparator};
    PutLE16(descriptor + 1, left_);
    PutLE16(descriptor + 3, top_);
    PutLE16(descriptor + 5, width_);
    PutLE16(descriptor + 7, height_);
    descriptor[9] = packed;
    stream.WriteBuffer(descriptor, 10);
    colorMap_.WriteTable(stream);
    const bool local = colorMap_.Count() > 0;
    // Without a local table, the data is coded for the image's colour bits (8 with no image) and
    // for 2 to that power colours. RLE is used only when the image asks for it.
    const int colorBits = Image() ? Image()->ColorBits() : 8;
    TGIFImageData data{pixels_, width_, height_, Interlaced(), local ? colorMap_.TableBits() : colorBits,
                       local ? colorMap_.Count() : 1 << colorBits};
    EncodeGIFImageData(stream, data, Image() && Image()->CompressionKind == gcRLE ? gcRLE : gcLZW);
}

}  // namespace vantrel
