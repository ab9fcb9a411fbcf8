#pragma once
// A shown window holding one image view whose client area has an exact size, and pictures made
// for the tests.
#include <memory>

#include <QWidget>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel::test {

class ViewWindow {
public:
    // A view without border, so that its client area is width x height until scroll bars show.
    ViewWindow(int width, int height) : window_(std::make_unique<QWidget>()) {
        window_->resize(width + 40, height + 40);
        view_ = new TZozozUdView(window_.get());
        view_->SetBorderStyle(bsNone);
        view_->setGeometry(0, 0, width, height);
        window_->show();
        view_->Update();
    }
    TZozozUdView& View() { return *view_; }
    QWidget& Window() { return *window_; }

private:
    std::unique_ptr<QWidget> window_;
    TZozozUdView* view_;
};

// Gives the view's picture the size, every pixel of the colour (0x00BBGGRR) or, with gradient, a
// pattern that differs between neighbouring pixels.
inline void SetPicture(TZozozUdView& view, int width, int height, uint32_t color = 0x204060, bool gradient = false) {
    TIEBitmap& picture = *view.IEBitmap;
    picture.Allocate(width, height, ie24RGB);
    picture.Fill(color);
    if (gradient) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                *picture.GetPPixels24(x, y) = TBGRPixel{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                                                        static_cast<uint8_t>((x + y) * 3)};
            }
        }
    }
    view.Update();
}

inline QRgb ClientPixel(TZozozUdView& view, int x, int y) { return view.GrabClient().pixel(x, y) & 0xFFFFFF; }

}  // namespace vantrel::test
