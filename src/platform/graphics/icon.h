#pragma once
#include "platform/graphics/graphic.h"
#include "platform/graphics/icon_handle.h"

namespace vantrel {

// The platform icon: reads .ico files and draws through its mask (32-bit images with alpha
// blend by it). Icon files are written by the program's own icon writer, so saving raises
// EInvalidGraphicOperation.
class TIcon : public TGraphic {
public:
    int Width() const override { return handle_ ? handle_->color->Width() : 0; }
    int Height() const override { return handle_ ? handle_->color->Rows() : 0; }
    bool Transparent() const override { return true; }

    const IconHandle& Handle() const { return handle_; }
    void SetHandle(IconHandle handle) { handle_ = std::move(handle); }

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    IconHandle handle_;
};

}  // namespace vantrel
