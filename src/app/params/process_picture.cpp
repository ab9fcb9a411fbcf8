/*
 * Shows a QImage at its natural size. When it has a form (the after-picture), it also turns mouse
 * input into colour picking and panning. A press ends any picking and records the drag anchor in
 * the form. A move pans when the picture is larger than the form's box and otherwise samples
 * colours into the form's colour buttons. A release ends the drag. The picking flags, the Drag
 * anchor and Dragging are kept on the form and shared with it.
 */
#include "app/params/process_picture.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/params/frm_process.h"
#include "app/params/process_pages.h"
#include "controls/editors/color_picker.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// The picture's pixel at the point as a platform colour ($00BBGGRR); black outside it.
TColor PlatformColorAt(const QImage& picture, QPoint at) {
    // A point outside the picture gives 0, which is black.
    if (!picture.valid(at)) return 0;
    const QRgb pixel = picture.pixel(at);
    // Packs red into the low byte: opaque pure red, QRgb 0xFFFF0000, becomes 0x000000FF, and the
    // alpha is dropped.
    return static_cast<TColor>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

}  // namespace

TProcessPicture::TProcessPicture(TfrmProcess* form, QWidget* parent) : QWidget(parent), form_(form) {
    // Mouse tracking is on only for the after-picture, so that moves without a button held still
    // reach Pick and Pan.
    setMouseTracking(form_ != nullptr);
}

void TProcessPicture::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    // The widget takes the picture's size, and the pan limits depend on that size.
    resize(picture_.size());
    update();
}

void TProcessPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

bool TProcessPicture::LargerThanBox() const {
    const QFrame& box = form_->DstImgBox();
    // The picture is larger if either side exceeds the frame's; then every move pans instead of
    // picking.
    return picture_.width() > box.width() || picture_.height() > box.height();
}

void TProcessPicture::mousePressEvent(QMouseEvent* event) {
    if (form_ == nullptr || event->button() != Qt::LeftButton) return;
    RunGuarded([&] {
        TfrmProcess& form = *form_;
        // Pick sets the transparent colour without calling ControlChanged. So when a click ends
        // picking on the overlay page, it refreshes the preview once.
        if (form.PickingTransColor || form.PickingOldColor || form.PickingNewColor) {
            const bool overlay = form.CurrentPage() == "imageoverlay";
            form.EndPicking();
            if (overlay) form.ControlChanged();
        }
        // The anchor is in this widget's coordinates, like the points that Pan compares with it.
        form.Drag = event->position().toPoint();
        form.Dragging = true;
    });
}

void TProcessPicture::mouseMoveEvent(QMouseEvent* event) {
    if (form_ == nullptr) return;
    RunGuarded([&] {
        const QPoint at = event->position().toPoint();
        if (LargerThanBox()) Pan(at);
        else Pick(at);
    });
}

void TProcessPicture::mouseReleaseEvent(QMouseEvent*) {
    if (form_ != nullptr) form_->Dragging = false;
}

void TProcessPicture::Pick(QPoint at) {
    TfrmProcess& form = *form_;
    // Clears Dragging so a picture that fits its box never pans from an earlier press.
    form.Dragging = false;
    const bool picking = form.PickingTransColor || form.PickingOldColor || form.PickingNewColor;
    setCursor(picking ? Qt::CrossCursor : Qt::ArrowCursor);
    if (form.PickingTransColor) {
        form.Controls().transColor->SetActiveColor(PlatformColorAt(picture_, at));
    } else if (form.PickingOldColor || form.PickingNewColor) {
        // The replace colours are sampled from the before-picture at the same point.
        TColorBtn* button = form.PickingOldColor ? form.Controls().replaceOld : form.Controls().replaceNew;
        // The sample comes from the form's SourceBitmap, not from picture_, so the colour is the
        // one before the command ran.
        button->SetActiveColor(PlatformColorAt(form.SourceBitmap, at));
        form.ControlChanged();
    }
}

void TProcessPicture::Pan(QPoint at) {
    TfrmProcess& form = *form_;
    setCursor(Qt::OpenHandCursor);
    if (!form.Dragging) return;
    // Limits in the box's inner area: the picture's far edge stops at the area's far edge.
    const int area = form.PreviewBox;
    QPoint position = pos();
    if (picture_.width() > area) {
        // Clamped to [area - width, 0]. With width 800, area 500, x -100 and a move of 50 past the
        // anchor, x becomes -50. A move of 200 would give 100, which clamps to 0.
        position.setX(std::clamp(position.x() + at.x() - form.Drag.x(), area - picture_.width(), 0));
    }
    if (picture_.height() > area) {
        position.setY(std::clamp(position.y() + at.y() - form.Drag.y(), area - picture_.height(), 0));
    }
    move(position);
}

}  // namespace vantrel
