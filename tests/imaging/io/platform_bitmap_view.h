#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/io/ie_io_view.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel::testing {

// A view as the component sees it: its picture lives in a platform bitmap, as a view's does.
class TPlatformBitmapView : public TIEIOView {
public:
    // The picture may be a stand-in for a platform bitmap with its own behaviour.
    explicit TPlatformBitmapView(std::unique_ptr<TIEBitmap> picture = std::make_unique<TIEBitmap>())
        : owned_(std::move(picture)), picture_(*owned_) {
        picture_.SetLocation(ieTBitmap);
        picture_.Allocate(1, 1, ie24RGB);
    }
    TIEBitmap* Picture() override { return &picture_; }
    PlatformColor Background() override { return 0; }
    int32_t DpiX() override { return dpiX_; }
    int32_t DpiY() override { return dpiY_; }
    void SetDpiX(int32_t value) override { dpiX_ = value; }
    void SetDpiY(int32_t value) override { dpiY_ = value; }
    // A repaint reads every pixel of the picture as the view's drawing does.
    void ImageChanged(bool) override {
        for (int y = 0; y < picture_.GetHeight(); ++y)
            for (int x = 0; x < picture_.GetWidth(); ++x) picture_.GetPixelRGB(x, y);
        ++repaints_;
    }
    void PostProgress(int) override {}
    void PostFinishWork() override {}
    THandle RegisterBitmapChange(std::function<void(bool)>) override { return 1; }
    void UnregisterBitmapChange(THandle) override {}
    void ReplaceLayers(std::vector<TIEPSDLayer>& layers, TSize) override { picture_.Assign(*layers.front().Bitmap); }
    void ForgetLayersCanvas() override {}
    std::vector<TIEPSDLayer> CopyLayers(TIEBitmap& flattened) override {
        flattened.Assign(picture_);
        return {};
    }
    uintptr_t NotifyWindow() override { return 0; }
    int Repaints() const { return repaints_; }

private:
    std::unique_ptr<TIEBitmap> owned_;
    TIEBitmap& picture_;
    int32_t dpiX_ = 96, dpiY_ = 96;
    int repaints_ = 0;
};

}  // namespace vantrel::testing
