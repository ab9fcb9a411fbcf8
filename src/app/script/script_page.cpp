/*
 * Builds and runs the script page: the command bar on the left, the picture panel in the middle
 * and the script editor on the right. A picture opens on a TNewestJob worker; when the load ends,
 * LoadEnded drops the hourglass and runs any preview asked for in the meantime. RunPreview gives
 * the editor's rows and the held TQxDIB to TScriptPreview. Its OnResult shows the result, and its
 * OnEnded clears the status bar and the cursor. The pictureChanged_ and captureUnsaved_ flags
 * decide whether AskSaveImage prompts before the picture is replaced. ShowCommandDialog adds or
 * edits rows through the parameter dialog and writes the outcome back into the editor.
 */
#include "app/script/script_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/language/component_texts.h"
#include "app/main/main_window.h"
#include "app/params/dib_image.h"
#include "app/params/frm_process.h"
#include "app/params/process_handoff.h"
#include "app/script/editor_picture.h"
#include "app/script/script_catalogue.h"
#include "app/script/script_command_bar.h"
#include "app/script/script_editor.h"
#include "app/script/script_image_print.h"
#include "app/script/script_preview.h"
#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_format_lists.h"
#include "conversion/output_formats.h"
#include "conversion/savers.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/text_utils.h"
#include "platform/user_folder.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"
#include "qt_support/newest_job.h"

namespace vantrel {
namespace {

// The editor column has a fixed pixel width, so the picture panel, added with stretch 1, takes the
// width that is left.
constexpr int kScriptEditorWidth = 230;
// The zoom menu's entries, in this order; each becomes a menu item tagged with its percent.
constexpr int kZoomPercents[] = {6, 12, 25, 50, 75, 100, 150, 200, 300, 400, 800, 1600};

void ReportNotValidFile(const std::string& fileName) {
    ShowInfo(FormatText(LanguageMessages.MsgNotValidFile, {fileName}));
}

// Commands whose dialog shows no before/after pictures of the edited row.
bool WithoutRowPreview(const std::string& name) {
    // For these, ShowCommandDialog passes the working size instead of a picture rendered up to the
    // row above.
    return name == "resize" || name == "crop" || name == "addborder" || name == "if";
}

// True when "*" + the lower-case extension is one of the mask's entries.
bool MatchesMask(const std::string& fileName, std::string_view mask) {
    // For example, "Photo.JPG" gives ".jpg", which matches the second entry of "*.bmp;*.jpg".
    const std::string extension = LowerCase(ExtractFileExt(fileName));
    // A name without an extension matches nothing, not even an entry of "*".
    if (extension.empty()) return false;
    while (!mask.empty()) {
        // end is the next ';', or the mask's length when no ';' is left (npos is clamped).
        const size_t end = std::min(mask.find(';'), mask.size());
        if (mask.substr(0, end) == "*" + extension) return true;
        // Drops the entry and its ';'. On the last entry, end+1 passes the size, so the clamp
        // empties the mask and the loop ends.
        mask.remove_prefix(std::min(end + 1, mask.size()));
    }
    return false;
}

}  // namespace

TScriptPage::TScriptPage(const TMainDialogs& dialogs, TIParams& params, std::string sampleFileName, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      params_(params),
      sampleFileName_(std::move(sampleFileName)),
      preview_(std::make_unique<TScriptPreview>()),
      editorBitmap_(std::make_unique<TQxDIB>()),
      loads_(std::make_unique<TNewestJob>()) {
    // Every load's end goes through LoadEnded, which drops the hourglass and starts a waiting
    // preview.
    connect(loads_.get(), &TNewestJob::Ended, this, [this] { LoadEnded(); });
    setObjectName("TabSheet2");
    // The default runs the dialog modally and counts only Accepted as OK.
    ExecProcessDialog = [](TfrmProcess& form) { return form.exec() == QDialog::Accepted; };
    // Each row's caption goes to the status bar, but only when the page sits inside a QMainWindow.
    preview_->OnRow = [this](const std::string& caption) {
        if (auto* window = qobject_cast<QMainWindow*>(this->window())) {
            window->statusBar()->showMessage(ToQString(FormatText(LanguageMessages.MsgProcessing, {caption})));
        }
    };
    // The working size follows the previewed result, for example after a resize row. The changed
    // mark is set only for runs started with marksPicture true.
    preview_->OnResult = [this](const TQxDIB& result) {
        ShowPicture(ImageOfDib(result));
        workingSize_ = picture_->Picture().size();
        if (previewMarks_) pictureChanged_ = true;
    };
    preview_->OnEnded = [this] { PreviewEnded(); };

    // The columns are made from left to right, the order Tab reads them in.
    auto* layout = new QHBoxLayout(this);
    // Each command-bar item passes its command name to DRWGroup1Items0Click.
    layout->addWidget(BuildScriptCommandBar([this](const std::string& name) { DRWGroup1Items0Click(name); }));
    layout->addWidget(BuildPicturePanel(), 1);
    layout->addWidget(BuildEditor());
}

TScriptEditor* TScriptPage::BuildEditor() {
    // The editor keeps its recent-script list in the user's file named by kScriptGroupsFileName.
    editor_ = new TScriptEditor(dialogs_, UserFile(kScriptGroupsFileName), this);
    editor_->setFixedWidth(kScriptEditorWidth);
    // Each script edit previews only while Auto Refresh is down. Play previews in any case.
    editor_->OnScriptChanged = [this] { PreviewIfAuto(); };
    editor_->OnPlay = [this] { RunPreview(); };
    editor_->OnEditRow = [this](int row) {
        // The row index comes from the editor and indexes its rows directly. The dialog gets that
        // row's caption and name.
        const ScriptCommandRow& edited = editor_->Rows().Rows()[static_cast<size_t>(row)];
        ShowCommandDialog(edited.caption, edited.name, false, row);
    };
    return editor_;
}

TScriptPage::~TScriptPage() {
    // If a preview still holds the hourglass, it is popped here so the application cursor is not
    // left as a wait cursor.
    if (busyCursor_) QApplication::restoreOverrideCursor();
}

QWidget* TScriptPage::BuildPicturePanel() {
    auto* panel = new QWidget(this);
    // Shows "0x0" until ShowPicture writes the picture's size as "w x h".
    imgInfo_ = new QLabel("0x0", panel);
    imgInfo_->setObjectName("ImgInfo");
    SetComponentTag(*imgInfo_, kUntranslatedTag);
    btnDims_ = new QToolButton(panel);
    btnDims_->setObjectName("btn_dims");
    btnDims_->setText("100%");
    SetComponentTag(*btnDims_, kUntranslatedTag);
    auto* zoomMenu = new QMenu(btnDims_);
    zoomMenu->setObjectName("popmeu_dims");
    for (const int percent : kZoomPercents) {
        QAction* entry = zoomMenu->addAction(QString("%1%").arg(percent));
        // Each zoom entry carries its percent as its component tag.
        SetComponentTag(*entry, percent);
        connect(entry, &QAction::triggered, this, Guarded([this, percent](bool) { SetZoomPercent(percent); }));
    }
    // The dims button pops the zoom menu at its own top-left corner.
    connect(btnDims_, &QToolButton::clicked, this,
            Guarded([this, zoomMenu](bool) { zoomMenu->popup(btnDims_->mapToGlobal(QPoint(0, 0))); }));
    picture_ = new TEditorPicture(panel);
    // Makes a hinted tool button whose click runs handler through Guarded; handler is moved into
    // the connection.
    const auto addButton = [this, panel](const char* name, const char* caption, const char* hint,
                                         std::function<void()> handler) {
        auto* button = new QToolButton(panel);
        button->setObjectName(name);
        button->setText(caption);
        SetComponentHint(*button, hint);
        connect(button, &QToolButton::clicked, this, Guarded([handler = std::move(handler)](bool) { handler(); }));
        return button;
    };

    auto* info = new QHBoxLayout;
    info->addWidget(imgInfo_, 1);
    info->addWidget(btnDims_);
    // The picture's buttons sit below it, so that the narrow column keeps every caption whole.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton("SpeedButton15", "Open", "Open Image|", [this] { Open1Click(); }));
    buttons->addWidget(addButton("SpeedButton16", "Save As", "Save As|", [this] { Saveas1Click(); }));
    buttons->addWidget(addButton("SpeedButton17", "Save For Web", "Save For Web|", [this] { Saveasweb1Click(); }));
    // The same print dialog as File > Print.
    buttons->addWidget(
        addButton("SpeedButton14", "Print", "Print Image|", [this] { PrintScriptImage(picture_->Picture()); }));
    // Made after the buttons on its left, so that Tab reaches it last.
    autorefresh_ = new QToolButton(panel);
    autorefresh_->setObjectName("autorefresh");
    autorefresh_->setText("Auto Refresh");
    SetComponentHint(*autorefresh_, "Auto refresh preview|");
    // Checkable and down at the start, so edits preview at once. Pressing it down again starts a
    // preview; releasing it starts none.
    autorefresh_->setCheckable(true);
    autorefresh_->setChecked(true);
    connect(autorefresh_, &QToolButton::toggled, this, Guarded([this](bool down) {
                if (down) RunPreview();
            }));
    // The stretch pushes Auto Refresh to the right end of the row.
    buttons->addStretch(1);
    buttons->addWidget(autorefresh_);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(info);
    layout->addWidget(picture_, 1);
    layout->addLayout(buttons);
    return panel;
}

bool TScriptPage::AutoRefresh() const { return autorefresh_->isChecked(); }

void TScriptPage::SetZoomPercent(int percent) {
    btnDims_->setText(QString("%1%").arg(percent));
    picture_->SetZoomPercent(percent);
}

void TScriptPage::ShowPicture(const QImage& image) {
    picture_->SetPicture(image);
    imgInfo_->setText(QString("%1 x %2").arg(image.width()).arg(image.height()));
}

void TScriptPage::OpenEditorImage(const std::string& fileName, std::function<void()> failed) {
    // The wait cursor is made once. A second open while a load runs keeps it, and LoadEnded resets
    // it.
    if (!loadCursor_) loadCursor_.emplace();
    // The bitmap and the success flag are shared between the worker lambda and the finishing
    // lambda, which run on different threads at different times.
    auto bitmap = std::make_shared<TBitmap>();
    auto loaded = std::make_shared<bool>(false);
    loads_->Start(
        [bitmap, loaded, fileName, params = params_]() mutable { *loaded = LoadImageFile(fileName, *bitmap, &params); },
        [this, bitmap, loaded, fileName, failed = std::move(failed)] {
            // A failed load drops any preview waiting on it and keeps the current picture and file
            // name.
            if (!*loaded) {
                previewAfterLoad_.reset();
                if (failed) failed();
                return;
            }
            imageFileName_ = fileName;
            ShowEditorBitmap(*bitmap);
        });
}

bool TScriptPage::Loading() const { return loads_->Busy(); }

void TScriptPage::LoadEnded() {
    loadCursor_.reset();
    // std::exchange empties previewAfterLoad_ before RunPreview, which would store a value again
    // only if another load were busy.
    if (previewAfterLoad_) RunPreview(*std::exchange(previewAfterLoad_, std::nullopt));
}

void TScriptPage::SetEditorBitmap(const TBitmap& bitmap) {
    // Cancelling first keeps a slower load from replacing the capture when it ends.
    loads_->Cancel();
    ShowEditorBitmap(bitmap);
    // Set after ShowEditorBitmap, which clears it.
    captureUnsaved_ = true;
}

void TScriptPage::ShowEditorBitmap(const TBitmap& bitmap) {
    // Converts into the held TQxDIB, which every preview starts from. The shown picture is then
    // made from it, and both change marks are reset.
    BitmapToQxDIB(bitmap, *editorBitmap_);
    hasEditorBitmap_ = true;
    pictureChanged_ = false;
    captureUnsaved_ = false;
    ShowPicture(ImageOfDib(*editorBitmap_));
    workingSize_ = picture_->Picture().size();
}

void TScriptPage::RunPreview(bool marksPicture) {
    // While a load runs, only the latest request is kept and LoadEnded replays it. For example,
    // Open with Auto Refresh down gives RunPreview(false) once the load is done.
    if (loads_->Busy()) {
        previewAfterLoad_ = marksPicture;
        return;
    }
    if (!hasEditorBitmap_) return;
    previewMarks_ = marksPicture;
    preview_->Start(*editorBitmap_, editor_->Rows().Rows(), imageFileName_);
    // The override cursor is pushed once, however many runs start, and PreviewEnded pops it.
    if (!busyCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
}

bool TScriptPage::AskSaveImage() {
    // Prompts only for an unsaved capture, or for a preview-changed picture that is not the
    // sample. A changed sample with no capture returns true at once.
    if (!captureUnsaved_ && (!pictureChanged_ || imageFileName_ == sampleFileName_)) return true;
    const int answer = AskQuestion(FormatText(LanguageMessages.MsgSaveChanges, {imageFileName_}));
    if (answer == kAnswerCancel) return false;
    // Yes returns whether Save As wrote the file, so a cancelled Save As also stops the caller.
    if (answer == kAnswerYes) return SavePictureAs();
    return true;
}

void TScriptPage::Open1Click() {
    if (!AskSaveImage()) return;
    const QString file = dialogs_.OpenFile("Open", PictureFilter);
    if (file.isEmpty()) return;
    // file is captured by value so the failure report still has the name when the load ends later.
    OpenEditorImage(file.toStdString(), [file] { ReportNotValidFile(file.toStdString()); });
    // The preview waits for the load through previewAfterLoad_, and false keeps a freshly opened
    // picture from counting as changed.
    if (AutoRefresh()) RunPreview(false);
}

void TScriptPage::Saveas1Click() { SavePictureAs(); }

bool TScriptPage::SavePictureAs() {
    // Each save type gives a filter and its suffix without the leading dot, in the same order, so
    // filter row n (counted from 1) maps to types[n-1].
    const std::vector<TSaveType> types = SaveTypes(OutputFormatRows());
    QStringList filters;
    QStringList suffixes;
    for (const TSaveType& type : types) {
        filters << ToQString(type.Filter);
        suffixes << ToQString(type.Extension).mid(1);
    }
    // Starts in the picture's folder with the last saved name stripped of its extension.
    const std::filesystem::path start =
        std::filesystem::path(ExtractFilePath(imageFileName_)) / std::filesystem::path(lastSaveName_).stem();
    // row starts at the last filter row used, and the dialog writes the chosen row back into it.
    int row = saveFilterRow_;
    const QString chosen = dialogs_.SavePicture("Save As", filters, suffixes, ToQString(start.string()), row);
    if (chosen.isEmpty()) return false;
    // A row out of range keeps the earlier choice.
    if (row >= 1 && row <= static_cast<int>(types.size())) saveFilterRow_ = row;
    const std::string extension = types[static_cast<size_t>(saveFilterRow_ - 1)].Extension;
    std::string name = chosen.toStdString();
    if (ExtractFileExt(name) != extension) name += extension;  // "photo.JPG" as JPEG is "photo.JPG.jpg"
    lastSaveName_ = name;
    // What is saved is the picture on screen (the preview result), not the file. It passes through
    // a TQxDIB into a TBitmap for the writer.
    TQxDIB shown;
    LoadDibFromImage(shown, picture_->Picture());
    TBitmap bitmap;
    QxDIBToBitmap(shown, bitmap);
    if (!WriteByExtension(bitmap, extension, name, params_)) {
        ShowError(FormatText(LanguageMessages.MsgNotWritten, {name}));
        return false;
    }
    // The marks are cleared only after a successful write.
    pictureChanged_ = false;
    captureUnsaved_ = false;
    return true;
}

void TScriptPage::Saveasweb1Click() {
    if (OnSaveForWeb) OnSaveForWeb();
    // Only the preview mark is cleared, so a capture still counts as unsaved for AskSaveImage.
    pictureChanged_ = false;
}

void TScriptPage::PreviewEnded() {
    // Runs at every run's end, also after an error, so the status message and the hourglass go
    // away with the run.
    if (auto* window = qobject_cast<QMainWindow*>(this->window())) window->statusBar()->clearMessage();
    if (busyCursor_) QApplication::restoreOverrideCursor();
    busyCursor_ = false;
}

void TScriptPage::PreviewIfAuto() {
    if (AutoRefresh()) RunPreview();
}

void TScriptPage::RenderUpTo(int lastRow, TQxDIB& result) const {
    // Runs on the calling thread, unlike RunPreview.
    vantrel::RenderUpTo(*editorBitmap_, editor_->Rows().Rows(), lastRow, imageFileName_, result);
}

void TScriptPage::ShowCommandDialog(const std::string& caption, const std::string& name, bool isNew, int row) {
    TProcessRequest request;
    request.caption = ToQString(caption);
    request.commandName = name;
    // -1 marks a new command. An edited row sends its current line for the dialog to start from.
    request.commandRow = isNew ? -1 : row;
    request.commandLine = isNew ? std::string() : editor_->Rows().Rows()[static_cast<size_t>(row)].line;
    request.editorFileName = imageFileName_;
    request.image = picture_->Picture();
    // Editing row 3 renders rows 0..2, so the dialog's picture is what row 3 receives. For row 0,
    // lastRow is -1, no rows run, and the plain picture is shown.
    if (!isNew && !WithoutRowPreview(name) && hasEditorBitmap_) {
        TQxDIB before;
        RenderUpTo(row - 1, before);  // the edited row works on what the rows above made
        request.image = ImageOfDib(before);
    } else {
        // New commands and the ones in WithoutRowPreview get the working size instead; the dialog
        // reports changes to it through OnWorkingSize.
        request.workingSize = workingSize_;
    }
    TfrmProcess form(this);
    PrepareProcessDialog(form, request);
    form.OnWorkingSize = [this](int width, int height) { workingSize_ = QSize(width, height); };
    if (ExecProcessDialog(form)) {
        const std::string line = form.ResultLine();
        if (isNew) {
            editor_->AddScriptLine(line);
            // A new IF gets its closing line at once, so the pair is added together.
            if (name == "if") editor_->AddScriptLine(kEndIfLine);
        } else {
            // The row takes the command name the dialog ended with, not the name passed in.
            editor_->ReplaceScriptRow(caption, form.CommandName, row, line);
        }
        // A cancelled dialog changes nothing. On OK, the preview is asked for before the script is
        // marked modified.
        PreviewIfAuto();
        editor_->MarkScriptModified();
    }
}

void TScriptPage::AddCommandByIndex(int index, bool startPreview) {
    const auto catalogue = ScriptCatalogue();
    // An index outside the catalogue does nothing.
    if (index < 0 || index >= static_cast<int>(catalogue.size())) return;
    const ScriptCatalogueEntry& entry = catalogue[static_cast<size_t>(index)];
    // Commands with parameters go through the dialog, which previews on OK whatever startPreview
    // says.
    if (!entry.noParameters) return ShowCommandDialog(entry.caption, entry.name, true, -1);
    // A command without parameters is written as its bare line; for example, name "abc" gives
    // "$Qx_abc$".
    editor_->AddScriptLine(std::string("$Qx_") + entry.name + "$");
    if (startPreview) PreviewIfAuto();
}

void TScriptPage::DRWGroup1Items0Click(const std::string& commandName) {
    AddCommandByIndex(ScriptCatalogueIndex(commandName), true);
}

void TScriptPage::DropFile(const std::string& fileName, const std::string& imageFileMask) {
    if (LowerCase(ExtractFileExt(fileName)) == ".qxs") {
        // The save prompt appears only when the editor has rows, and Cancel keeps the current
        // script.
        if (editor_->Rows().Count() > 0 && !editor_->AskSaveScript()) return;
        editor_->OpenScriptFile(fileName);
        return;
    }
    // Any other file must match the mask, and a changed picture may be saved first. A refusal at
    // either step ignores the drop.
    if (!MatchesMask(fileName, imageFileMask) || !AskSaveImage()) return;
    // Checked before loading, so an unreadable file is reported at once instead of after the
    // worker.
    if (!IsLoadableImage(fileName)) return ReportNotValidFile(fileName);
    OpenEditorImage(fileName, [fileName] { ReportNotValidFile(fileName); });
    // Unlike Open, this preview uses marksPicture true, so its result marks the dropped picture as
    // changed.
    PreviewIfAuto();
}

}  // namespace vantrel
