// The Save For Web window's previews: pictures, zoom, layout, the palette lookup under the
// mouse, and resizing.
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "app/desktop/preview_box.h"
#include "app/web/platform_color_qt.h"
#include "app/web/web_img.h"
#include "app/web/web_palette_grid.h"
#include "app/web/web_preview_view.h"
#include "app/web/web_resize_panel.h"

namespace vantrel {

namespace {

// Converts to ARGB32 so each pixel carries alpha. Any pixel whose RGB equals the key gets alpha 0.
// Example: with key 0xFF00FF, 0xFFFF00FF becomes 0x00FF00FF. A null image comes back unchanged.
QImage WithTransparentColor(QImage image, PlatformColor color) {
    if (image.isNull()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Masking off the alpha byte makes the comparison RGB only.
    const QRgb key = QColorOfPlatform(color).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        // Each pixel of an ARGB32 line is exactly one QRgb, so the line can be read as an array of
        // them.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == key) row[x] &= 0xFFFFFF;
        }
    }
    return image;
}

// The bitmap as shown: its transparent colour see-through when it is transparent.
QImage PreviewImageOf(const TBitmap& bitmap, bool transparent) {
    const QImage image = ImageOfBitmap(bitmap);
    return transparent ? WithTransparentColor(image, bitmap.TransparentColor()) : image;
}

}  // namespace

void TWebImg::ShowPreview() {
    const bool sourceTransparent = pipeline_.SourceTransparent();
    const int type = pipeline_.OutputType();
    // The optimised picture shows see-through only when the colour map has transparent entries and
    // the output type is PNG, GIF or BMP8.
    const bool optimizedTransparent =
        pipeline_.ColorMap().TransparentCount() > 0 && (type == kWebPng || type == kWebGif || type == kWebBmp8);
    const QImage original = PreviewImageOf(pipeline_.SourceBitmap(), sourceTransparent);
    const QImage optimized = PreviewImageOf(pipeline_.OptimizedBitmap(), optimizedTransparent);
    // The same two pictures go to both pairs of panels.
    originalPanel_->Image().SetPicture(original, sourceTransparent);
    originalPanel2_->Image().SetPicture(original, sourceTransparent);
    optimizedPanel_->Image().SetPicture(optimized, optimizedTransparent);
    optimizedPanel2_->Image().SetPicture(optimized, optimizedTransparent);
    // The new pictures need sizing to the zoom and placing again.
    LayoutViews();
}

void TWebImg::LayoutViews() {
    for (TWebPreviewPanel* panel : {originalPanel_, optimizedPanel_, originalPanel2_, optimizedPanel2_}) {
        // Each image is resized to its picture's size times the zoom.
        panel->Image().ApplyZoom(zoomPercent_);
    }
    // The pages share one area, but a page is sized to it only once shown: the page shown gives
    // the size, so that a never-shown page cannot move the picture on the page in view.
    const QSize area = previewPages_->currentWidget()->size();
    const QSize picture = originalPanel_->Image().size();
    // Example: a 400-wide area and a 300-wide picture give x = 50. A 500-wide picture gives 0.
    const QPoint place(CentredPosition(area.width(), picture.width()), CentredPosition(area.height(), picture.height()));
    originalPanel_->Image().move(place);
    // The optimised image takes the original's place, so the two line up pixel for pixel.
    optimizedPanel_->Image().move(place);
    // The second pair centres in its own panel, and its optimised image copies the original's
    // position.
    originalPanel2_->CentreImage();
    optimizedPanel2_->Image().move(originalPanel2_->Image().pos());
}

void TWebImg::ResetViews() {
    LayoutViews();
    const TBitmap& source = pipeline_.SourceBitmap();
    // Shows the source's size, for example "640 x 480".
    imageInfo_->setText(QString("%1 x %2").arg(source.Width()).arg(source.Height()));
}

void TWebImg::PageChange() { ShowPreview(); }

void TWebImg::SetZoom(int percent) {
    zoomPercent_ = percent;
    zoomButton_->setText(QString::number(percent) + "%");
    ResetViews();
}

// The old pictures are cleared before the resize. The after-action re-lays out the views and shows
// the new size.
void TWebImg::btn1Click(int width, int height, int filter) {
    for (TWebPreviewPanel* panel : {originalPanel_, optimizedPanel_, originalPanel2_, optimizedPanel2_}) {
        panel->Image().Clear();
    }
    RunStep([this, width, height, filter] { pipeline_.ResizeSource(width, height, filter); }, [this] { ResetViews(); });
}

void TWebImg::ShowPaletteEntry(int index) {
    // Does nothing while Stepping() reports a step.
    if (Stepping()) return;
    TBgrTriple color;
    // An index outside the grid's entries, or one the map cannot give colour for, shows "--" in
    // all five labels.
    if (!paletteGrid_->ValidEntry(index) || !pipeline_.ColorMap().GetRGB(index, color)) {
        for (QLabel* label : paletteLabels_) label->setText("--");
        return;
    }
    paletteLabels_[0]->setText(QString::number(color.Red));
    paletteLabels_[1]->setText(QString::number(color.Green));
    paletteLabels_[2]->setText(QString::number(color.Blue));
    // Example: red 255, green 128, blue 0 gives "#FF8000".
    paletteLabels_[3]->setText(QString::asprintf("#%02X%02X%02X", color.Red, color.Green, color.Blue));
    paletteLabels_[4]->setText(QString::number(index));
}

// The screen's pixel under the mouse is the shown picture's pixel there.
void TWebImg::LookUpPreviewColor(TWebPreviewImage& image, QPoint point) {
    if (Stepping()) return;
    // Optimised images are recognised by their address in either pair.
    const bool optimized = &image == &optimizedPanel_->Image() || &image == &optimizedPanel2_->Image();
    // The lookup runs only on an optimised image, with the colour map page shown and the colours
    // tab visible. Otherwise the labels are cleared.
    if (!optimized || typeBook_->currentIndex() != kColorMapPage ||
        !settingsTabs_->isTabVisible(settingsTabs_->indexOf(colorsTab_))) {
        ShowPaletteEntry(-1);
        return;
    }
    const std::optional<QRgb> pixel = image.PixelAt(point);
    // Without a pixel the index is -1. HighlightPaletteEntry ignores that index, so the grid keeps
    // its last hover frame while the labels clear.
    const int index = pixel ? pipeline_.ColorMap().IndexOf(PlatformColorOf(*pixel)) : -1;
    paletteGrid_->HighlightPaletteEntry(index);
    ShowPaletteEntry(index);
}

}  // namespace vantrel
