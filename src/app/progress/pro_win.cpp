/*
 * The progress dialog that batch runs drive through the ProgressWindow interface. Calls that
 * change the window post a lambda to the GUI thread, so they run there in their order. Reads go
 * through CallOnGuiThread and return what the GUI thread saw. Per-line notes are kept by block
 * number and shown as tool tips by the viewport's event filter. Any close runs the stop handler,
 * and the auto-close box is read from and written to the ini file.
 */
#include "app/progress/pro_win.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "platform/clipboard.h"
#include "platform/ini_file.h"
#include "qt_support/handler_guard.h"
#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"
#include "qt_support/qt_text.h"
#include "qt_support/screen_centre.h"

namespace vantrel {

namespace {

// The ini section and key that store the auto-close box.
constexpr char kAutoCloseSection[] = "Main";
constexpr char kAutoCloseKey[] = "AutoClosePro";
constexpr QSize kDesignSize(560, 400);

// autoDefault is off, so Enter reaches only the Close button, which is set as the default.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// What the read gives, read on the GUI thread.
template <typename TRead>
auto ReadOnGuiThread(const TRead& read) {
    // The value is value-initialised and then filled inside the call. Capturing it by reference
    // relies on CallOnGuiThread having run the lambda before it returns.
    decltype(read()) value{};
    CallOnGuiThread([&] { value = read(); });
    return value;
}

}  // namespace

TProWin::TProWin(QWidget* parent) : QDialog(parent) {
    setObjectName("ProWin");
    // SetRunState later replaces this title.
    setWindowTitle("Converting...");
    resize(kDesignSize);

    report_ = new QPlainTextEdit(this);
    report_->setObjectName("Report");
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tool tip events arrive at the viewport, not at the edit, so the filter is installed there.
    report_->viewport()->installEventFilter(this);
    // The tag keeps ApplyLanguage away from the report's text.
    SetComponentTag(*report_, kUntranslatedTag);
    proBar_ = new QProgressBar(this);
    proBar_->setObjectName("ProBar");
    proBar_->setTextVisible(false);
    // Made in the order Tab reads them: the check box, then the button row from the left.
    autoClose_ = new QCheckBox("Auto-close if all operations succeed", this);
    autoClose_->setObjectName("autoclose");
    copyButton_ = MakeButton(this, "copybtn", "&Copy");
    SetComponentHint(*copyButton_, "Copy To Clipboard|");
    outputButton_ = MakeButton(this, "outputbtn", "&Output Folder");
    SetComponentHint(*outputButton_, "Open Output Folder|");
    // Stays disabled until FormShow finds an output folder.
    outputButton_->setEnabled(false);
    stopButton_ = MakeButton(this, "Button1", "&Stop");
    closeButton_ = MakeButton(this, "Button2", "Close");
    closeButton_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addWidget(outputButton_);
    buttons->addStretch();
    buttons->addWidget(stopButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report_, 1);
    layout->addWidget(proBar_);
    layout->addWidget(autoClose_);
    layout->addLayout(buttons);

    // The handlers are wrapped by Guarded.
    connect(stopButton_, &QPushButton::clicked, this, Guarded([this](bool) { Button1Click(); }));
    connect(closeButton_, &QPushButton::clicked, this, Guarded([this](bool) { Button2Click(); }));
    connect(copyButton_, &QPushButton::clicked, this, Guarded([this](bool) { copybtnClick(); }));
    connect(outputButton_, &QPushButton::clicked, this, Guarded([this](bool) { outputbtnClick(); }));

    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
}

// The window's members are the GUI thread's: a batch's worker reaches them through it.

void TProWin::ClearReport() {
    PostToGuiThread([this] {
        report_->clear();
        // Both are cleared together, so no note keeps a line number from an earlier report.
        notes_.clear();
    });
}

void TProWin::AddReportLine(std::string_view line) {
    // The text is converted on the calling thread and captured by value, so the caller's view may
    // end before the lambda runs.
    PostToGuiThread([this, text = ToQString(line)] { report_->appendPlainText(text); });
}

void TProWin::AddFileReportLine(std::string_view line, std::string_view note) {
    PostToGuiThread([this, text = ToQString(line), tip = ToQString(note)] {
        report_->appendPlainText(text);
        // The key is the index of the block just appended: on an empty report the first line gets
        // 0, and after three lines the third gets 2. An empty note stores nothing.
        if (!tip.isEmpty()) notes_[report_->document()->blockCount() - 1] = tip;
    });
}

std::vector<std::string> TProWin::ReportLines() const {
    std::vector<std::string> lines;
    CallOnGuiThread([&] {
        for (QTextBlock block = report_->document()->begin(); block.isValid(); block = block.next()) {
            lines.push_back(block.text().toStdString());
        }
    });
    // An empty document still holds one empty block, so an empty report yields an empty list.
    if (lines.size() == 1 && lines.front().empty()) lines.clear();
    return lines;
}

void TProWin::SetProgressMin(int value) {
    PostToGuiThread([this, value] { proBar_->setMinimum(value); });
}
void TProWin::SetProgressMax(int value) {
    PostToGuiThread([this, value] { proBar_->setMaximum(value); });
}
void TProWin::SetProgressPosition(int value) {
    PostToGuiThread([this, value] { proBar_->setValue(value); });
}
int TProWin::ProgressMin() const { return ReadOnGuiThread([this] { return proBar_->minimum(); }); }
int TProWin::ProgressMax() const { return ReadOnGuiThread([this] { return proBar_->maximum(); }); }
int TProWin::ProgressPosition() const { return ReadOnGuiThread([this] { return proBar_->value(); }); }
void TProWin::StepProgress() {
    // Stops at the maximum: at 10 of 10, a step leaves 10.
    PostToGuiThread([this] { proBar_->setValue(std::min(proBar_->value() + 1, proBar_->maximum())); });
}

void TProWin::SetRunState(std::string_view title, bool running) {
    PostToGuiThread([this, text = ToQString(title), running] {
        setWindowTitle(text);
        // The Stop button is usable only while running is true.
        stopButton_->setEnabled(running);
    });
}

void TProWin::SetCopyEnabled(bool enabled) {
    PostToGuiThread([this, enabled] { copyButton_->setEnabled(enabled); });
}
void TProWin::SetOutputFolderEnabled(bool enabled) {
    PostToGuiThread([this, enabled] { outputButton_->setEnabled(enabled); });
}
void TProWin::SetOutputFolder(std::string folder) {
    // The folder is written on the GUI thread, where FormShow and outputbtnClick read it.
    PostToGuiThread([this, folder = std::move(folder)] { OutputFolder = folder; });
}
bool TProWin::AutoClose() const { return ReadOnGuiThread([this] { return autoClose_->isChecked(); }); }

void TProWin::Show() {
    PostToGuiThread([this] {
        // Centred only the first time it shows; later shows keep wherever the user moved it.
        if (!placed_) {
            CentreOnScreen(*this);
            placed_ = true;
        }
        // Modality is set before show(), since a change on a visible window only takes effect
        // after it is hidden and shown again.
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
    });
}

void TProWin::Close() {
    PostToGuiThread([this] { close(); });
}

void TProWin::SetStopHandler(std::function<void()> handler) {
    PostToGuiThread([this, handler = std::move(handler)] { stopHandler_ = handler; });
}

void TProWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void TProWin::FormShow() {
    // The button follows whatever folder is set at the moment the window shows.
    outputButton_->setEnabled(!OutputFolder.empty());
    const TIniFile ini(GetIniFileName());
    // The box's present state is the default when the ini file has no such value.
    autoClose_->setChecked(ini.ReadBool(kAutoCloseSection, kAutoCloseKey, autoClose_->isChecked()));
}

void TProWin::closeEvent(QCloseEvent* event) {
    // Every close stops the run first: the Close button, Close(), the window's close box, and
    // Escape through reject().
    RequestStop();
    RunGuarded([this] { FormClose(); });
    // QDialog's own handling would reject(), which comes back here.
    event->accept();
}

void TProWin::FormClose() {
    TIniFile ini(GetIniFileName());
    // Written on every close, whether the run finished or was stopped.
    ini.WriteBool(kAutoCloseSection, kAutoCloseKey, autoClose_->isChecked());
}

void TProWin::RequestStop() {
    // Without a handler, Stop and closing do nothing to a run.
    if (stopHandler_) stopHandler_();
}

void TProWin::Button1Click() { RequestStop(); }

void TProWin::Button2Click() { close(); }

void TProWin::copybtnClick() {
    report_->selectAll();
    // Everything is selected visibly, and the whole report's text goes to the clipboard.
    CurrentClipboard().SetAsText(report_->toPlainText().toStdString());
}

void TProWin::outputbtnClick() { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(OutputFolder))); }

QString TProWin::NoteAt(QPoint point) const {
    // The point is in viewport coordinates, which cursorForPosition turns into the block number
    // under it.
    const auto found = notes_.find(report_->cursorForPosition(point).blockNumber());
    return found == notes_.end() ? QString() : found->second;
}

bool TProWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == report_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString note = NoteAt(help->pos());
        // Hiding the tip for a line without a note keeps an earlier line's note from lingering.
        if (note.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), note, report_->viewport());
        // Tool tip events on the viewport are always consumed, so only notes ever show there.
        return true;
    }
    // All other events get the dialog's default handling.
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
