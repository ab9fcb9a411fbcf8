/*
 * Preview functions for the parameter dialog's commands. They read their arguments from
 * form.Params. Most run through RunOnCopy, which reloads the work bitmap from the before-picture,
 * applies one engine operation, shows the result as the after-picture and centres it. Lengths go
 * to the operations with the form's preview scale. The overlay preview first loads and reduces its
 * picture. The watermark preview resamples into the after-picture's present size instead of
 * centring. PreviewByScriptLine covers the other commands by formatting and executing a script
 * line.
 */
#include "app/params/process_previews.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <cmath>
#include <filesystem>

#include "app/params/dib_image.h"
#include "app/params/frm_process.h"
#include "app/params/process_pages.h"
#include "app/params/process_picture.h"
#include "conversion/common_helpers.h"
#include "conversion/script/qx_font_text.h"
#include "conversion/script/script_engine.h"
#include "conversion/script/script_line.h"
#include "engine/ops/canvas.h"
#include "engine/ops/colour_adjustments.h"
#include "engine/ops/contact_sheet.h"
#include "engine/ops/feather_image.h"
#include "engine/ops/geometric_transforms.h"
#include "engine/ops/overlay_image.h"
#include "engine/ops/overlay_picture_loader.h"
#include "engine/ops/rect_overlay.h"
#include "engine/ops/resample.h"
#include "engine/ops/shadow.h"
#include "engine/ops/watermark.h"
#include "qt_support/wait_cursor.h"

namespace vantrel {
namespace {

constexpr int32_t kLanczos3 = 5;

// The common frame: the work bitmap becomes a copy of the before-picture, the operation runs
// on it, and the result becomes the after-picture, centred in its box.
template <typename Operation>
void RunOnCopy(TfrmProcess& form, Operation operation) {
    // Reloading first makes each preview start from the unchanged before-picture; without it,
    // effects would pile up over successive changes.
    LoadDibFromImage(form.WorkDIB, form.SourceBitmap);
    operation(form.WorkDIB);
    form.ShowAfter(ImageOfDib(form.WorkDIB));
    form.CenterPreview();
}

// The work bitmap resampled with Lanczos3 into the after-picture's present size.
void ShowResampledResult(TfrmProcess& form) {
    const QSize size = form.DstImg().Picture().size();
    // When the after-picture has no size yet, or already matches the work bitmap, the result is
    // shown unscaled.
    if (size.isEmpty() || (size.width() == form.WorkDIB.Width() && size.height() == form.WorkDIB.Rows)) {
        form.ShowAfter(ImageOfDib(form.WorkDIB));
        return;
    }
    TQxDIB resampled;
    // The target is always 24 bits per pixel at the after-picture's size.
    resampled.SetSize(size.width(), size.height(), 24);
    ResampleDIB(form.WorkDIB, resampled, kLanczos3);
    form.ShowAfter(ImageOfDib(resampled));
}

// Rounds halves to even under the default rounding mode and never goes below 1: side 25 at scale
// 0.1 gives 2, and side 3 gives 1.
int ScaledSide(int32_t side, double scale) { return std::max(1, static_cast<int>(std::nearbyint(side * scale))); }

}  // namespace

void PreviewByScriptLine(TfrmProcess& form) {
    RunOnCopy(form, [&form](TQxDIB& dib) {
        // A copy, so whatever ExecuteScriptLine does to the parameters leaves the form's record
        // untouched.
        PTFuntype params = form.Params;
        ExecuteScriptLine(dib, FormatScriptLine(form.CommandName, params), params);
    });
}

void PreviewRGB(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&p](TQxDIB& dib) { AdjustRGB(dib, p.Int1, p.Int2, p.Int3); });
}

void PreviewRotate(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&p](TQxDIB& dib) { RotateImage(dib, p.Color2, p.Real1); });
}

void PreviewShift(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&p](TQxDIB& dib) { ShiftImage(dib, p.Int1, p.Int2); });
}

void PreviewOverlay(TfrmProcess& form) {
    const std::string& fileName = form.Params.Text1;
    std::error_code error;
    // An empty name or a missing file leaves the after-picture as it was. The error_code overload
    // keeps the check from throwing.
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) return;
    TQxDIB picture;
    if (!LoadOverlayPicture(fileName, picture, false, true)) return;
    QCheckBox* alpha = form.Controls().overlayAlpha;
    const bool png = QFileInfo(QString::fromStdString(fileName)).suffix().toLower() == "png";
    // The alpha box is usable only for a .png (any letter case) that loaded with 32 bits per
    // pixel.
    alpha->setEnabled(png && picture.BitCount() == 32);
    form.StoreControls();  // Int7 follows the alpha box
    // Taken after StoreControls, so the reference sees the refreshed Int7.
    const PTFuntype& p = form.Params;
    // The picture reduced like the image, so that a full-size overlay is never blended here.
    TQxDIB reduced;
    // Each side is scaled with ScaledSide. The reduced bitmap has 32 bits when Int7 is set and 24
    // otherwise.
    reduced.SetSize(ScaledSide(picture.Width(), form.PreviewScale), ScaledSide(picture.Rows, form.PreviewScale),
                    p.Int7 != 0 ? 32 : 24);
    // When the alpha is not used but the picture has 32 bits, it is first copied into a 24-bit
    // bitmap of the same size, and the reduction reads that copy.
    if (p.Int7 == 0 && picture.BitCount() == 32) {
        TQxDIB opaque;
        opaque.SetSize(picture.Width(), picture.Rows, 24);
        opaque.CopyRectFrom(picture, 0, 0, picture.Width(), picture.Rows, 0, 0);
        FastResize(opaque, reduced);
    } else {
        FastResize(picture, reduced);
    }
    // A new sequence for each preview run.
    TRandomSequence random;
    RunOnCopy(form, [&](TQxDIB& dib) {
        OverlayBitmap(dib, p.Int1, p.Int2, p.Int3, p.Int4, reduced, p.Flag1 != 0, p.Flag2 != 0, p.Flag3 != 0,
                      p.Color1, p.Int5, p.Flag4 != 0, form.PreviewScale, random);
    });
}

void PreviewWatermark(TfrmProcess& form) {
    TQXFont font;
    ParseQxFont(form.Params.Text1, font);
    // Text tokens are expanded with the before-picture's height, then its width, and the editor's
    // file name.
    font.Text = ExpandTextTokens(font.Text, form.SourceBitmap.height(), form.SourceBitmap.width(), form.EditorFileName);
    // This preview skips RunOnCopy: it draws on the reloaded work bitmap and then resamples,
    // without centring.
    LoadDibFromImage(form.WorkDIB, form.SourceBitmap);
    TRandomSequence random;
    DrawWatermarkScaled(form.WorkDIB, font, form.PreviewScale, random);
    // The wait cursor covers only the resampling and showing.
    const TWaitCursor wait;
    ShowResampledResult(form);
}

void PreviewOverlayMask(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    // Without a mask name, nothing runs and the after-picture stays.
    if (p.Text1.empty()) return;
    RunOnCopy(form, [&p](TQxDIB& dib) { ApplyOverlayMask(dib, p.Text1, p.Color2, p.Flag1 != 0); });
}

void PreviewDropShadow(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&p](TQxDIB& dib) { DropShadowPreview(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Color1, p.Color2); });
}

void PreviewFeather(TfrmProcess& form) {
    // Set before the check, so the wait cursor also shows for an early return.
    const TWaitCursor wait;
    const PTFuntype& p = form.Params;
    // Runs only when Flag1 is set or Text1 names something.
    if (p.Flag1 == 0 && p.Text1.empty()) return;
    RunOnCopy(form, [&](TQxDIB& dib) {
        // Feathering gets the vertical preview scale, PreviewScaleY, not PreviewScale.
        FeatherImage(dib, p.Int1, p.Int3, p.Int4, p.Int5, p.Int6, p.Int2, p.Flag1 != 0, p.Text1, p.Color2,
                     form.PreviewScaleY);
    });
}

void PreviewReplaceColor(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&p](TQxDIB& dib) { ReplaceColor(dib, p.Color1, p.Color2, p.Int1); });
}

void PreviewResizeCanvas(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&](TQxDIB& dib) {
        ResizeCanvas(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Int5, p.Color2, form.PreviewScale);
    });
}

void PreviewContactSheet(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&](TQxDIB& dib) {
        // Flag2 is passed before Flag1 here.
        MakeContactSheet(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Int5, p.Int6, p.Flag2 != 0, p.Flag1 != 0, p.Color2,
                         p.Text1, form.PreviewScale);
    });
}

void PreviewAddRect(TfrmProcess& form) {
    const PTFuntype& p = form.Params;
    RunOnCopy(form, [&](TQxDIB& dib) {
        // Flag1 is passed as a bool between the colour and the scale.
        AddRectangle(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Int5, p.Int6, p.Color1, p.Flag1 != 0, form.PreviewScale);
    });
}

}  // namespace vantrel
