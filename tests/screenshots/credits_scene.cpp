// The credits after a few seconds of fireworks, with a fixed seed.
#include <QTimer>

#include "app/dialogs/credits_dialog.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"

void ShowScreenshotScene() {
    auto* credits = new vantrel::Tdlg_credits(7);
    credits->Timer().stop();
    credits->LaunchBurst(150, 80);
    for (int frame = 0; frame < 140; ++frame) credits->Timer1Timer();
    credits->move(200, 150);
    credits->show();
    // The paint box reaches past the dialog's edges on purpose, so that no strip stays unpainted.
    CheckScreenshotScene([credits] {
        if (QString fault = vantrel::screenshots::ShownOnScreen(*credits); !fault.isEmpty()) return fault;
        const QWidget* paintBox = credits->findChild<QWidget*>("PaintBox1");
        if (paintBox == nullptr || !paintBox->isVisible()) return QStringLiteral("the paint box is not shown");
        return paintBox->geometry().contains(credits->rect()) ? QString()
                                                              : QStringLiteral("the paint box leaves part of the dialog unpainted");
    });
}
