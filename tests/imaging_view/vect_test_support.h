#pragma once
// A shown window holding one vector view whose client area has an exact size.
#include <memory>

#include <QImage>
#include <QWidget>

#include "imaging_view/zozoz_ud_vect.h"
#include "view_test_support.h"

namespace vantrel::test {

class VectWindow {
public:
    VectWindow(int width, int height) : window_(std::make_unique<QWidget>()) {
        window_->resize(width + 40, height + 40);
        view_ = new TZozozUdVect(window_.get());
        view_->SetBorderStyle(bsNone);
        view_->setGeometry(0, 0, width, height);
        window_->show();
        view_->Update();
    }
    TZozozUdVect& View() { return *view_; }

private:
    std::unique_ptr<QWidget> window_;
    TZozozUdVect* view_;
};

// The box of the pixels that are not white within an area of the image.
inline QRect InkBox(const QImage& image, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink = ink.united(QRect(x, y, 1, 1));
        }
    }
    return ink;
}

// Adds an object of the kind over the box (bitmap pixels) and returns its handle.
inline int AddObject(TZozozUdVect& view, TIEVKind kind, QRect box) {
    view.SetObjectKind(kIEVTemplate, kind);
    view.SetObjectRect(kIEVTemplate, box);
    return view.AddNewObject();
}

}  // namespace vantrel::test
