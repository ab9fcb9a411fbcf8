#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/quantize/logical_palette.h"
#include "formats/gif/gif_extension.h"
#include "formats/gif/gif_item.h"
#include "formats/gif/gif_local_color_map.h"
#include "platform/gdi/geometry.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

class TGIFGraphicControlExtension;
class TCanvas;
class TDIBWriter;
class TGIFProgress;

// One frame of a GIF image: a rectangle of the logical screen with one colour index per pixel
// (rows from the top), an optional local colour table and its extension blocks. Its bitmap and
// transparency mask are renderings made on demand and dropped whenever the pixels change.
class TGIFSubImage : public TGIFItem {
public:
    explicit TGIFSubImage(TGIFImage* image);
    ~TGIFSubImage() override;

    uint16_t Left() const { return left_; }
    uint16_t Top() const { return top_; }
    uint16_t Width() const { return width_; }
    uint16_t Height() const { return height_; }
    void SetLeft(int left) { PlaceFrame(left, top_, width_, height_); }
    void SetTop(int top) { PlaceFrame(left_, top, width_, height_); }
    void SetWidth(int width) { PlaceFrame(left_, top_, width, height_); }
    void SetHeight(int height) { PlaceFrame(left_, top_, width_, height); }
    // Stores the rectangle; a new size makes new (zero) pixels. A logical screen too small for
    // the frame is widened, with the warnings "Image width too small for contained frames"
    // (or height) and "Image exceeds Logical Screen size" unless the screen was of size 0.
    void PlaceFrame(int left, int top, int width, int height);
    TRect FrameRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
    bool Interlaced() const { return (packed_ & kInterlaceFlag) != 0; }
    void SetInterlaced(bool interlaced);

    // No pixels, or a width or height of 0.
    bool Empty() const;
    std::span<uint8_t> Pixels() { return pixels_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }
    // Row y; raises "Invalid pixel coordinates" outside the frame, "Image is empty" without pixels.
    uint8_t* Scanline(int y);
    uint8_t Pixel(int x, int y);
    // Width x height zero pixels (size checked against the picture limits).
    void NewPixels();
    // Frees extensions, local colours, pixels and renderings; the size becomes 0 x 0.
    void ClearFrame();

    TGIFLocalColorMap& ColorMap() { return colorMap_; }
    const TGIFLocalColorMap& ColorMap() const { return colorMap_; }
    // The local table when it has entries, else the global one when it has, else the local.
    TGIFColorMap& ActiveColorMap();
    const TGIFColorMap& ActiveColorMap() const;

    TGIFExtensions& Extensions() { return extensions_; }
    const TGIFExtensions& Extensions() const { return extensions_; }
    // Appends the extension and answers it.
    template <class Extension>
    Extension& AddExtension() {
        extensions_.push_back(std::make_unique<Extension>(*this));
        return static_cast<Extension&>(*extensions_.back());
    }
    void RemoveExtension(const TGIFExtension& extension);
    // The frame's first graphic control block, which gives its delay and transparency.
    TGIFGraphicControlExtension* GraphicControlExtension() const;
    bool Transparent() const;
    // The transparent colour index; meaningful only when Transparent.
    uint8_t TransparentIndex() const;
    // 0 without a graphic control block.
    uint16_t Delay() const;

    // The bitmap's colours: web-safe when the image dithers, else the active colour table.
    TLogicalPalette Palette() const;
    // Maps every pixel below count, and the transparent index, to its new colour index.
    void RemapPixels(const TGIFColorRemap& map, int count);
    // Drops the renderings so that they are made again with the present colours.
    void PaletteChanged() { DropBitmap(); }

    // The frame rendered at its own size (8 bits with its palette); none for an empty frame.
    TBitmap* FrameBitmap();
    // Renders again when a mask is still wanted; true when the frame has a mask.
    bool HasMask();
    // 1 bit per pixel, set where the pixel is transparent; none when no pixel is.
    const TBitmap* Mask() const { return mask_.get(); }
    void DropBitmap();

    void Assign(const TGIFSubImage& source);
    // Pictures of 1, 4 or 8 bits keep their palette and pixels; others are reduced with the
    // image's reduction settings.
    void AssignBitmap(const TBitmap& source);
    // Other pictures are drawn onto a 24-bit bitmap first; what shows the background becomes
    // transparent.
    void AssignGraphic(const TGraphic& source);
    // Pixels whose mask pixel is not 0 become transparent (a black entry added for them).
    void AddMask(const TBitmap& mask);
    void AssignTo(TBitmap& target);

    // Draws the frame where it lies on a logical screen drawn into rect: scaled, or at its own
    // size repeated over rect (tile), masked when transparent is asked and the frame has a mask.
    void DrawFrame(TCanvas& canvas, const TRect& rect, bool tile, bool transparent);
    // Every rectangle DrawFrame paints this frame into.
    std::vector<TRect> FramePlaces(const TRect& rect, bool tile) const;

    // Crops rows and columns holding only the transparent colour; a frame of nothing else becomes empty.
    void CropTransparent();
    // Makes the pixels that show the same colour as the previous frame transparent.
    void MergeWithPrevious(TGIFSubImage& previous);

    TGIFVersion ItemVersion() const override;
    void ReadItem(TStream& stream) override;
    void WriteItem(TStream& stream) const override;

private:
    static constexpr uint8_t kInterlaceFlag = 0x40;
    static constexpr uint8_t kLocalTableFlag = 0x80;
    static constexpr uint8_t kSortFlag = 0x20;

    void ReadDescriptor(TStream& stream);
    void Render();
    void RenderDirect(TDIBWriter& writer, std::vector<uint8_t>& maskBits, int maskRowBytes, const TGIFProgress& progress);
    void RenderDithered(TDIBWriter& writer, std::vector<uint8_t>& maskBits, int maskRowBytes, const TGIFProgress& progress);
    void WidenScreen(int left, int top, int width, int height);
    // The index a non-transparent frame's merged pixels get (created on first use).
    int NewTransparentIndex();

    uint16_t left_ = 0;
    uint16_t top_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    uint8_t packed_ = 0;
    std::vector<uint8_t> pixels_;
    TGIFLocalColorMap colorMap_;
    TGIFExtensions extensions_;
    std::unique_ptr<TBitmap> bitmap_;
    std::unique_ptr<TBitmap> mask_;
    bool maskWanted_ = true;
};

}  // namespace vantrel
