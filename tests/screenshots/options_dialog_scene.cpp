// The options dialog with scripts in both lists, on the icon page (OPTIONS_CONVERT_PAGE 0) or on
// the conversion page (1), whose settings file holds an output folder of its own beside a stale
// "same as input" switch.
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/dialogs/options_dialog.h"
#include "conversion/iparams.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "platform/ini_file.h"
#include "platform/string_list.h"
#include "platform/user_folder.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    vantrel::TStringList scripts;
    scripts.SetText("/home/user/scripts/thumbnails.qxs\n/home/user/scripts/watermark for the web.qxs\n");
    scripts.SaveToFile(vantrel::UserFile(vantrel::kShellScriptsFileName));
    scripts.SaveToFile(vantrel::UserFile(vantrel::kScriptListFileName));
    vantrel::TIniFile settings(vantrel::GetIniFileName());
    settings.WriteString("Convert", "OutputPath", "/home/user/Pictures/converted/");
    settings.WriteBool("Convert", "SameAs", true);
    auto* dialog = new vantrel::TfrmOption(vantrel::FileDialogs(nullptr));
    if (OPTIONS_CONVERT_PAGE) {
        dialog->ShowOnPage(vantrel::TfrmOption::kConvertSettingsPage);
    } else {
        auto* tree = dialog->findChild<QTreeWidget*>("TreeView1");
        tree->setCurrentItem(tree->topLevelItem(7));
    }
    dialog->move(60, 60);
    dialog->show();
    vantrel::screenshots::CheckShownWhole(*dialog);
}
