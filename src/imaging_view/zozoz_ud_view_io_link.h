#pragma once
#include "imaging/io/ie_io_view.h"

namespace vantrel {

class TZozozUdView;

// What a file component attached to an image view sees of it: the view's picture, background,
// resolution, repaint and events, and its layers.
class TZozozUdViewIOLink : public TIEIOView {
public:
    explicit TZozozUdViewIOLink(TZozozUdView& view) : view_(view) {}

    TIEBitmap* Picture() override;
    PlatformColor Background() override;
    int32_t DpiX() override;
    int32_t DpiY() override;
    void SetDpiX(int32_t value) override;
    void SetDpiY(int32_t value) override;
    void ImageChanged(bool fromIOThread) override;
    void PostProgress(int percent) override;
    void PostFinishWork() override;
    THandle RegisterBitmapChange(std::function<void(bool destroying)> handler) override;
    void UnregisterBitmapChange(THandle handle) override;
    // The pictures are copied into the view's layers; the last layer becomes the current one. The
    // view keeps the canvas for flattening.
    void ReplaceLayers(std::vector<TIEPSDLayer>& layers, TSize canvas) override;
    void ForgetLayersCanvas() override;
    std::vector<TIEPSDLayer> CopyLayers(TIEBitmap& flattened) override;
    uintptr_t NotifyWindow() override;

private:
    TZozozUdView& view_;
};

}  // namespace vantrel
