#pragma once
#include "platform/gdi/device_context.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/metafile_content.h"

namespace vantrel {

// The platform metafile: WMF or EMF by Enhanced. Loading keeps the file, its size and its
// bitmaps; drawing plays its records; saving writes the file again (of the other kind, its
// bitmaps only). A metafile recorded through a metafile canvas draws and saves its bitmaps.
class TMetafile : public TGraphic {
public:
    int Width() const override { return content_.width; }
    int Height() const override { return content_.height; }
    // Sets the picture's size. On a metafile without bitmaps or file the frame follows, one
    // logical unit per pixel; recorded pictures are scaled.
    void SetSize(int width, int height);

    bool Enhanced() const { return enhanced_; }
    void SetEnhanced(bool enhanced) { enhanced_ = enhanced; }

    const MetafileContent& Content() const { return content_; }

    // Takes a WMF (placeable or not) or an EMF by its content; Enhanced follows the file.
    // EInvalidGraphic for a broken file.
    void LoadFromStream(TStream& stream) override;
    // EInvalidGraphicOperation for an empty metafile.
    void SaveToStream(TStream& stream) const override;
    // Records that cannot be drawn are skipped. EInvalidGraphic, naming why, for a file without
    // any record that draws, or when records were skipped and the picture was left untouched.
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    friend class TMetafileCanvas;

    void PlayFile(DeviceContext& dc, const TRect& rect) const;
    void DrawRasters(DeviceContext& dc, const TRect& rect) const;

    MetafileContent content_;
    bool enhanced_ = true;
};

// Records drawing into a metafile: each picture drawn becomes one bitmap record.
class TMetafileCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile) : metafile_(metafile) {}

    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& rect, const TGraphic& graphic);

private:
    TMetafile& metafile_;
};

}  // namespace vantrel
