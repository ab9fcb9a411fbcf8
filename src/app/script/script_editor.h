#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/script/script_command_rows.h"
#include "conversion/script/script_lists.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel {

// The line that closes an "if" block in a script.
inline constexpr const char* kEndIfLine = "$Qx_endif$";

struct TMainDialogs;

// The "Create Script" page's command list (CmdList) with its tool buttons, the recent-script
// box (scall) and the output-type box (SavetypeBox): editing rows with IF/EndIF pairs kept
// together, copying rows through the clipboard, and opening and saving ".qxs" files.
class TScriptEditor : public QWidget {
    Q_OBJECT
public:
    // listFile: "ScriptList.ini", the recent-script box's items.
    TScriptEditor(const TMainDialogs& dialogs, std::filesystem::path listFile, QWidget* parent = nullptr);

    // Called after every change that the picture shows (the preview).
    std::function<void()> OnScriptChanged;
    // "Play Script" with rows in the list.
    std::function<void()> OnPlay;
    // Editing a row whose command takes parameters.
    std::function<void(int row)> OnEditRow;
    // The script list dialog adds a script to the batch page.
    std::function<void(const std::string& script)> OnAddBatchScript;

    const ScriptCommandRows& Rows() const { return rows_; }
    bool ScriptModified() const { return scriptModified_; }
    int OutputType() const;
    int SelectedRow() const;
    void SelectRow(int index);
    QComboBox& RecentBox() const { return *scall_; }

    // Appends a row for a line holding a "$"; other lines are ignored.
    void AddScriptLine(const std::string& line);
    // Rewrites a row, checked, with the caption, command name and line.
    void ReplaceScriptRow(const std::string& caption, const std::string& name, int row, const std::string& line);
    void SetRowChecked(int index, bool checked);
    void SaveScriptFile(const std::filesystem::path& file);
    // False, changing nothing, for a file of a newer version.
    bool LoadScriptFile(const std::filesystem::path& file);
    // Loads the file, remembers it in the recent box and saves the box; tells the user when the
    // file is refused.
    bool OpenScriptFile(const std::filesystem::path& file);
    void MarkScriptModified();
    // Writes the recent-script box's items to "ScriptList.ini".
    void SaveRecentList();
    // The save prompt; false when the user cancels.
    bool AskSaveScript();

    // ---- Handlers named after their components
    void LoadScript1Click();
    void SaveScript1Click();
    void SaveasscriptClick();
    void NewScript1Click();
    void Delete1Click();
    void MoveUp1Click();
    void MoveDown1Click();
    void CopyScript1Click();
    void Cut1Click();
    void Paste1Click();
    void SavetypeBoxChange();
    void scallChange(int index);
    void SpeedButton5Click();
    void Edit2Click();
    // "Manage Script List": the script list dialog on the scripts of the recent-script box.
    void SpeedButton8Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void StartNewScript();
    void FillList();
    void ShowRecentItems();
    void Changed();
    void ApplyMove(int index, ScriptRowMove move, int newIndex);
    std::string RecentPath() const;

    const TMainDialogs& dialogs_;
    std::filesystem::path listFile_;
    ScriptCommandRows rows_;
    RecentScriptList recent_;
    bool scriptModified_ = false;
    bool listUpdating_ = false;
    int shownRecentIndex_ = 0;
    QTreeWidget* cmdList_ = nullptr;
    QComboBox* scall_ = nullptr;
    QComboBox* savetypeBox_ = nullptr;
};

}  // namespace vantrel
