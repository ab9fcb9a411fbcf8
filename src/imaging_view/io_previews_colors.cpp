// The parameters preview dialog's colour panels.
#include <QColorDialog>
#include <QPushButton>

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_color_helpers.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/palette_dialog.h"
#include "imaging_view/zozoz_ud_view.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// The panel button is found by its object name and coloured through a style sheet; QColor::name
// gives the #rrggbb form that the sheet needs.
void TfIOPreviews::ShowPanelColor(const char* panel, TBGRPixel color) {
    const QColor shown(color.r, color.g, color.b);
    Control<QPushButton>(panel)->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid palette(dark);").arg(shown.name()));
}

void TfIOPreviews::PickColor(const char* panel, TBGRPixel& cached, bool computeFirst) {
    const TIOParamsVals& result = result_->GetAttachedIO().Params();
    // For the GIF panels an empty palette triggers a preview first, so the palette offered comes
    // from the current settings rather than from an earlier result.
    if (computeFirst && result.ColorMap.empty()) ComputePreview();
    PlatformColor color = RGB(cached.r, cached.g, cached.b);
    bool picked = false;
    if (!result.ColorMap.empty()) {
        picked = PickFromPalette(color);
    } else {
        const QColor chosen = QColorDialog::getColor(QColor(cached.r, cached.g, cached.b), this);
        picked = chosen.isValid();
        if (picked) {
            color = RGB(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                        static_cast<uint8_t>(chosen.blue()));
        }
    }
    if (picked) {
        cached = IETColorToBGRPixel(color);
        ShowPanelColor(panel, cached);
    }
    // Apply is enabled even when the picker or dialog was cancelled.
    apply_->setEnabled(true);
}

bool TfIOPreviews::PickFromPalette(PlatformColor& color) {
    const TIOParamsVals& result = result_->GetAttachedIO().Params();
    TZozozUdPaletteDialog picker(this);
    // The palette dialog shows as many entries as the result's bits per sample and samples per
    // pixel give.
    picker.SetPalette(result.ColorMap, IEBitsToColorCount(result.BitsPerSample, result.SamplesPerPixel));
    if (auto* cancel = picker.findChild<QPushButton*>(QStringLiteral("CancelButton"))) cancel->setText(CancelCaption);
    // On cancel, color is left as it was and the caller skips the cache and the panel.
    if (!picker.Execute()) return false;
    color = picker.ChosenColor();
    return true;
}

}  // namespace vantrel
