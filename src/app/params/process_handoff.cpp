/*
 * Fills the parameter dialog from the script editor's request. It copies the caption, command
 * name, line and row, and marks the command as new when the line is empty. It also makes a shrunk
 * 24-bit before-picture and computes the scales from working-size coordinates to that picture's
 * coordinates. A valid working size replaces the image's own size in those scales.
 */
#include "app/params/process_handoff.h"

#include <QGroupBox>

#include "app/params/dib_image.h"
#include "app/params/frm_process.h"
#include "engine/ops/resample.h"
#include "platform/gdi/fit_rect.h"

namespace vantrel {
namespace {

constexpr int32_t kFastLinear = 8;

// The image fitted into the box (never enlarged) with the fast linear filter, 24 bits.
QImage FittedPicture(const QImage& image, int box) {
    // A null image yields a null picture; the scales below then come out as 0 for any sized
    // working size.
    if (image.isNull()) return {};
    const TRect fitted = FitRect(box, box, image.width(), image.height());
    TQxDIB source;
    LoadDibFromImage(source, image);
    TQxDIB target;
    // Both sides are kept at least 1 pixel, so a very thin image still gives a valid target
    // bitmap.
    target.SetSize(std::max(fitted.Width(), 1), std::max(fitted.Bottom - fitted.Top, 1), 24);
    ResampleDIB(source, target, kFastLinear);
    return ImageOfDib(target);
}

}  // namespace

void PrepareProcessDialog(TfrmProcess& form, const TProcessRequest& request) {
    form.setWindowTitle(request.caption);
    form.PageBox().setTitle(request.caption);
    form.CommandName = request.commandName;
    form.IsNewCommand = request.commandLine.empty();
    form.CommandLine = request.commandLine;
    form.CommandRow = request.commandRow;
    form.EditorFileName = request.editorFileName;
    const QSize size = request.workingSize.isValid() ? request.workingSize : request.image.size();
    form.ImageWidth = size.width();
    form.ImageHeight = size.height();
    form.PreviewBox = TfrmProcess::kPreviewBox;
    form.SourceBitmap = FittedPicture(request.image, form.PreviewBox);
    // With a zero width or height both scales fall back to 1 instead of dividing by zero.
    // Otherwise, for example, a 220-pixel-wide picture of an 880-pixel-wide image gives
    // PreviewScaleX = 0.25.
    const bool sized = form.ImageWidth > 0 && form.ImageHeight > 0;
    form.PreviewScaleX = sized ? double(form.SourceBitmap.width()) / form.ImageWidth : 1;
    form.PreviewScaleY = sized ? double(form.SourceBitmap.height()) / form.ImageHeight : 1;
    // The single scale follows the vertical factor.
    form.PreviewScale = form.PreviewScaleY;
}

}  // namespace vantrel
