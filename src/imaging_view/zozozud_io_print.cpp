/*
 * Prints a picture held by a TZozozUdIO, either on a printer page or in a scaled preview image.
 * PrintPage finds a canvas and the page size in inches from the device's dots per inch;
 * PrintImageToCanvas places the picture with IEPrintPlacement; DrawImageToCanvas turns that area
 * into a device rectangle, resamples the picture when the filter asks, applies gamma and draws it.
 * DrawPrintPreview runs the same path on a white page image sized from the printer's page,
 * outlines the margins and copies the result into a bitmap. PrintDocument wraps one page between
 * BeginDoc and EndDoc and reports failures in a message box.
 */
#include "imaging_view/zozozud_io_print.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cstdlib>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_render.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/print_device.h"
#include "platform/message_box.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Rectangles beyond this many dots from the origin are not drawn: no page comes near it, and
// painters compute corners in int.
constexpr int64_t kMaxDeviceCoordinate = int64_t{1} << 30;

bool Drawable(const TIEDeviceRect& rect) {
    const auto within = [](int64_t start, int64_t size) {
        // A rectangle needs a positive size, and both its start and its end must lie within 2^30
        // dots; X -100 with width 500 passes.
        return size > 0 && std::llabs(start) < kMaxDeviceCoordinate && start + size < kMaxDeviceCoordinate;
    };
    return within(rect.X, rect.Width) && within(rect.Y, rect.Height);
}

void ApplyGamma(QImage& image, double gamma) {
    const std::array<uint8_t, 256> table = IEGammaTable(gamma);
    // Only the bytes covered by pixels are mapped, not row padding, and every byte goes through
    // the same table.
    const int64_t rowBytes = int64_t{image.width()} * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = image.scanLine(y);
        for (int64_t i = 0; i < rowBytes; ++i) row[i] = table[row[i]];
    }
}

// The picture as it goes onto the device: resampled to the rectangle when the filter says so
// and the copy is within the picture limits, else at its own size for the painter to scale.
QImage DeviceImage(TIEBitmap& picture, const TIEDeviceRect& rect, TResampleFilter filter) {
    // The scaled copy keeps the picture's pixel format.
    if (filter == rfNone || !PictureBytes(rect.Width, rect.Height, 24)) return IEBitmapToQImage(picture);
    TIEBitmap scaled;
    scaled.Allocate(rect.Width, rect.Height, picture.GetPixelFormat());
    IEResampleBitmap(picture, scaled, filter);
    return IEBitmapToQImage(scaled);
}

}  // namespace

void PrintPage(TZozozUdIO& io, QPainter* canvas, const TIEPrintLayout& layout) {
    // A null canvas means the system printer's canvas.
    if (!canvas) canvas = IESystemPrinter().Canvas();
    if (!canvas || !canvas->device()) return;
    const QPaintDevice& device = *canvas->device();
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    // A device reporting no resolution is skipped before its size is divided by it; 4960 dots at
    // 600 dpi gives a page 8.27 inches wide.
    if (dpiX < 1 || dpiY < 1) return;
    PrintImageToCanvas(io, *canvas, dpiX, dpiY, static_cast<double>(device.width()) / dpiX,
                       static_cast<double>(device.height()) / dpiY, layout);
}

void PrintImageToCanvas(TZozozUdIO& io, QPainter& canvas, int deviceDpiX, int deviceDpiY, double pageWidth,
                        double pageHeight, const TIEPrintLayout& layout) {
    // A picture that cannot be made consistent prints nothing, and neither does a placement that
    // yields no area.
    if (!io.MakeConsistentBitmap({})) return;
    TIEBitmap& picture = *io.IEBitmap();
    const TIEPrintPicture shape{picture.GetWidth(), picture.GetHeight(), io.Params().DpiX, io.Params().DpiY};
    const auto area = IEPrintPlacement({deviceDpiX, deviceDpiY, pageWidth, pageHeight}, shape, layout);
    if (area) DrawImageToCanvas(io, canvas, deviceDpiX, deviceDpiY, *area, layout.Gamma);
}

void DrawImageToCanvas(TZozozUdIO& io, QPainter& canvas, int deviceDpiX, int deviceDpiY, const TIEPrintArea& area,
                       double gamma) {
    // The same check is repeated here since this function can also be called directly with a ready
    // area.
    if (!io.MakeConsistentBitmap({})) return;
    TIEBitmap& picture = *io.IEBitmap();
    const TIEDeviceRect rect = IEPrintDeviceRect(deviceDpiX, deviceDpiY, area);
    if (picture.IsEmpty() || !Drawable(rect)) return;
    // The filter depends on io.PrintFilter and on the device width compared with the picture's own
    // width.
    QImage image = DeviceImage(picture, rect, IEPrintDrawFilter(io.PrintFilter, rect.Width, picture.GetWidth()));
    if (image.isNull()) return;
    if (IEPrintHasGamma(gamma)) ApplyGamma(image, gamma);
    canvas.save();
    // Smoothing is turned off so a picture left at its own size is scaled by the painter without
    // blending; save and restore keep this hint off the caller's painter.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(QRect(rect.X, rect.Y, rect.Width, rect.Height), image);
    canvas.restore();
}

bool DrawPrintPreview(TZozozUdIO& io, TIEBitmap& bitmap, int maxWidth, int maxHeight, PrintDevice* printer,
                      const TIEPrintLayout& layout) {
    // A null printer means the system printer, whose page and resolution size the preview.
    PrintDevice& device = printer ? *printer : IESystemPrinter();
    const auto preview =
        IEPrintPreviewGeometry(maxWidth, maxHeight, device.PageWidth(), device.PageHeight(), device.DpiX(), device.DpiY());
    if (!preview) return false;
    QImage page(preview->Width, preview->Height, QImage::Format_RGB32);
    if (page.isNull()) return false;
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        const TIEPrintPage shown = preview->Page();
        PrintImageToCanvas(io, painter, shown.DpiX, shown.DpiY, shown.Width, shown.Height, layout);
        // The margins invert what lies under their dashes, so they show on any picture.
        const TIEDeviceCorners margins = IEPrintPreviewMarginRect(*preview, layout);
        // NotDestination inverts the pixels under the pen, so the dashed margin stays visible on
        // light and dark pictures alike.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        if (margins.X2 > margins.X1 && margins.Y2 > margins.Y1) {
            // The margin corners are exclusive at the right and bottom, while QRect built from two
            // points includes both, hence the minus one.
            painter.drawRect(QRect(QPoint(margins.X1, margins.Y1), QPoint(margins.X2 - 1, margins.Y2 - 1)));
        }
    }
    // The preview reaches the caller as a 24-bit RGB bitmap of the preview's size.
    bitmap.Allocate(preview->Width, preview->Height, ie24RGB);
    IECopyQImageToBitmap(page, bitmap);
    return true;
}

bool PrintDocument(TZozozUdIO& io, PrintDevice& printer, const std::string& taskName, const TIEPrintLayout& layout) {
    printer.SetTitle(taskName);
    if (!printer.BeginDoc()) {
        // A failed start shows a message only when the printer gave error text; a failed end
        // always shows one.
        if (!printer.ErrorText().empty()) CurrentMessageBoxes().ShowError(printer.ErrorText());
        return false;
    }
    PrintPage(io, printer.Canvas(), layout);
    if (printer.EndDoc()) return true;
    CurrentMessageBoxes().ShowError(printer.ErrorText());
    return false;
}

}  // namespace vantrel
