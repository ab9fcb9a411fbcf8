/*
 * Plays a payload's slides in a full-screen widget. The constructor builds order_, the showing
 * order (0..n-1, shuffled when RandomOrder is 1), sets the background and starts the auto-play
 * timer. ShowSlide turns a position in order_ into a payload slide index, decodes it into slide_
 * and asks for a repaint. NextSlide and PreviousSlide wrap around order_, and the mouse buttons
 * reach them through RunAction. paintEvent draws slide_ shrunk to fit and centred. position_
 * counts places in order_, not payload slide numbers.
 */
#include "slideshow/slide_show_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "export/slide_show_payload.h"
#include "platform/graphics/bitmap.h"
#include "qt_support/program_icon.h"

namespace vantrel {
namespace {

// Auto play never advances faster than this, whatever the file says.
constexpr int kShortestDisplayMilliseconds = 100;

// Switches the bitmap itself to 24 bits first, so each row holds 3 bytes per pixel in the order
// Format_BGR888 reads. Rows are then copied one by one because QImage pads each row to 4 bytes: a
// 5-pixel row copies 15 bytes into a 16-byte row.
QImage ToImage(TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf24bit);
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_BGR888);
    const auto rowBytes = static_cast<size_t>(bitmap.Width()) * 3;
    for (int y = 0; y < bitmap.Height(); ++y) std::copy_n(bitmap.ScanLine(y), rowBytes, image.scanLine(y));
    return image;
}

// Splits 0x00BBGGRR with red in the low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor ColorOf(uint32_t platformColor) {
    return QColor(platformColor & 0xFF, (platformColor >> 8) & 0xFF, (platformColor >> 16) & 0xFF);
}

}  // namespace

TSlideShowWindow::TSlideShowWindow(const TSlideShowPayload& payload, QWidget* parent)
    : QWidget(parent), payload_(payload), order_(static_cast<size_t>(payload.SlideCount())) {
    setObjectName("SlideShowWindow");
    setWindowIcon(ProgramIcon());
    const TSlideShowSettings& settings = payload.Settings();
    // Without shuffling, slides play in file order.
    std::iota(order_.begin(), order_.end(), 0);
    // Only the value 1 turns this on. Seeding from random_device gives a different order on each
    // run.
    if (settings.RandomOrder == 1) std::shuffle(order_.begin(), order_.end(), std::mt19937(std::random_device{}()));
    if (settings.HideCursor == 1) setCursor(Qt::BlankCursor);
    QPalette background = palette();
    background.setColor(QPalette::Window, ColorOf(settings.BackgroundColor));
    setPalette(background);
    // The Window colour fills whatever the slide does not cover.
    setAutoFillBackground(true);

    connect(&timer_, &QTimer::timeout, this, [this] { NextSlide(); });
    // A DisplayTime of 20 still waits 100 ms. An empty show never starts the timer.
    if (settings.AutoPlay == 1 && !order_.empty()) timer_.start(std::max(settings.DisplayTime, kShortestDisplayMilliseconds));
    // With no slides, position_ stays -1 and slide_ stays null, so only the background is painted.
    if (!order_.empty()) ShowSlide(0);
}

void TSlideShowWindow::ShowSlide(int position) {
    position_ = position;
    try {
        const std::unique_ptr<TBitmap> bitmap = payload_.DecodeSlide(order_[static_cast<size_t>(position)]);
        slide_ = ToImage(*bitmap);
    } catch (const std::exception& error) {
        // Stopped before the message box opens, because the box's own event loop would otherwise
        // let the timer fire again and fail on the next slide.
        timer_.stop();
        QMessageBox::critical(this, "Slide show", QString::fromStdString(error.what()));
        // Posted, so that it also ends a show whose first slide fails before the loop runs.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
        // Keeps the previous slide_ and skips the repaint.
        return;
    }
    update();
}

void TSlideShowWindow::NextSlide() {
    // With 3 slides, position 2 wraps round to 0.
    if (!order_.empty()) ShowSlide((position_ + 1) % static_cast<int>(order_.size()));
}

void TSlideShowWindow::PreviousSlide() {
    const int count = static_cast<int>(order_.size());
    // Adding count before the modulo keeps the result from going negative: with 3 slides, position
    // 0 gives (0+3-1)%3 = 2.
    if (count > 0) ShowSlide((position_ + count - 1) % count);
}

void TSlideShowWindow::RunAction(uint8_t action) {
    switch (action) {
        case kSlideActionNext: NextSlide(); break;
        case kSlideActionPrevious: PreviousSlide(); break;
        // Ends auto play only; clicks still step through the slides.
        case kSlideActionStop: timer_.stop(); break;
        case kSlideActionClose: close(); break;
        default: break;
    }
}

void TSlideShowWindow::paintEvent(QPaintEvent*) {
    if (slide_.isNull()) return;
    QPainter painter(this);
    QSize fitted = slide_.size();
    // Only a slide larger than the window shrinks: 4000x3000 in 1920x1080 becomes 1440x1080, and
    // smaller slides keep their size.
    if (fitted.width() > width() || fitted.height() > height()) fitted.scale(size(), Qt::KeepAspectRatio);
    // 1440 wide in 1920 starts at x = 240.
    const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, slide_);
}

void TSlideShowWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSlideShowWindow::mousePressEvent(QMouseEvent* event) {
    const TSlideShowSettings& settings = payload_.Settings();
    if (event->button() == Qt::LeftButton) RunAction(settings.LeftButtonAction);
    if (event->button() == Qt::RightButton) RunAction(settings.RightButtonAction);
}

}  // namespace vantrel
