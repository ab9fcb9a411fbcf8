// The main window on its "Create Script" page with a small script in the command list.
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "app/script/script_editor.h"
#include "app/script/script_page.h"
#include "conversion/script/script_commands.h"
#include "conversion/script/script_line.h"
#include "gui_support/screenshot.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    auto* proWin = new vantrel::TProWin;
    auto* main = new vantrel::TMain(*proWin);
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
}
