#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "imaging/model/ie_render.h"

namespace vantrel {

class TIEBitmap;
class TZozozUdView;
struct TIEViewGeometry;

// One picture of a view's layer stack, drawn over the base picture (layer 0) at a position and
// size in base-picture pixels, with a transparency, optionally as a magnifier of what lies below
// or as the mask of the layer below it. Widget-free.
class TIELayer {
public:
    // A layer over the given picture, owned by the layer.
    TIELayer(TZozozUdView* view, std::unique_ptr<TIEBitmap> bitmap);
    // A layer with a new picture of the model's size and format (contents not copied).
    static std::unique_ptr<TIELayer> CreateLike(TZozozUdView* view, TIEBitmap& model);
    ~TIELayer();
    TIELayer(const TIELayer&) = delete;
    TIELayer& operator=(const TIELayer&) = delete;

    // The defaults (position 0, 0, natural size, visible, opaque, selectable, unlocked).
    void Reset();
    // Copies the settings and the picture's contents of source.
    void Assign(TIELayer& source);

    // Names this layer: no other layer of any view ever takes the same id.
    uint64_t Id() const { return id_; }

    TIEBitmap* Bitmap() const { return bitmap_; }
    bool OwnsBitmap() const { return owned_ != nullptr; }
    // The layer shows a picture it does not own (the caller keeps it alive while it is shown).
    void LendBitmap(TIEBitmap* bitmap);
    void TakeBitmap(std::unique_ptr<TIEBitmap> bitmap);
    // The owned picture, handed over (nullptr when the picture is lent).
    std::unique_ptr<TIEBitmap> ReleaseBitmap();

    // Drawn size: Width / Height when not 0, else the picture's.
    int GetWidth() const;
    int GetHeight() const;
    // The picture has at least one pixel.
    bool HasPixels() const;

    // Client <-> layer-picture coordinates through the view's mapping.
    int ScreenToBitmapX(const TIEViewGeometry& geometry, int x) const;
    int ScreenToBitmapY(const TIEViewGeometry& geometry, int y) const;
    int BitmapToScreenX(const TIEViewGeometry& geometry, int x) const;
    int BitmapToScreenY(const TIEViewGeometry& geometry, int y) const;

    int Width = 0;
    int Height = 0;
    TZozozUdView* Owner = nullptr;
    bool Visible = true;
    bool VisibleBox = true;
    int Transparency = 255;
    int PosX = 0;
    int PosY = 0;
    int ScreenLeft = 0, ScreenTop = 0, ScreenRight = 0, ScreenBottom = 0;
    bool Cropped = false;
    bool Locked = false;
    bool Selectable = true;
    bool Magnify = false;
    double MagnifyRate = 2.0;
    uint8_t MagnifyShape = 0;   // 0 rectangle, 1 ellipse
    uint8_t MagnifySource = 1;  // 0 the base picture, 1 what is drawn below
    int32_t RenderOption = 0;
    void* UserData = nullptr;   // not owned
    TResampleFilter LayerFilter = rfNone;
    bool UseLayerFilter = false;
    std::string Name;
    bool IsMask = false;
    TIERenderRects DrawnRects;  // destination and source of the last drawing
    bool DimOutside = false;

private:
    uint64_t id_;
    TIEBitmap* bitmap_ = nullptr;
    std::unique_ptr<TIEBitmap> owned_;
};

// Shadow settings of a vector object.
struct TIEVSoftShadow {
    bool Enabled = false;
    double Radius = 3.0;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
};

}  // namespace vantrel
