/*
 * Plugs the parameters preview dialog into TZozozUdIO through a hook and runs it modally. The
 * dialog is set up from the component's preview flags, parameters, simplified mode, dither method,
 * language and font. It borrows the component's bitmap as its source picture, and the bitmap is
 * detached again whatever the outcome.
 */
#include "imaging_view/io_previews_opener.h"

#include <QApplication>
#include <QScreen>

#include "imaging/io/zozozud_io.h"
#include "imaging_view/apply_preview_font.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

// The simplified form's height in inches.
constexpr double kSimplifiedHeightInches = 3.75;

}  // namespace

// Installing stores this function in IEParamsPreviewDialogHook; installing again stores the same
// pointer.
void IEInstallParamsPreviewDialog() { IEParamsPreviewDialogHook = IEShowParamsPreviewDialog; }

bool IEShowParamsPreviewDialog(TZozozUdIO& io, uint16_t pages) {
    TfIOPreviews dialog(QApplication::activeWindow());
    dialog.LockPreviewDefault = (io.PreviewsParams & TZozozUdIO::ioppDefaultLockPreview) != 0;
    dialog.SetApplyVisible((io.PreviewsParams & TZozozUdIO::ioppApplyButton) != 0);
    dialog.IOParams = &io.Params();
    dialog.Simplified = io.SimplifiedParamsDialogs;
    if (dialog.Simplified) {
        // With no screen, 96 dpi is assumed, which gives 96 × 3.75 = 360 pixels of height; the
        // width is kept.
        const double dpi = dialog.screen() ? dialog.screen()->logicalDotsPerInchY() : 96;
        dialog.resize(dialog.width(), static_cast<int>(dpi * kSimplifiedHeightInches));
    }
    dialog.DitherMethod = io.DefaultDitherMethod();
    dialog.ApplyLanguage(io.MsgLanguage);
    IEApplyPreviewFont(dialog, io.PreviewFont);
    dialog.SourceView().SetExternalBitmap(io.IEBitmap());
    bool accepted = false;
    // exec runs only when SetPreviewParams accepts the requested pages; otherwise the result stays
    // false and nothing is shown.
    if (dialog.SetPreviewParams(pages)) accepted = dialog.exec() == QDialog::Accepted;
    // Detaches the borrowed bitmap before the dialog goes out of scope, including when exec never
    // ran.
    dialog.SourceView().SetExternalBitmap(nullptr);
    return accepted;
}

}  // namespace vantrel
