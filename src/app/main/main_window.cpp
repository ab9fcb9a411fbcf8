/*
 * Builds the main window, a tab widget with the batch page and the script page, plus the menus,
 * tool strip and status bar. It also handles the start-up and closing sequence. The constructor
 * builds the widgets first, then reads the language, the parameters, the script lists and the
 * [Main]/[Convert] settings. It opens the first picture last. The same ini keys are written back
 * on close, and page changes keep menu enabling in step through UpdateMenuState. Dropped files,
 * the language menu, help and the dialogs all run from here.
 */
#include "app/main/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/page_turn_keys.h"
#include "app/desktop/picture_file_masks.h"
#include "app/desktop/preview_box.h"
#include "app/dialogs/about_box.h"
#include "app/dialogs/art_setting_dialog.h"
#include "app/dialogs/ascii_dialog.h"
#include "app/dialogs/create_pdf_dialog.h"
#include "app/dialogs/create_slideshow_dialog.h"
#include "app/dialogs/screen_capture.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "app/main/batch_list_model.h"
#include "app/main/browser_items.h"
#include "app/main/dialog_form_strings.h"
#include "app/progress/pro_win.h"
#include "conversion/startup.h"
#include "app/script/script_editor.h"
#include "app/script/script_page.h"
#include "controls/groupbar/group_panel.h"
#include "controls/shell/shell_list.h"
#include "conversion/common_helpers.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "conversion/script/language_template.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/registry_store.h"
#include "platform/user_folder.h"
#include "platform/user_locale.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

constexpr QSize kDesignSize(790, 580);
constexpr QSize kMinimumSize(735, 560);
constexpr int kDesignLeft = 50;
constexpr int kDesignTop = 50;
// The third panel is also given stretch 1 in BuildStatusBar, so it takes up the remaining width.
constexpr int kStatusPanelWidths[3] = {130, 100, 200};
constexpr char kSampleFileName[] = "sample.jpg";
constexpr char kMain[] = "Main";
constexpr char kConvert[] = "Convert";
constexpr char kRegistryKey[] = "software\\Vantrel";

// The command groups whose open state [Main] keeps: the group's name and its key.
struct TGroupKey {
    const char* group;
    const char* key;
};
// Each group must exist as a TDGP child with this object name, because LoadSettings and
// SaveSettings use the findChild result directly. The key can differ from the group name, as
// allcmdbox is kept under AllCmdBar.
constexpr TGroupKey kGroupKeys[] = {
    {"BatchConvBar", "BatchConvBar"},   {"BatchScriptBar", "BatchScriptBar"}, {"BatchRenameBar", "BatchRenameBar"},
    {"allcmdbox", "AllCmdBar"},         {"Adjustcolorbox", "AdjustColorBar"}, {"Effectsbox", "EffectBar"},
    {"Transformbox", "TransformBar"},   {"watermarkbox", "WatermarkBar"},     {"OtherBar", "OtherBar"},
};

// The window states of [Main] WindowState.
constexpr int kStateMinimised = 1;
constexpr int kStateMaximised = 2;

}  // namespace

// The order of steps matters. sampleFileName_ is set before the script page receives it.
// SetupFilters needs browser_, pdfEntry_ and pdfAction_, so it runs after the strip, menus and
// batch page are built. BuildLanguageMenu reads languageFile_, which is set before it.
// OpenFirstPicture comes after LoadSettings, which supplies its fallback file name.
TMain::TMain(TProWin& progressWindow, std::string picture, QWidget* parent)
    : QMainWindow(parent), proWin_(progressWindow) {
    setObjectName("Main");
    SetComponentTag(*this, kUntranslatedTag);
    Dialogs = FileDialogs(this);
    screenCapture_ = std::make_unique<TScreenCapture>(*this, [this](const TBitmap& bitmap) { SetEditorBitmap(bitmap); });
    resize(kDesignSize);
    setMinimumSize(kMinimumSize);
    sampleFileName_ = (ResourcesFolder() / kSampleFileName).string();

    // The tool strip is made first: Tab reads the window from the top.
    BuildToolStrip();
    noteBook_ = new QTabWidget(this);
    noteBook_->setObjectName("NoteBook");
    AddPageTurnKeys(*noteBook_);
    auto* batchPage = new QWidget;
    batchPage->setObjectName("TabSheet1");
    scriptPage_ = new TScriptPage(Dialogs, params_, sampleFileName_);
    scriptPage_->OnSaveForWeb = [this] { SaveForWeb1Click(); };
    scriptPage_->Editor().OnAddBatchScript = [this](const std::string& script) { AddBatchScriptEntry(script); };
    noteBook_->addTab(batchPage, "Batch Mode");
    noteBook_->addTab(scriptPage_, "Create Script");
    BuildMenus();
    BuildBatchPage(*batchPage);
    BuildStatusBar();
    UpdateTotalFiles();
    setCentralWidget(noteBook_);
    // The window starts on the script page; LoadSettings may switch it to the batch page.
    noteBook_->setCurrentIndex(kScriptPage);
    // Connected after the first setCurrentIndex, so that call does not refresh the menus;
    // LoadSettings refreshes them itself.
    connect(noteBook_, &QTabWidget::currentChanged, this, Guarded([this](int) { UpdateMenuState(); }));

    // A file that cannot be read (a language file, the settings, a list) is said in a box; the
    // window opens all the same, with what it could read.
    languageFile_ = GetLanguageFileName();
    // Each step is guarded on its own, so a failure in one does not skip the steps after it.
    RunGuarded([this] {
        ApplyLanguage(*this, languageFile_, kUntranslatedTag);
        LoadChosenLanguage();
    });
    RunGuarded([this] { params_.LoadFromIni(); });
    SetupFilters();
    setAcceptDrops(true);
    RunGuarded([this] { LoadScriptLists(); });
    BuildLanguageMenu();
    RunGuarded([this] { LoadSettings(); });
    RunGuarded([this, &picture] { OpenFirstPicture(std::move(picture)); });
    WriteRegistryValue();
}

// A picture given at start-up that exists is opened and shown on the script page. Otherwise the
// file remembered in the settings is loaded, or the sample picture when that file is missing, and
// the page is left as it is.
void TMain::OpenFirstPicture(std::string picture) {
    if (!picture.empty() && FileExists(picture)) {
        imageFileName_ = std::move(picture);
        OpenEditorImage();
        return;
    }
    if (!FileExists(imageFileName_)) imageFileName_ = sampleFileName_;
    if (FileExists(imageFileName_)) LoadEditorImage(imageFileName_);
}

TMain::~TMain() = default;

void TMain::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar");
    // Three labels with their minimum widths; only the last one stretches.
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(bar);
        statusPanels_[i]->setMinimumWidth(kStatusPanelWidths[i]);
        bar->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);
}

TScriptEditor& TMain::ScriptEditor() const { return scriptPage_->Editor(); }

bool TMain::OpenScript(const std::string& scriptFile) {
    if (!ScriptEditor().OpenScriptFile(scriptFile)) return false;
    noteBook_->setCurrentIndex(kScriptPage);
    UpdateMenuState();
    return true;
}

// The page turns only when, after loading, the editor holds rows and reports no modification;
// otherwise the current page stays.
void TMain::OpenScriptFromMenu() {
    TScriptEditor& editor = ScriptEditor();
    editor.LoadScript1Click();
    if (!editor.ScriptModified() && editor.Rows().Count() > 0) noteBook_->setCurrentIndex(kScriptPage);
}

void TMain::SetupFilters() {
    setWindowTitle(ToQString(kApplicationTitle));
    imageFileMask_ = ImageFileMask(OutputFormatRows());
    // The browser starts with the same masks as the image file mask.
    browserFilter_ = imageFileMask_;
    browser_->SetFileFilter(ToQString(browserFilter_));
    // Qt's dialogs take "Description (masks)" rows separated by ";;".
    pictureFilter_ = ToQString(PictureOpenFilter(OutputFormatRows()));
    scriptPage_->PictureFilter = pictureFilter_;
    // Only one of the two strip buttons is visible: PDF when the PDF menu entry is visible, ASCII
    // otherwise.
    pdfEntry_->setVisible(pdfAction_->isVisible());
    ascEntry_->setVisible(!pdfAction_->isVisible());
}

void TMain::LoadSettings() {
    const TIniFile ini(GetIniFileName());
    // Position defaults to the design corner (50, 50); size defaults to the current size, which is
    // the design size at this point.
    move(ini.ReadInteger(kMain, "Left", kDesignLeft), ini.ReadInteger(kMain, "Top", kDesignTop));
    resize(ini.ReadInteger(kMain, "Width", width()), ini.ReadInteger(kMain, "Height", height()));
    const int state = ini.ReadInteger(kMain, "WindowState", 0);
    // Any value other than 1 or 2 leaves the window in its normal state.
    if (state == kStateMinimised) setWindowState(Qt::WindowMinimized);
    if (state == kStateMaximised) setWindowState(Qt::WindowMaximized);
    imageFileName_ = ini.ReadString(kMain, "Filename", "");
    SetBrowserFolder(*browser_, ini.ReadString(kMain, "FilePath", QDir::homePath().toStdString()));
    // Any stored page other than the batch page opens the script page.
    noteBook_->setCurrentIndex(ini.ReadInteger(kMain, "Page", kScriptPage) == kBatchPage ? kBatchPage : kScriptPage);
    for (const TGroupKey& entry : kGroupKeys) {
        TDGP& group = *findChild<TDGP*>(entry.group);
        // A missing key keeps the group's current open state.
        group.SetOpened(ini.ReadBool(kMain, entry.key, group.Opened()));
    }
    outputPathBox_->setText(ToQString(ini.ReadString(kConvert, "OutputPath", outputPathBox_->text().toStdString())));
    UpdateMenuState();
}

void TMain::SaveSettings() {
    TIniFile ini(GetIniFileName());
    const bool maximised = isMaximized();
    ini.WriteInteger(kMain, "WindowState", maximised ? kStateMaximised : isMinimized() ? kStateMinimised : 0);
    // While maximised, only the state is written, so the last normal position and size stay in the
    // file for the next start.
    if (!maximised) {
        ini.WriteInteger(kMain, "Top", y());
        ini.WriteInteger(kMain, "Left", x());
        ini.WriteInteger(kMain, "Height", height());
        ini.WriteInteger(kMain, "Width", width());
    }
    ini.WriteString(kMain, "FilePath", BrowserFolder(*browser_));
    ini.WriteInteger(kMain, "Page", noteBook_->currentIndex());
    ini.WriteString(kMain, "CurLanguage", languageFile_);
    ini.WriteString(kMain, "Filename", scriptPage_->ImageFileName());
    for (const TGroupKey& entry : kGroupKeys) ini.WriteBool(kMain, entry.key, findChild<TDGP*>(entry.group)->Opened());
    ini.WriteString(kConvert, "OutputPath", outputPathBox_->text().toStdString());
    ScriptEditor().SaveRecentList();
}

// Records the program's folder, ending in a path delimiter, under the machine-wide registry root.
void TMain::WriteRegistryValue() {
    RunGuarded([] {
        TRegistry registry;
        registry.SetRootKey(TRootKey::HKEY_LOCAL_MACHINE);
        registry.OpenKey(kRegistryKey, true);
        registry.WriteString("FilePath",
                             IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath().toStdString()));
    });
}

void TMain::LoadEditorImage(const std::string& fileName) { scriptPage_->OpenEditorImage(fileName); }

void TMain::OpenEditorImage() {
    LoadEditorImage(imageFileName_);
    noteBook_->setCurrentIndex(kScriptPage);
    UpdateMenuState();
}

// Receives captured screens: the bitmap goes to the script page, which is brought forward, and a
// preview runs when auto refresh is on.
void TMain::SetEditorBitmap(const TBitmap& bitmap) {
    scriptPage_->SetEditorBitmap(bitmap);
    noteBook_->setCurrentIndex(kScriptPage);
    UpdateMenuState();
    if (scriptPage_->AutoRefresh()) scriptPage_->RunPreview();
}

void TMain::Capture(void (TScreenCapture::*command)()) {
    // The capture runs only when the script page's save question allows going on.
    if (scriptPage_->AskSaveImage()) ((*screenCapture_).*command)();
}

void TMain::ShowCreatePdf() {
    TPDFFrm dialog(Dialogs, pictureFilter_, this);
    dialog.exec();
}

void TMain::ShowCreateSlideshow() {
    Tfrm_ctExe dialog(Dialogs, this);
    QStringList files;
    // Each batch row's Folder and Caption are joined as they stand to give the slideshow's file
    // list.
    for (const TBatchListRow& row : batchModel_->Rows()) files << ToQString(row.Folder + row.Caption);
    dialog.SetFiles(files);
    dialog.exec();
}

void TMain::ShowCreateAscii() {
    TdlgASCII dialog(Dialogs, this);
    dialog.exec();
}

void TMain::ShowArtSetting() {
    TArtSetting dialog(Dialogs, this);
    dialog.exec();
}

void TMain::ShowAbout() {
    TAboutBox box(this);
    box.exec();
}

void TMain::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // The script is asked about only when the image question allows going on. If the guarded call
    // fails, mayClose stays false and the close is refused.
    RunGuarded([this, &mayClose] { mayClose = scriptPage_->AskSaveImage() && ScriptEditor().AskSaveScript(); });
    if (!mayClose) return event->ignore();
    // Settings are saved only once closing is certain.
    RunGuarded([this] { SaveSettings(); });
    setAcceptDrops(false);
    event->accept();
}

void TMain::AskRestart() {
    // The flag is set before close so the closing code can see it, and cleared again when the
    // close is refused.
    restartRequested_ = true;
    if (!close()) restartRequested_ = false;
}

void TMain::ExportLanguageTemplate() {
    TLanguageTemplate file;
    // The template gathers the main window, then the progress window, then every dialog, then the
    // message texts, before it is saved.
    ExportFormStrings(*this, file, kUntranslatedTag);
    ExportFormStrings(proWin_, file, kUntranslatedTag);
    ExportDialogFormStrings(file, Dialogs, pictureFilter_);
    file.AddLanguageMessages();
    file.Save();
}

// Only the two Chinese language files have their own help files; every other locale gets the
// English one.
std::string TMain::HelpFileForLocale(std::string_view locale) {
    const std::string language = LanguageFileForLocale(locale);
    if (language == "Chinese BIG5.ini") return "Qx_Cht.chm";
    if (language == "Chinese GB.ini") return "Qx_Chs.chm";
    return "Qx_Eng.chm";
}

void TMain::Contents1Click() {
    const std::string helpFile = (ResourcesFolder() / HelpFileForLocale(UserMessageLocale())).string();
    // A missing help file is reported with its full path instead of being opened.
    if (!FileExists(helpFile)) return ShowInfo(FormatText(LanguageMessages.MsgNotFound, {helpFile}));
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(helpFile)));
}

void TMain::BuildLanguageMenu() {
    std::vector<std::string> names;
    for (const std::filesystem::path& folder :
         {UserFolder() / kLanguageFolderName, ResourcesFolder() / kLanguageFolderName}) {
        std::error_code error;
        // Skips a folder whose base came back empty, where the path would be just the bare
        // language folder name.
        if (folder.parent_path().empty()) continue;
        // An unreadable or missing folder ends its loop quietly. A name found in both folders
        // gives one entry, and the names are sorted by byte value.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".ini") continue;
            const std::string name = it->path().stem().string();
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        QAction* entry = languagesMenu_->addAction(ToQString(name));
        SetComponentTag(*entry, kUntranslatedTag);
        entry->setCheckable(true);
        // Only the entry whose file name equals the current languageFile_ starts checked.
        entry->setChecked(name + ".ini" == languageFile_);
        languageGroup_->addAction(entry);
        connect(entry, &QAction::triggered, this, Guarded([this, entry](bool) { LanguageMenuClick(*entry); }));
    }
}

void TMain::LanguageMenuClick(QAction& entry) {
    const std::string fileName = entry.text().toStdString() + ".ini";
    // The choice is ignored when FindLanguageFile gives no existing file.
    if (!FileExists(FindLanguageFile(fileName).string())) return;
    languageFile_ = fileName;
    // The choice is written to the ini at once, so a restart reads it even before SaveSettings
    // runs.
    TIniFile(GetIniFileName()).WriteString(kMain, "CurLanguage", languageFile_);
    entry.setChecked(true);
    if (CurrentMessageBoxes().Ask(LanguageMessages.MsgRestartConfirm, kYesNo) == TModalResult::mrYes) AskRestart();
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; whether they are local files is checked on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Non-local URLs are dropped, so the list may come out empty.
        if (url.isLocalFile()) files << url.toLocalFile();
    }
    event->acceptProposedAction();
    RunGuarded([&] {
        // The batch page gets every local file, even an empty list; the script page gets only the
        // first file.
        if (noteBook_->currentIndex() == kBatchPage) return DropFiles(files);
        if (files.isEmpty()) return;  // only the first file counts on the script page
        scriptPage_->DropFile(files.first().toStdString(), imageFileMask_);
        UpdateMenuState();
    });
}

}  // namespace vantrel
