/*
 * Holds the zoom, centring and panning arithmetic shared by the preview pictures and their panels.
 * A TWebPreviewImage keeps a picture and paints it stretched to its own size. ApplyZoom sets that
 * size, so it must follow SetPicture before the picture shows at the right scale. The image is a
 * child of a TWebPreviewPanel, which centres it on every resize. A drag moves the image within the
 * panel's bounds and carries any Partner along. PixelAt divides by the zoom to map a point on the
 * widget back to a picture pixel.
 */
#include "app/web/web_preview_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/web/round_half_even.h"
#include "app/web/web_checker.h"

namespace vantrel {

namespace {

// The checkerboard's squares behind pictures.
constexpr int kPictureCheckerCell = 8;

}  // namespace

// Example: 150 % gives 1.5, which rounds to 2. 250 % gives 2.5, which rounds to the even 2. 300 %
// gives 3.
int PanStep(int zoomPercent) { return zoomPercent <= 100 ? 1 : RoundHalfEven(zoomPercent / 100.0); }

int ZoomedLength(int length, int zoomPercent) {
    // Example: a side of 101 at 50 % is 50.5, which rounds to 50.
    return RoundHalfEven(static_cast<double>(length) * zoomPercent / 100.0);
}

int CentredPosition(int panelLength, int imageLength) {
    // Example: a panel of 400 and an image of 300 give 50. A panel of 401 gives 50 too, because
    // the halving truncates.
    return imageLength > panelLength ? 0 : (panelLength - imageLength) / 2;
}

int PannedPosition(int position, int delta, int step, int panelLength, int imageLength) {
    // An image that fits has nothing to pan. A step below 1 would also divide by zero in the next
    // line.
    if (imageLength <= panelLength || step < 1) return position;
    // The delta is cut toward zero to whole steps, so 7 with step 3 moves 6. The clamp keeps the
    // image covering the panel: with a panel of 400 and an image of 600, the position stays in
    // [-200, 0].
    return std::clamp(position + step * (delta / step), panelLength - imageLength, 0);
}

TWebPreviewImage::TWebPreviewImage(TWebPreviewPanel& panel, const char* name) : QWidget(&panel), panel_(panel) {
    setObjectName(name);
    setMouseTracking(true);
}

void TWebPreviewImage::SetPicture(QImage picture, bool checker) {
    // The widget's size stays the same until ApplyZoom.
    picture_ = std::move(picture);
    checker_ = checker;
    update();
}

// A null picture paints nothing and has a width of 0, so ApplyZoom sizes the widget to 0 x 0.
void TWebPreviewImage::Clear() { SetPicture({}, false); }

void TWebPreviewImage::ApplyZoom(int zoomPercent) {
    zoomPercent_ = zoomPercent;
    resize(ZoomedLength(picture_.width(), zoomPercent), ZoomedLength(picture_.height(), zoomPercent));
}

std::optional<QRgb> TWebPreviewImage::PixelAt(QPoint point) const {
    // A zoom of 0 or less would divide by zero below.
    if (picture_.isNull() || zoomPercent_ <= 0) return std::nullopt;
    // The 64-bit product keeps x * 100 from overflowing. Example: x = 150 at 300 % gives pixel 50,
    // and the division truncates.
    const QPoint pixel(static_cast<int>(int64_t{point.x()} * 100 / zoomPercent_),
                       static_cast<int>(int64_t{point.y()} * 100 / zoomPercent_));
    if (!picture_.valid(pixel)) return std::nullopt;
    return picture_.pixel(pixel);
}

void TWebPreviewImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // The checkerboard goes down first, so it shows through the picture's alpha-0 pixels.
    if (checker_) DrawChecker(painter, rect(), kPictureCheckerCell);
    // The picture is stretched to the widget's rectangle, whose size ApplyZoom set.
    painter.drawImage(rect(), picture_);
}

bool TWebPreviewImage::LargerThanPanel() const { return width() > panel_.width() || height() > panel_.height(); }

void TWebPreviewImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // The start point is in widget coordinates, and the widget moves with each drag step. So each
    // move shifts the image by the mouse's offset from the point where it grabbed.
    dragStart_ = event->position().toPoint();
}

void TWebPreviewImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Once the image fits, for example after zooming out, the hand cursor goes and any drag in
    // progress ends.
    if (!LargerThanPanel()) {
        unsetCursor();
        dragging_ = false;
    } else {
        setCursor(Qt::OpenHandCursor);
        if (dragging_) {
            const int step = PanStep(zoomPercent_);
            const QPoint delta = point - dragStart_;
            move(PannedPosition(x(), delta.x(), step, panel_.width(), width()),
                 PannedPosition(y(), delta.y(), step, panel_.height(), height()));
            // The partner takes this image's position, which keeps the pair of images aligned.
            if (Partner != nullptr) Partner->move(pos());
        }
    }
    // Hover is reported on every move, whether or not a drag is in progress.
    if (OnHover) OnHover(*this, point);
}

void TWebPreviewImage::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

TWebPreviewPanel::TWebPreviewPanel(const char* panelName, const char* imageName, QWidget* parent)
    : QFrame(parent), image_(new TWebPreviewImage(*this, imageName)) {
    setObjectName(panelName);
    setFrameShape(QFrame::StyledPanel);
    // Recentring on each resize discards any pan the user made.
    setMinimumSize(64, 64);
}

void TWebPreviewPanel::CentreImage() {
    image_->move(CentredPosition(width(), image_->width()), CentredPosition(height(), image_->height()));
}

void TWebPreviewPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    CentreImage();
}

}  // namespace vantrel
