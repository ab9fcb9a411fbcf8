/*
 * Shows either a picture or a failure text in a grey box, and loads preview pictures without
 * holding up the window. PreviewPictureOf turns a file into a QImage through LoadImageFile and
 * ImageOfBitmap, and turns loader errors into a failure text. LoadPreviewPicture keeps one
 * TPreviewLoads child per window, found again by object name. Each load runs through TNewestJob,
 * whose second step hands the picture back. The wait cursor is held from a load's start until the
 * job's Ended signal.
 */
#include "app/desktop/preview_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <exception>
#include <memory>
#include <optional>

#include "conversion/common_helpers.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "platform/graphics/bitmap.h"
#include "platform/read_warnings.h"
#include "qt_support/handler_guard.h"
#include "qt_support/newest_job.h"
#include "qt_support/wait_cursor.h"

namespace vantrel {

namespace {

// The room kept free around the failure's text.
constexpr int kFailureMargin = 4;

}  // namespace

TPreviewBox::TPreviewBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
}

void TPreviewBox::SetImage(QImage image) {
    image_ = std::move(image);
    // Clearing the failure keeps image and failure from both being set, which paintEvent relies on
    // when it chooses what to draw.
    failure_.clear();
    update();
}

void TPreviewBox::ShowFailure(QString reason) {
    image_ = {};
    failure_ = std::move(reason);
    update();
}

void TPreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A null image draws the failure text. After SetImage with an empty image that text is empty,
    // leaving only the grey ground.
    if (image_.isNull()) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(kFailureMargin, kFailureMargin, -kFailureMargin, -kFailureMargin),
                         Qt::AlignCenter | Qt::TextWrapAnywhere, failure_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const TRect fitted = FitRect(width(), height(), image_.width(), image_.height());
    const TRect placed = CenterRect(TRect{0, 0, width(), height()}, fitted);
    // QRect takes a width and a height, so the TRect edges become Right - Left and Bottom - Top.
    painter.drawImage(QRect(placed.Left, placed.Top, placed.Right - placed.Left, placed.Bottom - placed.Top), image_);
}

void TPreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release, and only inside the box, so pressing and then dragging out does not count
    // as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) {
        RunGuarded(OnClick);
    }
}

QImage ImageOfBitmap(const TBitmap& source) {
    // A bitmap without pixels yields a null QImage.
    if (source.Width() <= 0 || source.Height() <= 0) return {};
    TBitmap bitmap;
    // Converts a copy, leaving the source's pixel format as it was; at 24 bits each pixel is three
    // bytes, matching Format_BGR888.
    bitmap.Assign(source);
    bitmap.SetPixelFormat(pf24bit);
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_BGR888);
    // Copies row by row because QImage rows are padded to 4 bytes: width 5 has 15 bytes of pixels
    // in a 16-byte row.
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::memcpy(image.scanLine(y), bitmap.ScanLine(y), static_cast<size_t>(bitmap.Width()) * 3);
    }
    return image;
}

TPreviewPicture PreviewPictureOf(const std::string& fileName) {
    if (fileName.empty()) return {};
    TBitmap bitmap;
    TReadWarnings warnings;
    try {
        // A false return turns the read warnings into the failure text; a thrown std::exception
        // gives its message instead. Other exceptions pass through.
        if (!LoadImageFile(fileName, bitmap, nullptr, warnings)) return {{}, LoadFailureReason(fileName, warnings)};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
    return {ImageOfBitmap(bitmap), {}};
}

QImage PreviewImageOf(const std::string& fileName) { return PreviewPictureOf(fileName).Image; }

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
        // Searches only the window's direct children, by the name set in the constructor, so each
        // window has at most one.
        return static_cast<TPreviewLoads*>(window.findChild<TNewestJob*>(kName, Qt::FindDirectChildrenOnly));
    }

    void Load(std::string fileName, std::function<void(const TPreviewPicture&)> show) {
        // Emplaces the cursor only when none is held, so overlapping loads keep a single cursor
        // until Ended resets it.
        if (!wait_) wait_.emplace();
        // Shared by the first step, which fills it, and the second, which shows it; the shared
        // pointer keeps it alive across both.
        auto picture = std::make_shared<TPreviewPicture>();
        Start([picture, fileName = std::move(fileName)] { *picture = PreviewPictureOf(fileName); },
              [picture, show = std::move(show)] { show(*picture); });
    }

private:
    static constexpr char kName[] = "PreviewLoads";
    std::optional<TWaitCursor> wait_;
};

}  // namespace

void LoadPreviewPicture(QWidget& window, std::string fileName, std::function<void(const TPreviewPicture&)> show) {
    TPreviewLoads* loads = TPreviewLoads::Of(window);
    // Made on the window's first load; later loads find it by name.
    if (loads == nullptr) loads = new TPreviewLoads(window);
    loads->Load(std::move(fileName), std::move(show));
}

void LoadPreviewImage(QWidget& window, std::string fileName, std::function<void(const QImage&)> show) {
    LoadPreviewPicture(window, std::move(fileName),
                       [show = std::move(show)](const TPreviewPicture& picture) { show(picture.Image); });
}

bool PreviewLoading(const QWidget& window) {
    const TPreviewLoads* loads = TPreviewLoads::Of(window);
    // No loads object means the window has never started a load, so none is going.
    return loads != nullptr && loads->Busy();
}

}  // namespace vantrel
