// The "Format Settings" tab of the options dialog: one page per output format.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/desktop/tab_chain.h"
#include "app/dialogs/options_dialog_pages.h"
#include "app/language/component_texts.h"
#include "conversion/output_format_lists.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"

namespace vantrel {

namespace {

// The page list on the left has a fixed width. Its horizontal scroll bar is turned off, so longer
// titles are cut rather than scrolled.
constexpr int kTreeWidth = 90;
constexpr int kColorButtonWidth = 80;
constexpr int kEditorWidth = 90;
// This is the upper bound of each dither editor and of the JPEG quality and smoothing edits.
constexpr int kPercent = 100;
// Index 4 of kColorDepthItems is the 24-bit entry. The BMP and icon colour groups share that list,
// so this index means the same depth in both.
constexpr int kTrueColorItem = 4;  // of the colour-depth groups

const QStringList kColorDepthItems = {"&Monochrome (1 bit)",  "1&6 Colors (4 bits)",    "&256 Colors (8 bits)",
                                      "&High color (16 bits)", "&True color (24 bits)", "True color + &Alpha (32 bits)"};

// The buddy takes the focus when the label's mnemonic is pressed, so Alt+D on "&Dither:" moves to
// the dither editor.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* label = Named(new QLabel(caption, parent), name);
    label->setBuddy(buddy);
    return label;
}

// Builds a 0 to 100 track-bar editor that shows a percent and starts at 0. Every dither setting in
// the tab uses it.
TDRWTrackBarEdit* NewPercentEditor(QWidget* parent, const char* name) {
    auto* editor = Named(new TDRWTrackBarEdit(parent), name);
    editor->SetMinValue(0);
    editor->SetMaxValue(kPercent);
    editor->SetShowPercent(true);
    editor->SetValue(0);
    editor->setMaximumWidth(kEditorWidth);
    return editor;
}

// The range is set before the starting value, and CoupledTrackBar later copies both the range and
// the value into its bar.
TDRWSpinEdit* NewSpinEdit(QWidget* parent, const char* name, int min, int max, int value) {
    auto* edit = Named(new TDRWSpinEdit(parent), name);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetValue(value);
    edit->setMaximumWidth(kEditorWidth);
    return edit;
}

// The list is editable, so a count missing from kColorCountItems can be typed in. It starts on
// "256".
QComboBox* NewColorCountList(QWidget* parent, const char* name) {
    auto* list = Named(new QComboBox(parent), name);
    list->setEditable(true);
    list->addItems(kColorCountItems);
    list->setCurrentText("256");
    list->setMaximumWidth(kEditorWidth);
    SetComponentTag(*list, kUntranslatedTag);
    return list;
}

// Returns a page with no parent and hands its vertical layout back through the reference. The
// stacked widget takes the page over when BuildFormatTab adds it.
QWidget* NewPage(QVBoxLayout*& layout) {
    auto* page = new QWidget;
    layout = new QVBoxLayout(page);
    return page;
}

// A spin edit and a track bar that show one value: the bar follows every change of the edit
// unless the edit is empty, and the edit follows the bar.
QSlider* CoupledTrackBar(QWidget* parent, const char* name, TDRWSpinEdit& edit) {
    auto* bar = Named(new QSlider(Qt::Horizontal, parent), name);
    // The bar copies the edit's range and current value once, so the edit's bounds must be final
    // before the two are coupled.
    bar->setRange(static_cast<int>(edit.MinValue()), static_cast<int>(edit.MaxValue()));
    bar->setValue(static_cast<int>(edit.GetAsInteger()));
    // If the edit's SetValue fires OnChange, the bar is set to the value it already holds. QSlider
    // emits no valueChanged for an unchanged value, so the round trip ends there.
    QObject::connect(bar, &QSlider::valueChanged, &edit, Guarded([&edit](int value) { edit.SetValue(value); }));
    // Assigning OnChange replaces any handler the edit had before.
    edit.OnChange = [bar](TDRWSpinEdit& sender) {
        // An edit emptied while the user retypes it is skipped, so the bar keeps its last
        // position.
        if (!sender.text().isEmpty()) bar->setValue(static_cast<int>(sender.GetAsInteger()));
    };
    return bar;
}

}  // namespace

// TreeView1Change relies on tree row i and stack page i showing the same format. OptionsPageTitles
// and the loop below must therefore walk OutputFormatRows in the same order and skip the same
// rows.
QWidget* TfrmOption::BuildFormatTab() {
    auto* tab = Named(new QWidget, "formatset");
    treeView_ = Named(new QTreeWidget(tab), "TreeView1");
    treeView_->setHeaderHidden(true);
    treeView_->setRootIsDecorated(false);
    treeView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    treeView_->setFixedWidth(kTreeWidth);
    const std::vector<std::string> titles = OptionsPageTitles(OutputFormatRows());
    for (const std::string& title : titles) treeView_->addTopLevelItem(new QTreeWidgetItem({ToQString(title)}));
    SetComponentTag(*treeView_, kUntranslatedTag);
    // front() needs at least one title. The panel starts with the first page's title, and
    // TreeView1Change updates it after that.
    panel3_ = Named(new QLabel(ToQString(titles.front()), tab), "Panel3");
    panel3_->setFrameShape(QFrame::Panel);
    panel3_->setFrameShadow(QFrame::Sunken);
    SetComponentTag(*panel3_, kUntranslatedTag);
    formatPage_ = Named(new QStackedWidget(tab), "FormatPage");
    const std::span<const TCodecRow> formats = OutputFormatRows();
    // The row index is cast to TOutputFormat, so the enum order must match OutputFormatRows. Any
    // row flagged OptionsPage for Wmf or Emf would make BuildFormatPage throw.
    for (size_t i = 0; i < formats.size(); ++i) {
        if (formats[i].Face.OptionsPage) formatPage_->addWidget(BuildFormatPage(static_cast<TOutputFormat>(i)));
    }
    // pcxCompression_ exists only after the loop has built the PCX page. PCX starts checked, while
    // TGA keeps an unchecked box.
    pcxCompression_->setChecked(true);

    auto* right = new QVBoxLayout;
    right->addWidget(panel3_);
    right->addWidget(formatPage_, 1);
    auto* layout = new QHBoxLayout(tab);
    layout->addWidget(treeView_);
    layout->addLayout(right, 1);
    // The signal is connected before the first row is selected, so that selection already runs
    // TreeView1Change and shows page 0 with its title.
    connect(treeView_, &QTreeWidget::currentItemChanged, this, Guarded([this](auto*, auto*) { TreeView1Change(); }));
    treeView_->setCurrentItem(treeView_->topLevelItem(0));
    return tab;
}

QWidget* TfrmOption::BuildFormatPage(TOutputFormat format) {
    // Wmf, Emf and any value outside the named enumerators leave the switch and reach the throw.
    switch (format) {
        case TOutputFormat::Bmp: return BuildBmpPage();
        case TOutputFormat::Jpeg: return BuildJpegPage();
        case TOutputFormat::Gif: return BuildGifPage();
        case TOutputFormat::Png: return BuildPngPage();
        case TOutputFormat::Tiff: return BuildTifPage();
        case TOutputFormat::Pcx: return BuildCheckPage(pcxCompression_, "pcx_compression");
        case TOutputFormat::Tga: return BuildCheckPage(tgaCompression_, "tga_compression");
        case TOutputFormat::Ico: return BuildIconPage();
        case TOutputFormat::Wbmp: return BuildWbmpPage();
        case TOutputFormat::Wmf:
        case TOutputFormat::Emf: break;
    }
    throw std::logic_error("no options page for the output format " + std::string(OutputFormatInfo(format).TypeName));
}

void TfrmOption::TreeView1Change() {
    QTreeWidgetItem* node = treeView_->currentItem();
    // The current item is null when the tree has no current row, and then nothing changes.
    if (node == nullptr) return;
    formatPage_->setCurrentIndex(treeView_->indexOfTopLevelItem(node));
    panel3_->setText(node->text(0));
}

QWidget* TfrmOption::BuildBmpPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    bmpColor_ = MakeRadioGroup(page, "bmp_color", "Colors", kColorDepthItems);
    bmpColor_.SetItemIndex(kTrueColorItem);
    bmpDither_ = NewPercentEditor(page, "bmp_dither");
    auto* form = new QFormLayout;
    form->addRow(NewLabel(page, "Label_bmpdither", "&Dither:", bmpDither_), bmpDither_);
    layout->addWidget(bmpColor_.Box);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfrmOption::BuildJpegPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    // The page structs are created only here and in the other build methods. Handlers that
    // dereference jpeg_, gif_, png_ or icon_ must not run before their page is built.
    jpeg_ = std::make_unique<JpegPage>();
    // Quality runs from 1 to 100 and starts at 85. Smoothing runs from 0 to 100 and starts at 0.
    // Each edit is made before its bar, which copies its range.
    jpeg_->Quality = NewSpinEdit(page, "jpg_quality", 1, kPercent, 85);
    jpeg_->QualityBar = CoupledTrackBar(page, "TrackBar1", *jpeg_->Quality);
    jpeg_->Smoothing = NewSpinEdit(page, "jpg_smooth", 0, kPercent, 0);
    jpeg_->SmoothingBar = CoupledTrackBar(page, "TrackBar2", *jpeg_->Smoothing);
    jpeg_->Progressive = Named(new QCheckBox("&Progressive", page), "jpg_progressive");
    jpeg_->Huffman = Named(new QCheckBox("&Optimize Huffman", page), "jpg_huffman");
    jpeg_->Huffman->setChecked(true);
    // Each bar sits left of its edit; Tab reads the rows from the left.
    SetTabChain({jpeg_->QualityBar, jpeg_->Quality, jpeg_->SmoothingBar, jpeg_->Smoothing});
    // Each row holds the label in column 0, the bar in column 1 and the edit in column 2.
    auto* grid = new QGridLayout;
    grid->addWidget(NewLabel(page, "Label_quality", "&Quality:", jpeg_->Quality), 0, 0);
    grid->addWidget(jpeg_->QualityBar, 0, 1);
    grid->addWidget(jpeg_->Quality, 0, 2);
    grid->addWidget(NewLabel(page, "Label_smooth", "&Smoothing:", jpeg_->Smoothing), 1, 0);
    grid->addWidget(jpeg_->SmoothingBar, 1, 1);
    grid->addWidget(jpeg_->Smoothing, 1, 2);
    layout->addLayout(grid);
    layout->addWidget(jpeg_->Progressive);
    layout->addWidget(jpeg_->Huffman);
    layout->addStretch();
    return page;
}

QWidget* TfrmOption::BuildGifPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    gif_ = std::make_unique<GifPage>();
    // Made top to bottom, the order Tab reads them in.
    gif_->Colors = NewColorCountList(page, "gif_color");
    gif_->Dither = NewPercentEditor(page, "gif_dither");
    gif_->Transparent = Named(new QCheckBox("Transparent color", page), "gif_tranchk");
    gif_->TransparentColor = Named(new TColorBtn(page), "gif_transcolor2");
    gif_->Interlaced = Named(new QCheckBox("Interlaced", page), "gif_Inter");
    gif_->TransparentColor->SetActiveColor(0xFFFFFF);
    gif_->TransparentColor->setFixedWidth(kColorButtonWidth);
    auto* form = new QFormLayout;
    form->addRow(NewLabel(page, "Label_gifcolor", "&Colors:", gif_->Colors), gif_->Colors);
    form->addRow(NewLabel(page, "Label_gifdither", "&Dither:", gif_->Dither), gif_->Dither);
    form->addRow(gif_->Transparent, gif_->TransparentColor);
    layout->addLayout(form);
    layout->addWidget(gif_->Interlaced);
    layout->addStretch();
    // The handler is called once right away, so the colour button starts disabled to match the
    // unchecked Transparent box.
    connect(gif_->Transparent, &QCheckBox::toggled, this, Guarded([this](bool) { gif_tranchkClick(); }));
    gif_tranchkClick();
    return page;
}

void TfrmOption::gif_tranchkClick() { gif_->TransparentColor->setEnabled(gif_->Transparent->isChecked()); }

QWidget* TfrmOption::BuildPngPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    png_ = std::make_unique<PngPage>();
    auto* type = Named(new QGroupBox("Color type", page), "png_type");
    png_->Palette = Named(new QRadioButton("&256 Colors (8 bit)", type), "png_256");
    png_->TrueColor = Named(new QRadioButton("&True Color (24 bits)", type), "png_truecolor");
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(png_->Palette);
    typeLayout->addWidget(png_->TrueColor);
    png_->Colors = NewColorCountList(page, "png_color");
    png_->Dither = NewPercentEditor(page, "png_dither");
    png_->Interlaced = Named(new QCheckBox("Interlaced", page), "png_inter");
    auto* form = new QFormLayout;
    form->addRow(NewLabel(page, "Label_pngcolor", "&Colors:", png_->Colors), png_->Colors);
    form->addRow(NewLabel(page, "Label_pngdither", "&Dither:", png_->Dither), png_->Dither);
    layout->addWidget(type);
    layout->addLayout(form);
    layout->addWidget(png_->Interlaced);
    layout->addStretch();
    // In an exclusive pair both buttons emit toggled on a change, and png_256Click only reads the
    // current state. Either call, or both, gives the same result.
    for (QRadioButton* button : {png_->Palette, png_->TrueColor})
        connect(button, &QRadioButton::toggled, this, Guarded([this](bool) { png_256Click(); }));
    // Checking Palette after connecting runs png_256Click, which enables the colour list and the
    // dither editor from the start.
    png_->Palette->setChecked(true);
    return page;
}

void TfrmOption::png_256Click() {
    // Colors must be updated first, because Dither copies its enabled state. Dithering is offered
    // only with the palette colour type.
    png_->Colors->setEnabled(png_->Palette->isChecked());
    png_->Dither->setEnabled(png_->Colors->isEnabled());
}

QWidget* TfrmOption::BuildTifPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    tifCompression_ = MakeRadioGroup(page, "tif_compression", "Compression",
                                     {"&None", "&Huffman RLE", "CCITT Group &3", "CCITT Group &4", "&LZW"});
    tifCompression_.SetItemIndex(0);
    layout->addWidget(tifCompression_.Box);
    layout->addStretch();
    return page;
}

// The member pointer is passed by reference, so one builder fills either pcxCompression_ or
// tgaCompression_.
QWidget* TfrmOption::BuildCheckPage(QCheckBox*& box, const char* name) {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    box = Named(new QCheckBox("Compression", page), name);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget* TfrmOption::BuildWbmpPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    wbmpDither_ = NewPercentEditor(page, "wbmp_dither");
    auto* form = new QFormLayout;
    form->addRow(NewLabel(page, "Label_wbmpdither", "&Dither:", wbmpDither_), wbmpDither_);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TfrmOption::BuildIconPage() {
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage(layout);
    icon_ = std::make_unique<IconPage>();
    // The sizes on the left are made before the colours on the right, the order Tab reads them in.
    QWidget* sizes = BuildIconSizes(page);
    icon_->Colors = MakeRadioGroup(page, "Icon_Color", "Colors", kColorDepthItems);
    // Like BMP, the icon colours start on the 24-bit entry.
    icon_->Colors.SetItemIndex(kTrueColorItem);
    icon_->TransparentColor = Named(new TColorBtn(page), "Icon_Trancolor2");
    icon_->TransparentColor->SetActiveColor(0xFF00FF);
    icon_->TransparentColor->setFixedWidth(kColorButtonWidth);
    auto* row = new QHBoxLayout;
    row->addWidget(sizes);
    row->addWidget(icon_->Colors.Box);
    auto* form = new QFormLayout;
    form->addRow(NewLabel(page, "Label_icontrans", "Transparent color:", icon_->TransparentColor),
                 icon_->TransparentColor);
    layout->addLayout(row);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

// Puts the width and height edits and the Square box inside the Size group, below its radio
// buttons.
QWidget* TfrmOption::BuildIconSizes(QWidget* page) {
    icon_->Sizes = MakeRadioGroup(page, "Icon_size", "Size", {"&16 x 16", "&24 x 24", "&32 x 32", "&48 x 48", "&64 x 64",
                                                              "12&8 x 128", "2&56 x 256", "&Custom"});
    auto* box = icon_->Sizes.Box;
    // Both edits run from 1 to 256, the largest preset. They start at 32, which matches the 32 x
    // 32 button chosen below.
    icon_->Width = NewSpinEdit(box, "Icon_size_width", 1, IconPage::kSizes.back(), 32);
    icon_->Height = NewSpinEdit(box, "Icon_size_height", 1, IconPage::kSizes.back(), 32);
    icon_->Square = Named(new QCheckBox("&Square", box), "Squbox");
    icon_->Square->setChecked(true);
    auto* edits = new QHBoxLayout;
    edits->addWidget(icon_->Width);
    edits->addWidget(NewLabel(box, "Label_by", "x", icon_->Height));
    edits->addWidget(icon_->Height);
    edits->addStretch();
    // This cast is valid only because MakeRadioGroup gives the box a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addLayout(edits);
    layout->addWidget(icon_->Square);
    icon_->Sizes.SetItemIndex(2);
    // idClicked fires only on a click, not on SetItemIndex, so the SetItemIndex calls in
    // IconEditChanged do not re-enter IconSizeClicked.
    connect(icon_->Sizes.Buttons, &QButtonGroup::idClicked, this, Guarded([this](int index) { IconSizeClicked(index); }));
    // Each edit's handler receives the other edit, so with Square checked a change in either one
    // is copied to its partner.
    icon_->Width->OnChange = [this](TDRWSpinEdit& edit) { IconEditChanged(edit, *icon_->Height); };
    icon_->Height->OnChange = [this](TDRWSpinEdit& edit) { IconEditChanged(edit, *icon_->Width); };
    connect(icon_->Square, &QCheckBox::toggled, this, Guarded([this](bool) { SquboxClick(); }));
    return box;
}

// The index comes from the button ids 0 to 7. Custom (7) leaves the edits alone, and any other id
// indexes kSizes; for example, id 3 sets both edits to 48.
void TfrmOption::IconSizeClicked(int index) {
    if (index == IconPage::kCustom) return;
    const int size = IconPage::kSizes[static_cast<size_t>(index)];
    icon_->Width->SetValue(size);
    icon_->Height->SetValue(size);
}

void TfrmOption::IconEditChanged(TDRWSpinEdit& changed, TDRWSpinEdit& other) {
    // Custom is chosen first and then replaced by a matching preset from the first five. For
    // example, 64 x 64 selects index 4, while 128 x 128 stays on Custom.
    icon_->Sizes.SetItemIndex(IconPage::kCustom);
    for (int i = 0; i < IconPage::kMatchedSizes; ++i) {
        const int size = IconPage::kSizes[static_cast<size_t>(i)];
        // The match is tested before the copy below, so it sees the other edit's old value.
        if (icon_->Width->GetAsInteger() == size && icon_->Height->GetAsInteger() == size) icon_->Sizes.SetItemIndex(i);
    }
    // An edit that has been emptied is not copied, so clearing one edit to retype it leaves its
    // partner as it was.
    if (icon_->Square->isChecked() && !changed.text().isEmpty()) other.SetValue(changed.GetValue());
}

void TfrmOption::SquboxClick() {
    // Only turning Square on acts: it copies the width into the height. Turning it off changes
    // nothing.
    if (icon_->Square->isChecked()) icon_->Height->SetValue(icon_->Width->GetValue());
}

}  // namespace vantrel
