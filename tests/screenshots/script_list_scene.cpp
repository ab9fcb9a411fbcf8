// The script list dialog with a few recent scripts, one selected.
#include <QListWidget>
#include <QTemporaryDir>

#include "app/dialogs/script_list_dialog.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "platform/string_list.h"
#include "platform/user_folder.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    // Row 0 is "New Script"; the three script paths follow it.
    vantrel::TStringList list;
    list.Add("New Script");
    for (const char* name : {"Thumbnails 160.qxs", "Watermark and frame for the web gallery.qxs", "sepia.qxs"}) {
        const std::string path = (vantrel::UserFolder() / name).string();
        // Each script is saved as an empty file so that its listed path exists on disk.
        vantrel::TStringList().SaveToFile(path);
        list.Add(path);
    }
    // The list is written to the script groups file, which LoadScripts reads back at 624.
    list.SaveToFile(vantrel::UserFile(vantrel::kScriptGroupsFileName));
    vantrel::TScriptListHost host;
    // The host's callbacks do nothing, so choosing or replacing scripts in the dialog has no
    // effect outside it.
    host.SelectRecentScript = [](int) {};
    host.RecentScriptsReplaced = [] {};
    host.AddBatchScriptEntry = [](const std::string&) {};
    auto* dialog = new vantrel::TScriptListDlg(vantrel::FileDialogs(nullptr), host);
    dialog->LoadScripts(vantrel::UserFile(vantrel::kScriptGroupsFileName));
    // The second row of the list box is selected.
    dialog->findChild<QListWidget*>("ListBox1")->item(1)->setSelected(true);
    dialog->move(60, 60);
    dialog->show();
    vantrel::screenshots::CheckShownWhole(*dialog);
}
