// The main window on its "Create Script" page with a small script in the command list. Before
// the picture is taken the command bar is checked on the X screen: with every group closed,
// grey captions with white text above the dark bar.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "app/script/script_editor.h"
#include "app/script/script_page.h"
#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "gui_support/screenshot.h"
#include "screenshots/desktop_scene.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "script bar: %s\n", what);
    std::exit(1);
}

// Closes every group, checks the bar's colours as the X screen shows them, then opens the groups
// that were open and scrolls the bar back.
void CheckScriptBarOnScreen(vantrel::TDGPBar& bar) {
    while (!bar.window()->windowHandle() || !bar.window()->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QList<vantrel::TDGP*> groups = bar.findChildren<vantrel::TDGP*>(Qt::FindDirectChildrenOnly);
    const int scrolled = bar.ScrollPosition();
    QList<vantrel::TDGP*> opened;
    for (vantrel::TDGP* group : groups) {
        if (group->Opened()) opened << group;
        group->SetOpened(false);
    }
    bar.window()->repaint();
    const QPoint origin = bar.mapToGlobal(QPoint(0, 0));
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), bar.width(), bar.height()).toImage();
    for (const vantrel::TDGP* group : groups) {
        if (shown.pixelColor(group->mapTo(&bar, QPoint(group->width() - 3, 2))) != QColor(172, 168, 153))
            Fail("a caption is not RGB 172, 168, 153");
        bool white = false;
        for (int x = 0; x < group->width() && !white; ++x)
            white = shown.pixelColor(group->mapTo(&bar, QPoint(x, group->CaptionHeight() / 2))) == Qt::white;
        if (!white || !group->CaptionFont().Font.bold()) Fail("a caption's text is not white and bold");
    }
    const int below = groups.back()->geometry().bottom() + 8;
    if (below >= bar.height() || shown.pixelColor(bar.width() / 2, below) != QColor(64, 64, 64))
        Fail("the bar below the groups is not RGB 64, 64, 64");
    for (vantrel::TDGP* group : opened) group->SetOpened(true);
    bar.SetScrollPosition(scrolled);
}

}  // namespace

void ShowScreenshotScene() {
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    auto* proWin = new vantrel::TProWin;
    auto* main = new vantrel::TMain(*proWin);
    vantrel::screenshots::WaitForEditorPicture(*main);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [main, proWin] {
        delete main;
        delete proWin;
    });
    vantrel::TScriptEditor& editor = main->ScriptEditor();
    vantrel::PTFuntype half = vantrel::DefaultCommandParams(*vantrel::FindScriptCommand("Qx_resize"));
    half.Int1 = half.Int2 = 75;
    editor.AddScriptLine(vantrel::FormatScriptLine("resize", half));
    for (const char* line : {"$Qx_if$==1||2||", "$Qx_grayscale$", "$Qx_endif$", "$Qx_invert$"}) editor.AddScriptLine(line);
    editor.SetRowChecked(4, false);
    editor.SelectRow(2);
    main->ScriptPage().RunPreview();
    main->move(40, 40);
    main->show();
    auto& bar = *main->findChild<vantrel::TDGPBar*>("ScriptBar");
    QTimer::singleShot(0, &bar, [&bar] { CheckScriptBarOnScreen(bar); });
}
