#pragma once
#include "platform/graphics/graphic.h"
#include "platform/graphics/metafile_content.h"

namespace vantrel {

// The platform metafile: WMF or EMF by Enhanced. Loading keeps the picture's size and its
// bitmap records; drawing stretches each bitmap into its place; saving writes them again.
class TMetafile : public TGraphic {
public:
    int Width() const override { return content_.width; }
    int Height() const override { return content_.height; }
    // Sets the picture's size. On a metafile without records the frame follows, one logical
    // unit per pixel; recorded pictures are scaled.
    void SetSize(int width, int height);

    bool Enhanced() const { return enhanced_; }
    void SetEnhanced(bool enhanced) { enhanced_ = enhanced; }

    const MetafileContent& Content() const { return content_; }

    // Takes a WMF (placeable or not) or an EMF by its content; Enhanced follows the file.
    void LoadFromStream(TStream& stream) override;
    // EInvalidGraphicOperation for an empty metafile.
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    friend class TMetafileCanvas;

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
