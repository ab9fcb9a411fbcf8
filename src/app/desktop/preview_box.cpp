#include "app/desktop/preview_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <optional>

#include "conversion/common_helpers.h"
#include "conversion/load_image.h"
#include "platform/graphics/bitmap.h"
#include "qt_support/handler_guard.h"
#include "qt_support/newest_job.h"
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

QImage PreviewImageOf(const std::string& fileName) {
    TBitmap bitmap;
    if (fileName.empty() || !LoadImageFile(fileName, bitmap, nullptr)) return {};
    return ImageOfBitmap(bitmap);
}

namespace {

// A window's preview loads, made as its child on its first load; the hourglass shows while
// one is going.
class TPreviewLoads : public TNewestJob {
public:
    explicit TPreviewLoads(QWidget& window) : TNewestJob(&window) {
        setObjectName(kName);
        connect(this, &TNewestJob::Ended, this, [this] { wait_.reset(); });
    }

    static TPreviewLoads* Of(const QWidget& window) {
        return static_cast<TPreviewLoads*>(window.findChild<TNewestJob*>(kName, Qt::FindDirectChildrenOnly));
    }

    void Load(std::string fileName, std::function<void(const QImage&)> show) {
        if (!wait_) wait_.emplace();
        auto image = std::make_shared<QImage>();
        Start([image, fileName = std::move(fileName)] { *image = PreviewImageOf(fileName); },
              [image, show = std::move(show)] { show(*image); });
    }

private:
    static constexpr char kName[] = "PreviewLoads";
    std::optional<TWaitCursor> wait_;
};

}  // namespace

void LoadPreviewImage(QWidget& window, std::string fileName, std::function<void(const QImage&)> show) {
    TPreviewLoads* loads = TPreviewLoads::Of(window);
    if (loads == nullptr) loads = new TPreviewLoads(window);
    loads->Load(std::move(fileName), std::move(show));
}

bool PreviewLoading(const QWidget& window) {
    const TPreviewLoads* loads = TPreviewLoads::Of(window);
    return loads != nullptr && loads->Busy();
}

}  // namespace vantrel
