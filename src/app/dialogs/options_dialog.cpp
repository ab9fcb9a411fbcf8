/*
 * Builds the options dialog's four tabs and its OK/Cancel bar, moves values between the controls
 * and an OptionSettings record, and reads and writes the settings file and the two script-list
 * files. Each show that the dialog itself triggers reloads the settings and both lists into the
 * controls. OK checks everything through ValuesAreSound, then writes both lists and the settings,
 * and runs the shell registration only when the context-menu switch differs from its loaded state.
 * ControlSettings and ShowSettings are the sole bridge between widgets and settings, and radio
 * items map to stored codes through fixed tables.
 */
#include "app/dialogs/options_dialog.h"

#include <algorithm>

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/desktop/page_turn_keys.h"
#include "app/dialogs/list_entries.h"
#include "app/dialogs/options_dialog_pages.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "conversion/common_helpers.h"
#include "conversion/history_log.h"
#include "conversion/iparams.h"
#include "conversion/message_table.h"
#include "conversion/registration.h"
#include "options/history_clearing.h"
#include "options/script_path_lists.h"
#include "platform/message_box.h"
#include "platform/user_folder.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// The codes of the icon and bitmap colour choices, by radio item.
constexpr std::array<int32_t, 6> kIconColorCodes = {2, 16, 256, 160, 240, 320};
constexpr std::array<int32_t, 6> kBitmapBitCounts = {1, 4, 8, 16, 24, 32};
// Stored PngColorType values of the palette and true-colour choices; ShowSettings shows any other
// stored value as true colour.
constexpr int32_t kPaletteColorType = 3;
constexpr int32_t kTrueColorType = 2;

// The radio item of a code, or -1 for a code that is none of them.
int ItemOfCode(const std::array<int32_t, 6>& codes, int32_t code) {
    // A linear search: code 256 in kIconColorCodes gives item 2, and a code missing from the table
    // gives -1.
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

// The reverse mapping: item 3 of kBitmapBitCounts gives 16, while -1 (no item chosen) or an item
// past 5 gives the fallback.
int32_t CodeOfItem(const std::array<int32_t, 6>& codes, int item, int32_t fallback) {
    return item >= 0 && item < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(item)] : fallback;
}

// Collects the texts in display order, the form SaveScriptPathList and ScriptPathListFault take.
std::vector<std::string> ListEntries(const QListWidget& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) entries.push_back(list.item(i)->text().toStdString());
    return entries;
}

// Replaces the contents, unlike AddListEntries, which only appends.
void ShowListEntries(QListWidget& list, const std::vector<std::string>& entries) {
    list.clear();
    AddListEntries(list, entries);
}

// TColor and its stored integer convert by a plain cast both ways.
TColor AsColor(int32_t value) { return static_cast<TColor>(value); }
int32_t AsSetting(TColor color) { return static_cast<int32_t>(color); }

}  // namespace

// The launcher is owned here and exposed through Launcher, so Launcher can be pointed elsewhere
// while ownLauncher_ keeps the default alive.
TfrmOption::TfrmOption(TMainDialogs dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs)), ownLauncher_(std::make_unique<XdgOpenLauncher>()) {
    setObjectName("frmOption");
    setWindowTitle("Options...");
    Launcher = ownLauncher_.get();
    // BuildForm comes first so every named control exists when ApplyLanguage runs; RunGuarded
    // wraps the language step, so a failure there still lets construction finish.
    BuildForm();
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
    // The count label is set again after ApplyLanguage, so its last text is the formatted message.
    RefreshScriptCommands();
}

TfrmOption::~TfrmOption() = default;

// The tab order here gives the indexes 0 and 1 that kFormatSettingsPage and kConvertSettingsPage
// name.
void TfrmOption::BuildForm() {
    page_ = new QTabWidget(this);
    page_->setObjectName("Page");
    AddPageTurnKeys(*page_);
    page_->addTab(BuildFormatTab(), "Format Settings");
    page_->addTab(BuildConvertTab(), "Convert Settings");
    page_->addTab(BuildContextTab(), "Context Menu");
    page_->addTab(BuildOtherTab(), "Other");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page_, 1);
    layout->addWidget(BuildButtons());
}

QWidget* TfrmOption::BuildOtherTab() {
    auto* tab = new QWidget;
    tab->setObjectName("TabSheet1");
    autoSaveInfo_ = new QCheckBox("Auto save information for batch converter", tab);
    autoSaveInfo_->setObjectName("cb_autosaveinfo");
    autoSaveInfo_->setChecked(true);
    autoClosePro_ = new QCheckBox("Auto-close dialog for the progress of the batch conversion. ", tab);
    autoClosePro_->setObjectName("CB_autoclosepb");
    auto* history = new QGroupBox("History", tab);
    history->setObjectName("GroupBox_history");
    auto* clear = new QPushButton("&Clear", history);
    clear->setObjectName("Button1");
    auto* view = new QPushButton("&View", history);
    view->setObjectName("Button3");
    auto* historyLayout = new QHBoxLayout(history);
    historyLayout->addWidget(clear);
    historyLayout->addWidget(view);
    historyLayout->addStretch();
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(autoSaveInfo_);
    layout->addWidget(autoClosePro_);
    layout->addWidget(history);
    layout->addStretch();
    connect(clear, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
    connect(view, &QPushButton::clicked, this, Guarded([this](bool) { Button3Click(); }));
    return tab;
}

QWidget* TfrmOption::BuildButtons() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* ok = new QPushButton("OK", panel);
    ok->setObjectName("btnOK");
    // OK is the default button, so Enter also goes through btnOKClick and its checks; Cancel
    // rejects directly and writes nothing.
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", panel);
    cancel->setObjectName("Button2");
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, Guarded([this](bool) { btnOKClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

void TfrmOption::ShowOnPage(int page) {
    if (page == kFormatSettingsPage || page == kConvertSettingsPage) page_->setCurrentIndex(page);
}

void TfrmOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised dialog is restored;
    // skipping them keeps unsaved edits instead of reloading over them.
    if (event->spontaneous()) return;
    // Both loads share one guarded call, so if LoadSettings throws, the script lists are not
    // loaded either.
    RunGuarded([this] {
        LoadSettings(GetIniFileName());
        LoadScriptLists();
    });
}

// Builds a fresh record from the controls; a colour radio group with no item chosen keeps the last
// loaded code, and an unchosen TIFF item (-1) is stored as 0.
OptionSettings TfrmOption::ControlSettings() const {
    OptionSettings s;
    s.AutoSaveInfo = autoSaveInfo_->isChecked();
    s.AutoClosePro = autoClosePro_->isChecked();
    s.IconTransparentColor = AsSetting(icon_->TransparentColor->ActiveColor());
    s.IconWidth = static_cast<int32_t>(icon_->Width->GetAsInteger());
    s.IconHeight = static_cast<int32_t>(icon_->Height->GetAsInteger());
    s.IconColors = CodeOfItem(kIconColorCodes, icon_->Colors.ItemIndex(), IconColorCode);
    s.IconSquare = icon_->Square->isChecked();
    s.BitmapColors = CodeOfItem(kBitmapBitCounts, bmpColor_.ItemIndex(), BitmapBitCount);
    s.BitmapDither = bmpDither_->GetValue();
    s.JpegQuality = static_cast<int32_t>(jpeg_->Quality->GetAsInteger());
    s.JpegSmoothing = static_cast<int32_t>(jpeg_->Smoothing->GetAsInteger());
    s.JpegProgressive = jpeg_->Progressive->isChecked();
    s.JpegHuffman = jpeg_->Huffman->isChecked();
    // Colour counts are stored as the combo box's trimmed text rather than an index.
    s.GifColorCount = gif_->Colors->currentText().trimmed().toStdString();
    s.GifInterlaced = gif_->Interlaced->isChecked();
    s.GifDither = gif_->Dither->GetValue();
    s.GifTransparentColor = AsSetting(gif_->TransparentColor->ActiveColor());
    s.GifTransparent = gif_->Transparent->isChecked();
    s.PngColorCount = png_->Colors->currentText().trimmed().toStdString();
    s.PngInterlaced = png_->Interlaced->isChecked();
    s.PngDither = png_->Dither->GetValue();
    s.PngColorType = png_->Palette->isChecked() ? kPaletteColorType : kTrueColorType;
    s.PcxCompression = pcxCompression_->isChecked();
    s.TgaCompression = tgaCompression_->isChecked();
    s.TifCompression = std::max(tifCompression_.ItemIndex(), 0);
    s.WbmpDither = wbmpDither_->GetValue();
    s.SameAs = convert_->SameAs->isChecked();
    s.CanRename = convert_->Rename->isChecked();
    s.OutputPath = convert_->Path->text().toStdString();
    s.Char = convert_->Char->text().toStdString();
    s.Prefix = convert_->Prefix->text().toStdString();
    s.Suffix = convert_->Suffix->text().toStdString();
    s.Existing = convert_->Existing->currentIndex();
    s.StartNO = static_cast<int32_t>(convert_->Start->GetAsInteger());
    s.LengthNO = static_cast<int32_t>(convert_->Length->GetAsInteger());
    s.ContextMenuEnabled = checkBox1_->isChecked();
    // Needs at least kContextItemCount items in the list, in ShellItems order.
    for (size_t i = 0; i < kContextItemCount; ++i)
        s.ContextItems[i] = contextList_->item(static_cast<int>(i))->checkState() == Qt::Checked;
    return s;
}

// Setting the Rename box emits toggled and so runs NumBoxClick; setting SameAs emits no clicked,
// so the path edit keeps the stored OutputPath.
void TfrmOption::ShowSettings(const OptionSettings& s) {
    autoSaveInfo_->setChecked(s.AutoSaveInfo);
    autoClosePro_->setChecked(s.AutoClosePro);
    icon_->TransparentColor->SetActiveColor(AsColor(s.IconTransparentColor));
    // Square first, so that it does not carry one size edit into the other.
    icon_->Square->setChecked(s.IconSquare);
    icon_->Width->SetValue(s.IconWidth);
    icon_->Height->SetValue(s.IconHeight);
    // A code outside the table gives item -1.
    icon_->Colors.SetItemIndex(ItemOfCode(kIconColorCodes, s.IconColors));
    bmpColor_.SetItemIndex(ItemOfCode(kBitmapBitCounts, s.BitmapColors));
    bmpDither_->SetValue(s.BitmapDither);
    jpeg_->Quality->SetValue(s.JpegQuality);
    jpeg_->Smoothing->SetValue(s.JpegSmoothing);
    jpeg_->Progressive->setChecked(s.JpegProgressive);
    jpeg_->Huffman->setChecked(s.JpegHuffman);
    gif_->Colors->setCurrentText(ToQString(s.GifColorCount));
    gif_->Interlaced->setChecked(s.GifInterlaced);
    gif_->Dither->SetValue(s.GifDither);
    gif_->TransparentColor->SetActiveColor(AsColor(s.GifTransparentColor));
    gif_->Transparent->setChecked(s.GifTransparent);
    png_->Colors->setCurrentText(ToQString(s.PngColorCount));
    png_->Interlaced->setChecked(s.PngInterlaced);
    png_->Dither->SetValue(s.PngDither);
    (s.PngColorType == kPaletteColorType ? png_->Palette : png_->TrueColor)->setChecked(true);
    pcxCompression_->setChecked(s.PcxCompression);
    tgaCompression_->setChecked(s.TgaCompression);
    // The stored value is used directly as the item index, the reverse of the std::max in
    // ControlSettings.
    tifCompression_.SetItemIndex(s.TifCompression);
    wbmpDither_->SetValue(s.WbmpDither);
    convert_->SameAs->setChecked(s.SameAs);
    convert_->Rename->setChecked(s.CanRename);
    convert_->Path->setText(ToQString(s.OutputPath));
    convert_->Char->setText(ToQString(s.Char));
    convert_->Prefix->setText(ToQString(s.Prefix));
    convert_->Suffix->setText(ToQString(s.Suffix));
    // An index outside the combo's items leaves its current choice in place.
    if (s.Existing >= 0 && s.Existing < convert_->Existing->count()) convert_->Existing->setCurrentIndex(s.Existing);
    convert_->Start->SetValue(s.StartNO);
    convert_->Length->SetValue(s.LengthNO);
    checkBox1_->setChecked(s.ContextMenuEnabled);
    for (size_t i = 0; i < kContextItemCount; ++i)
        contextList_->item(static_cast<int>(i))->setCheckState(s.ContextItems[i] ? Qt::Checked : Qt::Unchecked);
}

// The current controls, overlaid with the conversion defaults, are given as the defaults for
// values the file does not supply.
void TfrmOption::LoadSettings(const std::filesystem::path& iniFile) {
    const OptionSettings loaded = LoadOptionSettings(iniFile, WithConversionDefaults(ControlSettings()));
    // Kept as CodeOfItem's fallbacks for when a colour radio group has no item chosen.
    IconColorCode = loaded.IconColors;
    BitmapBitCount = loaded.BitmapColors;
    ShowSettings(loaded);
    // Remembered for aspathboxClick, which puts it back when SameAs is unticked.
    loadedOutputPath_ = convert_->Path->text();
    // Compared on OK to decide whether registration runs.
    ContextMenuWasEnabled = checkBox1_->isChecked();
    // Each dependent reaction runs once after all values are in, so enabled states match them
    // whatever signals the setters emitted.
    png_256Click();
    gif_tranchkClick();
    NumBoxClick();
    CheckBox1Click();
}

void TfrmOption::SaveSettings(const std::filesystem::path& iniFile) const {
    SaveOptionSettings(ControlSettings(), iniFile);
}

// The context-script list is loaded first so the count label matches it; the batch list needs no
// label.
void TfrmOption::LoadScriptLists() {
    ShowListEntries(*scriptCmdList_, LoadScriptPathList(UserFile(kShellScriptsFileName)));
    RefreshScriptCommands();
    ShowListEntries(*scList_, LoadScriptPathList(UserFile(kScriptListFileName)));
}

// Settings, then the context-script list, then the batch list; the first fault found is shown in
// one error box and the later checks are skipped.
bool TfrmOption::ValuesAreSound() const {
    std::optional<std::string> fault = OptionSettingsFault(ControlSettings());
    if (!fault) fault = ScriptPathListFault(ListEntries(*scriptCmdList_));
    if (!fault) fault = ScriptPathListFault(ListEntries(*scList_));
    if (fault) CurrentMessageBoxes().ShowError(*fault);
    return !fault;
}

void TfrmOption::btnOKClick() {
    // On a fault nothing is written and the dialog stays open.
    if (!ValuesAreSound()) return;
    // Both lists are written before the settings file, and all three before the registration step.
    SaveScriptPathList(UserFile(kShellScriptsFileName), ListEntries(*scriptCmdList_));
    SaveScriptPathList(UserFile(kScriptListFileName), ListEntries(*scList_));
    SaveSettings(GetIniFileName());
    // The file manager's actions change only when the switch does. A failed registration is
    // told, but what was written stays and the dialog closes.
    if (checkBox1_->isChecked() != ContextMenuWasEnabled)
        RunGuarded([this] { RegisterShellExtension(checkBox1_->isChecked()); });
    accept();
}

// History is cleared only on Yes.
void TfrmOption::Button1Click() {
    if (CurrentMessageBoxes().Ask(LanguageMessages.MsgDeleteHistory, kYesNo) == TModalResult::mrYes) ClearHistory();
}

void TfrmOption::Button3Click() {
    // The folder is created first so the launcher has a folder to open; create_directories does
    // nothing when it already exists.
    std::filesystem::create_directories(HistoryFolder());
    Launcher->OpenDocument(HistoryFolder());
}

}  // namespace vantrel
