/*
 * Builds the ArtSetting dialog, whose edits hold one AsciiArtSet: the grid of multiple-ASCII
 * strings, the single string and its size. EditedSet reads the widgets into a set and ShowSet
 * writes a set back, so every load, reset and save passes through a set value rather than the
 * widgets. The constructor shows a default-constructed set, applies the language file, then loads
 * the settings file over it. OK saves to that file, while Export and Import exchange set files.
 * Moving the mouse over a bitmap opened in the Image box focuses the edit for the brightness of
 * the pixel under the pointer and shows that colour in the swatch.
 */
#include "app/dialogs/art_setting_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/desktop/preview_box.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "controls/editors/spin_edit.h"
#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/overwrite_prompt.h"
#include "platform/file_paths.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

// The strings grid has five columns, and its row count is the string count divided by five.
constexpr int kStringColumns = 5;
// Each string edit accepts at most two characters.
constexpr int kStringMaxLength = 2;
constexpr const char* kSetFilter = "Zaredirez Ascii Method (*.pts);;All Files (*)";

// The edit's width is the advance of four "M" characters plus 12 pixels, which leaves room for the
// two characters it accepts.
QLineEdit* NewShortEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(kStringMaxLength);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("MMMM") + 12);
    return edit;
}

}  // namespace

TArtSetting::TArtSetting(TMainDialogs dialogs, QWidget* parent) : QDialog(parent), dialogs_(std::move(dialogs)) {
    setObjectName("ArtSetting");
    setWindowTitle("ArtSetting");
    BuildForm();
    // A default-constructed set is shown first so that every edit has a value before the settings
    // file is read. LoadSet starts from the edits, so whatever the load leaves unchanged keeps
    // these values.
    ShowSet(AsciiArtSet());
    RunGuarded([this] { ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag); });
    RunGuarded([this] { LoadSet(GetIniFileName()); });
}

void TArtSetting::BuildForm() {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildStringsGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(BuildSingleGroup());
    right->addWidget(BuildImageGroup(), 1);
    right->addWidget(BuildButtons());
    layout->addLayout(right);
}

QWidget* TArtSetting::BuildStringsGroup() {
    auto* group = new QGroupBox("Multiple ASCII", this);
    group->setObjectName("GroupBox1");
    auto* layout = new QVBoxLayout(group);
    auto* grid = new QGridLayout;
    // i % rows picks the row and i / rows the column, so consecutive strings fill a column from
    // top to bottom before moving right; with rows = 4, string index 5 lands in row 1, column 1.
    const int rows = kAsciiStringCount / kStringColumns;
    for (int i = 0; i < kAsciiStringCount; ++i) {
        edits_[i] = NewShortEdit(group, QString("Edit%1").arg(i + 1));
        // Darkest first, down each column.
        grid->addWidget(edits_[i], i % rows, i / rows);
    }
    layout->addLayout(grid);
    auto* note = new QLabel("Note: Blank as white color.", group);
    note->setObjectName("Label1");
    layout->addWidget(note);
    return group;
}

QWidget* TArtSetting::BuildSingleGroup() {
    auto* group = new QGroupBox("Single ASCII", this);
    group->setObjectName("GroupBox2");
    auto* layout = new QHBoxLayout(group);
    auto* text = new QLabel("Text", group);
    text->setObjectName("Label2");
    oneAsc_ = NewShortEdit(group, "Oneascbn");
    auto* size = new QLabel("Size", group);
    size->setObjectName("Label3");
    // The single string's size is limited to 1 through 10 and reads 3 until a set is shown.
    oneSize_ = new TDRWSpinEdit(group);
    oneSize_->setObjectName("onesizebn");
    oneSize_->SetMinValue(1);
    oneSize_->SetMaxValue(10);
    oneSize_->SetAsInteger(3);
    for (QWidget* widget : std::initializer_list<QWidget*>{text, oneAsc_, size, oneSize_}) layout->addWidget(widget);
    layout->addStretch();
    return group;
}

QWidget* TArtSetting::BuildImageGroup() {
    auto* group = new QGroupBox("Image", this);
    group->setObjectName("GroupBox3");
    auto* layout = new QVBoxLayout(group);
    auto* scroll = new QScrollArea(group);
    scroll->setObjectName("ScrollBox1");
    viewImg_ = new QLabel;
    viewImg_->setObjectName("viewimg");
    // Mouse tracking lets moves reach the event filter without a button held, so the chosen edit
    // follows the pointer.
    viewImg_->setMouseTracking(true);
    viewImg_->installEventFilter(this);
    scroll->setWidget(viewImg_);
    scroll->setMinimumSize(200, 160);
    layout->addWidget(scroll, 1);
    auto* row = new QHBoxLayout;
    auto* open = new QPushButton("&Open", group);
    open->setObjectName("Button6");
    connect(open, &QPushButton::clicked, this, Guarded([this](bool) { Button6Click(); }));
    colorX_ = new QLabel(group);
    colorX_->setObjectName("colorx");
    // The swatch paints its background from the palette's Window colour, which PointAt sets.
    colorX_->setAutoFillBackground(true);
    colorX_->setFixedSize(40, 20);
    colorX_->setFrameShape(QFrame::Box);
    row->addWidget(open);
    row->addStretch();
    row->addWidget(colorX_);
    layout->addLayout(row);
    return group;
}

QWidget* TArtSetting::BuildButtons() {
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    struct ButtonRow {
        const char* Name;
        const char* Caption;
        void (TArtSetting::*Handler)();
    };
    // A null handler marks Cancel, which rejects the dialog; only OK is made the default button.
    const ButtonRow rows[] = {{"Button3", "&Default", &TArtSetting::Button3Click},
                              {"Button4", "&Export", &TArtSetting::Button4Click},
                              {"Button5", "&Import", &TArtSetting::Button5Click},
                              {"Button1", "OK", &TArtSetting::Button1Click},
                              {"Button2", "Cancel", nullptr}};
    int column = 0;
    for (const ButtonRow& row : rows) {
        auto* button = new QPushButton(row.Caption, panel);
        button->setObjectName(row.Name);
        if (row.Handler == nullptr) {
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        } else {
            connect(button, &QPushButton::clicked, this, Guarded([this, handler = row.Handler](bool) { (this->*handler)(); }));
        }
        button->setDefault(row.Handler == &TArtSetting::Button1Click);
        // Three buttons fit in each grid row: Default, Export and Import fill the first, and OK
        // and Cancel the second.
        layout->addWidget(button, column / 3, column % 3);
        ++column;
    }
    return panel;
}

// Reads every widget into a fresh set; the spin edit's value is narrowed to int32_t.
AsciiArtSet TArtSetting::EditedSet() const {
    AsciiArtSet set;
    for (int i = 0; i < kAsciiStringCount; ++i) set.Strings[i] = edits_[i]->text().toStdString();
    set.SingleString = oneAsc_->text().toStdString();
    set.SingleSize = static_cast<int32_t>(oneSize_->GetAsInteger());
    return set;
}

void TArtSetting::ShowSet(const AsciiArtSet& set) {
    for (int i = 0; i < kAsciiStringCount; ++i) edits_[i]->setText(QString::fromStdString(set.Strings[i]));
    oneAsc_->setText(QString::fromStdString(set.SingleString));
    oneSize_->SetAsInteger(set.SingleSize);
}

// Loads over the current edit values rather than over a blank set, then shows the result, so
// whatever the file load leaves untouched keeps what the edits held.
void TArtSetting::LoadSet(const std::filesystem::path& fileName) {
    AsciiArtSet set = EditedSet();
    set.LoadSet(fileName);
    ShowSet(set);
}

void TArtSetting::SaveSet(const std::filesystem::path& fileName, bool withInfo) const {
    EditedSet().SaveSet(fileName, withInfo);
}

// Saves to the settings file without the info that Export adds, then closes with OK.
void TArtSetting::Button1Click() {
    SaveSet(GetIniFileName(), false);
    accept();
}

// Starts from the edits so that anything SetDefaultStrings does not replace keeps its edited
// value; nothing is saved until OK.
void TArtSetting::Button3Click() {
    AsciiArtSet set = EditedSet();
    set.SetDefaultStrings();
    ShowSet(set);
}

// An empty name means the save dialog was cancelled. An existing file is written only after
// AskOverwrite agrees, and a new one at once; both are written with info.
void TArtSetting::Button4Click() {
    const QString file = dialogs_.SaveFile("Export Ascii", kSetFilter, "pts");
    if (file.isEmpty()) return;
    if (!FileExists(file.toStdString()) || AskOverwrite(file.toStdString())) SaveSet(file.toStdString(), true);
}

void TArtSetting::Button5Click() {
    const QString file = dialogs_.OpenFile("Import Ascii", kSetFilter);
    if (!file.isEmpty()) LoadSet(file.toStdString());
}

// Only Windows bitmaps are offered, and the loaded picture reaches ShowPicture through the preview
// loader's callback.
void TArtSetting::Button6Click() {
    const QString file = dialogs_.OpenFile({}, "Windows Bitmap (*.bmp)");
    if (file.isEmpty()) return;
    LoadPreviewImage(*this, file.toStdString(), [this](const QImage& picture) { ShowPicture(picture); });
}

void TArtSetting::ShowPicture(const QImage& picture) {
    // The picture is kept as RGB32 so pixelColor reads every picture the same way. The label is
    // sized to the picture so that label coordinates are pixel coordinates.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    viewImg_->setPixmap(QPixmap::fromImage(picture_));
    viewImg_->resize(picture_.size());
}

void TArtSetting::PointAt(QPoint pixel) {
    // Only pixels of the picture count; the label may be larger than it.
    if (!picture_.valid(pixel)) return;
    const QColor color = picture_.pixelColor(pixel);
    // The brightness chooses the edit. EditForBrightness answers a one-based number, hence the
    // minus one before indexing edits_. Focusing the edit and selecting its text lets the user
    // type a replacement at once.
    const int brightness = ColorBrightness(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                                           static_cast<uint8_t>(color.blue()));
    QLineEdit* edit = edits_[AsciiArtSet::EditForBrightness(brightness) - 1];
    edit->setFocus();
    edit->selectAll();
    QPalette palette = colorX_->palette();
    palette.setColor(QPalette::Window, color);
    colorX_->setPalette(palette);
}

// Only mouse moves over the picture label are handled, and they are never consumed: every event
// continues to QDialog::eventFilter.
bool TArtSetting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewImg_ && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        RunGuarded([this, at] { PointAt(at); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
