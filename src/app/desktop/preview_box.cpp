#include "app/desktop/preview_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "conversion/common_helpers.h"
#include "conversion/load_image.h"
#include "platform/graphics/bitmap.h"
#include "qt_support/handler_guard.h"
#include "qt_support/run_without_freezing.h"
#include "qt_support/wait_cursor.h"

namespace vantrel {

TPreviewBox::TPreviewBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
}

void TPreviewBox::SetImage(QImage image) {
    image_ = std::move(image);
    update();
}

void TPreviewBox::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const TRect fitted = FitRect(width(), height(), image_.width(), image_.height());
    const TRect placed = CenterRect(TRect{0, 0, width(), height()}, fitted);
    painter.drawImage(QRect(placed.Left, placed.Top, placed.Right - placed.Left, placed.Bottom - placed.Top), image_);
}

void TPreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        RunGuarded(OnClick);
    }
}

QImage ImageOfBitmap(const TBitmap& source) {
    if (source.Width() <= 0 || source.Height() <= 0) return {};
    TBitmap bitmap;
    bitmap.Assign(source);
    bitmap.SetPixelFormat(pf24bit);
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_BGR888);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), static_cast<size_t>(bitmap.Width()) * 3);
    }
    return image;
}

QImage LoadPreviewImage(const QWidget& window, const std::string& fileName) {
    const TWaitCursor wait;
    QImage image;
    RunWithoutFreezing(window, [&] {
        TBitmap bitmap;
        if (LoadImageFile(fileName, bitmap, nullptr)) image = ImageOfBitmap(bitmap);
    });
    return image;
}

}  // namespace vantrel
