/*
 * Builds the Create ASCII Picture dialog and runs the chosen writer on the dialog's job runner.
 * Each of the three format check boxes has a group of mode radio buttons drawn from one caption
 * table: HTML offers all six modes, text the first four and RTF the last two. Opening a picture
 * loads it for the preview and enables Create. Create asks for a target, copies every setting out
 * of the widgets, and starts a writer on a worker while progress is posted back to the GUI thread.
 * The event filter paints the preview and makes the format boxes act as a one-of-three choice.
 */
#include "app/dialogs/ascii_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "app/desktop/picture_file_masks.h"
#include "app/desktop/preview_box.h"
#include "app/dialogs/create_button_row.h"
#include "app/dialogs/fitted_place.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "conversion/common_helpers.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "export/ascii_art_writers.h"
#include "export/launcher.h"
#include "qt_support/handler_guard.h"
#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// One caption table is shared by the formats, and a mode's index in it is the number the writers
// receive.
constexpr const char* kModes[] = {"&Default mode",  "Reduce 1/&2",    "Reduce 1/&3",
                                  "&As original size", "&Single color", "&Multiple colors"};
struct FormatRow {
    const char* CheckName;
    const char* Caption;
    const char* BoxName;
    std::span<const char* const> Modes;
    const char* Filter;
    const char* Suffix;
};

// The rows follow the Format order, so kFormats[format] is that format's row.
const FormatRow kFormats[] = {
    {"htmlchk", "HTML Format (.htm)", "htmlbox", std::span(kModes), "HTML (*.htm)", "htm"},
    {"txtchk", "Text Format (.txt)", "txtbox", std::span(kModes).first(4), "Text File (*.txt)", "txt"},
    {"rtfchk", "Rich Text Format (.rtf)", "rtfbox", std::span(kModes).subspan(4), "Rich Text File (*.rtf)", "rtf"},
};

}  // namespace

TdlgASCII::TdlgASCII(TMainDialogs dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs)), defaultLauncher_(std::make_unique<XdgOpenLauncher>()) {
    // Launcher points at the owned default until a test replaces it; Button4Click reads it each
    // time Create is pressed.
    Launcher = defaultLauncher_.get();
    setObjectName("dlgASCII");
    setWindowTitle("Create ASCII Picture");
    BuildForm();
    // HTML starts out chosen, so exactly one box is checked and one mode group enabled.
    ChooseFormat(kHtml);
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
}

// Defined here rather than in the header so that FileLauncher is a complete type where the
// unique_ptr is destroyed.
TdlgASCII::~TdlgASCII() = default;

void TdlgASCII::BuildModeGroup(int format) {
    const char* name = kFormats[format].BoxName;
    const std::span<const char* const> captions = kFormats[format].Modes;
    auto* box = new QGroupBox(this);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], box);
        radio->setObjectName(QString("%1Item%2").arg(name).arg(i));
        // A radio's id is its index within this format's captions, and checkedId later answers
        // that index. Checking the first one means a mode is chosen from the start.
        group->addButton(radio, static_cast<int>(i));
        layout->addWidget(radio);
    }
    layout->addStretch();
    group->button(0)->setChecked(true);
    modeBoxes_[format] = box;
    modeGroups_[format] = group;
}

void TdlgASCII::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* open = new QPushButton("&Open", this);
    open->setObjectName("Button1");
    connect(open, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
    auto* top = new QHBoxLayout;
    top->addWidget(open);
    top->addStretch();
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    imgBox_ = new QWidget(this);
    imgBox_->setObjectName("ImgBox");
    imgBox_->setAutoFillBackground(true);
    imgBox_->setBackgroundRole(QPalette::Dark);
    imgBox_->setMinimumSize(220, 220);
    // The event filter paints this box with the fitted picture.
    imgBox_->installEventFilter(this);
    middle->addWidget(imgBox_, 1);
    auto* formats = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        const FormatRow& row = kFormats[i];
        formatChecks_[i] = new QCheckBox(row.Caption, this);
        formatChecks_[i]->setObjectName(row.CheckName);
        // Filtered so that a click or a space release chooses the format instead of toggling the
        // box.
        formatChecks_[i]->installEventFilter(this);
        BuildModeGroup(i);
        formats->addWidget(formatChecks_[i]);
        formats->addWidget(modeBoxes_[i]);
    }
    middle->addLayout(formats);
    layout->addLayout(middle, 1);

    cbAutoOpen_ = new QCheckBox("Auto-open ASCII Picture when create completed.", this);
    cbAutoOpen_->setObjectName("cb_autoopen");
    cbAutoOpen_->setChecked(true);
    layout->addWidget(cbAutoOpen_);
    const TCreateButtonRow row = AddCreateButtonRow(*this, *layout, [this] { Button4Click(); });
    proBar_ = row.ProBar;
    button4_ = row.Create;
    // Create stays off until a picture has loaded.
    button4_->setEnabled(false);
}

void TdlgASCII::ChooseFormat(Format format) {
    for (int i = 0; i < 3; ++i) {
        formatChecks_[i]->setChecked(i == format);
        modeBoxes_[i]->setEnabled(i == format);
    }
}

void TdlgASCII::Button1Click() {
    const QString file = dialogs_.OpenFile({}, ToQString(AsciiPictureFilter(OutputFormatRows())));
    if (!file.isEmpty()) OpenPicture(file);
}

void TdlgASCII::OpenPicture(const QString& fileName) {
    LoadPreviewImage(*this, fileName.toStdString(), [this, fileName](const QImage& picture) {
        asciiPicture_ = picture;
        // source_ is set only when the picture loaded. A null image clears it, turns Create off
        // and reports the file.
        source_ = asciiPicture_.isNull() ? QString() : fileName;
        button4_->setEnabled(!asciiPicture_.isNull());
        imgBox_->update();
        if (asciiPicture_.isNull()) ShowError(FormatText(LanguageMessages.MsgNotValidFile, {fileName.toStdString()}));
    });
}

void TdlgASCII::Button4Click() {
    // Nothing happens without a loaded picture or while a write is running.
    if (source_.isEmpty() || job_.Running()) return;
    // The first checked box wins; if neither HTML nor text is checked, the loop stops at 2, which
    // is RTF.
    int format = kHtml;
    while (format < 2 && !formatChecks_[format]->isChecked()) ++format;
    const FormatRow& row = kFormats[format];
    const QString target = dialogs_.SaveFile({}, row.Filter, row.Suffix);
    if (target.isEmpty()) return;
    // checkedId answers the index within this format's own group, not within kModes.
    const int item = modeGroups_[format]->checkedId();
    AsciiProgress progress;
    // Both progress callbacks are called from the worker, and each posts its change to the bar on
    // the GUI thread.
    progress.SetMaximum = [this](int maximum) { PostToGuiThread([this, maximum] { proBar_->setRange(0, maximum); }); };
    progress.SetPosition = [this](int position) { PostToGuiThread([this, position] { proBar_->setValue(position); }); };
    // Every setting is copied out of the widgets before the job starts, so the worker reads no
    // widget.
    const std::string source = source_.toStdString();
    const std::filesystem::path output = target.toStdString();
    const bool open = cbAutoOpen_->isChecked();
    FileLauncher& launcher = *Launcher;
    // Called before Start so that the Finished connection exists before the job can end. Until
    // then, Create is off and the wait cursor is shown.
    ShowBusyUntilFinished(job_, *button4_);
    job_.Start([=, &launcher] {
        // HTML modes 0 to 3 go to the monochrome writer, and modes 4 and 5 to the colour writer.
        if (format == kHtml && item < 4) {
            WriteAsciiHtmlMono(source, output, static_cast<uint8_t>(item), open, progress, launcher);
        } else if (format == kHtml) {
            WriteAsciiHtmlColor(source, output, static_cast<uint8_t>(item), open, progress, launcher);
        } else if (format == kRtf) {
            // RTF's ids start at its own first caption: "&Multiple colors" has id 1, so the writer
            // receives 1 + 4 = 5, its index in kModes.
            WriteAsciiRtf(source, output, static_cast<uint8_t>(item + 4), open, progress, launcher);
        } else {
            WriteAsciiText(source, output, static_cast<uint8_t>(item), open, progress, launcher);
        }
    });
}

bool TdlgASCII::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgBox_ && event->type() == QEvent::Paint) {
        RunGuarded([this] { PaintFitted(*imgBox_, asciiPicture_); });
        // Returning true replaces the box's own painting.
        return true;
    }
    // A format box is chosen, never cleared, by the mouse or the space bar.
    const bool release = event->type() == QEvent::MouseButtonRelease ||
                         (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    // The watched object's position in formatChecks_ gives its Format, since the array follows the
    // Format order.
    const auto* format = std::find(std::begin(formatChecks_), std::end(formatChecks_), watched);
    if (release && format != std::end(formatChecks_)) {
        RunGuarded([this, format] { ChooseFormat(static_cast<Format>(format - std::begin(formatChecks_))); });
        // Consumed so that the check box's own toggle never runs, leaving ChooseFormat to set
        // every check.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
