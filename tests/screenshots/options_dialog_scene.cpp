// The options dialog on the icon page, with scripts in both lists.
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/dialogs/options_dialog.h"
#include "gui_support/screenshot.h"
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
    auto* dialog = new vantrel::TfrmOption(vantrel::FileDialogs(nullptr));
    auto* tree = dialog->findChild<QTreeWidget*>("TreeView1");
    tree->setCurrentItem(tree->topLevelItem(7));
    dialog->move(60, 60);
    dialog->show();
}
