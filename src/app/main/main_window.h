#pragma once
#include <QMainWindow>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/main_dialogs.h"
#include "conversion/iparams.h"
#include "qt_support/job_runner.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QToolButton;

namespace vantrel {

class TBatchListModel;
class TBatchListView;
class TBitmap;
class TDGP;
class TDGPBar;
class TDGPItem;
class TDRWSpinEdit;
class TPreviewBox;
class TProWin;
class TQsShellList;
class TScreenCapture;
class TScriptEditor;
class TScriptPage;
class TStringList;

// A batch engine's run on the files with a copy of the settings, ended early by the token.
using TBatchEngine = std::function<void(const TStringList& files, TIParams& params, std::shared_ptr<TStopToken> stop)>;

// The program's main window: the "Batch Mode" page (file browser, batch list, batch commands)
// and the "Create Script" page (the editor picture), with the main menu, the tool strip and the
// status bar. It keeps its place, page and group states in [Main] and the output path in
// [Convert] of the settings file.
class TMain : public QMainWindow {
    Q_OBJECT
public:
    // The pages of NoteBook.
    static constexpr int kBatchPage = 0;
    static constexpr int kScriptPage = 1;

    // picture: the file given on the command line, opened in the editor; empty for none.
    TMain(TProWin& progressWindow, std::string picture = {}, QWidget* parent = nullptr);
    ~TMain() override;

    TMainDialogs Dialogs;

    // The settings of the window.
    void LoadSettings();
    void SaveSettings();
    // Enables the menu entries of the page shown.
    void UpdateMenuState();
    void SetupFilters();
    // Writes the texts of the main window and the progress window, and the messages, into the
    // translators' template.
    void ExportLanguageTemplate();

    // ---- Batch page
    // Adds the browser's items (only the selected with selectedOnly), then removes duplicates.
    void AddFromBrowser(bool selectedOnly);
    // Adds the files, then removes duplicates and shows the batch page.
    void AddFilesToBatch(const QStringList& files);
    // Scans the folder and its subfolders for pictures into the list on the job runner; ESC
    // stops. ScanIdle is false until the scan has ended.
    void AddDirectory(const std::string& folder);
    // Adds the dropped files whose extension is a picture's.
    void DropFiles(const QStringList& files);
    void RemoveDuplicates();
    void SaveBatchListTo(const std::string& fileName);
    void OpenBatchListFrom(const std::string& fileName);
    // Previews the browser's selected file.
    void FileListClick();
    // Shows the file in the preview box.
    void PreviewFile(const std::string& fileName);
    bool ScanIdle() const { return scanIdle_; }

    // ---- Script page
    TScriptEditor& ScriptEditor() const;
    TScriptPage& ScriptPage() const { return *scriptPage_; }
    // Makes the bitmap (a screen capture) the editor picture on the "Create Script" page; the
    // picture's file name stays as it was.
    void SetEditorBitmap(const TBitmap& bitmap);
    // The capture commands, with the grabber and the pause tests may replace.
    TScreenCapture& ScreenCapture() const { return *screenCapture_; }
    // Opens a script in the editor and shows the "Create Script" page ("-openqxs").
    bool OpenScript(const std::string& scriptFile);

    // ---- Batch commands
    // Converts the batch list to the output format of index 0..10.
    void ConvertBatchList(int formatIndex);
    // Converts the browser's selection.
    void ConvertBrowserSelection(int formatIndex);
    void RunScriptOnBatchList(const std::string& scriptFile, bool fromMenu);
    void RunScriptOnBrowserSelection(const std::string& scriptFile);
    // The batch-script entries of BatchScriptBar, "Batch &Script" and the browser's "S&cript":
    // one per existing ".qxs" file, captioned with its name and output type.
    void AddBatchScriptEntry(const std::string& scriptFile);
    void ClearBatchScriptEntries();
    // Appends the path to "Script.ini".
    void AppendScriptIni(const std::string& scriptFile);
    // The name the rename template gives "Org.bmp" as the first file.
    QString RenamePreview() const;
    void StartRename();
    void ViewLastOutput();
    // Whether a batch or a folder scan is running on the window's job runner.
    bool BatchRunning() const { return jobs_.Running(); }

    // ---- Handlers named after their components
    void meu_addfilesClick();
    void Meu_addpathClick();
    void Meu_savelistClick();
    void Meu_LoadlistClick();
    void MoveSelected1Click();
    void ClearList1Click();
    void SelectAll1Click();
    void BatchConvBarItems0Click(TDGPItem& item);
    void BatchScriptBarItems0Click(TDGPItem& item);
    void Button1Click();
    void Viewlastoutput1Click() { ViewLastOutput(); }
    void SpeedButton19Click();
    void SpeedButton20Click();
    void outputpathboxChange();
    void imageformatchkClickCheck();
    void enifchkClick();
    void ImgBoxClick();
    void Edit1Click();
    // Save For Web on the browser's selected file, or on the editor's picture.
    void Opt1Click();
    void SaveForWeb1Click();
    // "&Open": a picture into the editor, on the "Create Script" page.
    void Open1Click();
    // A command of the "Co&mmands" menu: it becomes "Last Command" and is added.
    void AddBorder1Click(QAction& entry);
    void Contents1Click();
    void LanguageMenuClick(QAction& entry);
    void Exit2Click() { close(); }
    // The export dialogs, made for each use and shown modally.
    void ShowCreatePdf();
    void ShowCreateSlideshow();
    void ShowCreateAscii();
    void ShowArtSetting();
    void ShowAbout();
    // The options dialog on the tab of the index (-1: its first); after OK the window takes in
    // the settings it wrote.
    void ShowOptions(int page);
    static constexpr int kConvertSettingsTab = 1;

    // The help file for the locale: "Qx_Cht.chm", "Qx_Chs.chm" or "Qx_Eng.chm".
    static std::string HelpFileForLocale(std::string_view locale);

    // Set when a chosen language asks for a restart once the window has closed.
    bool RestartRequested() const { return restartRequested_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Construction, in main_menu.cpp, batch_page.cpp and main_window.cpp.
    void BuildMenus();
    QAction* AddAction(QMenu& menu, const char* name, const QString& caption, std::function<void()> handler,
                       const QKeySequence& shortcut = {});
    void BuildToolStrip();
    void BuildStatusBar();
    void BuildBatchPage(QWidget& page);
    QWidget* BuildBrowserPanel();
    QWidget* BuildMoveButtons();
    QWidget* BuildBatchListPanel();
    TDGPBar* BuildCommandBar();
    void BuildRenameGroup(TDGP& group);
    void BuildBatchPopupMenu();
    void BuildBrowserPopupMenu();
    void BuildLanguageMenu();
    void LoadScriptLists();
    void WriteRegistryValue();
    void OpenEditorImage();
    // The command line's picture in the editor, else the last one, else the sample picture.
    void OpenFirstPicture(std::string picture);
    void LoadEditorImage(const std::string& fileName);
    // A capture command after the save prompt for a changed editor picture (Cancel stops).
    void Capture(void (TScreenCapture::*command)());
    void UpdateTotalFiles();
    void ShowBatchPage();
    void WriteOutputPath();
    void RunBatchEngine(TBatchEngine engine);
    // The selected files of the browser, in its order; empty (after telling the user) when the
    // focused item is no file.
    std::vector<std::string> SelectedBrowserFiles() const;
    void RunOnBrowserSelection(const std::vector<std::string>& files, TBatchEngine engine);
    // Runs the batch engine on the job runner with a copy of the settings.
    void StartBatch(TStringList files, TBatchEngine engine);
    // Runs the batch work on the job runner, then done on the GUI thread; nothing while a batch
    // runs, so no command starts a second one meanwhile.
    void StartBatchJob(std::function<void(std::shared_ptr<TStopToken> stop)> work, std::function<void()> done = {});
    void AskRestart();
    // Open Script, showing the "Create Script" page when a script was opened.
    void OpenScriptFromMenu();
    // Opens a loadable picture in the editor once a changed picture was offered for saving;
    // tells the user of any other file. True when the picture was opened.
    bool EditPicture(const std::string& fileName);

    TProWin& proWin_;
    std::string languageFile_;
    std::string sampleFileName_;
    std::string imageFileName_;
    std::string thumbnailFileName_;
    std::string browserFilter_;
    std::string imageFileMask_;
    QString pictureFilter_;
    TIParams params_;
    // Runs the batches.
    TJobRunner jobs_;
    bool scanIdle_ = true;
    bool restartRequested_ = false;

    QTabWidget* noteBook_ = nullptr;
    QLabel* statusPanels_[3] = {};
    TScriptPage* scriptPage_ = nullptr;
    std::unique_ptr<TScreenCapture> screenCapture_;
    TQsShellList* browser_ = nullptr;
    TPreviewBox* imgBox_ = nullptr;
    QToolButton* previewChk_ = nullptr;
    QToolButton* enifChk_ = nullptr;
    QListWidget* imageFormatChk_ = nullptr;
    TBatchListModel* batchModel_ = nullptr;
    TBatchListView* batchList_ = nullptr;
    QLineEdit* outputPathBox_ = nullptr;
    TDGPBar* dgpBar_ = nullptr;
    TDGP* batchConvBar_ = nullptr;
    TDGP* batchScriptBar_ = nullptr;
    TDGP* batchRenameBar_ = nullptr;
    QLabel* renamePreview_ = nullptr;
    // "Template:", whose text (translated) the rename report quotes.
    QLabel* templateLabel_ = nullptr;
    QLineEdit* templateBox_ = nullptr;
    TDRWSpinEdit* brStart_ = nullptr;
    QMenu* batchScriptMenu_ = nullptr;
    QMenu* browserScriptMenu_ = nullptr;
    QMenu* languagesMenu_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;
    QMenu* batchPopMenu_ = nullptr;
    QMenu* commandsMenu_ = nullptr;
    // The main menu's entries the page shown decides on: enabled on the batch page only, or on
    // the "Create Script" page only.
    std::vector<QAction*> batchPageEntries_;
    std::vector<QAction*> scriptPageEntries_;
    QMenu* fileListPopMenu_ = nullptr;
    QAction* lastCommand_ = nullptr;
    QAction* pdfAction_ = nullptr;
    // The tool strip's entries of "pdfbtn" and "ascbtn".
    QAction* pdfEntry_ = nullptr;
    QAction* ascEntry_ = nullptr;
};

}  // namespace vantrel
