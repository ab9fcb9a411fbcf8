/*
 * Implements the base view's border, resolution and bitmap-change listener registry. Listeners
 * live in a list, each with a handle counting up from 1. Notifications walk a snapshot of handles,
 * so callbacks may register or unregister listeners while being called.
 */
#include "imaging_view/ie_view.h"

#include <algorithm>
#include <vector>

#include "qt_support/handler_guard.h"

namespace vantrel {

TIEView::TIEView(QWidget* parent) : QAbstractScrollArea(parent) {
    // Opaque painting keeps Qt from clearing the widget before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    ApplyFrame();
}

TIEView::~TIEView() {
    // Each listener learns of the destruction once, first registered first.
    while (!listeners_.empty()) {
        // Each entry is taken out before its call, so a callback that unregisters itself or others
        // cannot disturb the loop.
        Registration first = std::move(listeners_.front());
        listeners_.pop_front();
        if (first.callback) RunGuarded([&] { first.callback(first.owner, *this, 1); });
    }
}

void TIEView::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    ApplyFrame();
}

void TIEView::SetCtl3D(bool value) {
    if (value == ctl3D_) return;
    ctl3D_ = value;
    ApplyFrame();
}

// A single border is a sunken 2-pixel edge with Ctl3D, else a 1-pixel line.
void TIEView::ApplyFrame() {
    if (borderStyle_ == bsNone) {
        setFrameStyle(QFrame::NoFrame);
    } else if (ctl3D_) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
}

void TIEView::SetDpiX(int value) {
    // 0 is ignored and the previous value kept.
    if (value != 0) dpiX_ = value;
}

void TIEView::SetDpiY(int value) {
    if (value != 0) dpiY_ = value;
}

void TIEView::SetDPI(int x, int y) {
    SetDpiX(x);
    SetDpiY(y);
}

TIEView::THandle TIEView::RegisterBitmapChange(TBitmapChangeCallback callback, void* owner) {
    const THandle handle = nextHandle_++;
    listeners_.push_back(Registration{handle, std::move(callback), owner});
    return handle;
}

void TIEView::UnregisterBitmapChange(THandle handle) {
    // Handles start at 1, so a negative one could match nothing.
    if (handle < 0) return;
    std::erase_if(listeners_, [handle](const Registration& entry) { return entry.handle == handle; });
}

void TIEView::CallBitmapChangeEvents() {
    // Only listeners present now are called; one removed during the walk is skipped by the lookup,
    // and one added during it is not called.
    std::vector<THandle> handles;
    for (const Registration& entry : listeners_) handles.push_back(entry.handle);
    for (THandle handle : handles) {
        const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                        [handle](const Registration& entry) { return entry.handle == handle; });
        if (found == listeners_.end() || !found->callback) continue;
        const TBitmapChangeCallback callback = found->callback;  // the entry may go away during the call
        callback(found->owner, *this, 0);
    }
}

void TIEView::enterEvent(QEnterEvent* event) {
    QAbstractScrollArea::enterEvent(event);
    if (OnMouseEnter) RunGuarded([&] { OnMouseEnter(*this); });
}

void TIEView::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (OnMouseLeave) RunGuarded([&] { OnMouseLeave(*this); });
}

}  // namespace vantrel
