// The "Convert Settings" and "Context Menu" tabs of the options dialog.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/desktop/tab_chain.h"
#include "app/dialogs/list_entries.h"
#include "app/dialogs/options_dialog_pages.h"
#include "app/dialogs/script_file_filter.h"
#include "app/language/component_texts.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_names.h"
#include "conversion/shell_extension_items.h"
#include "options/rename_sample.h"
#include "options/script_path_lists.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// The largest value the Length spin edit accepts.
constexpr int kMostNumberDigits = 16;

// Builds a named tool button with its caption and hands the hint to SetComponentHint as given; the
// browse button passes an empty one.
QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    SetComponentHint(*button, hint);
    return button;
}

// Extended selection lets the Delete buttons remove several entries in one press through
// DeleteSelectedEntries.
QListWidget* NewScriptList(QWidget* parent, const char* name) {
    auto* list = Named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Deleting a QListWidgetItem also removes it from its list, so deleting the selection is all that
// is needed; an empty selection does nothing.
void DeleteSelectedEntries(QListWidget& list) { qDeleteAll(list.selectedItems()); }

// Converts each chosen path to a std::string in order; an empty list gives an empty vector, which
// then adds nothing.
std::vector<std::string> ChosenFiles(const QStringList& files) {
    std::vector<std::string> paths;
    for (const QString& file : files) paths.push_back(file.toStdString());
    return paths;
}

}  // namespace

// convert_ is created before the groups because BuildOutputGroup and BuildNamingGroup store their
// controls in it. Output and naming stack in the left column above a stretch, and the batch-script
// group takes the right column with the same stretch factor of 1.
QWidget* TfrmOption::BuildConvertTab() {
    auto* tab = Named(new QWidget, "convdset");
    convert_ = std::make_unique<ConvertPage>();
    auto* left = new QVBoxLayout;
    left->addWidget(BuildOutputGroup(tab));
    left->addWidget(BuildNamingGroup(tab));
    left->addStretch();
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addWidget(BuildBatchScriptGroup(tab), 1);
    return tab;
}

// SameAs starts checked and Existing at item 1, "Ask"; these are only the shown values until
// LoadSettings replaces them.
QWidget* TfrmOption::BuildOutputGroup(QWidget* tab) {
    auto* group = Named(new QGroupBox("Output", tab), "GroupBox_output");
    convert_->SameAs = Named(new QCheckBox("Same as Input path", group), "aspathbox");
    convert_->SameAs->setChecked(true);
    convert_->Path = Named(new QLineEdit(group), "PathEdt");
    auto* browse = NewToolButton(group, "SpeedButton5", "...", "");
    // Tagged with kUntranslatedTag, the tag the constructor passes to ApplyLanguage.
    SetComponentTag(*browse, kUntranslatedTag);
    auto* example = Named(new QLabel("eg.%InputPath%/small", group), "Label_example");
    convert_->Existing = Named(new QComboBox(group), "ExistBox");
    convert_->Existing->addItems({"Rename", "Ask", "Skip", "Replace"});
    convert_->Existing->setCurrentIndex(1);
    convert_->Char = Named(new QLineEdit("_", group), "charedt");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(convert_->Path, 1);
    pathRow->addWidget(browse);
    auto* existingRow = new QHBoxLayout;
    auto* existingLabel = Named(new QLabel("If the file e&xists:", group), "Label_exist");
    // The buddies make the &x and &p mnemonics of the labels move focus to the combo box and the
    // separator edit.
    existingLabel->setBuddy(convert_->Existing);
    auto* charLabel = Named(new QLabel("Se&parator:", group), "Label_char");
    charLabel->setBuddy(convert_->Char);
    for (QWidget* widget : std::initializer_list<QWidget*>{existingLabel, convert_->Existing, charLabel, convert_->Char})
        existingRow->addWidget(widget);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(convert_->SameAs);
    layout->addLayout(pathRow);
    layout->addWidget(example);
    layout->addLayout(existingRow);
    // Connected to clicked, not toggled, so only a user click rewrites the path; ShowSettings
    // setting the box emits no clicked and leaves the loaded path alone.
    connect(convert_->SameAs, &QCheckBox::clicked, this, Guarded([this](bool) { aspathboxClick(); }));
    connect(browse, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton5Click(); }));
    return group;
}

// The Rename box sits outside the inner NamingGroup widget, so NumBoxClick can disable the four
// edits without disabling the box that turns them back on.
QWidget* TfrmOption::BuildNamingGroup(QWidget* tab) {
    auto* outer = Named(new QGroupBox("File name", tab), "GroupBox_name");
    convert_->Rename = Named(new QCheckBox("&Rename", outer), "NumBox");
    auto* group = Named(new QWidget(outer), "GroupBox_number");
    convert_->NamingGroup = group;
    convert_->Prefix = Named(new QLineEdit(group), "PreEdt");
    convert_->Suffix = Named(new QLineEdit(group), "SufEdt");
    convert_->Start = Named(new TDRWSpinEdit(group), "Startnum");
    // Start accepts up to one billion; Length is held to 1..kMostNumberDigits and starts at 1.
    convert_->Start->SetMaxValue(1'000'000'000);
    convert_->Length = Named(new TDRWSpinEdit(group), "Lengthnum");
    convert_->Length->SetMinValue(1);
    convert_->Length->SetMaxValue(kMostNumberDigits);
    convert_->Length->SetValue(1);
    // Its text is replaced by RefreshSample with the preview RenameSample builds, which is why it
    // is tagged untranslated.
    convert_->Sample = Named(new QLabel("Filename.bmp", outer), "samplePanel");
    convert_->Sample->setFrameShape(QFrame::Panel);
    convert_->Sample->setFrameShadow(QFrame::Sunken);
    SetComponentTag(*convert_->Sample, kUntranslatedTag);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::initializer_list<std::pair<const char*, QWidget*>> rows = {
        {"Pre&fix:", convert_->Prefix}, {"S&tart:", convert_->Start}, {"&Length:", convert_->Length},
        {"S&uffix:", convert_->Suffix}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        // Each label takes its edit's object name with "Label_" in front, e.g. Label_PreEdt for
        // the prefix edit.
        auto* label = Named(new QLabel(caption, group), qPrintable("Label_" + edit->objectName()));
        label->setBuddy(edit);
        // Four entries fill a 2x2 grid: entry i goes to grid row i/2, label column (i%2)*2 and the
        // edit beside it, so entry 2 (Length) lands at row 1, columns 0 and 1, and entry 3
        // (Suffix) at row 1, columns 2 and 3.
        grid->addWidget(label, row / 2, (row % 2) * 2);
        grid->addWidget(edit, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    // The edits sit two a row; Tab reads them row by row.
    SetTabChain({convert_->Prefix, convert_->Start, convert_->Length, convert_->Suffix});
    auto* layout = new QVBoxLayout(outer);
    layout->addWidget(convert_->Rename);
    layout->addWidget(group);
    layout->addWidget(convert_->Sample);
    // The variadic lambda ignores the text that textChanged passes, so one handler serves all four
    // edits.
    const auto refresh = [this](const auto&...) { RefreshSample(); };
    // The casts compile only because TDRWSpinEdit derives from QLineEdit; typing in Start or
    // Length refreshes the sample like the two text edits.
    for (QLineEdit* edit : {convert_->Prefix, convert_->Suffix, static_cast<QLineEdit*>(convert_->Start),
                            static_cast<QLineEdit*>(convert_->Length)})
        connect(edit, &QLineEdit::textChanged, this, Guarded(refresh));
    // toggled, unlike the SameAs click, also fires when ShowSettings changes the box, so the
    // enabled state follows loaded values too.
    connect(convert_->Rename, &QCheckBox::toggled, this, Guarded([this](bool) { NumBoxClick(); }));
    // Run once here so the edits start disabled to match the unchecked box and the sample shows
    // before anything is typed.
    NumBoxClick();
    return outer;
}

QWidget* TfrmOption::BuildBatchScriptGroup(QWidget* tab) {
    auto* group = Named(new QGroupBox("Batch scripts", tab), "GroupBox_batch");
    scList_ = NewScriptList(group, "SClist");
    auto* add = NewToolButton(group, "SpeedButton3", "&Add...", "Add Script for batch converter|");
    auto* remove = NewToolButton(group, "SpeedButton4", "&Delete", "Delete Selected|");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(group);
    // The list takes the spare height; the buttons stay below it, pushed left by the stretch.
    layout->addWidget(scList_, 1);
    layout->addLayout(buttons);
    connect(add, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton3Click(); }));
    connect(remove, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton4Click(); }));
    return group;
}

// Checking SameAs puts the input-path token into the edit; unchecking puts back loadedOutputPath_,
// the text the edit had right after LoadSettings.
void TfrmOption::aspathboxClick() {
    convert_->Path->setText(convert_->SameAs->isChecked() ? ToQString(kInputPathToken) : loadedOutputPath_);
}

// An empty folder name leaves the edit as it was.
void TfrmOption::SpeedButton5Click() {
    const QString folder = dialogs_.ChooseFolder(ToQString(LanguageMessages.MsgSelectFolder));
    if (!folder.isEmpty()) convert_->Path->setText(folder);
}

// The preview is refreshed too, since RenameSample is also given the state of the Rename box.
void TfrmOption::NumBoxClick() {
    convert_->NamingGroup->setEnabled(convert_->Rename->isChecked());
    RefreshSample();
}

// Start goes to RenameSample as an integer while Length goes as its raw text.
void TfrmOption::RefreshSample() {
    convert_->Sample->setText(ToQString(RenameSample(
        convert_->Rename->isChecked(), convert_->Prefix->text().toStdString(),
        static_cast<int>(convert_->Start->GetAsInteger()), convert_->Length->text().toStdString(),
        convert_->Suffix->text().toStdString())));
}

// Files are appended as chosen; the list is checked by ScriptPathListFault only when OK is
// pressed.
void TfrmOption::SpeedButton3Click() {
    AddListEntries(*scList_, ChosenFiles(dialogs_.OpenFiles("Add Script for batch converter", kScriptFileFilter)));
}

void TfrmOption::SpeedButton4Click() { DeleteSelectedEntries(*scList_); }

// One checkable item per ShellItems entry, all checked at first and in ShellItems order;
// ControlSettings and ShowSettings address them by index 0..kContextItemCount-1, so that order
// must match ContextItems.
QWidget* TfrmOption::BuildContextTab() {
    auto* tab = Named(new QWidget, "ContextPage");
    checkBox1_ = Named(new QCheckBox("&Enable Context menu", tab), "CheckBox1");
    checkBox1_->setChecked(true);
    contextList_ = Named(new QListWidget(tab), "ContextList");
    for (const TShellItem& item : ShellItems()) {
        auto* entry = new QListWidgetItem(ToQString(item.Caption), contextList_);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
    }
    scriptCmdList_ = NewScriptList(tab, "ScriptCmdList");
    speedButton1_ = NewToolButton(tab, "SpeedButton1", "&Add...", "Add Script to Context Menu|");
    speedButton2_ = NewToolButton(tab, "SpeedButton2", "&Delete", "Delete Selected|");
    // Tagged untranslated because RefreshScriptCommands overwrites its text with a formatted
    // count.
    lalSc_ = Named(new QLabel(tab), "lal_sc");
    SetComponentTag(*lalSc_, kUntranslatedTag);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(speedButton1_);
    buttons->addWidget(speedButton2_);
    buttons->addWidget(lalSc_, 1);
    auto* scripts = new QVBoxLayout;
    scripts->addWidget(scriptCmdList_, 1);
    scripts->addLayout(buttons);
    auto* lists = new QHBoxLayout;
    lists->addWidget(contextList_);
    lists->addLayout(scripts, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(checkBox1_);
    layout->addLayout(lists, 1);
    connect(checkBox1_, &QCheckBox::toggled, this, Guarded([this](bool) { CheckBox1Click(); }));
    connect(speedButton1_, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton1Click(); }));
    connect(speedButton2_, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton2Click(); }));
    // Fills the count label for the empty list; the constructor and LoadScriptLists set it again
    // later.
    RefreshScriptCommands();
    return tab;
}

// The list, the script list and both buttons share the switch's state; the checkbox itself stays
// usable.
void TfrmOption::CheckBox1Click() {
    for (QWidget* widget : std::initializer_list<QWidget*>{contextList_, scriptCmdList_, speedButton1_, speedButton2_})
        widget->setEnabled(checkBox1_->isChecked());
}

// The count from ContextScriptsAvailable for the current list length fills the message's
// placeholder, so the label must be refreshed after every load, add and delete.
void TfrmOption::RefreshScriptCommands() {
    lalSc_->setText(ToQString(
        FormatText(LanguageMessages.MsgScriptCommandsAvailable, {ContextScriptsAvailable(scriptCmdList_->count())})));
}

// With no slot left nothing opens; otherwise ContextScriptsThatFit is given the current count and
// the chosen files, and only what it returns is appended.
void TfrmOption::SpeedButton1Click() {
    if (ContextScriptsAvailable(scriptCmdList_->count()) == 0) return;
    const auto chosen = ChosenFiles(dialogs_.OpenFiles("Open Script", kScriptFileFilter));
    AddListEntries(*scriptCmdList_, ContextScriptsThatFit(scriptCmdList_->count(), chosen));
    RefreshScriptCommands();
}

// Deleting frees slots, so the count label is brought up to date.
void TfrmOption::SpeedButton2Click() {
    DeleteSelectedEntries(*scriptCmdList_);
    RefreshScriptCommands();
}

}  // namespace vantrel
