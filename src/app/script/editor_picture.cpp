#include "app/script/editor_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace vantrel {
namespace {

// Paints its picture stretched over the whole control; only the exposed part is scaled, so a
// large zoom costs no more than the screen area.
class TPictureControl : public QWidget {
public:
    explicit TPictureControl(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) return;
        QPainter painter(this);
        painter.drawImage(rect(), picture_);
    }

private:
    const QImage& picture_;
};

// Panning moves in whole screen pixels of one picture pixel: 1 up to 100 %, else the zoom
// factor rounded to the nearest integer (halves to even).
int PanStep(int zoomPercent) {
    return zoomPercent <= 100 ? 1 : static_cast<int>(std::nearbyint(zoomPercent / 100.0));
}

// The move of one axis: in steps, never leaving a gap before the picture's start (offset 0)
// or after its end (offset -overhang).
int PanDelta(int offset, int moved, int step, int overhang) {
    int delta = moved / step * step;
    if (offset + delta > 0) delta = -offset;
    if (std::abs(offset + delta) > overhang) delta = std::abs(offset) - std::abs(overhang);
    return delta;
}

}  // namespace

TEditorPicture::TEditorPicture(QWidget* parent) : QFrame(parent) {
    setObjectName("ImageEdtBox");
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    imageEdt_ = new TPictureControl(picture_, this);
    imageEdt_->setObjectName("ImageEdt");
    imageEdt_->setMouseTracking(true);
    imageEdt_->installEventFilter(this);
}

void TEditorPicture::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    ZoomImageControl();
    CenterImage();
    imageEdt_->update();
}

void TEditorPicture::SetZoomPercent(int percent) {
    zoomPercent_ = percent;
    ZoomImageControl();
    CenterImage();
}

void TEditorPicture::ZoomImageControl() {
    imageEdt_->resize(picture_.width() * zoomPercent_ / 100, picture_.height() * zoomPercent_ / 100);
}

void TEditorPicture::CenterImage() {
    const int left = imageEdt_->width() > width() ? 0 : (width() - imageEdt_->width()) / 2;
    const int top = imageEdt_->height() > height() ? 0 : (height() - imageEdt_->height()) / 2;
    imageEdt_->move(left, top);
}

void TEditorPicture::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    CenterImage();
}

bool TEditorPicture::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease;
    if (watched != imageEdt_ || !mouse) return QFrame::eventFilter(watched, event);
    const auto& mouseEvent = static_cast<const QMouseEvent&>(*event);
    const QPoint at = mouseEvent.position().toPoint();
    if (type == QEvent::MouseMove) {
        PanTo(at);
    } else if (type == QEvent::MouseButtonRelease) {
        panning_ = false;
    } else if (mouseEvent.button() == Qt::LeftButton) {
        panAnchor_ = at;
        panning_ = true;
    }
    return true;
}

void TEditorPicture::PanTo(QPoint position) {
    const bool wider = imageEdt_->width() > width();
    const bool taller = imageEdt_->height() > height();
    if (wider || taller) {
        imageEdt_->setCursor(Qt::OpenHandCursor);
    } else {
        imageEdt_->unsetCursor();
        panning_ = false;
    }
    if (!panning_) return;
    const int step = PanStep(zoomPercent_);
    const QPoint at = imageEdt_->pos();
    const int dx = PanDelta(at.x(), position.x() - panAnchor_.x(), step, imageEdt_->width() - width());
    const int dy = PanDelta(at.y(), position.y() - panAnchor_.y(), step, imageEdt_->height() - height());
    imageEdt_->move(wider ? at.x() + dx : at.x(), taller ? at.y() + dy : at.y());
}

}  // namespace vantrel
