/*
 * Implements the script editor panel: a recent-script box, an output-type box, tool buttons, and a
 * checkable command list with a popup menu. rows_ is the model. Every edit changes rows_ first,
 * and FillList then rebuilds the whole list from it, with listUpdating_ muting the list's change
 * signal. scriptModified_ tracks unsaved changes; AskSaveScript must approve any action that would
 * discard the rows. recent_ holds the recent scripts, with entry 0 being the new script that has
 * no file, and ShowRecentItems mirrors it into the box. The owner is reached through OnPlay,
 * OnScriptChanged, OnEditRow and OnAddBatchScript, each tested before it is called.
 */
#include "app/script/script_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/script_list_dialog.h"
#include "app/main/main_window.h"
#include "app/script/script_catalogue.h"
#include "conversion/common_helpers.h"
#include "conversion/message_boxes.h"
#include "conversion/message_table.h"
#include "conversion/output_format_lists.h"
#include "conversion/output_formats.h"
#include "conversion/script/script_clipboard_block.h"
#include "conversion/script/script_file.h"
#include "conversion/script/script_line.h"
#include "platform/clipboard.h"
#include "platform/file_paths.h"
#include "platform/text_utils.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {
namespace {

constexpr const char* kScriptFilter = "Vantrel Scripts (*.qxs);;All files (*)";
constexpr const char* kRefusedScript = "This is not a vaild qxs file";

// The format is registered on the first call only and kept in a function-local static.
TClipboardFormat ScriptClipboardFormat() {
    static const TClipboardFormat format = RegisterClipboardFormat("Vantrel_Script");
    return format;
}

// These rows are drawn in bold in the list.
bool IsBlockRow(const std::string& name) { return name == "if" || name == "else" || name == "endif"; }

// The suffix is added whenever the extension differs. For example, "a.txt" becomes "a.txt.qxs",
// while "a.qxs" stays as it is.
std::string ScriptFileName(std::string name) {
    if (ExtractFileExt(name) != ".qxs") name += ".qxs";
    return name;
}

// Whether the key would choose another script in the recent-script box. Tab and Escape go on to
// the window; F4, Alt+arrow and Space open the list, where a script is chosen as with the mouse.
bool ChoosesInRecentBox(const QKeyEvent& key) {
    // Plain Up and Down would step to another script, so they count as choosing. With Alt held,
    // they open the list instead. Any other key not listed here, such as a letter, would select by
    // typing.
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return false;
    case Qt::Key_Up:
    case Qt::Key_Down: return !key.modifiers().testFlag(Qt::AltModifier);
    default: return true;
    }
}

}  // namespace

// The recent list is loaded after the widgets exist and inside RunGuarded. A failing load
// therefore still leaves a built editor, and ShowRecentItems shows whatever recent_ holds.
TScriptEditor::TScriptEditor(const TMainDialogs& dialogs, std::filesystem::path listFile, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), listFile_(std::move(listFile)), recent_(LanguageMessages.MsgNewScript) {
    BuildLayout();
    RunGuarded([this] { recent_.Load(listFile_); });
    ShowRecentItems();
}

void TScriptEditor::BuildLayout() {
    scall_ = new QComboBox(this);
    scall_->setObjectName("scall");
    // Lets the drop-down show every remembered script without scrolling.
    scall_->setMaxVisibleItems(RecentScriptList::kCapacity);
    savetypeBox_ = new QComboBox(this);
    savetypeBox_->setObjectName("SavetypeBox");
    // The index chosen in this box is the output type written into saved scripts.
    for (const std::string& name : ScriptOutputTypeNames(OutputFormatRows())) savetypeBox_->addItem(ToQString(name));

    // Two buttons a row, so that every caption fits the narrow editor column; a long caption
    // takes a row of its own.
    auto* tools = new QGridLayout;
    int toolCells = 0;
    const auto addButton = [this, tools, &toolCells](const char* name, const char* caption,
                                                     void (TScriptEditor::*handler)(), int span = 1) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(caption);
        button->setToolTip(caption);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A span-2 button that would start in the right-hand cell moves to the next row. For
        // example, with toolCells at 5, 1 + 2 > 2, so the button starts at cell 6, which is row 3,
        // column 0. With the six single buttons above, toolCells is already 6, so no skip occurs.
        if (toolCells % 2 + span > 2) ++toolCells;
        tools->addWidget(button, toolCells / 2, toolCells % 2, 1, span);
        toolCells += span;
        // handler is a member-function pointer called on this, and the call runs guarded.
        connect(button, &QToolButton::clicked, this, Guarded([this, handler](bool) { (this->*handler)(); }));
    };
    addButton("SpeedButton1", "Open Script", &TScriptEditor::LoadScript1Click);
    addButton("SpeedButton4", "Save Script", &TScriptEditor::SaveScript1Click);
    addButton("SpeedButton5", "Play Script", &TScriptEditor::SpeedButton5Click);
    addButton("SpeedButton6", "Remove Selected", &TScriptEditor::Delete1Click);
    addButton("SpeedButton2", "Move Up", &TScriptEditor::MoveUp1Click);
    addButton("SpeedButton3", "Move Down", &TScriptEditor::MoveDown1Click);
    addButton("SpeedButton7", "Edit Selected Command", &TScriptEditor::Edit2Click, 2);
    addButton("SpeedButton8", "Manage Script List", &TScriptEditor::SpeedButton8Click, 2);
    // The list is made after the buttons above it, so that Tab reaches it after them.
    cmdList_ = new QTreeWidget(this);
    cmdList_->setObjectName("CmdList");
    cmdList_->setHeaderHidden(true);
    cmdList_->setRootIsDecorated(false);
    cmdList_->setColumnCount(1);
    cmdList_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* popup = new QMenu(this);
    popup->setObjectName("edtcmdpop");
    const auto addEntry = [this, popup](const char* name, const char* caption, void (TScriptEditor::*handler)()) {
        QAction* entry = popup->addAction(caption);
        entry->setObjectName(name);
        connect(entry, &QAction::triggered, this, Guarded([this, handler](bool) { (this->*handler)(); }));
        return entry;
    };
    addEntry("NewScript", "&New Script", &TScriptEditor::NewScript1Click);
    addEntry("Refresh1", "&Play Script", &TScriptEditor::SpeedButton5Click);
    addEntry("Edit2", "&Edit", &TScriptEditor::Edit2Click);
    addEntry("Delete1", "&Remove", &TScriptEditor::Delete1Click);
    addEntry("Cut1", "Cu&t", &TScriptEditor::Cut1Click);
    addEntry("CopyScript1", "&Copy", &TScriptEditor::CopyScript1Click);
    QAction* paste = addEntry("Paste1", "&Paste", &TScriptEditor::Paste1Click);
    addEntry("MoveUp1", "Move &Up", &TScriptEditor::MoveUp1Click);
    addEntry("MoveDown1", "Move &Down", &TScriptEditor::MoveDown1Click);
    // Paste is enabled only when the clipboard holds the script format. This is checked again each
    // time the menu opens.
    connect(cmdList_, &QTreeWidget::customContextMenuRequested, this, Guarded([this, popup, paste](const QPoint& at) {
                paste->setEnabled(CurrentClipboard().HasFormat(ScriptClipboardFormat()));
                popup->popup(cmdList_->viewport()->mapToGlobal(at));
            }));
    // Check states set by FillList are ignored through listUpdating_. A change that matches the
    // model is ignored too. Any other check change, including one made by SetRowChecked, updates
    // rows_ and marks the script modified.
    connect(cmdList_, &QTreeWidget::itemChanged, this, Guarded([this](QTreeWidgetItem* item, int) {
                if (listUpdating_) return;
                const int index = cmdList_->indexOfTopLevelItem(item);
                const bool checked = item->checkState(0) == Qt::Checked;
                if (index < 0 || rows_.Rows()[static_cast<size_t>(index)].checked == checked) return;
                rows_.SetChecked(index, checked);
                MarkScriptModified();
                Changed();
            }));
    connect(cmdList_, &QTreeWidget::itemDoubleClicked, this, Guarded([this](QTreeWidgetItem*, int) { Edit2Click(); }));
    // Return, Enter and Delete on the list are handled in eventFilter.
    cmdList_->installEventFilter(this);
    connect(scall_, &QComboBox::activated, this, Guarded([this](int index) { scallChange(index); }));
    // The box's key presses are filtered in eventFilter, so only the drop-down list chooses a
    // script.
    scall_->installEventFilter(this);
    connect(savetypeBox_, &QComboBox::activated, this, Guarded([this](int) { SavetypeBoxChange(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scall_);
    layout->addWidget(savetypeBox_);
    layout->addLayout(tools);
    layout->addWidget(cmdList_, 1);
}

// The output type is the box's index, so the box's order must match the output format rows.
int TScriptEditor::OutputType() const { return savetypeBox_->currentIndex(); }

// Answers -1 when the current item is not also selected.
int TScriptEditor::SelectedRow() const {
    QTreeWidgetItem* item = cmdList_->currentItem();
    return item != nullptr && item->isSelected() ? cmdList_->indexOfTopLevelItem(item) : -1;
}

void TScriptEditor::SelectRow(int index) {
    QTreeWidgetItem* item = cmdList_->topLevelItem(index);
    if (item != nullptr) cmdList_->setCurrentItem(item);
}

// Every item is recreated, so the selection is lost. Callers that need it call SelectRow
// afterwards.
void TScriptEditor::FillList() {
    listUpdating_ = true;
    cmdList_->clear();
    for (const ScriptCommandRow& row : rows_.Rows()) {
        auto* item = new QTreeWidgetItem(cmdList_, QStringList{ToQString(row.caption)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(0, ToQString(row.line));
        if (IsBlockRow(row.name)) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
    }
    listUpdating_ = false;
}

// Signals are blocked while the box is refilled. shownRecentIndex_ records the shown entry, which
// scallChange compares against.
void TScriptEditor::ShowRecentItems() {
    const QSignalBlocker blocker(scall_);
    scall_->clear();
    for (const std::string& item : recent_.Items()) scall_->addItem(ToQString(item));
    scall_->setCurrentIndex(recent_.Selected());
    shownRecentIndex_ = recent_.Selected();
    scall_->setStatusTip(ToQString(RecentPath()));
}

void TScriptEditor::SaveRecentList() { recent_.Save(listFile_); }

// Entry 0 is the new script and has no file, so the path is empty for it.
std::string TScriptEditor::RecentPath() const {
    return recent_.Selected() > 0 ? recent_.Items()[static_cast<size_t>(recent_.Selected())] : std::string();
}

void TScriptEditor::Changed() {
    if (OnScriptChanged) OnScriptChanged();
}

// A line that fails to parse is dropped without notice. The stored name has its command prefix
// stripped, and each call rebuilds the list and marks the script modified.
void TScriptEditor::AddScriptLine(const std::string& line) {
    std::string name;
    PTFuntype params;
    if (!ParseScriptLine(line, name, params)) return;
    const std::string command = StripCommandPrefix(name);
    rows_.Append({ScriptCommandCaption(command), command, line, true});
    FillList();
    MarkScriptModified();
}

// Unlike the other edits, this does not mark the script modified or call Changed.
void TScriptEditor::ReplaceScriptRow(const std::string& caption, const std::string& name, int row,
                                     const std::string& line) {
    if (row < 0 || row >= rows_.Count()) return;
    rows_.Replace(row, {caption, name, line, true});
    FillList();
    SelectRow(row);
}

// Setting the check state triggers the list's itemChanged handler, which updates rows_.
void TScriptEditor::SetRowChecked(int index, bool checked) {
    QTreeWidgetItem* item = cmdList_->topLevelItem(index);
    if (item != nullptr) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TScriptEditor::MarkScriptModified() {
    scriptModified_ = true;
    // The star shows unsaved changes on a saved script's entry. ShowRecentItems refills the box
    // from recent_ and so removes the star.
    if (recent_.Selected() > 0) scall_->setItemText(recent_.Selected(), QStringLiteral("*") + ToQString(RecentPath()));
}

// Lines are written as stored, with the header and the output type. The box is not refreshed here,
// so callers call ShowRecentItems to remove the star.
void TScriptEditor::SaveScriptFile(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const ScriptCommandRow& row : rows_.Rows()) lines.push_back(row.line);
    vantrel::SaveScriptFile(file, LanguageMessages.MsgScriptFileHeader, lines, OutputType());
    scriptModified_ = false;
}

// An output type outside the box's range leaves the box unchanged. On failure, rows_ is left
// untouched. On success, the flag stays set, and callers that just loaded a file clear it.
bool TScriptEditor::LoadScriptFile(const std::filesystem::path& file) {
    const std::optional<ScriptFileContent> content = vantrel::LoadScriptFile(file);
    if (!content) return false;
    if (content->outputType && *content->outputType >= 0 && *content->outputType < savetypeBox_->count()) {
        savetypeBox_->setCurrentIndex(*content->outputType);
    }
    rows_.Clear();
    for (const std::string& line : content->lines) AddScriptLine(line);
    FillList();
    scriptModified_ = true;
    return true;
}

// On failure the refusal message is shown, and the recent list and rows stay as they were.
bool TScriptEditor::OpenScriptFile(const std::filesystem::path& file) {
    if (!LoadScriptFile(file)) {
        ShowInfo(kRefusedScript);
        return false;
    }
    scriptModified_ = false;
    recent_.Remember(file.string());
    SaveRecentList();
    ShowRecentItems();
    Changed();
    return true;
}

// Yes saves through SaveScript1Click, which turns into Save As for the new-script entry. No
// discards the changes by clearing the flag.
bool TScriptEditor::AskSaveScript() {
    if (!scriptModified_) return true;
    const int answer = AskQuestion(LanguageMessages.MsgSaveScript);
    if (answer == kAnswerCancel) return false;
    if (answer == kAnswerNo) {
        scriptModified_ = false;
        return true;
    }
    SaveScript1Click();
    return !scriptModified_;  // a cancelled Save As keeps the script
}

void TScriptEditor::LoadScript1Click() {
    // The user is asked about saving only when there are rows to lose.
    if (rows_.Count() > 0 && !AskSaveScript()) return;
    const QString file = dialogs_.OpenFile("Open Script", kScriptFilter);
    if (!file.isEmpty()) OpenScriptFile(file.toStdString());
}

void TScriptEditor::SaveScript1Click() {
    // Nothing is saved for an empty or unmodified script. The new-script entry has no file, so it
    // goes to Save As.
    if (rows_.Count() == 0 || !scriptModified_) return;
    if (recent_.Selected() == 0) return SaveasscriptClick();
    SaveScriptFile(RecentPath());
    ShowRecentItems();
}

void TScriptEditor::SaveasscriptClick() {
    if (rows_.Count() == 0) return;
    // "qxs" is passed as the default suffix, and ScriptFileName adds the extension if it is still
    // missing.
    const QString chosen = dialogs_.SaveFile("Save as Script", kScriptFilter, "qxs");
    if (chosen.isEmpty()) return;
    const std::string file = ScriptFileName(chosen.toStdString());
    SaveScriptFile(file);
    recent_.Remember(file);
    SaveRecentList();
    ShowRecentItems();
}

void TScriptEditor::NewScript1Click() {
    // With nothing to lose, the editor is already a new script.
    if (rows_.Count() == 0 && !scriptModified_) return;
    if (!AskSaveScript()) return;
    StartNewScript();
}

void TScriptEditor::StartNewScript() {
    rows_.Clear();
    FillList();
    savetypeBox_->setCurrentIndex(0);
    scriptModified_ = false;
    recent_.Select(0);
    ShowRecentItems();
    if (OnPlay) OnPlay();  // the picture as loaded
}

// The dialog reaches back through the host callbacks. It can select a recent entry, replace the
// recent list, which reloads it and starts a new script, or hand a script to the batch list.
void TScriptEditor::SpeedButton8Click() {
    if (!AskSaveScript()) return;
    TScriptListHost host;
    host.SelectRecentScript = [this](int index) {
        recent_.Select(index);
        ShowRecentItems();
    };
    host.RecentScriptsReplaced = [this] {
        recent_.Load(listFile_);
        StartNewScript();
    };
    host.AddBatchScriptEntry = [this](const std::string& script) {
        if (OnAddBatchScript) OnAddBatchScript(script);
    };
    TScriptListDlg dialog(dialogs_, std::move(host), this);
    // Passes the entry currently shown in the recent-script box.
    dialog.SavedScriptIndex = scall_->currentIndex();
    dialog.LoadScripts(listFile_);
    dialog.exec();
}

void TScriptEditor::Delete1Click() {
    const int index = SelectedRow();
    if (index < 0) return;
    // This is read before Remove, because the row is gone afterwards.
    const bool endIf = rows_.Rows()[static_cast<size_t>(index)].name == "endif";
    const int first = rows_.Remove(index);
    FillList();
    // The row above the removed one stays selected; for an EndIF, the place of its IF.
    const int above = endIf && first < index ? first : index - 1;
    if (above >= 0) SelectRow(std::min(above, rows_.Count() - 1));
    MarkScriptModified();
    Changed();
}

// None (no selection, or the row is at the list's end) changes nothing. Kept reselects the row,
// while Moved follows it to newIndex.
void TScriptEditor::ApplyMove(int index, ScriptRowMove move, int newIndex) {
    if (move == ScriptRowMove::None) return;
    FillList();
    SelectRow(move == ScriptRowMove::Moved ? newIndex : index);
    MarkScriptModified();
    Changed();
}

void TScriptEditor::MoveUp1Click() {
    const int index = SelectedRow();
    // With no selection, index is -1, and MoveUp answers None.
    ApplyMove(index, rows_.MoveUp(index), index - 1);
}

void TScriptEditor::MoveDown1Click() {
    const int index = SelectedRow();
    ApplyMove(index, rows_.MoveDown(index), index + 1);
}

void TScriptEditor::CopyScript1Click() {
    int index = SelectedRow();
    if (index < 0) return;
    // Copying an EndIF copies its IF instead, and an unpaired EndIF copies nothing. Only one row
    // goes to the clipboard, never the rows inside a block.
    if (rows_.Rows()[static_cast<size_t>(index)].name == "endif") {
        const std::optional<int> opener = rows_.Partner(index);
        if (!opener) return;
        index = *opener;
    }
    const ScriptCommandRow& row = rows_.Rows()[static_cast<size_t>(index)];
    Clipboard& clipboard = CurrentClipboard();
    clipboard.Clear();
    clipboard.SetData(ScriptClipboardFormat(), EncodeScriptClipboardBlock({row.caption, row.name, row.line}));
}

void TScriptEditor::Cut1Click() {
    // Deleting an IF or EndIF also removes its partner, so cutting one removes the whole pair.
    CopyScript1Click();
    Delete1Click();
}

void TScriptEditor::Paste1Click() {
    const std::optional<std::vector<uint8_t>> block = CurrentClipboard().GetData(ScriptClipboardFormat());
    if (!block) return;
    const std::optional<ScriptClipboardRow> row = DecodeScriptClipboardBlock(*block);
    if (!row) return;
    // The row goes before the selected row, or at the end when nothing is selected. A pasted IF
    // gets a fresh EndIF right after it, so the pair stays complete.
    const int at = rows_.Insert(SelectedRow(), {row->caption, row->name, row->line, true});
    if (row->name == "if") rows_.Insert(at + 1, {ScriptCommandCaption("endif"), "endif", kEndIfLine, true});
    FillList();
    MarkScriptModified();
    Changed();
}

void TScriptEditor::SpeedButton5Click() {
    // Playing does nothing for an empty script.
    if (rows_.Count() > 0 && OnPlay) OnPlay();
}

void TScriptEditor::Edit2Click() {
    const int index = SelectedRow();
    // Rows whose line ends in '$' are not passed on for editing.
    if (index < 0 || rows_.Rows()[static_cast<size_t>(index)].line.ends_with('$')) return;
    if (OnEditRow) OnEditRow(index);
}

bool TScriptEditor::eventFilter(QObject* watched, QEvent* event) {
    // Keys that would change the chosen script are swallowed with a beep. A script is then chosen
    // only from the opened list, which reaches scallChange through activated.
    if (watched == scall_ && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (ChoosesInRecentBox(key)) {
            QApplication::beep();
            return true;
        }
    }
    if (watched == cmdList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool edit = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Return and Enter edit the selected row, and Delete removes it. The key is consumed
        // either way.
        if (edit || key == Qt::Key_Delete) {
            RunGuarded([this, edit] { edit ? Edit2Click() : Delete1Click(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TScriptEditor::SavetypeBoxChange() { MarkScriptModified(); }

// Choosing the entry already shown does nothing.
void TScriptEditor::scallChange(int index) {
    if (index == shownRecentIndex_) return;
    const int former = shownRecentIndex_;
    // A missing file's entry is deleted, and the former choice is restored. It shifts up by one
    // when it sat below the deleted entry; for example, former 3 with entry 1 deleted selects 2.
    if (index >= 1 && !FileExists(recent_.Items()[static_cast<size_t>(index)])) {
        recent_.Delete(index);
        recent_.Select(former > index ? former - 1 : former);
        return ShowRecentItems();
    }
    // The former entry is selected again before asking, so that a Yes saves to the shown script's
    // own file. A refusal refills the box with it.
    recent_.Select(former);
    if (!AskSaveScript()) return ShowRecentItems();
    recent_.Select(index);
    if (index == 0) {
        rows_.Clear();
        FillList();
        savetypeBox_->setCurrentIndex(0);
    } else if (!LoadScriptFile(recent_.Items()[static_cast<size_t>(index)])) {
        ShowInfo(kRefusedScript);
        recent_.Select(former);
    }
    scriptModified_ = false;
    ShowRecentItems();
    Changed();
}

}  // namespace vantrel
