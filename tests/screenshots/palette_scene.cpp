// The palette picker with a 256-colour ramp, one swatch under the pointer.
#include <QMouseEvent>
#include <QCoreApplication>
#include <vector>

#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging_view/palette_dialog.h"

void ShowScreenshotScene() {
    static std::vector<vantrel::TBGRPixel> colors;
    for (int i = 0; i < 256; ++i) {
        colors.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>((i * 5) & 0xFF), static_cast<uint8_t>(255 - i)});
    }
    auto* dialog = new vantrel::TZozozUdPaletteDialog;
    dialog->SetPalette(colors, 256);
    dialog->move(150, 150);
    dialog->show();
    QMouseEvent move(QEvent::MouseMove, QPointF(16 * 4 + 8, 16 * 2 + 8), QPointF(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &move);
    vantrel::screenshots::CheckShownWhole(*dialog);
    // The cell under the pointer is outlined in black, the others in white.
    CheckScreenshotScene([dialog] {
        using vantrel::screenshots::ShowsColour;
        const QString hovered = ShowsColour(*dialog, QPoint(16 * 4 + 1, 16 * 2 + 1), Qt::black);
        return hovered.isEmpty() ? ShowsColour(*dialog, QPoint(16 * 5 + 1, 16 * 2 + 1), Qt::white) : hovered;
    });
}
