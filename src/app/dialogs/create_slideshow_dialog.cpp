/*
 * Builds the slideshow dialog: a picture list with Add, Remove, Up and Down buttons mirrored in a
 * context menu, a preview pane, and option widgets that are loaded from the [CreateExeDlg]
 * settings section on construction and written back on destruction. Create copies the file list,
 * the Settings() block and Stub into a job on the runner, where WriteSlideShowExe reports progress
 * to the bar. ReportWritten then runs on the GUI thread with the count of skipped pictures. Every
 * change to the list must be followed by ListChanged so that the caption count and Create's
 * enabled state stay current. The preview follows the current selected item through ListBox1Click
 * and is painted by the event filter.
 */
#include "app/dialogs/create_slideshow_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "app/desktop/picture_file_masks.h"
#include "app/desktop/preview_box.h"
#include "app/desktop/preview_box.h"
#include "app/dialogs/create_button_row.h"
#include "app/dialogs/fitted_place.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "export/slide_show_writer.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "qt_support/detached_program.h"
#include "qt_support/handler_guard.h"
#include "qt_support/job_runner.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// LoadSettings and SaveSettings both use this section with the same key names, so a key renamed in
// one must be renamed in the other.
constexpr const char* kSection = "CreateExeDlg";
// The combo index, not the caption, is what is saved and what goes into the settings block, so the
// order of these items fixes the meaning of stored values.
constexpr const char* kButtonActions[] = {"None", "Next Picture", "Prev. Picture", "Stop", "Close"};
// As with the button actions, a compression is saved and passed on by its position in this list.
constexpr const char* kCompressions[] = {"Lossless", "High", "Medium", "Less"};
// Display times are in milliseconds: edt_dissleepChange divides by 1000, so the default 3000 is
// shown as 3 seconds.
constexpr int kMinDisplayTime = 1000;
constexpr int kMaxDisplayTime = 999999;
constexpr int kDefaultDisplayTime = 3000;

// Items are added in array order, so each item's index equals its position in the given list.
QComboBox* NewCombo(QWidget* parent, const char* name, std::span<const char* const> items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const char* item : items) box->addItem(item);
    return box;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The item index as stored: an index outside the list selects nothing.
void SelectStoredIndex(QComboBox& box, int32_t index) { box.setCurrentIndex(index < box.count() ? index : -1); }

// An item index as the settings block stores it: no selection is 0xFF.
uint8_t StoredIndex(const QComboBox& box) { return static_cast<uint8_t>(box.currentIndex() < 0 ? 0xFF : box.currentIndex()); }

}  // namespace

// Stub starts as the default viewer program and can be replaced before Create is pressed.
Tfrm_ctExe::Tfrm_ctExe(TMainDialogs dialogs, QWidget* parent)
    : QDialog(parent), Stub(DefaultSlideShowStub()), dialogs_(std::move(dialogs)) {
    setObjectName("frm_ctExe");
    setWindowTitle("Create Slideshow");
    // BuildForm must run first, because the language pass and LoadSettings both work on the
    // widgets it creates.
    BuildForm();
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
    RunGuarded([this] { LoadSettings(); });
    // Label4 is empty until this runs. Calling it after LoadSettings shows the loaded time, and
    // ListChanged then sets the caption count to 0 and turns Create off for the empty list.
    edt_dissleepChange();
    ListChanged();
}

Tfrm_ctExe::~Tfrm_ctExe() {
    // Saving on destruction keeps the last options however the dialog was closed. The child
    // widgets are still alive here, because QObject deletes its children only after this body has
    // run.
    RunGuarded([this] { SaveSettings(); });
}

void Tfrm_ctExe::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Only the list group gets stretch 1, so extra width goes to the list and the options column
    // keeps its natural size.
    top->addWidget(BuildListGroup(), 1);
    top->addWidget(BuildOptions());
    layout->addLayout(top, 1);
    // The shared button row supplies the progress bar and the Create button that Button4Click and
    // ListChanged use.
    const TCreateButtonRow row = AddCreateButtonRow(*this, *layout, [this] { Button4Click(); });
    proBar_ = row.ProBar;
    button4_ = row.Create;
}

QWidget* Tfrm_ctExe::BuildListGroup() {
    groupList_ = new QGroupBox("Slide List", this);
    groupList_->setObjectName("group_list");
    auto* layout = new QVBoxLayout(groupList_);
    listBox1_ = new QListWidget(groupList_);
    listBox1_->setObjectName("ListBox1");
    listBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listBox1_->setMinimumSize(260, 150);
    // The filter lets eventFilter handle Delete and the navigation key releases on the list.
    listBox1_->installEventFilter(this);
    connect(listBox1_, &QListWidget::itemClicked, this, Guarded([this](QListWidgetItem*) { ListBox1Click(); }));
    layout->addWidget(listBox1_, 1);

    auto* popup = new QMenu(listBox1_);
    popup->setObjectName("PopupMenu1");
    struct Entry {
        const char* Name;
        const char* Caption;
        const char* ButtonName;
        const char* ButtonCaption;
        void (Tfrm_ctExe::*Handler)();
    };
    // Each entry makes a popup action and, when ButtonName is set, a button that shares the same
    // guarded handler. Clear has no button and is reached only from the menu.
    const Entry entries[] = {{"Add1", "&Add", "Button1", "&Add", &Tfrm_ctExe::Button1Click},
                             {"Delete1", "&Remove", "Button2", "&Remove", &Tfrm_ctExe::Button2Click},
                             {"MoveUp1", "Move &Up", "Button3", "&Up", &Tfrm_ctExe::Button3Click},
                             {"MoveDown1", "Move &Down", "Button6", "&Down", &Tfrm_ctExe::Button6Click},
                             {"Clear1", "&Clear", nullptr, nullptr, &Tfrm_ctExe::Clear1Click}};
    auto* buttons = new QHBoxLayout;
    for (const Entry& entry : entries) {
        // The variadic parameters let one lambda serve both QAction::triggered(bool) and
        // QPushButton::clicked(bool), ignoring the flag.
        const auto handler = Guarded([this, method = entry.Handler](auto&&...) { (this->*method)(); });
        QAction* action = popup->addAction(entry.Caption);
        action->setObjectName(entry.Name);
        connect(action, &QAction::triggered, this, handler);
        if (entry.ButtonName == nullptr) continue;
        auto* button = new QPushButton(entry.ButtonCaption, groupList_);
        button->setObjectName(entry.ButtonName);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    listBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a list widget the request position is in viewport coordinates, so it is mapped from the
    // viewport rather than from the list itself.
    connect(listBox1_, &QWidget::customContextMenuRequested, popup,
            [this, popup](const QPoint& at) { popup->popup(listBox1_->viewport()->mapToGlobal(at)); });
    layout->addLayout(buttons);

    auto* panel2 = new QWidget(groupList_);
    panel2->setObjectName("Panel2");
    panel2->setAutoFillBackground(true);
    panel2->setBackgroundRole(QPalette::Dark);
    panel2->setMinimumHeight(140);
    auto* panelLayout = new QVBoxLayout(panel2);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    // ImgBox paints nothing itself; eventFilter takes its paint events and fits preview_ into it.
    imgBox_ = new QWidget(panel2);
    imgBox_->setObjectName("ImgBox");
    imgBox_->installEventFilter(this);
    panelLayout->addWidget(imgBox_);
    layout->addWidget(panel2);
    return groupList_;
}

QWidget* Tfrm_ctExe::BuildOptions() {
    auto* options = new QWidget(this);
    auto* form = new QFormLayout(options);
    cbLtBtn_ = NewCombo(options, "cb_ltbtn", kButtonActions);
    cbRtBtn_ = NewCombo(options, "cb_rtbtn", kButtonActions);
    // These starting selections stay only if LoadSettings finds no stored index, since it uses the
    // same constants as its fallbacks.
    cbLtBtn_->setCurrentIndex(kSlideActionNext);
    cbRtBtn_->setCurrentIndex(kSlideActionClose);
    form->addRow("Mouse left button", cbLtBtn_);
    form->addRow("Mouse right button", cbRtBtn_);
    edtDisSleep_ = new TDRWSpinEdit(options);
    edtDisSleep_->setObjectName("edt_dissleep");
    edtDisSleep_->SetMinValue(kMinDisplayTime);
    edtDisSleep_->SetMaxValue(kMaxDisplayTime);
    // The time runs from 1000 to 999999 ms in steps of 100, and nine characters are enough for the
    // largest value.
    edtDisSleep_->SetIncrement(100);
    edtDisSleep_->setMaxLength(9);
    edtDisSleep_->SetAsInteger(kDefaultDisplayTime);
    // Each edit of the time refreshes the seconds shown in Label4.
    edtDisSleep_->OnChange = [this](TDRWSpinEdit&) { edt_dissleepChange(); };
    label4_ = new QLabel(options);
    label4_->setObjectName("Label4");
    auto* sleepRow = new QHBoxLayout;
    sleepRow->addWidget(edtDisSleep_);
    sleepRow->addWidget(label4_);
    form->addRow("Display each slide for:", sleepRow);
    cbBkColor_ = new TColorBtn(options);
    cbBkColor_->setObjectName("cb_bkcolor");
    cbBkColor_->SetActiveColor(clBlack);
    form->addRow("Background color:", cbBkColor_);
    cbCompress_ = NewCombo(options, "cb_compress", kCompressions);
    // LoadSettings replaces this with its own fallback, kSlideHigh, when no Compression key is
    // stored.
    cbCompress_->setCurrentIndex(kSlideMedium);
    form->addRow("Compression:", cbCompress_);
    cbAutoPlay_ = NewCheck(options, "cb_autoplay", "Auto &Play", true);
    cbHideCur_ = NewCheck(options, "cb_hideCur", "&Hide Cursor", false);
    cbDisRandom_ = NewCheck(options, "cb_disrandom", "D&isplay slide in random order", false);
    form->addRow(cbAutoPlay_);
    form->addRow(cbHideCur_);
    form->addRow(cbDisRandom_);
    return options;
}

// Each read falls back to the value the widget already holds, so a missing key keeps the default
// set in BuildOptions. SelectStoredIndex turns a stored index past the end, such as 7 in a
// five-item combo, into no selection.
void Tfrm_ctExe::LoadSettings() {
    const TIniFile ini(GetIniFileName());
    SelectStoredIndex(*cbLtBtn_, ini.ReadInteger(kSection, "LTBtn", kSlideActionNext));
    SelectStoredIndex(*cbRtBtn_, ini.ReadInteger(kSection, "RTBtn", kSlideActionClose));
    cbHideCur_->setChecked(ini.ReadBool(kSection, "HideCursor", cbHideCur_->isChecked()));
    cbAutoPlay_->setChecked(ini.ReadBool(kSection, "AutoPlay", cbAutoPlay_->isChecked()));
    cbDisRandom_->setChecked(ini.ReadBool(kSection, "DisRandom", cbDisRandom_->isChecked()));
    edtDisSleep_->SetAsInteger(ini.ReadInteger(kSection, "DisplaySleep", static_cast<int32_t>(edtDisSleep_->GetAsInteger())));
    cbBkColor_->SetActiveColor(ini.ReadInteger(kSection, "BKColor", static_cast<int32_t>(cbBkColor_->ActiveColor())));
    SelectStoredIndex(*cbCompress_, ini.ReadInteger(kSection, "Compression", kSlideHigh));
}

// The raw currentIndex is written here, so no selection is stored as -1. Settings() instead
// encodes it as 0xFF.
void Tfrm_ctExe::SaveSettings() const {
    TIniFile ini(GetIniFileName());
    ini.WriteInteger(kSection, "LTBtn", cbLtBtn_->currentIndex());
    ini.WriteInteger(kSection, "RTBtn", cbRtBtn_->currentIndex());
    ini.WriteBool(kSection, "HideCursor", cbHideCur_->isChecked());
    ini.WriteBool(kSection, "AutoPlay", cbAutoPlay_->isChecked());
    ini.WriteBool(kSection, "DisRandom", cbDisRandom_->isChecked());
    ini.WriteInteger(kSection, "DisplaySleep", static_cast<int32_t>(edtDisSleep_->GetAsInteger()));
    ini.WriteInteger(kSection, "BKColor", static_cast<int32_t>(cbBkColor_->ActiveColor()));
    ini.WriteInteger(kSection, "Compression", cbCompress_->currentIndex());
}

void Tfrm_ctExe::SetFiles(const QStringList& files) {
    listBox1_->clear();
    listBox1_->addItems(files);
    ListChanged();
}

QStringList Tfrm_ctExe::Files() const {
    QStringList files;
    // The item texts are the full paths exactly as they were added, so this is also the order in
    // which the show is written.
    for (int row = 0; row < listBox1_->count(); ++row) files << listBox1_->item(row)->text();
    return files;
}

TSlideShowSettings Tfrm_ctExe::Settings() const {
    TSlideShowSettings settings;
    // StoredIndex turns the lack of a selection into 0xFF for the three combo fields.
    settings.Compression = StoredIndex(*cbCompress_);
    settings.RandomOrder = cbDisRandom_->isChecked();
    settings.HideCursor = cbHideCur_->isChecked();
    settings.AutoPlay = cbAutoPlay_->isChecked();
    settings.BackgroundColor = static_cast<uint32_t>(cbBkColor_->ActiveColor());
    settings.LeftButtonAction = StoredIndex(*cbLtBtn_);
    settings.RightButtonAction = StoredIndex(*cbRtBtn_);
    settings.DisplayTime = static_cast<int32_t>(edtDisSleep_->GetAsInteger());
    // PictureCount is the number of listed files, including any that WriteSlideShowExe later
    // skips.
    settings.PictureCount = listBox1_->count();
    return settings;
}

void Tfrm_ctExe::ListChanged() {
    groupList_->setTitle(ToQString(FormatText(LanguageMessages.MsgSlideList, {listBox1_->count()})));
    // Create is enabled only while the list has at least one picture.
    button4_->setEnabled(listBox1_->count() > 0);
}

void Tfrm_ctExe::edt_dissleepChange() {
    // QString::number drops trailing zeros, so 3500 ms shows as 3.5 and 3000 ms as 3.
    const QString seconds = QString::number(static_cast<double>(edtDisSleep_->GetAsInteger()) / 1000.0);
    label4_->setText("= " + ToQString(FormatText(LanguageMessages.MsgSeconds, {seconds.toStdString()})));
}

void Tfrm_ctExe::Button1Click() {
    // The file filter is built from the output format rows. Picked files are appended after the
    // existing ones, and the same file may be listed twice.
    const QString filter = ToQString(SlideShowPictureFilter(OutputFormatRows()));
    const QStringList files = dialogs_.OpenFiles("Add Picture...", filter);
    if (files.isEmpty()) return;
    listBox1_->addItems(files);
    ListChanged();
}

// Every selected item is deleted. The row just above the old current row then becomes current if
// it still exists. Example: rows 0 to 5 with rows 2 and 3 selected and row 3 current leave four
// rows, and row 2, the former row 4, becomes current. When row 0 was current, nothing is made
// current and the preview is refreshed with an empty file name.
void Tfrm_ctExe::Button2Click() {
    if (listBox1_->count() == 0) return;
    const int current = listBox1_->currentRow();
    for (QListWidgetItem* item : listBox1_->selectedItems()) delete item;
    listBox1_->clearSelection();
    listBox1_->setCurrentRow(-1);
    if (current - 1 >= 0 && current - 1 < listBox1_->count()) listBox1_->setCurrentRow(current - 1);
    ListChanged();
    ListBox1Click();
}

// Only the current item moves, not the whole selection. A move past either end, such as row 0 with
// a step of -1, does nothing.
void Tfrm_ctExe::MoveCurrent(int step) {
    const int row = listBox1_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= listBox1_->count()) return;
    listBox1_->insertItem(target, listBox1_->takeItem(row));
    listBox1_->clearSelection();
    listBox1_->setCurrentRow(target);
}

void Tfrm_ctExe::Button3Click() { MoveCurrent(-1); }
void Tfrm_ctExe::Button6Click() { MoveCurrent(1); }

void Tfrm_ctExe::Clear1Click() {
    listBox1_->clear();
    ListChanged();
    // The preview is refreshed with an empty name, because there is no current item after the list
    // is cleared.
    ListBox1Click();
}

void Tfrm_ctExe::ListBox1Click() {
    const QListWidgetItem* current = listBox1_->currentItem();
    // A current item that is not selected gives an empty file name, so the preview is shown only
    // for a selected current row.
    const std::string file = current != nullptr && current->isSelected() ? current->text().toStdString() : "";
    // The callback stores the picture and schedules a repaint of ImgBox, which eventFilter draws.
    LoadPreviewImage(*this, file, [this](const QImage& picture) {
        preview_ = picture;
        imgBox_->update();
    });
}

void Tfrm_ctExe::Button4Click() {
    // A second press while a write is running is ignored, as is a press on an empty list.
    if (listBox1_->count() == 0 || job_.Running()) return;
    const QString target = dialogs_.SaveFile("Create Exe file", "Exe File (*.exe)", "exe");
    if (target.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& file : Files()) files.push_back(file.toStdString());
    // The worker and the completion callback share this counter: the worker writes the skipped
    // count, and the callback reads it after the work has returned.
    auto skipped = std::make_shared<int>(0);
    ShowBusyUntilFinished(job_, *button4_);
    // The file names, target, settings, progress sink and stub are captured by value, so the
    // worker never reads the widgets.
    job_.Start(
        [files, exe = target.toStdString(), settings = Settings(), progress = ProgressOnGuiThread(*proBar_),
         stub = Stub, skipped] { *skipped = WriteSlideShowExe(files, exe, settings, progress, stub); },
        [this, skipped, target] { ReportWritten(*skipped, target); });
}

void Tfrm_ctExe::ReportWritten(int skipped, const QString& target) {
    // Nothing is shown when no picture was skipped. One skipped picture gets the singular message,
    // and any larger count is put into the plural one.
    if (skipped == 1) {
        ShowInfo(LanguageMessages.MsgSlideSkippedOne);
    } else if (skipped > 1) {
        ShowInfo(FormatText(LanguageMessages.MsgSlideSkipped, {skipped}));
    }
    const std::string question = LanguageMessages.MsgExeCreated + "\n" + LanguageMessages.MsgLaunchNow;
    // The created message is shown in every case; only the Yes answer goes on to start the
    // program.
    if (CurrentMessageBoxes().Ask(question, kYesNo) != TModalResult::mrYes) return;
    // The show is the viewer program with the pictures appended: it starts itself.
    const QString failure = StartDetachedProgram(target);
    if (failure.isEmpty()) return;
    ShowError(FormatText(LanguageMessages.MsgShowNotStarted, {target.toStdString(), failure.toStdString()}));
}

bool Tfrm_ctExe::eventFilter(QObject* watched, QEvent* event) {
    // Paint events of ImgBox are consumed here, so it shows only the fitted preview.
    if (watched == imgBox_ && event->type() == QEvent::Paint) {
        RunGuarded([this] { PaintFitted(*imgBox_, preview_); });
        return true;
    }
    if (watched == listBox1_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete on the list removes the selected items just as the Remove button does.
        RunGuarded([this] { Button2Click(); });
        return true;
    }
    // Key releases are used because by then the list has already moved its current item. They are
    // passed on and not consumed.
    if (watched == listBox1_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            RunGuarded([this] { ListBox1Click(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
