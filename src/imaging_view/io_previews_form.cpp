// The parameters preview dialog's form: the two views, the pages and the buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/io_previews.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Starting size of the dialog, applied by the resize at the end of BuildForm;
// IEShowParamsPreviewDialog replaces the height when the form is simplified.
constexpr int kClientWidth = 527;
constexpr int kClientHeight = 425;
// Passed to both views' SetViewOption together with Qt::SolidPattern.
constexpr int kChessboardSquare = 12;
constexpr TColor kWhite = 0xFFFFFF;

// Each helper sets the object name because ApplyLanguage finds controls with findChild by name, so
// a name here must match its entry in kControlWords or the control keeps its built-in text.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& text) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

// Tick spacing and page step share the same value, so PageUp and PageDown move the handle by
// exactly one tick mark. For example, (100, 5) gives marks at 0, 5, …, 100, which is 21 positions.
QSlider* NewTrackBar(QWidget* parent, const char* name, int maximum, int tick) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, maximum);
    bar->setTickInterval(tick);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setPageStep(tick);
    return bar;
}

// A colour swatch that opens a colour picker when pressed.
QPushButton* NewColorPanel(QWidget* parent, const char* name) {
    auto* panel = new QPushButton(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedSize(40, 20);
    return panel;
}

// Arrows that step the number in the edit beside them, as a spin box's do.
QScrollBar* NewUpDown(QWidget* parent, const char* name, QLineEdit* buddy, int maximum) {
    auto* arrows = new QScrollBar(Qt::Vertical, parent);
    arrows->setObjectName(QString::fromLatin1(name));
    arrows->setRange(0, maximum);
    arrows->setInvertedAppearance(true);  // the upper arrow counts up
    // The arrows take the edit's hinted height so the two sit flush in one row.
    arrows->setFixedSize(16, buddy->sizeHint().height());
    QObject::connect(arrows, &QScrollBar::valueChanged, buddy,
                     [buddy](int value) { buddy->setText(QString::number(value)); });
    QObject::connect(buddy, &QLineEdit::textChanged, arrows, [arrows](const QString& text) {
        bool isNumber = false;
        const int value = text.toInt(&isNumber);
        if (!isNumber) return;
        // Blocking the arrows' signals stops the setValue from echoing back through valueChanged
        // into setText, which would rewrite the text the user is typing (for example "007" would
        // become "7").
        const QSignalBlocker blocker(arrows);
        arrows->setValue(value);
    });
    return arrows;
}

// An edit with its arrows in one cell.
QWidget* EditWithArrows(QLineEdit* edit, QScrollBar* arrows) {
    // The box takes the edit's current parent, so the edit must already have one. Both widgets are
    // then reparented into the box. The trailing stretch keeps the pair left-aligned instead of
    // widening the edit.
    auto* box = new QWidget(edit->parentWidget());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit->setParent(box);
    arrows->setParent(box);
    edit->setMaximumWidth(60);
    row->addWidget(edit);
    row->addWidget(arrows);
    row->addStretch();
    return box;
}

// A number edit followed by its track bar, in one cell.
QWidget* EditWithTrackBar(QWidget* page, const char* editName, QSlider* bar) {
    // The bar arrives unparented and is adopted here. The edit is created inside the box, starting
    // at "0" and capped at 50 pixels. The bar gets stretch 1, so it takes all the remaining width
    // of the cell.
    auto* box = new QWidget(page);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = NewEdit(box, editName, QStringLiteral("0"));
    edit->setMaximumWidth(50);
    row->addWidget(edit);
    bar->setParent(box);
    row->addWidget(bar, 1);
    return box;
}

// Pages are created without a parent; addTab in BuildPages takes ownership. The name must begin
// with "TabSheet" because AddSizeRows strips exactly that prefix to build the size labels' names.
QWidget* NewPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// Appends the label in column 0 and the field in column 1 on the row after the grid's current last
// row, so rows appear in call order.
void AddRow(QGridLayout* grid, QLabel* label, QWidget* field) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

// "Original size:" and "Compressed size:" with their values, named after the page, closing
// the column.
void AddSizeRows(QGridLayout* grid, QWidget* page) {
    const QString key = page->objectName().mid(QStringLiteral("TabSheet").size());
    for (const char* kind : {"OriginalSize", "CompressedSize"}) {
        auto* caption = new QLabel(page);
        caption->setObjectName(QStringLiteral("Label%1%2").arg(QLatin1String(kind), key));
        auto* value = new QLabel(QStringLiteral("---"), page);
        value->setObjectName(QLatin1String(kind) + key);
        AddRow(grid, caption, value);
    }
    // A stretching empty row under the last one pushes the rows to the top instead of spreading
    // them over the page's height.
    grid->setRowStretch(grid->rowCount(), 1);
}

// Only column 1 stretches, so fields widen with the dialog while labels keep their natural width.
// A null parent leaves the grid free to be nested with addLayout, as NewTwoColumns does.
QGridLayout* NewGrid(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setColumnStretch(1, 1);
    return grid;
}

// A page of two columns: settings and sizes on the left, a titled group on the right.
struct TTwoColumns {
    QGridLayout* Left;
    QGroupBox* Group;
    QGridLayout* Right;
};

// The left grid gets stretch 1. The group gets groupStretch, so with the default of 0 it keeps its
// size hint and the settings take the spare width. The TIFF page passes 1 so the two columns share
// the width equally.
TTwoColumns NewTwoColumns(QWidget* page, const char* groupName, const QString& title, int groupStretch = 0) {
    auto* layout = new QHBoxLayout(page);
    auto* left = NewGrid(nullptr);
    layout->addLayout(left, 1);
    auto* group = new QGroupBox(title, page);
    group->setObjectName(QString::fromLatin1(groupName));
    layout->addWidget(group, groupStretch);
    return {left, group, NewGrid(group)};
}

// A page of a compression and a colours combo above the sizes.
struct TComboPage {
    const char* Page;
    const char* CompressionLabel;
    const char* CompressionBox;
    QStringList Compressions;
    const char* ColorsLabel;
    const char* ColorsBox;
    QStringList Colors;
};

// Rows are stacked as compression, then colours, then the size rows, which close the column.
QWidget* NewComboPage(const TComboPage& rows) {
    QWidget* page = NewPage(rows.Page);
    auto* grid = NewGrid(page);
    AddRow(grid, NewLabel(page, rows.CompressionLabel, QStringLiteral("Compression:")),
           NewCombo(page, rows.CompressionBox, rows.Compressions));
    AddRow(grid, NewLabel(page, rows.ColorsLabel, QStringLiteral("Colors:")),
           NewCombo(page, rows.ColorsBox, rows.Colors));
    AddSizeRows(grid, page);
    return page;
}

// The eight GIF items line up with the 0–7 range that GifColorsIndex returns. The three PNG items,
// which the TGA page also uses, line up with PngColorsIndex's 0–2.
const QStringList kGifColors{"B/W", "4", "8", "16", "32", "64", "128", "256"};
const QStringList kPngColors{"B/W", "256", "16M"};

}  // namespace

// pages_ must exist before BuildPages, which adds every tab to it. ConnectPages comes last, when
// all pages, views and buttons have been built. The views' panel gets stretch 1, so it alone
// absorbs extra height.
void TfIOPreviews::BuildForm() {
    setObjectName(QStringLiteral("fIOPreviews"));
    setWindowTitle(QStringLiteral("Parameters preview"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildViews(), 1);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_);
    BuildPages();
    layout->addWidget(BuildButtons());
    resize(kClientWidth, kClientHeight);
    ConnectPages();
}

// Two views sit side by side under their captions, with the progress bar spanning both columns
// beneath them. Only the source view gets mouse zoom and scroll. The shared loop gives both views
// the same background, alpha handling, view option, cursor and minimum size.
QWidget* TfIOPreviews::BuildViews() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(NewLabel(panel, "Label1", QStringLiteral("Source:")), 0, 0);
    grid->addWidget(NewLabel(panel, "Label2", QStringLiteral("Result:")), 0, 1);
    source_ = new TZozozUdView(panel);
    source_->setObjectName(QStringLiteral("ZozozUd1"));
    source_->SetMouseInteract(miZoom | miScroll);
    result_ = new TZozozUdView(panel);
    result_->setObjectName(QStringLiteral("ZozozUd2"));
    for (TZozozUdView* view : {source_, result_}) {
        view->SetBackground(kWhite);
        view->SetEnableAlphaChannel(true);
        view->SetViewOption(kChessboardSquare, Qt::SolidPattern);
        view->SetCursor(crCross);
        view->setMinimumSize(120, 90);
    }
    grid->addWidget(source_, 1, 0);
    grid->addWidget(result_, 1, 1);
    progress_ = new QProgressBar(panel);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(12);
    grid->addWidget(progress_, 2, 0, 1, 2);
    // Only the views' row stretches, so the captions and progress bar keep their natural heights.
    grid->setRowStretch(1, 1);
    return panel;
}

// Apply is built both disabled and hidden; IEShowParamsPreviewDialog can show it through
// SetApplyVisible. With autoDefault off on every button and OK set as default, Enter always means
// OK rather than whichever button last had focus. Cancel goes straight to reject; the other
// buttons run through Guarded.
QWidget* TfIOPreviews::BuildButtons() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    lock_ = NewCheck(bar, "chkLockPreview", QStringLiteral("Lock Preview"));
    lock_->setToolTip(QStringLiteral("Automatically updates your preview with the changes you have selected"));
    row->addWidget(lock_);
    row->addStretch();
    preview_ = new QPushButton(QStringLiteral("&Preview"), bar);
    preview_->setObjectName(QStringLiteral("Button3"));
    apply_ = new QPushButton(QStringLiteral("&Apply"), bar);
    apply_->setObjectName(QStringLiteral("Button4"));
    apply_->setEnabled(false);
    apply_->setVisible(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), bar);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), bar);
    cancel->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* button : {preview_, apply_, ok, cancel}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    ok->setDefault(true);
    connect(preview_, &QPushButton::clicked, this, Guarded([this](auto&&...) { ComputePreview(); }));
    connect(apply_, &QPushButton::clicked, this, Guarded([this](auto&&...) { Button4Click(); }));
    connect(ok, &QPushButton::clicked, this, Guarded([this](auto&&...) { Button1Click(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires only on user action, not on setChecked, so setting the box from code neither
    // disables Preview nor starts a preview. Checking the box disables Preview and computes one at
    // once; unchecking re-enables the button.
    connect(lock_, &QCheckBox::clicked, this, Guarded([this](auto&&...) {
                preview_->setEnabled(!lock_->isChecked());
                if (lock_->isChecked()) ComputePreview();
            }));
    return bar;
}

// The 11 tabs are added in the same order as the kFormats table in PreviewsPageFormat, so tab i
// shows the page whose format that table gives at i. The full and simplified variants share a
// caption. Braced list elements are evaluated left to right, so pages are built in this order too.
void TfIOPreviews::BuildPages() {
    const std::initializer_list<std::pair<QWidget*, const char*>> pages{
        {BuildJpegPage(), "JPEG"},       {BuildSimpleJpegPage(), "JPEG"}, {BuildTiffPage(), "TIFF"},
        {BuildSimpleTiffPage(), "TIFF"}, {BuildGifPage(), "GIF"},         {BuildSimpleGifPage(), "GIF"},
        {BuildBmpPage(), "BMP"},         {BuildPcxPage(), "PCX"},         {BuildPngPage(), "PNG"},
        {BuildTgaPage(), "TGA"},         {BuildJ2000Page(), "JPEG2000"}};
    for (const auto& [page, caption] : pages) pages_->addTab(page, QString::fromLatin1(caption));
}

// The left column holds quality (0–100 in ticks of 5), photometric and the sizes. The "Advanced"
// group holds the DCT method, the smoothing factor with arrows (0–100), and two check boxes.
QWidget* TfIOPreviews::BuildJpegPage() {
    QWidget* page = NewPage("TabSheetJPEG1");
    const auto [left, advanced, grid] = NewTwoColumns(page, "GroupBox5", QStringLiteral(" Advanced "));
    AddRow(left, NewLabel(page, "Label23", QStringLiteral("Quality:")),
           EditWithTrackBar(page, "Edit22", NewTrackBar(nullptr, "TrackBar13", 100, 5)));
    AddRow(left, NewLabel(page, "Label57", QStringLiteral("Photometric:")),
           NewCombo(page, "ComboBox13", {"RGB", "GrayScale", "YCbCr", "CMYK", "YCbCrK"}));
    AddSizeRows(left, page);

    AddRow(grid, NewLabel(advanced, "Label26", QStringLiteral("DCT method:")),
           NewCombo(advanced, "ComboBox1", {"ISLOW", "IFAST", "FLOAT"}));
    QLineEdit* smoothing = NewEdit(advanced, "Edit23", QStringLiteral("0"));
    QScrollBar* arrows = NewUpDown(advanced, "UpDown11", smoothing, 100);
    AddRow(grid, NewLabel(advanced, "Label27", QStringLiteral("Smoothing factor:")), EditWithArrows(smoothing, arrows));
    // The check boxes have no label, so each spans both grid columns on a new row.
    grid->addWidget(NewCheck(advanced, "CheckBox2", QStringLiteral("&Optimal Huffman")), grid->rowCount(), 0, 1, 2);
    grid->addWidget(NewCheck(advanced, "CheckBox3", QStringLiteral("P&rogressive")), grid->rowCount(), 0, 1, 2);
    return page;
}

QWidget* TfIOPreviews::BuildSimpleJpegPage() {
    QWidget* page = NewPage("TabSheetJPEG2");
    auto* grid = NewGrid(page);
    AddRow(grid, NewLabel(page, "Label72", QStringLiteral("Quality:")),
           EditWithTrackBar(page, "Edit16", NewTrackBar(nullptr, "TrackBar2", 100, 5)));
    AddSizeRows(grid, page);
    return page;
}

// The compression combo starts with no items. The image index runs from 0 to 1000. The document
// group gets stretch 1, so it shares the width equally with the settings column.
QWidget* TfIOPreviews::BuildTiffPage() {
    QWidget* page = NewPage("TabSheetTIFF1");
    const auto [left, document, grid] = NewTwoColumns(page, "GroupBox1", QStringLiteral(" Scanned document info "), 1);
    AddRow(left, NewLabel(page, "Label5", QStringLiteral("Compression:")), NewCombo(page, "ComboBox2", {}));
    QLineEdit* index = NewEdit(page, "Edit1", QStringLiteral("0"));
    AddRow(left, NewLabel(page, "Label6", QStringLiteral("Image index:")),
           EditWithArrows(index, NewUpDown(page, "UpDown1", index, 1000)));
    AddRow(left, NewLabel(page, "Label7", QStringLiteral("Photometric:")),
           NewCombo(
               page, "ComboBox3",
               {"WHITEISZERO/Gray", "BLACKISZERO/Gray", "RGB", "RGBPALETTE", "TRANSPMASK", "CMYK", "YCBCR", "CIELAB"}));
    AddRow(left, NewLabel(page, "Label19", QStringLiteral("Colors:")),
           NewCombo(page, "ComboBox4", {"B/W", "16", "256", "65536", "16M"}));
    AddSizeRows(left, page);

    AddRow(grid, NewLabel(document, "Label8", QStringLiteral("Horiz. Position (inch):")), NewEdit(document, "Edit2"));
    AddRow(grid, NewLabel(document, "Label10", QStringLiteral("Vert. Position (inch):")), NewEdit(document, "Edit3"));
    AddRow(grid, NewLabel(document, "Label12", QStringLiteral("Name:")), NewEdit(document, "Edit4"));
    AddRow(grid, NewLabel(document, "Label13", QStringLiteral("Description:")), NewEdit(document, "Edit5"));
    AddRow(grid, NewLabel(document, "Label14", QStringLiteral("Page name:")), NewEdit(document, "Edit6"));
    // The page number row is two edits separated by "of", placed in one cell.
    auto* numbers = new QWidget(document);
    auto* row = new QHBoxLayout(numbers);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewEdit(numbers, "Edit7"));
    row->addWidget(NewLabel(numbers, "Label16", QStringLiteral("of")));
    row->addWidget(NewEdit(numbers, "Edit8"));
    AddRow(grid, NewLabel(document, "Label15", QStringLiteral("Page number:")), numbers);
    return page;
}

QWidget* TfIOPreviews::BuildSimpleTiffPage() {
    return NewComboPage(
        {"TabSheetTIFF2", "Label81", "ComboBox16", {}, "Label82", "ComboBox17", {"2", "16", "256", "16777216"}});
}

// The two check boxes occupy column 0 of their own rows and leave column 1 empty; the colour
// panels follow on the next rows. The "Advanced" group ends with a stretch row, since it has no
// size rows to close it.
QWidget* TfIOPreviews::BuildGifPage() {
    QWidget* page = NewPage("TabSheetGIF1");
    const auto [left, advanced, grid] = NewTwoColumns(page, "GroupBox2", QStringLiteral(" Advanced "));
    QLineEdit* index = NewEdit(page, "Edit9", QStringLiteral("0"));
    AddRow(left, NewLabel(page, "Label20", QStringLiteral("Image index:")),
           EditWithArrows(index, NewUpDown(page, "UpDown2", index, 1000)));
    AddRow(left, NewLabel(page, "Label21", QStringLiteral("Colors:")), NewCombo(page, "ComboBox5", kGifColors));
    left->addWidget(NewCheck(page, "CheckBox4", QStringLiteral("&Transparent:")), left->rowCount(), 0);
    AddRow(left, NewLabel(page, "Label34", QStringLiteral("Transparent color:")), NewColorPanel(page, "Panel3"));
    left->addWidget(NewCheck(page, "CheckBox5", QStringLiteral("I&nterlaced:")), left->rowCount(), 0);
    AddRow(left, NewLabel(page, "Label35", QStringLiteral("Background:")), NewColorPanel(page, "Panel4"));
    AddSizeRows(left, page);

    // The delay edit and its unit label share one cell.
    auto* delay = new QWidget(advanced);
    auto* row = new QHBoxLayout(delay);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(NewEdit(delay, "Edit12"));
    row->addWidget(NewLabel(delay, "Label36", QStringLiteral("1/100 s")));
    AddRow(grid, NewLabel(advanced, "Label33", QStringLiteral("Delay time:")), delay);
    AddRow(grid, NewLabel(advanced, "Label31", QStringLiteral("Horiz. Position:")), NewEdit(advanced, "Edit10"));
    AddRow(grid, NewLabel(advanced, "Label32", QStringLiteral("Vert. Position:")), NewEdit(advanced, "Edit11"));
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* TfIOPreviews::BuildSimpleGifPage() {
    QWidget* page = NewPage("TabSheetGIF2");
    auto* grid = NewGrid(page);
    AddRow(grid, NewLabel(page, "Label87", QStringLiteral("Colors:")), NewCombo(page, "ComboBox18", kGifColors));
    AddSizeRows(grid, page);
    return page;
}

QWidget* TfIOPreviews::BuildBmpPage() {
    return NewComboPage({"TabSheetBMP1",
                         "Label37",
                         "ComboBox6",
                         {"UNCOMPRESSED", "RLE"},
                         "Label38",
                         "ComboBox7",
                         {"B/W", "16", "256", "16M", "16M (32bit)"}});
}

QWidget* TfIOPreviews::BuildPcxPage() {
    return NewComboPage({"TabSheetPCX1",
                         "Label43",
                         "ComboBox8",
                         {"UNCOMPRESSED", "RLE"},
                         "Label44",
                         "ComboBox9",
                         {"B/W", "16", "256", "16M"}});
}

QWidget* TfIOPreviews::BuildPngPage() {
    QWidget* page = NewPage("TabSheetPNG1");
    const auto [left, advanced, grid] = NewTwoColumns(page, "GroupBox3", QStringLiteral(" Advanced "));
    AddRow(left, NewLabel(page, "Label49", QStringLiteral("Colors:")), NewCombo(page, "ComboBox10", kPngColors));
    AddRow(left, NewLabel(page, "Label54", QStringLiteral("Background:")), NewColorPanel(page, "Panel1"));
    AddSizeRows(left, page);

    AddRow(grid, NewLabel(advanced, "Label55", QStringLiteral("Filter:")),
           NewCombo(advanced, "ComboBox11", {"None", "Sub", "Paeth"}));
    grid->addWidget(NewCheck(advanced, "CheckBox6", QStringLiteral("I&nterlaced:")), grid->rowCount(), 0, 1, 2);
    AddRow(grid, NewLabel(advanced, "Label56", QStringLiteral("Compression:")),
           NewCombo(advanced, "ComboBox12", {"None", "1", "2", "3", "4", "5", "6", "7", "8", "Max"}));
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// TGA reuses the PNG colours list. Its compression is a single check box spanning both columns
// rather than a combo.
QWidget* TfIOPreviews::BuildTgaPage() {
    QWidget* page = NewPage("TabSheetTGA1");
    auto* grid = NewGrid(page);
    AddRow(grid, NewLabel(page, "Label62", QStringLiteral("Colors:")), NewCombo(page, "ComboBox14", kPngColors));
    AddRow(grid, NewLabel(page, "Label63", QStringLiteral("Background:")), NewColorPanel(page, "Panel5"));
    grid->addWidget(NewCheck(page, "CheckBox1", QStringLiteral("Compression:")), grid->rowCount(), 0, 1, 2);
    AddRow(grid, NewLabel(page, "Label64", QStringLiteral("Name:")), NewEdit(page, "Edit13"));
    AddRow(grid, NewLabel(page, "Label65", QStringLiteral("Description:")), NewEdit(page, "Edit14"));
    AddSizeRows(grid, page);
    return page;
}

// The rate slider runs from 0 to 1000 with a tick every 20, which gives 51 marks.
QWidget* TfIOPreviews::BuildJ2000Page() {
    QWidget* page = NewPage("TabSheetJ20001");
    auto* grid = NewGrid(page);
    AddRow(grid, NewLabel(page, "Label66", QStringLiteral("Rate:")),
           EditWithTrackBar(page, "Edit15", NewTrackBar(nullptr, "TrackBar1", 1000, 20)));
    AddRow(grid, NewLabel(page, "Label71", QStringLiteral("Photometric:")),
           NewCombo(page, "ComboBox15", {"GrayScale", "RGB", "YCbCr"}));
    AddSizeRows(grid, page);
    return page;
}

}  // namespace vantrel
