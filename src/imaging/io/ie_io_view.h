#pragma once
// What the file component needs of the image view it is attached to. The component stays free
// of the widget toolkit: the view implements this link and hands it to the component.
#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/io/formats/ie_psd_codec.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

class TIEBitmap;

class TIEIOView {
public:
    using THandle = intptr_t;

    virtual ~TIEIOView() = default;

    // The picture the view shows; an attached component works on it.
    virtual TIEBitmap* Picture() = 0;
    virtual PlatformColor Background() = 0;
    virtual int32_t DpiX() = 0;
    virtual int32_t DpiY() = 0;
    virtual void SetDpiX(int32_t value) = 0;
    virtual void SetDpiY(int32_t value) = 0;
    // Repaints the view and runs its image-change event; from an I/O thread both are posted to
    // the view's thread.
    virtual void ImageChanged(bool fromIOThread) = 0;
    // The view's own progress and finish events, posted to the view's thread.
    virtual void PostProgress(int percent) = 0;
    virtual void PostFinishWork() = 0;
    // The handler runs when the view's picture object is replaced, and with destroying true
    // when the view goes away (the link is then no longer usable).
    virtual THandle RegisterBitmapChange(std::function<void(bool destroying)> handler) = 0;
    virtual void UnregisterBitmapChange(THandle handle) = 0;
    // The view's layers become these, the first as the base layer, on a canvas of the document's
    // size (which a layer need not cover).
    virtual void ReplaceLayers(std::vector<TIEPSDLayer>& layers, TSize canvas) = 0;
    // A picture came into the view without layers (a load or an acquisition): the canvas of a
    // document whose layers the view took earlier no longer holds.
    virtual void ForgetLayersCanvas() = 0;
    // Copies of the view's layers, each at the size it is drawn at, with every layer drawn into
    // flattened.
    virtual std::vector<TIEPSDLayer> CopyLayers(TIEBitmap& flattened) = 0;
    // The window that video notices go to.
    virtual uintptr_t NotifyWindow() = 0;
};

}  // namespace vantrel
