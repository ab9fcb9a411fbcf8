/*
 * Builds the Create PDF dialog: a list of picture thumbnails that the user adds, orders and
 * removes, and a Create action that writes them as PDF. Adding and creating both run on the
 * dialog's job runner through RunBusy, which turns every button off and shows the wait cursor
 * until Finished. Their work closures take copies of the file list and settings, and shared
 * pointers carry results to their done closures on the way back. Each item keeps its full path
 * under kPathRole, and Files reads the paths back in list order, which is the page order. Files
 * that do not load are collected and reported in one error message.
 */
#include "app/dialogs/create_pdf_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/preview_box.h"
#include "app/desktop/preview_box.h"
#include "app/desktop/tab_chain.h"
#include "app/dialogs/create_button_row.h"
#include "app/dialogs/fitted_place.h"
#include "app/dialogs/pdf_item_delegate.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_names.h"
#include "export/pdf_qxpdf.h"
#include "export/pdf_single_image.h"
#include "export/pending_file.h"
#include "platform/graphics/bitmap.h"
#include "platform/message_box.h"
#include "platform/stream.h"
#include "qt_support/handler_guard.h"
#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"
#include "qt_support/qt_text.h"
#include "qt_support/wait_cursor.h"

namespace vantrel {

// One picture encoded for a page.
struct TPdfPage {
    // The encoded bytes, handed to the PDF writers through Data().
    TMemoryStream Jpeg;
    // The loaded bitmap's size in pixels, passed to the page writers along with the JPEG.
    int32_t Width = 0;
    int32_t Height = 0;
};

namespace {

constexpr int kThumbnailSide = 80;
// The icon grid cell is larger than the thumbnail, which leaves room around each icon for its
// caption.
constexpr int kIconSpacing = 120;
constexpr int kPdfJpegQuality = 80;
// Names longer than 16 characters are cut to 13 and followed by "...", so a caption never exceeds
// 16 characters.
constexpr int kLongestWholeCaption = 16;
constexpr int kCutCaptionLength = 13;
// The item role that holds the picture's full path; the shown caption is only the shortened name.
constexpr int kPathRole = Qt::UserRole;


// The picture as a JPEG of the settings' quality 80; nothing when it does not load.
std::optional<TPdfPage> EncodePage(const QString& path, TIParams& params) {
    TBitmap bitmap;
    // A bitmap with zero width or height counts as not loading.
    if (!LoadImageFile(path.toStdString(), bitmap, nullptr) || bitmap.Width() < 1 || bitmap.Height() < 1) {
        return std::nullopt;
    }
    // The page is built in place, and a failed encode discards it and answers nothing.
    std::optional<TPdfPage> page(std::in_place);
    if (!WriteJpegStream(page->Jpeg, bitmap, params)) return std::nullopt;
    page->Width = bitmap.Width();
    page->Height = bitmap.Height();
    return page;
}

TIParams PdfJpegParams() {
    TIParams params;
    // The settings file supplies the other JPEG options; only the quality is forced to 80.
    params.LoadFromIni();
    params.JpegQuality = kPdfJpegQuality;
    return params;
}

// The picture shrunk into an 80 x 80 square of the window colour; nothing when it does not load.
std::optional<QImage> Thumbnail(const QString& path, const QColor& background) {
    TBitmap bitmap;
    if (!LoadImageFile(path.toStdString(), bitmap, nullptr)) return std::nullopt;
    const QImage picture = ImageOfBitmap(bitmap);
    if (picture.isNull()) return std::nullopt;
    // The square is filled with the background first, so the margins left around the fitted
    // picture show the window colour.
    QImage thumbnail(kThumbnailSide, kThumbnailSide, QImage::Format_RGB32);
    thumbnail.fill(background);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FittedPlace({kThumbnailSide, kThumbnailSide}, picture.size()), picture);
    return thumbnail;
}

// Encodes the pictures in order, handing each that loads to use and telling progress of each
// done; answers the files that did not load.
QStringList EncodeEach(const QStringList& files, const std::function<void(int maximum, int position)>& progress,
                       const std::function<void(const QString& source, TPdfPage& page)>& use) {
    QStringList skipped;
    // The JPEG options are read once per run, not once per picture.
    TIParams params = PdfJpegParams();
    for (int i = 0; i < files.size(); ++i) {
        if (std::optional<TPdfPage> page = EncodePage(files[i], params)) {
            use(files[i], *page);
        } else {
            skipped << files[i];
        }
        // Reported for every file, loaded or not: with three files the calls are (2, 0), (2, 1)
        // and (2, 2), so the bar ends full.
        progress(static_cast<int>(files.size()) - 1, i);
    }
    return skipped;
}

// The files named in one message, when there are any.
void ReportSkipped(const QStringList& skipped) {
    if (skipped.isEmpty()) return;
    // The names are joined with a quote, comma, space and quote between them, so a.bmp and b.bmp
    // become a.bmp", "b.bmp in the single message.
    ShowError(FormatText(LanguageMessages.MsgNotValidFile, {skipped.join("\", \"").toStdString()}));
}

}  // namespace

QString PdfItemCaption(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // "holiday_in_the_hills.bmp" (24 characters) becomes "holiday_in_th...", while a 16-character
    // name stays whole.
    return name.size() > kLongestWholeCaption ? name.left(kCutCaptionLength) + "..." : name;
}

TPDFFrm::TPDFFrm(TMainDialogs dialogs, QString pictureFilter, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs)), pictureFilter_(std::move(pictureFilter)) {
    setObjectName("PDFFrm");
    setWindowTitle("Create PDF");
    BuildForm();
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
    // Called after the language is applied, so the list title comes from the message table with a
    // count of 0 and Create starts off.
    ListChanged();
}

void TPDFFrm::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* typeBox = new QGroupBox("Select the type of PDF you would like to create:", this);
    typeBox->setObjectName("PDFGroup");
    auto* typeLayout = new QVBoxLayout(typeBox);
    pdfGroup_ = new QButtonGroup(typeBox);
    const char* const typeNames[] = {"Create &one PDF file containing all images", "Create one PDF file for &each image"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(typeNames[i], typeBox);
        radio->setObjectName(QString("PDFGroupItem%1").arg(i));
        // Id 0 means one document for all pictures and id 1 one document per picture; Button4Click
        // branches on it.
        pdfGroup_->addButton(radio, i);
        typeLayout->addWidget(radio);
    }
    pdfGroup_->button(0)->setChecked(true);
    layout->addWidget(typeBox);

    groupBox1_ = new QGroupBox("Selected Images", this);
    groupBox1_->setObjectName("GroupBox1");
    auto* listLayout = new QHBoxLayout(groupBox1_);
    listView1_ = new QListWidget(groupBox1_);
    listView1_->setObjectName("ListView1");
    listView1_->setViewMode(QListView::IconMode);
    listView1_->setIconSize({kThumbnailSide, kThumbnailSide});
    listView1_->setGridSize({kIconSpacing, kIconSpacing});
    listView1_->setItemDelegate(new TPdfItemDelegate(listView1_));
    listView1_->setResizeMode(QListView::Adjust);
    // Static movement stops items from being dragged, so the order changes only through << and >>.
    listView1_->setMovement(QListView::Static);
    listView1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setMinimumSize(400, 260);
    // Filtered for the Delete key.
    listView1_->installEventFilter(this);
    listLayout->addWidget(listView1_, 1);
    auto* buttonColumn = new QVBoxLayout;
    listLayout->addLayout(buttonColumn);

    struct ButtonRow {
        int Index;
        const char* Name;
        const char* Caption;
        void (TPDFFrm::*Handler)();
    };
    // Index is the slot in buttons_, not the position here. The order of this array sets the
    // column's layout from top to bottom, while slots 3 and 4, Create and Close, go to the bottom
    // row.
    const ButtonRow rows[] = {{0, "Button1", "&Add", &TPDFFrm::Button1Click},
                              {1, "Button2", "&Remove", &TPDFFrm::Button2Click},
                              {2, "Button3", "<<", &TPDFFrm::Button3Click},
                              {5, "Button6", ">>", &TPDFFrm::Button6Click},
                              {6, "Button7", "R&emove All", &TPDFFrm::Button7Click},
                              {3, "Button4", "&Create", &TPDFFrm::Button4Click},
                              {4, "Button5", "Close", nullptr}};
    auto* bottom = new QHBoxLayout;
    for (const ButtonRow& row : rows) {
        auto* button = new QPushButton(row.Caption, this);
        button->setObjectName(row.Name);
        buttons_[row.Index] = button;
        if (row.Handler == nullptr) {
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        } else {
            connect(button, &QPushButton::clicked, this, Guarded([this, handler = row.Handler](bool) { (this->*handler)(); }));
        }
        if (row.Index == 3 || row.Index == 4) {
            bottom->addWidget(button);
        } else {
            buttonColumn->addWidget(button);
        }
    }
    buttonColumn->addStretch();
    // Create, in slot 3, is the default button.
    buttons_[3]->setDefault(true);
    layout->addWidget(groupBox1_, 1);

    auto* options = new QGroupBox("Options...", this);
    options->setObjectName("GroupBox2");
    auto* optionsLayout = new QVBoxLayout(options);
    fullBox_ = new QCheckBox("Open images in &full screen mode", options);
    fullBox_->setObjectName("fullbox");
    fullBox_->setChecked(true);
    optionsLayout->addWidget(fullBox_);
    layout->addWidget(options);
    // The Create and Close row lies below the options; Tab reaches it after them.
    SetTabChain({fullBox_, buttons_[3], buttons_[4]});

    proBar_ = new QProgressBar(this);
    proBar_->setObjectName("probar");
    proBar_->setTextVisible(false);
    layout->addWidget(proBar_);
    // The stretch placed before Create and Close pushes them to the right.
    bottom->insertStretch(0);
    layout->addLayout(bottom);
}

// The paths come back in list order, which is the page order.
QStringList TPDFFrm::Files() const {
    QStringList files;
    for (int row = 0; row < listView1_->count(); ++row) files << listView1_->item(row)->data(kPathRole).toString();
    return files;
}

void TPDFFrm::ListChanged() {
    // The group title shows the item count, and Create can be used only when the list has items.
    groupBox1_->setTitle(ToQString(FormatText(LanguageMessages.MsgSelectedImages, {listView1_->count()})));
    buttons_[3]->setEnabled(listView1_->count() > 0);
}

void TPDFFrm::SetBusy(bool busy) {
    // All seven buttons go off while busy. On the way back, ListChanged reapplies Create's rule so
    // that an empty list does not leave Create on.
    for (QPushButton* button : buttons_) button->setEnabled(!busy);
    if (!busy) ListChanged();
}

void TPDFFrm::Button1Click() {
    const QStringList files = dialogs_.OpenFiles({}, pictureFilter_);
    if (files.isEmpty()) return;
    // Remembered as the starting folder for the PDF save dialog.
    lastOpenFolder_ = QFileInfo(files.first()).absolutePath();
    AddFiles(files);
}

void TPDFFrm::RunBusy(std::function<void()> work, std::function<void()> done) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetBusy(true);
    // The single-shot connection is made before Start, so the next Finished undoes this call's
    // busy state exactly once.
    connect(
        &job_, &TJobRunner::Finished, this,
        [this] {
            QApplication::restoreOverrideCursor();
            SetBusy(false);
        },
        Qt::SingleShotConnection);
    job_.Start(std::move(work), std::move(done));
}

void TPDFFrm::AddFiles(const QStringList& files) {
    // A second add is ignored while a job runs.
    if (job_.Running()) return;
    proBar_->setValue(0);
    // Shared by the work, which fills it, and the done closure, which lists it. Its entries follow
    // the order of files, and an empty entry marks a file that did not load.
    auto thumbnails = std::make_shared<std::vector<std::optional<QImage>>>();
    RunBusy(
        [files, thumbnails, background = palette().color(QPalette::Base), progress = ProgressOnGuiThread(*proBar_)] {
            for (int i = 0; i < files.size(); ++i) {
                thumbnails->push_back(Thumbnail(files[i], background));
                // max keeps the range from going negative; with one file the bar is set to (0, 0).
                progress(std::max<int>(0, static_cast<int>(files.size()) - 1), i);
            }
        },
        [this, files, thumbnails] { ListThumbnails(files, *thumbnails); });
}

void TPDFFrm::ListThumbnails(const QStringList& files, const std::vector<std::optional<QImage>>& thumbnails) {
    QStringList skipped;
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        // thumbnails[i] belongs to files[i], and new items are appended after those already
        // listed.
        const QString& file = files[static_cast<int>(i)];
        if (const std::optional<QImage>& thumbnail = thumbnails[i]) {
            auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(*thumbnail)), PdfItemCaption(file), listView1_);
            item->setData(kPathRole, file);
            item->setToolTip(file);
        } else {
            skipped << file;
        }
    }
    ListChanged();
    ReportSkipped(skipped);
}

void TPDFFrm::Button2Click() {
    const QList<QListWidgetItem*> selected = listView1_->selectedItems();
    if (selected.isEmpty()) return;
    // Deleting an item removes it from the list widget.
    for (QListWidgetItem* item : selected) delete item;
    listView1_->setFocus();
    ListChanged();
}

void TPDFFrm::MoveCurrent(int step) {
    const int row = listView1_->currentRow();
    const int target = row + step;
    // Moves that would leave the list do nothing: no current row, row 0 moved by -1, or the last
    // row moved by +1.
    if (row < 0 || target < 0 || target >= listView1_->count()) return;
    // The item is taken out and inserted at the target, then made current again, so repeated << or
    // >> keep moving the same picture.
    QListWidgetItem* item = listView1_->takeItem(row);
    listView1_->insertItem(target, item);
    listView1_->setCurrentItem(item);
    listView1_->scrollToItem(item);
    listView1_->setFocus();
}

void TPDFFrm::Button3Click() { MoveCurrent(-1); }
void TPDFFrm::Button6Click() { MoveCurrent(1); }

void TPDFFrm::Button7Click() {
    listView1_->clear();
    ListChanged();
}

void TPDFFrm::Button4Click() {
    // Nothing is done with an empty list or while a job runs.
    if (listView1_->count() == 0 || job_.Running()) return;
    if (pdfGroup_->checkedId() == 0) {
        CreateOneDocument();
    } else {
        CreateDocumentPerPicture();
    }
}

void TPDFFrm::CreateOneDocument() {
    const QString target = dialogs_.SaveFileIn({}, lastOpenFolder_, "PDF File (*.pdf)", "pdf");
    if (target.isEmpty()) return;
    // Shared with the done closure: the files that were skipped, and whether the document was
    // written.
    auto skipped = std::make_shared<QStringList>();
    auto written = std::make_shared<bool>(false);
    RunBusy(
        [files = Files(), path = target.toStdString(), full = fullBox_->isChecked(),
         progress = ProgressOnGuiThread(*proBar_), skipped, written] {
            // The page count goes first into the document, so the pages are encoded before it
            // is begun: a picture that does not load is left out rather than leaving a page short.
            std::vector<TPdfPage> pages;
            *skipped = EncodeEach(files, progress, [&pages](const QString&, TPdfPage& page) { pages.push_back(std::move(page)); });
            // No document is begun when no picture loads; written stays false, so no launch
            // question follows.
            if (pages.empty()) return;
            TQXPDF pdf(path);
            pdf.BeginDoc(static_cast<int32_t>(pages.size()), full);
            for (const TPdfPage& page : pages) pdf.AddImagePage(0, 0, page.Jpeg.Data(), page.Width, page.Height);
            pdf.EndDoc();
            *written = true;
        },
        [skipped, written, target] {
            // Skipped files are reported even when nothing was written.
            ReportSkipped(*skipped);
            if (!*written) return;
            const std::string question = LanguageMessages.MsgPdfCreated + "\n" + LanguageMessages.MsgLaunchNow;
            // Only a Yes answer opens the PDF through the desktop's handler for local files.
            if (CurrentMessageBoxes().Ask(question, kYesNo) == TModalResult::mrYes) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(target));
            }
        });
}

void TPDFFrm::CreateDocumentPerPicture() {
    const QString folder = dialogs_.ChooseFolder(ToQString(LanguageMessages.MsgSelectFolder));
    if (folder.isEmpty()) return;
    auto skipped = std::make_shared<QStringList>();
    RunBusy(
        [files = Files(), folder = std::filesystem::path(folder.toStdString()), full = fullBox_->isChecked(),
         progress = ProgressOnGuiThread(*proBar_), skipped] {
            *skipped = EncodeEach(files, progress, [&](const QString& source, TPdfPage& page) {
                const std::string name = QFileInfo(source).completeBaseName().toStdString() + ".pdf";
                // Each output is named after its picture's base name plus ".pdf", passed through
                // MakeUniqueFileName with "_" before the file is opened.
                PendingFile file(MakeUniqueFileName((folder / name).string(), "_"));
                WriteSingleImagePdf(file.Stream(), page.Jpeg.Data(), page.Width, page.Height, full);
                // Commit comes only after the whole page has been written to the stream.
                file.Commit();
            });
        },
        [skipped] {
            ReportSkipped(*skipped);
            // The info message follows the report of any skipped files.
            ShowInfo(LanguageMessages.MsgPdfCreated);
        });
}

void TPDFFrm::keyPressEvent(QKeyEvent* event) {
    // Escape closes the dialog as Close does.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPDFFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listView1_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RunGuarded([this] {
            // Delete removes the selected items only when the list has any, and the key press is
            // always consumed.
            if (listView1_->count() > 0) Button2Click();
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
