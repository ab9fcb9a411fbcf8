/*
 * The dialog edits the user's list of script paths held in scripts_. The list widget is rebuilt
 * from scripts_ after each change, so row i stands for scripts_[i], and SelectedScripts and the
 * remove handler depend on that. Adding and removing change only memory until OK saves the list
 * and tells the host. The batch and context buttons write their user files at once, whatever the
 * dialog's result. Cancelling asks the host to select SavedScriptIndex again.
 */
#include "app/dialogs/script_list_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/list_entries.h"
#include "app/dialogs/script_file_filter.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "conversion/common_helpers.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/registration.h"
#include "conversion/script/script_lists.h"
#include "options/script_path_lists.h"
#include "platform/file_paths.h"
#include "platform/message_box.h"
#include "platform/user_folder.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

constexpr int kListWidth = 420;
constexpr int kListHeight = 220;

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons get a hint only when one is given; the two trailing pipes mark how those hints are
    // written.
    if (!hint.isEmpty()) SetComponentHint(*button, hint);
    return button;
}

}  // namespace

TScriptListDlg::TScriptListDlg(TMainDialogs dialogs, TScriptListHost host, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs)), host_(std::move(host)) {
    setObjectName("ScriptListDlg");
    setWindowTitle("Script List");
    BuildForm();
    // The language texts are applied after BuildForm, so every named child already exists. Widgets
    // tagged kUntranslatedTag are passed over.
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
}

void TScriptListDlg::BuildForm() {
    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName("ListBox1");
    listBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listBox1_->setMinimumSize(kListWidth, kListHeight);
    QPushButton* add = NewButton(this, "Button2", "&Add", {});
    QPushButton* remove = NewButton(this, "Button1", "&Remove", "Remove Selected|");
    QPushButton* batch = NewButton(this, "Button3", "Add to &Batch", "Add Selected Script to Batch Converter|");
    QPushButton* context = NewButton(this, "Button4", "Add to &Context", "Add Selected Script to Context Menu|");
    QPushButton* ok = NewButton(this, "OKBtn", "OK", {});
    ok->setDefault(true);
    QPushButton* cancel = NewButton(this, "CancelBtn", "Cancel", {});
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {add, remove, batch, context}) side->addWidget(button);
    side->addStretch();
    side->addWidget(ok);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listBox1_, 1);
    layout->addLayout(side);
    // Each pair joins a button to its handler through a pointer to member, so all six connections
    // share the one guarded lambda below.
    const std::initializer_list<std::pair<QPushButton*, void (TScriptListDlg::*)()>> handlers = {
        {add, &TScriptListDlg::Button2Click},   {remove, &TScriptListDlg::Button1Click},
        {batch, &TScriptListDlg::Button3Click}, {context, &TScriptListDlg::Button4Click},
        {ok, &TScriptListDlg::OKBtnClick},      {cancel, &TScriptListDlg::CancelBtnClick}};
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, Guarded([this, handler](bool) { (this->*handler)(); }));
}

void TScriptListDlg::LoadScripts(const std::filesystem::path& listFile) {
    scripts_.clear();
    // Paths whose files no longer exist are dropped before sorting.
    for (const std::string& line : LoadScriptPathList(listFile))
        if (FileExists(line)) scripts_.push_back(line);
    SortWithoutDuplicates(scripts_);
    ShowScripts();
}

void TScriptListDlg::ShowScripts() {
    listBox1_->clear();
    AddListEntries(*listBox1_, scripts_);
}

// Each list row is mapped back to scripts_ by its position, which holds as long as AddListEntries
// adds one row per entry in order.
std::vector<std::string> TScriptListDlg::SelectedScripts() const {
    std::vector<std::string> selected;
    for (int i = 0; i < listBox1_->count(); ++i)
        if (listBox1_->item(i)->isSelected()) selected.push_back(scripts_[static_cast<size_t>(i)]);
    return selected;
}

void TScriptListDlg::Button2Click() {
    // A cancelled file dialog adds nothing, and the list is only sorted and shown again.
    for (const QString& file : dialogs_.OpenFiles("Open Script", kScriptFileFilter)) scripts_.push_back(file.toStdString());
    SortWithoutDuplicates(scripts_);
    ShowScripts();
}

void TScriptListDlg::Button1Click() {
    // Going backwards keeps the erase from shifting the indexes of rows not yet checked. The
    // widget is not rebuilt until the loop has ended, so its rows still match.
    for (int i = listBox1_->count() - 1; i >= 0; --i)
        if (listBox1_->item(i)->isSelected()) scripts_.erase(scripts_.begin() + i);
    ShowScripts();
}

void TScriptListDlg::Button3Click() {
    const std::vector<std::string> selected = SelectedScripts();
    // With nothing selected, no file is written and no message is shown.
    if (selected.empty()) return;
    for (const std::string& script : selected) {
        host_.AddBatchScriptEntry(script);
        // Each script is passed to the host and also appended to the script list file, one call
        // per script.
        AppendScriptIni(UserFile(kScriptListFileName), script);
    }
    // The message is formatted with the number of scripts added.
    CurrentMessageBoxes().ShowInfo(FormatText(LanguageMessages.MsgAddedToBatch, {selected.size()}));
}

void TScriptListDlg::Button4Click() {
    const std::vector<std::string> selected = SelectedScripts();
    if (selected.empty()) return;
    AddScriptsToContextList(UserFile(kShellScriptsFileName), selected);
    // The shell extension is refreshed after the context list file has been written.
    RefreshShellExtension();
    CurrentMessageBoxes().ShowInfo(FormatText(LanguageMessages.MsgAddedToContextMenu, {selected.size()}));
}

void TScriptListDlg::OKBtnClick() {
    // MsgNewScript goes first, so entry i + 1 of the saved file is scripts_[i].
    std::vector<std::string> items = {LanguageMessages.MsgNewScript};
    items.insert(items.end(), scripts_.begin(), scripts_.end());
    SaveScriptPathList(UserFile(kScriptGroupsFileName), items);
    // The host is told only after the file has been saved, and then the dialog is accepted.
    host_.RecentScriptsReplaced();
    accept();
}

void TScriptListDlg::reject() {
    // This also runs when the dialog is closed with Escape or by the window. The host's selection
    // is restored before the base reject closes the dialog.
    RunGuarded([this] { host_.SelectRecentScript(SavedScriptIndex); });
    QDialog::reject();
}

}  // namespace vantrel
