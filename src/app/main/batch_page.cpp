// The "Batch Mode" page: file browser, preview box, format filter, the four move buttons, the
// batch list with its files and the output-path box.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/desktop/escape_watch.h"
#include "app/desktop/tab_chain.h"
#include "controls/groupbar/group_bar.h"
#include "qt_support/qt_text.h"

#include "app/desktop/preview_box.h"
#include "app/language/component_texts.h"
#include "app/main/batch_list_model.h"
#include "app/main/batch_list_view.h"
#include "app/main/browser_items.h"
#include "app/main/folder_scan.h"
#include "app/main/main_window.h"
#include "app/main/natural_name_compare.h"
#include "app/main/share_splitter.h"
#include "app/script/script_page.h"
#include "app/web/web_img_dialogs.h"
#include "controls/shell/shell_combo.h"
#include "controls/shell/shell_list.h"
#include "conversion/batch_list.h"
#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/shell/column_width_stream.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

// The browser panel never shrinks below this width, in pixels, when the splitter line is moved.
constexpr int kBrowserMinimumWidth = 220;
// The widths of the browser's Name, Size and Type columns until the user changes them; the
// Modified column keeps the width the browser gives it.
constexpr int32_t kBrowserColumnWidths[] = {200, 60, 150};
// The browser's and the batch list's shares of the room beside the command bar; a wider window
// widens both in this ratio, and the user may move the line between them.
constexpr int kBrowserShare = 2;
constexpr int kBatchListShare = 3;
// Fixed height of the preview box, in pixels.
constexpr int kPreviewHeight = 150;
constexpr int kMoveButtonSize = 30;
// Shared by the save and open dialogs for batch lists.
constexpr char kBatchListFilter[] = "Vantrel Batch Lists (*.txt);;All files (*)";
constexpr char kBatchListSuffix[] = "txt";
// Text the "Same as Input path" button puts into the output box, with its trailing slash.
constexpr char kInputPathFolder[] = "%InputPath%/";
// The format filter's items; item 0 lets every picture through.
const char* const kFormatItems[] = {"All Images", "BMP", "EMF", "GIF", "JPG",  "PCX", "PNG",
                                    "PSD",        "TGA", "TIF", "TIF", "WBMP", "WMF"};

// An empty hint leaves the button without one, as for Filter List and the browse button.
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    if (!hint.isEmpty()) SetComponentHint(*button, hint);
    return button;
}

}  // namespace

// Lays out the page left to right: the browser panel and the list side share a splitter, with the
// move buttons beside the batch list, and the command bar sits outside the splitter. Both popup
// menus are built before the connections below, since the lambdas and `addActions` read
// `batchPopMenu_` and `fileListPopMenu_`. Adding the batch menu's actions to the list lets their
// shortcuts work while the list has focus.
void TMain::BuildBatchPage(QWidget& page) {
    auto* splitter = new TShareSplitter(kBrowserShare, kBatchListShare, &page);
    splitter->setObjectName("BrowserSplitter");
    splitter->addWidget(BuildBrowserPanel());
    auto* listSide = new QWidget;
    listSide->setObjectName("BatchListSide");
    splitter->addWidget(listSide);
    auto* listLayout = new QHBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(BuildMoveButtons());
    // Stretch 1 gives the list all the width the fixed-size move buttons leave.
    listLayout->addWidget(BuildBatchListPanel(), 1);
    auto* layout = new QHBoxLayout(&page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter, 1);
    layout->addWidget(BuildCommandBar());
    BuildBatchPopupMenu();
    BuildBrowserPopupMenu();
    batchList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(batchList_, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { batchPopMenu_->popup(batchList_->viewport()->mapToGlobal(point)); });
    batchList_->addActions(batchPopMenu_->actions());
    browser_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(browser_, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { fileListPopMenu_->popup(browser_->viewport()->mapToGlobal(point)); });
}

QWidget* TMain::BuildBrowserPanel() {
    auto* panel = new QWidget;
    panel->setObjectName("Panel1");
    panel->setMinimumWidth(kBrowserMinimumWidth);
    // Default widths are written only while nothing is stored, so widths already stored are kept;
    // this runs before the browser is made.
    if (SharedColumnWidthStream().empty()) SharedColumnWidthStream() = WriteColumnWidths(kBrowserColumnWidths);
    browser_ = new TQsShellList(panel);
    browser_->setObjectName("filelist");
    SetComponentTag(*browser_, kUntranslatedTag);
    auto* folderBox = new TQsShellCombo(panel);
    folderBox->setObjectName("QsShellCombo1");
    SetComponentTag(*folderBox, kUntranslatedTag);
    folderBox->SetShellList(browser_);
    QToolButton* up = MakeToolButton(panel, "SpeedButton10", "Up", "Up|");
    up->setArrowType(Qt::UpArrow);
    // Goes up one folder level.
    connect(up, &QToolButton::clicked, this, Guarded([this](bool) { browser_->GoUp(1); }));
    connect(browser_, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex&) { FileListClick(); }));
    // Keys move the current item before they select it: the preview follows once both are done.
    const auto followSelection = [this](const QModelIndex&, const QModelIndex&) {
        const std::optional<TBrowserItem> item = BrowserSelectedItem(*browser_);
        // Skips the reload when the preview already shows this file, as after a mouse click that
        // `FileListClick` has already handled.
        if (item && item->Path != thumbnailFileName_) FileListClick();
    };
    connect(browser_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded(followSelection),
            Qt::QueuedConnection);

    imgBox_ = new TPreviewBox(panel);
    imgBox_->setObjectName("ImgBox");
    imgBox_->setFixedHeight(kPreviewHeight);
    // Clicking the preview opens the shown file in the editor.
    imgBox_->OnClick = [this] { ImgBoxClick(); };
    previewChk_ = MakeToolButton(panel, "previewchk", "Preview", "Prview Image|");
    previewChk_->setCheckable(true);
    previewChk_->setChecked(true);
    enifChk_ = MakeToolButton(panel, "enifchk", "Filter List", "");
    enifChk_->setCheckable(true);
    // While Preview was off `PreviewFile` loaded nothing, so turning it back on previews the
    // browser's selected file at once.
    connect(previewChk_, &QToolButton::toggled, this, Guarded([this](bool down) {
                if (down) FileListClick();
            }));
    connect(enifChk_, &QToolButton::toggled, this, Guarded([this](bool) { enifchkClick(); }));

    imageFormatChk_ = new QListWidget(panel);
    imageFormatChk_->setObjectName("imageformatchk");
    // "All Images" starts checked, so the other items start disabled.
    for (const char* text : kFormatItems) {
        auto* item = new QListWidgetItem(text, imageFormatChk_);
        // Without `Qt::ItemIsEnabled` an item is greyed and cannot be checked; only item 0 is
        // enabled below.
        item->setFlags(Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    imageFormatChk_->item(0)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    imageFormatChk_->item(0)->setCheckState(Qt::Checked);
    // The list stays hidden until Filter List is pressed.
    imageFormatChk_->hide();
    // `itemChanged` fires for each flag or check change, hence the signal blocker inside the
    // handler.
    connect(imageFormatChk_, &QListWidget::itemChanged, this,
            Guarded([this](QListWidgetItem*) { imageformatchkClickCheck(); }));

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderBox, 1);
    folderRow->addWidget(up);
    auto* toggles = new QHBoxLayout;
    toggles->addWidget(previewChk_);
    toggles->addWidget(enifChk_);
    toggles->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(folderRow);
    layout->addWidget(browser_, 1);
    layout->addWidget(imageFormatChk_);
    layout->addWidget(imgBox_);
    layout->addLayout(toggles);
    // The folder box above the browser was made after it; Tab reads the panel from the top.
    SetTabChain({folderBox, up, browser_});
    return panel;
}

QWidget* TMain::BuildMoveButtons() {
    auto* panel = new QWidget;
    panel->setObjectName("Panel4");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    // One entry per move button: object name, caption, hint and the action run on click.
    struct TMoveButton {
        const char* name;
        const char* caption;
        const char* hint;
        std::function<void()> handler;
    };
    // Passing true to `AddFromBrowser` adds only the browser's selected files; false adds every
    // listed file.
    const TMoveButton buttons[] = {
        {"SpeedButton11", ">", "Add Selected|", [this] { AddFromBrowser(true); }},
        {"SpeedButton12", ">>", "Add All|", [this] { AddFromBrowser(false); }},
        {"SpeedButton13", "<", "Remove Selected|", [this] { MoveSelected1Click(); }},
        {"SpeedButton18", "<<", "Remove All|", [this] { ClearList1Click(); }},
    };
    for (const TMoveButton& entry : buttons) {
        QToolButton* button = MakeToolButton(panel, entry.name, entry.caption, entry.hint);
        button->setFixedSize(kMoveButtonSize, kMoveButtonSize);
        // The handler is copied into the lambda because `buttons` is a local array gone by the
        // time a button is clicked.
        connect(button, &QToolButton::clicked, this, Guarded([handler = entry.handler](bool) { handler(); }));
        layout->addWidget(button);
    }
    layout->addStretch();
    return panel;
}

QWidget* TMain::BuildBatchListPanel() {
    auto* panel = new QWidget;
    panel->setObjectName("Panel8");
    auto* caption = new QLabel("Output Path", panel);
    caption->setObjectName("Panel9");
    outputPathBox_ = new QLineEdit(panel);
    outputPathBox_->setObjectName("outputpathbox");
    QToolButton* sameAsInput = MakeToolButton(panel, "SpeedButton20", "S", "Same as Input path|");
    QToolButton* browse = MakeToolButton(panel, "SpeedButton19", "...", "");
    connect(outputPathBox_, &QLineEdit::textEdited, this, Guarded([this](const QString&) { outputpathboxChange(); }));
    connect(sameAsInput, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton20Click(); }));
    connect(browse, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton19Click(); }));

    // Parented to the window rather than the panel, so the window owns the model.
    batchModel_ = new TBatchListModel(this);
    batchList_ = new TBatchListView(*batchModel_, panel);
    batchList_->setObjectName("BatchList");
    const auto previewRow = [this] {
        const std::vector<int> rows = batchList_->SelectedRows();
        // Nothing is previewed during a folder scan. The file previewed is the current row; the
        // selection check keeps a current row with nothing selected from being previewed.
        if (scanIdle_ && !rows.empty()) PreviewFile(batchModel_->FullPath(batchList_->currentIndex().row()));
    };
    connect(batchList_, &QAbstractItemView::clicked, this, Guarded([previewRow](const QModelIndex&) { previewRow(); }));
    connect(batchList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([previewRow](const QModelIndex&, const QModelIndex&) { previewRow(); }));
    // Every change to the row count, whether insert, remove or reset, refreshes the total in
    // status panel 0.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(batchModel_, signal, this, [this] { UpdateTotalFiles(); });
    }
    connect(batchModel_, &QAbstractItemModel::modelReset, this, [this] { UpdateTotalFiles(); });

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(caption);
    outputRow->addWidget(outputPathBox_, 1);
    outputRow->addWidget(sameAsInput);
    outputRow->addWidget(browse);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(outputRow);
    layout->addWidget(batchList_, 1);
    return panel;
}

void TMain::UpdateTotalFiles() {
    statusPanels_[0]->setText(ToQString(FormatText(LanguageMessages.MsgTotalFiles, {batchModel_->rowCount()})));
}

void TMain::ShowBatchPage() {
    noteBook_->setCurrentIndex(kBatchPage);
    UpdateMenuState();
}

void TMain::FileListClick() {
    const std::optional<TBrowserItem> item = BrowserSelectedItem(*browser_);
    // Folders are never previewed.
    if (item && !item->IsFolder) PreviewFile(item->Path);
}

void TMain::PreviewFile(const std::string& fileName) {
    // With Preview off nothing loads, and `thumbnailFileName_` keeps the last previewed file.
    if (!previewChk_->isChecked()) return;
    LoadPreviewPicture(*this, fileName, [this, fileName](const TPreviewPicture& picture) {
        // Set even when loading fails, so a click on the box still targets this file and the
        // browser's follow handler does not reload it.
        thumbnailFileName_ = fileName;
        if (picture.Image.isNull()) {
            imgBox_->ShowFailure(ToQString(picture.Failure));
            statusPanels_[1]->clear();
            return;
        }
        imgBox_->SetImage(picture.Image);
        // Status panel 1 shows the picture's size, for example "640 x 480"; a failed load clears
        // it instead.
        statusPanels_[1]->setText(QString("%1 x %2").arg(picture.Image.width()).arg(picture.Image.height()));
    });
}

void TMain::ImgBoxClick() {
    // A file deleted since it was previewed is ignored.
    if (thumbnailFileName_.empty() || !FileExists(thumbnailFileName_)) return;
    // The script page's preview reruns only when the editor opened the file and auto refresh is
    // on.
    if (EditPicture(thumbnailFileName_) && scriptPage_->AutoRefresh()) scriptPage_->RunPreview();
}

bool TMain::EditPicture(const std::string& fileName) {
    // When `AskSaveImage` returns false nothing changes; otherwise the file must pass
    // `IsLoadableImage` before it is handed to the editor.
    if (!scriptPage_->AskSaveImage()) return false;
    if (!IsLoadableImage(fileName)) {
        ShowInfo(FormatText(LanguageMessages.MsgNotValidFile, {fileName}));
        return false;
    }
    imageFileName_ = fileName;
    OpenEditorImage();
    return true;
}

void TMain::Edit1Click() {
    const std::optional<TBrowserItem> item = BrowserSelectedItem(*browser_);
    // Folders and an empty selection only show a hint.
    if (!item || item->IsFolder) return ShowInfo(LanguageMessages.MsgSelectFileFirst);
    EditPicture(item->Path);
}

void TMain::Opt1Click() {
    const std::optional<TBrowserItem> item = BrowserSelectedItem(*browser_);
    if (!item || item->IsFolder) return ShowInfo(LanguageMessages.MsgSelectFileFirst);
    ShowSaveForWeb(*this, item->Path);
}

void TMain::SaveForWeb1Click() {
    const std::string& picture = scriptPage_->ImageFileName();
    // Nothing happens when the script page has no file name.
    if (!picture.empty()) ShowSaveForWeb(*this, picture);
}

void TMain::enifchkClick() { imageFormatChk_->setVisible(enifChk_->isChecked()); }

void TMain::imageformatchkClickCheck() {
    // Blocking the list's signals keeps the flag and check changes below from firing `itemChanged`
    // and re-entering this method.
    const QSignalBlocker blocker(imageFormatChk_);
    const bool allImages = imageFormatChk_->item(0)->checkState() == Qt::Checked;
    std::string filter;
    // With All Images unchecked and BMP and PNG checked, the filter becomes "*.bmp;*.png;". With
    // All Images checked, every other item is greyed and unchecked, and the full image mask
    // applies. The full mask also applies when nothing at all is checked.
    for (int i = 1; i < imageFormatChk_->count(); ++i) {
        QListWidgetItem* item = imageFormatChk_->item(i);
        item->setFlags(allImages ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        if (allImages) item->setCheckState(Qt::Unchecked);
        if (!allImages && item->checkState() == Qt::Checked)
            filter += "*." + LowerCase(item->text().toStdString()) + ";";
    }
    browserFilter_ = allImages || filter.empty() ? imageFileMask_ : filter;
    browser_->SetFileFilter(ToQString(browserFilter_));
}

void TMain::AddFromBrowser(bool selectedOnly) {
    const std::vector<TBrowserItem> items = BrowserItems(*browser_);
    const bool anySelected =
        std::any_of(items.begin(), items.end(), [](const TBrowserItem& item) { return item.Selected; });
    // Add Selected with nothing selected does nothing, and the page does not switch.
    if (selectedOnly && !anySelected) return;
    for (const TBrowserItem& item : items) {
        if (item.IsFolder || (selectedOnly && !item.Selected)) continue;
        // Program files are never added; the extension is compared case-insensitively.
        if (LowerCase(ExtractFileExt(item.Path)) == ".exe") continue;
        batchModel_->AddFile(item.Path);
    }
    // Sorting and removing duplicates after the loop drops files that were already in the list.
    RemoveDuplicates();
    ShowBatchPage();
}

void TMain::AddFilesToBatch(const QStringList& files) {
    for (const QString& file : files) batchModel_->AddFile(file.toStdString());
    RemoveDuplicates();
    ShowBatchPage();
}

void TMain::meu_addfilesClick() { AddFilesToBatch(Dialogs.OpenFiles({}, pictureFilter_)); }

void TMain::Meu_addpathClick() {
    const QString folder = Dialogs.ChooseFolder(ToQString(LanguageMessages.MsgSelectFolder));
    // An empty result adds nothing.
    if (!folder.isEmpty()) AddDirectory(folder.toStdString());
}

void TMain::AddDirectory(const std::string& folder) {
    // Only one scan runs at a time, and none while a batch runs.
    if (!scanIdle_ || BatchRunning()) return;
    // List repaints stay off during the scan so each added row does not redraw it; the Finished
    // handler restores them, the cursor and `scanIdle_`.
    batchList_->setUpdatesEnabled(false);
    scanIdle_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto stop = std::make_shared<TStopToken>();
    // The escape watch lives until the Finished handler resets the last shared pointer to it.
    auto escape = std::make_shared<TEscapeWatch>([stop] { stop->RequestStop(); });
    // A single-shot connection runs this handler for this scan's `Finished` only and then
    // disconnects, so handlers from earlier scans do not pile up.
    connect(
        &jobs_, &TJobRunner::Finished, this,
        [this, escape]() mutable {
            escape.reset();
            QApplication::restoreOverrideCursor();
            scanIdle_ = true;
            batchList_->setUpdatesEnabled(true);
            statusBar()->clearMessage();
            ShowBatchPage();
            // Duplicates are removed once, after the whole scan.
            RemoveDuplicates();
        },
        Qt::SingleShotConnection);
    // The scan waits for each file to be listed, so ESC ends it at the next file.
    jobs_.Start(
        [this, folder, masks = imageFileMask_, stop] {
            ScanFolder(
                folder, masks, true,
                [this](const std::string& path) {
                    // Rows are added on the GUI thread. `path` is captured by reference, which
                    // relies on the call finishing before the scan moves on.
                    CallOnGuiThread([this, &path] {
                        // The count is read before this file is added, so with 10 rows it shows 10
                        // while the 11th goes in.
                        statusBar()->showMessage(ToQString(FormatText(
                            LanguageMessages.MsgTotalFiles + " " + LanguageMessages.MsgPressEscToStop,
                            {batchModel_->rowCount()})));
                        batchModel_->AddFile(path);
                    });
                },
                [stop] { return !stop->StopRequested(); });
        },
        stop);
}

void TMain::DropFiles(const QStringList& files) {
    for (const QString& file : files) {
        const std::string extension = LowerCase(ExtractFileExt(file.toStdString()));
        // A file is kept only when "*" plus its lower-cased extension occurs in the image mask:
        // "a.PNG" gives ".png" and is kept when the mask holds "*.png". Files without an extension
        // are skipped.
        if (extension.empty() || imageFileMask_.find("*" + extension) == std::string::npos) continue;
        batchModel_->AddFile(file.toStdString());
    }
    RemoveDuplicates();
    // Unlike the other add paths, a drop does not switch pages.
    UpdateMenuState();
}

void TMain::RemoveDuplicates() {
    // An empty list is left alone.
    if (batchModel_->rowCount() == 0) return;
    setUpdatesEnabled(false);
    // Works on a copy, then replaces the model's rows in one reset, which clears the view's
    // selection and refreshes the total.
    TBatchList rows = batchModel_->Rows();
    SortAndRemoveDuplicates(rows);
    batchModel_->SetRows(std::move(rows));
    setUpdatesEnabled(true);
}

// `SelectedRows` gives the rows in order, and `RemoveRows` removes them from the bottom up.
void TMain::MoveSelected1Click() { batchModel_->RemoveRows(batchList_->SelectedRows()); }

void TMain::ClearList1Click() { batchModel_->Clear(); }

void TMain::SelectAll1Click() { batchList_->selectAll(); }

void TMain::Meu_savelistClick() {
    // An empty list is never saved.
    if (batchModel_->rowCount() == 0) return;
    const QString fileName =
        Dialogs.SaveFile(ToQString(LanguageMessages.MsgSaveBatchList), kBatchListFilter, kBatchListSuffix);
    if (!fileName.isEmpty()) SaveBatchListTo(fileName.toStdString());
}

void TMain::SaveBatchListTo(const std::string& fileName) {
    TStringList paths;
    BatchListToStrings(batchModel_->Rows(), paths);
    paths.SaveToFile(fileName);
}

void TMain::Meu_LoadlistClick() {
    const QString fileName = Dialogs.OpenFile(ToQString(LanguageMessages.MsgOpenBatchList), kBatchListFilter);
    if (!fileName.isEmpty()) OpenBatchListFrom(fileName.toStdString());
}

void TMain::OpenBatchListFrom(const std::string& fileName) {
    TStringList lines;
    lines.LoadFromFile(fileName);
    // The old list is cleared first. Lines that `AddFile` rejects are skipped, and unlike the
    // other add paths no duplicates are removed.
    batchModel_->Clear();
    ShowBatchPage();
    for (const std::string& line : lines.Items()) batchModel_->AddFile(line);
}

// `textEdited` fires only for the user's typing, not for `setText`, so the two buttons below write
// the path themselves.
void TMain::outputpathboxChange() { WriteOutputPath(); }

void TMain::WriteOutputPath() {
    // Every edit is written at once to the "OutputPath" key of the "Convert" section of the
    // settings file.
    TIniFile(GetIniFileName()).WriteString("Convert", "OutputPath", outputPathBox_->text().toStdString());
}

void TMain::SpeedButton19Click() {
    const QString folder = Dialogs.ChooseFolder(ToQString(LanguageMessages.MsgSelectFolder));
    if (folder.isEmpty()) return;
    // The chosen folder gets a trailing delimiter so it reads as a folder in the box.
    outputPathBox_->setText(ToQString(IncludeTrailingPathDelimiter(folder.toStdString())));
    WriteOutputPath();
}

void TMain::SpeedButton20Click() {
    outputPathBox_->setText(kInputPathFolder);
    WriteOutputPath();
}

}  // namespace vantrel
