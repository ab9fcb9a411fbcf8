// The Save For Web window's construction, opening and the display of the pipeline's state.
#include "app/web/web_img.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <stdexcept>

#include "app/desktop/page_turn_keys.h"
#include "app/desktop/tab_chain.h"
#include "app/language/apply_language.h"
#include "app/language/component_texts.h"
#include "app/web/web_palette_grid.h"
#include "app/web/web_preview_view.h"
#include "app/web/web_resize_panel.h"
#include "controls/common/numeric_key_filter.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "conversion/common_helpers.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "platform/file_paths.h"
#include "platform/message_box.h"
#include "qt_support/handler_guard.h"
#include "qt_support/qt_text.h"
#include "qt_support/wait_cursor.h"

namespace vantrel {

namespace {

// The colour count edit takes at most three characters, so a typed count runs up to 999.
constexpr int kColorCountLength = 3;
// Width of the settings column, used both as the grid column's minimum and as the settings tabs'
// fixed width.
constexpr int kSettingsWidth = 300;
// Zoom levels in percent, smallest first; each becomes one action of the zoom menu.
constexpr int kZoomLevels[] = {6, 12, 25, 50, 75, 100, 150, 200, 300, 400, 800, 1600};

// The parameters are filled by LoadFromIni, and the pipeline member is built from them in the
// initializer list, before any control reads its Controls.
TIParams LoadedWebParams() {
    TIParams params;
    params.LoadFromIni();
    return params;
}

// Each Make helper creates a child of parent, which then owns and deletes it, and sets the given
// object name.
QComboBox* MakeList(const char* name, const QStringList& items, QWidget& parent) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QCheckBox* MakeCheckBox(const char* name, const QString& caption, QWidget& parent) {
    auto* box = new QCheckBox(caption, &parent);
    box->setObjectName(name);
    return box;
}

QLabel* MakeLabel(const char* name, const QString& text, QWidget& parent) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    return label;
}

QSlider* MakeTrackBar(const char* name, int minimum, int maximum, QWidget& parent) {
    auto* bar = new QSlider(Qt::Horizontal, &parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    return bar;
}

TDRWSpinEdit* MakeSpinEdit(const char* name, int minimum, int maximum, int value, QWidget& parent) {
    auto* edit = new TDRWSpinEdit(&parent);
    edit->setObjectName(name);
    edit->SetMinValue(minimum);
    edit->SetMaxValue(maximum);
    edit->SetAsInteger(value);
    return edit;
}

}  // namespace

// Column 0 holds the preview pages over rows 0 and 1 and the status line in row 2; column 1 holds
// the output type, the settings tabs and the buttons; column 0 and row 1 take the extra space.
TWebImg::TWebImg(QWidget* parent) : QDialog(parent), pipeline_(LoadedWebParams()) {
    setObjectName("WebImg");
    setWindowTitle("Save For Web");
    auto* layout = new QGridLayout(this);
    layout->addWidget(BuildPreviewPages(), 0, 0, 2, 1);
    layout->addWidget(BuildStatusLine(), 2, 0);
    layout->addWidget(BuildOutputTypeBox(), 0, 1);
    layout->addWidget(BuildSettingsTabs(), 1, 1);
    layout->addWidget(BuildButtons(), 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnMinimumWidth(1, kSettingsWidth);
    layout->setRowStretch(1, 1);
    // The zoom menu connects to zoomButton_, which BuildStatusLine created, so it must come after
    // the layout calls.
    BuildZoomMenu();
    ConnectControls();
    // Applied only once every control from the Build calls exists.
    ApplyLanguage(*this, GetLanguageFileName(), kUntranslatedTag);
    resize(900, 600);
    // Each finished step reaches StepEnded with its failure text; a non-empty text marks a failed
    // step.
    connect(&steps_, &TJobRunner::Finished, this, [this](const QString& failure) { StepEnded(failure); });
    // Fills every control from the pipeline's state before any picture is loaded.
    ShowPipelineState();
}

TWebImg::~TWebImg() = default;

QWidget* TWebImg::BuildPreviewPages() {
    previewPages_ = new QTabWidget(this);
    previewPages_->setObjectName("Page");
    AddPageTurnKeys(*previewPages_);
    // These two panels have no parent here; addTab below reparents them to the tab widget, which
    // then owns them.
    originalPanel_ = new TWebPreviewPanel("oldimgbox", "Orgimg");
    optimizedPanel_ = new TWebPreviewPanel("newimgbox", "Optimg");
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName("Splitter1");
    originalPanel2_ = new TWebPreviewPanel("oldimgbox2", "Orgimg2", split);
    optimizedPanel2_ = new TWebPreviewPanel("newimgbox2", "Optimg2", split);
    // The two 2-Up images are linked in both directions, each holding the other as Partner.
    originalPanel2_->Image().Partner = &optimizedPanel2_->Image();
    optimizedPanel2_->Image().Partner = &originalPanel2_->Image();
    const std::pair<QWidget*, const char*> pages[] = {
        {originalPanel_, "Original"}, {optimizedPanel_, "Optimized"}, {split, "2-Up"}};
    for (const auto& [page, caption] : pages) previewPages_->addTab(page, caption);
    previewPages_->setCurrentIndex(kOptimizedPage);
    // All four images send hover to LookUpPreviewColor, which acts only over an optimised preview
    // with the colour-map page shown.
    for (TWebPreviewPanel* panel : {originalPanel_, optimizedPanel_, originalPanel2_, optimizedPanel2_}) {
        panel->Image().OnHover = [this](TWebPreviewImage& image, QPoint point) { LookUpPreviewColor(image, point); };
    }
    return previewPages_;
}

QWidget* TWebImg::BuildStatusLine() {
    auto* line = new QWidget(this);
    line->setObjectName("statusPanel");
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    fileSizeLabel_ = MakeLabel("filesizelb", "", *line);
    downtimeLabel_ = MakeLabel("downtime", "", *line);
    speedBox_ = MakeList("speedbox", {"14.4 Kbps", "28.8 Kbps", "56.6 Kbps", "128 Kbps", "256 Kbps"}, *line);
    // Set before ConnectControls, so no handler receives this initial index.
    speedBox_->setCurrentIndex(pipeline_.Controls.SpeedIndex);
    imageInfo_ = MakeLabel("imginfo", "0x0", *line);
    zoomButton_ = new QToolButton(line);
    zoomButton_->setObjectName("btn_dims");
    zoomButton_->setText("100%");
    layout->addWidget(fileSizeLabel_);
    layout->addWidget(downtimeLabel_);
    layout->addWidget(speedBox_);
    layout->addStretch(1);
    // Five caption and value label pairs (R, G, B, hex, index) sit between two stretches; the
    // loop's 5 matches both tables and paletteLabels_. The hex value (i == 3) gets a 56-pixel
    // minimum width, the others 24.
    static const char* const kValueNames[] = {"LabelPaletteRed", "LabelPaletteGreen", "LabelPaletteBlue",
                                              "LabelPaletteHex", "LabelPaletteIndex"};
    static const char* const kCaptions[] = {"R:", "G:", "B:", "hex:", "index:"};
    for (int i = 0; i < 5; ++i) {
        QLabel* caption = MakeLabel("", kCaptions[i], *line);
        SetComponentTag(*caption, kUntranslatedTag);
        paletteLabels_[i] = MakeLabel(kValueNames[i], "--", *line);
        SetComponentTag(*paletteLabels_[i], kUntranslatedTag);
        paletteLabels_[i]->setMinimumWidth(i == 3 ? 56 : 24);
        layout->addWidget(caption);
        layout->addWidget(paletteLabels_[i]);
    }
    layout->addStretch(1);
    layout->addWidget(imageInfo_);
    layout->addWidget(zoomButton_);
    return line;
}

// The list's index is the pipeline's output type: ShowPipelineState sets it straight from
// OutputType(), so the item order must follow those numbers.
QWidget* TWebImg::BuildOutputTypeBox() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    saveType_ = MakeList("savetype", {"PNG Images", "JPEG Images", "GIF Images", "BMP8 Images", "WBMP Images"}, *box);
    deleteOriginal_ = MakeCheckBox("anddel", "Delete original file", *box);
    SetComponentHint(*deleteOriginal_, "Delete original file after saved");
    layout->addWidget(saveType_);
    layout->addWidget(deleteOriginal_);
    return box;
}

QWidget* TWebImg::BuildSettingsTabs() {
    settingsTabs_ = new QTabWidget(this);
    settingsTabs_->setObjectName("pgc1");
    AddPageTurnKeys(*settingsTabs_);
    settingsTabs_->setFixedWidth(kSettingsWidth);
    // Pages are added in the order kColorMapPage, kJpegPage, kWbmpPage (0, 1, 2), which
    // ShowSettingsPage selects by index.
    typeBook_ = new QStackedWidget;
    typeBook_->setObjectName("typebook");
    typeBook_->addWidget(BuildColorMapPage());
    typeBook_->addWidget(BuildJpegPage());
    typeBook_->addWidget(BuildWbmpPage());
    auto* settings = new QWidget;
    settings->setObjectName("ts0");
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addWidget(typeBook_);
    settingsLayout->addStretch(1);
    settingsTabs_->addTab(settings, "Settings");
    // Kept so that ShowPipelineState can retitle the Colors tab and ShowSettingsPage can hide it,
    // both through indexOf.
    colorsTab_ = BuildColorsTab();
    settingsTabs_->addTab(colorsTab_, "Colors");
    resizePanel_ = new TWebResizePanel;
    settingsTabs_->addTab(resizePanel_, "Resize");
    return settingsTabs_;
}

QWidget* TWebImg::BuildColorMapPage() {
    auto* page = new QWidget;
    page->setObjectName("ColorMap_Formats");
    auto* layout = new QFormLayout(page);
    // Editable for counts that are not listed. NoInsert keeps typed counts out of the list, and
    // the key filter screens typed keys with IsDigitKey.
    colorBox_ = MakeList("ColorBox", {"2", "4", "8", "16", "24", "32", "64", "128", "256"}, *page);
    colorBox_->setEditable(true);
    colorBox_->setInsertPolicy(QComboBox::NoInsert);
    colorBox_->lineEdit()->setMaxLength(kColorCountLength);
    new TNumericKeyFilter(*colorBox_->lineEdit(), IsDigitKey);
    // Item order must follow PaletteType(), which ShowPipelineState puts straight into the index.
    paletteType_ =
        MakeList("credu", {"Adaptive", "Web 216", "Windows", "MAC OS", "GrayScale", "Black & White", "Custom"}, *page);
    interlaced_ = MakeCheckBox("interd", "Interlaced", *page);
    ditherBox_ = new TDRWTrackBarEdit(page);
    ditherBox_->setObjectName("DitherBox");
    ditherBox_->SetShowPercent(true);
    ditherBox_->SetValue(0);
    layout->addRow(MakeLabel("Label1", "Palette:", *page), paletteType_);
    layout->addRow(MakeLabel("Label2", "Colors:", *page), colorBox_);
    layout->addRow(MakeLabel("Label3", "Dither:", *page), ditherBox_);
    layout->addRow(interlaced_);
    // Tab reads the rows from the top, not in the order the controls were made.
    SetTabChain({paletteType_, colorBox_, ditherBox_, interlaced_});
    return page;
}

QWidget* TWebImg::BuildJpegPage() {
    auto* page = new QWidget;
    page->setObjectName("jpg");
    auto* layout = new QGridLayout(page);
    // The quality spin edit and slider both cover 1 to 100 and start at the pipeline's
    // JpegQuality; smoothing covers 0 to 100.
    jpegQuality_ = MakeSpinEdit("jpgpz", 1, 100, pipeline_.Controls.JpegQuality, *page);
    jpegQualityBar_ = MakeTrackBar("jpgpzpro", 1, 100, *page);
    jpegQualityBar_->setValue(pipeline_.Controls.JpegQuality);
    jpegSmoothing_ = MakeSpinEdit("jpgsmooth", 0, 100, pipeline_.Controls.JpegSmoothing, *page);
    jpegSmoothingBar_ = MakeTrackBar("JPGSmoothPro", 0, 100, *page);
    jpegProgressive_ = MakeCheckBox("jpgprobox", "Progressive", *page);
    jpegHuffman_ = MakeCheckBox("jpghuffman", "Optimal Huffman", *page);
    layout->addWidget(MakeLabel("Label4", "Quality:", *page), 0, 0);
    layout->addWidget(jpegQuality_, 0, 1);
    layout->addWidget(jpegQualityBar_, 1, 0, 1, 2);
    layout->addWidget(MakeLabel("Label5", "Smoothing:", *page), 2, 0);
    layout->addWidget(jpegSmoothing_, 2, 1);
    layout->addWidget(jpegSmoothingBar_, 3, 0, 1, 2);
    layout->addWidget(jpegProgressive_, 4, 0, 1, 2);
    layout->addWidget(jpegHuffman_, 5, 0, 1, 2);
    return page;
}

QWidget* TWebImg::BuildWbmpPage() {
    auto* page = new QWidget;
    page->setObjectName("wbmp");
    auto* layout = new QGridLayout(page);
    wbmpDither_ = MakeTrackBar("wbmp_ditherbox", 0, 100, *page);
    wbmpLabel_ = MakeLabel("wbmplbl", "100%", *page);
    layout->addWidget(MakeLabel("Label6", "Dither:", *page), 0, 0);
    layout->addWidget(wbmpLabel_, 0, 1);
    layout->addWidget(wbmpDither_, 1, 0, 1, 2);
    return page;
}

QWidget* TWebImg::BuildColorsTab() {
    auto* tab = new QWidget;
    tab->setObjectName("ts1");
    auto* layout = new QVBoxLayout(tab);
    // The grid draws the pipeline's colour map, the same object that the palette tools change.
    paletteGrid_ = new TWebPaletteGrid(pipeline_.ColorMap(), tab);
    auto* toolbar = new QWidget(tab);
    toolbar->setObjectName("colortoolbar");
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    // One row per tool; Handler is a member function pointer, called on this when the button is
    // clicked.
    struct TToolRow {
        const char* Name;
        const char* Caption;
        const char* Hint;
        void (TWebImg::*Handler)();
    };
    static const TToolRow kTools[] = {
        {"SpeedButton1", "Edit", "Edit color|", &TWebImg::SpeedButton1Click},
        {"SpeedButton2", "Del", "Delete color|", &TWebImg::SpeedButton2Click},
        {"SpeedButton3", "Add", "Add color|", &TWebImg::SpeedButton3Click},
        {"SpeedButton4", "Save", "Save Palette|", &TWebImg::SpeedButton4Click},
        {"SpeedButton5", "Load", "Load Palette|", &TWebImg::SpeedButton5Click},
        {"SpeedButton6", "Tr", "Transparent|", &TWebImg::SpeedButton6Click},
        {"SpeedButton7", "Web", "Snap to web safe|", &TWebImg::SpeedButton7Click},
    };
    for (const TToolRow& row : kTools) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(row.Name);
        button->setText(row.Caption);
        button->setAutoRaise(true);
        SetComponentHint(*button, row.Hint);
        // Clicks go through Held, so a click during a step runs its tool only after that step and
        // the actions already waiting.
        connect(button, &QToolButton::clicked, this, Held([this, handler = row.Handler](bool) { (this->*handler)(); }));
        tools->addWidget(button);
    }
    layout->addWidget(paletteGrid_, 0, Qt::AlignHCenter);
    layout->addWidget(toolbar);
    layout->addStretch(1);
    // Hover calls ShowPaletteEntry at once. A double click goes through Held, waits for a running
    // step and opens Edit only for PNG or GIF output.
    paletteGrid_->OnHover = [this](int index) { ShowPaletteEntry(index); };
    paletteGrid_->OnDoubleClick = Held([this] {
        const int type = pipeline_.OutputType();
        if (type == kWebPng || type == kWebGif) SpeedButton1Click();
    });
    return tab;
}

QWidget* TWebImg::BuildButtons() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* save = new QPushButton("&Save as...", box);
    save->setObjectName("Button1");
    auto* cancel = new QPushButton("&Close", box);
    cancel->setObjectName("Button2");
    // Enter belongs to the edits (it confirms a count or a quality), not to a default button.
    for (QPushButton* button : {save, cancel}) button->setAutoDefault(false);
    layout->addStretch(1);
    layout->addWidget(save);
    layout->addWidget(cancel);
    connect(save, &QPushButton::clicked, this, Held([this](bool) { Button1Click(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

// One action per level, named N followed by percent × 10 + 1: 25% gives N251 and 100% gives N1001.
// Its tag holds the percent.
void TWebImg::BuildZoomMenu() {
    zoomMenu_ = new QMenu(this);
    zoomMenu_->setObjectName("popmeu_dims");
    for (int percent : kZoomLevels) {
        QAction* item = zoomMenu_->addAction(QString::number(percent) + "%");
        item->setObjectName(QString("N%1").arg(percent * 10 + 1));
        SetComponentTag(*item, percent);
        connect(item, &QAction::triggered, this, Held([this, percent](bool) { SetZoom(percent); }));
    }
    // Guarded without Held, so the menu pops up at the cursor even during a step, while a chosen
    // level waits for that step.
    connect(zoomButton_, &QToolButton::clicked, this, Guarded([this](bool) { zoomMenu_->popup(QCursor::pos()); }));
}

bool TWebImg::OpenImage(const std::string& fileName) {
    // Loading replaces the picture a running step works on, so it is refused outright.
    if (Stepping()) throw std::logic_error("A picture cannot be opened while a step runs.");
    bool opened = false;
    {
        const TWaitCursor wait;
        opened = pipeline_.OpenImage(fileName);
    }
    // The controls are refreshed whether or not the picture opened.
    ShowPipelineState();
    if (!opened) return false;
    std::error_code error;
    // The error_code overload of file_size does not throw; on error it returns the largest
    // uintmax_t, which the cast turns into -1.
    SetCaptionFor(fileName, static_cast<int64_t>(std::filesystem::file_size(fileName, error)), "");
    const TBitmap& source = pipeline_.SourceBitmap();
    resizePanel_->SetOriginalSize(source.Width(), source.Height());
    ResetViews();
    return true;
}

// The caption is the application title, the file name without its folder and, in parentheses, the
// FormatKiloBytes text, then unitSeparator, then Kb.
void TWebImg::SetCaptionFor(const std::string& fileName, int64_t bytes, const char* unitSeparator) {
    const std::string caption = std::string(kApplicationTitle) + " - " + ExtractFileName(fileName) + " (" +
                                FormatKiloBytes(bytes) + unitSeparator + "Kb)";
    setWindowTitle(ToQString(caption));
}

void TWebImg::RunStep(std::function<void()> step, std::function<void()> then) {
    // Everything, including the wait cursor, is held back by WhenIdle while an earlier step runs,
    // so steps start one at a time in the order asked.
    WhenIdle([this, step = std::move(step), then = std::move(then)] {
        waitCursor_.emplace();
        // The grid reads the colour map the step changes.
        paletteGrid_->setUpdatesEnabled(false);
        // Mouse input passes through the grid, so no entry can be selected or edited while the
        // step runs; StepEnded undoes both settings.
        paletteGrid_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        // The continuation runs on this thread after StepEnded. It shows the result, runs then,
        // and only after that lets queued actions run, so they see the finished state.
        steps_.Start(step, [this, then] {
            ShowPipelineState();
            if (then) then();
            RunWaiting();
        });
    });
}

void TWebImg::WhenIdle(std::function<void()> action) {
    // Queued instead of run while Stepping(); the order of arrival is kept.
    if (Stepping()) return waiting_.push_back(std::move(action));
    action();
}

void TWebImg::RunWaiting() {
    // Stops as soon as an action starts a new step; the rest stay queued until RunWaiting is
    // called again. Example: with [resize, zoom] queued, resize starts a step, Stepping() turns
    // true, and zoom waits.
    while (!Stepping() && !waiting_.empty()) {
        // Moved out and popped before it runs, so an action that queues more only appends behind
        // it.
        const std::function<void()> action = std::move(waiting_.front());
        waiting_.pop_front();
        RunGuarded(action);
    }
}

// Comes before the step's result is shown; a failed step shows nothing (its error comes next)
// and lets what waited for it run.
void TWebImg::StepEnded(const QString& failure) {
    // Cursor and grid are restored in both outcomes. On success, RunStep's continuation drains the
    // queue after the result is shown.
    waitCursor_.reset();
    paletteGrid_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    paletteGrid_->setUpdatesEnabled(true);
    if (!failure.isEmpty()) RunWaiting();
}

void TWebImg::ShowPipelineState() {
    // Blocked so that mirroring the pipeline into these controls emits no change signals back into
    // their handlers.
    const QSignalBlocker blockType(saveType_);
    const QSignalBlocker blockPalette(paletteType_);
    const QSignalBlocker blockInterlace(interlaced_);
    saveType_->setCurrentIndex(pipeline_.OutputType());
    paletteType_->setCurrentIndex(pipeline_.PaletteType());
    interlaced_->setChecked(pipeline_.Controls.Interlaced);
    ShowSettingsPage();
    ShowColorCount();
    ShowEstimate();
    settingsTabs_->setTabText(
        settingsTabs_->indexOf(colorsTab_),
        ToQString(FormatText(LanguageMessages.MsgColorsCount, {std::to_string(pipeline_.ColorMap().EntryCount())})));
    paletteGrid_->Refresh();
    sourceSize_ = QSize(pipeline_.SourceBitmap().Width(), pipeline_.SourceBitmap().Height());
    ShowPreview();
}

// PNG, GIF and BMP8 use the colour-map page and the Colors tab; JPEG and WBMP get their own pages
// and no Colors tab. Interlaced is hidden only for BMP8.
void TWebImg::ShowSettingsPage() {
    const int type = pipeline_.OutputType();
    const bool colorMapType = type == kWebPng || type == kWebGif || type == kWebBmp8;
    typeBook_->setCurrentIndex(type == kWebJpeg ? kJpegPage : type == kWebWbmp ? kWbmpPage : kColorMapPage);
    interlaced_->setVisible(type != kWebBmp8);
    settingsTabs_->setTabVisible(settingsTabs_->indexOf(colorsTab_), colorMapType);
}

void TWebImg::ShowEstimate() {
    fileSizeLabel_->setText(ToQString(FormatKiloBytes(pipeline_.EstimatedSize) + " Kb"));
    downtimeLabel_->setText(ToQString(pipeline_.DownloadTimeText()));
}

// A count the original palette cannot reach is shown as that palette's size.
void TWebImg::ShowColorCount() {
    TQXColorMap& colorMap = pipeline_.ColorMap();
    // The count is held to the original palette when the source is transparent or the palette type
    // is Custom.
    const bool heldToOriginal = pipeline_.SourceTransparent() || pipeline_.PaletteType() == kWebCustom;
    // A map with no original count, or a count that follows the map, is left alone. Example: 16
    // original colours and a count of 256 make the count 16.
    if (heldToOriginal && colorMap.OriginalCount() > 0 && pipeline_.ColorCountIndex() != kColorCountFollowsMap &&
        pipeline_.GetColorCount() > colorMap.OriginalCount()) {
        pipeline_.SetColorCount(colorMap.OriginalCount());
    }
    // Blocked so that setting the index and text here does not reach the colour box handlers.
    const QSignalBlocker blocker(colorBox_);
    const int index = pipeline_.ColorCountIndex();
    // An item is selected only when the index is in range and its text equals the count text, as
    // with 16 at index 3; otherwise no item is selected.
    const bool listed =
        index >= 0 && index < colorBox_->count() && colorBox_->itemText(index) == ToQString(pipeline_.ColorCountText());
    colorBox_->setCurrentIndex(listed ? index : -1);
    // When the count follows the map, the edit shows the map's entry count instead of the count
    // text.
    colorBox_->setEditText(index == kColorCountFollowsMap ? QString::number(colorMap.EntryCount())
                                                          : ToQString(pipeline_.ColorCountText()));
}

}  // namespace vantrel
