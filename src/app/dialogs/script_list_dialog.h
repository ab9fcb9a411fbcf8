#pragma once
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/main_dialogs.h"

class QListWidget;

namespace vantrel {

// What the script list dialog changes in the window that opened it; all three are needed.
struct TScriptListHost {
    // Chooses the recent-script box's item again (Cancel puts back the one chosen at opening).
    std::function<void(int index)> SelectRecentScript;
    // The recent-script list file was rewritten: the box takes it in and a new script starts.
    std::function<void()> RecentScriptsReplaced;
    // Adds an entry for the script to the batch-script group of the batch page.
    std::function<void(const std::string& script)> AddBatchScriptEntry;
};

// "Script List": the scripts of the recent-script box, kept sorted and without duplicates, from
// which scripts go to the batch page or to the file manager's context menu. OK rewrites the
// recent-script list file ("ScriptList.ini") with them; Cancel leaves it as it was.
class TScriptListDlg : public QDialog {
public:
    TScriptListDlg(TMainDialogs dialogs, TScriptListHost host, QWidget* parent = nullptr);

    // The recent-script box's item when the dialog was opened.
    int SavedScriptIndex = 0;

    // The existing script files the list file names into ListBox1 (a missing file gives none).
    void LoadScripts(const std::filesystem::path& listFile);
    std::vector<std::string> Scripts() const { return scripts_; }

    // Handlers named after their components.
    void OKBtnClick();
    void CancelBtnClick() { reject(); }
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // Cancel, the Esc key and the close box: the recent-script box gets its item back.
    void reject() override;

private:
    void BuildForm();
    void ShowScripts();
    std::vector<std::string> SelectedScripts() const;

    TMainDialogs dialogs_;
    TScriptListHost host_;
    std::vector<std::string> scripts_;
    QListWidget* listBox1_ = nullptr;
};

}  // namespace vantrel
