/*
 * Builds the maximized print preview window: a menu bar, a strip of grouped controls that wraps
 * onto more rows, and the preview view below them, which takes the remaining height. The
 * constructor has the base class create the shared controls first. BuildMenu and BuildPanel then
 * place those controls, reaching the edits, up-downs, size box and position buttons through their
 * accessors. Menu actions and command buttons reach the same handlers through Guarded lambdas.
 * ApplyLanguage later rewrites captions and tooltips, so it depends on the actions and buttons the
 * constructor created.
 */
#include "imaging_view/print_preview_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "imaging_view/flow_layout.h"
#include "imaging_view/print_button_pictures.h"
#include "imaging_view/print_up_down.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

constexpr int kGroupSpacing = 6;
constexpr int kEditWidth = 44;
// CanDraw requires both sides to reach this, so a window 99 pixels wide draws nothing, whatever
// its height.
constexpr int kSmallestDrawnSide = 100;
constexpr QSize kButtonSize(24, 24);

// Indices passed to IELookupWord. ApplyLanguage adds 0 to 8 to wTopLeft for the nine position
// buttons, so it reads the words 110 to 118, just below wClose.
enum Word : uint8_t {
    wWidth = 31, wHeight = 32, wPrint = 91, wGammaCorrection = 102, wPrintSetup = 104, wLeftMargin = 105,
    wTopMargin = 106, wRightMargin = 107, wBottomMargin = 108, wLocationSize = 109, wTopLeft = 110, wClose = 119,
};

}  // namespace

TfiePrnForm1::TfiePrnForm1(QWidget* parent) : TIEPrintForm(parent) {
    setObjectName("fiePrnForm1");
    setWindowTitle("Print");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // Must run before BuildPanel, which places the controls created here through Edit, UpDown,
    // SizeBox and PositionButton.
    BuildSharedControls(*this, true);
    PreviewView().SetMouseInteract(miZoom | miScroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window may be made narrower than the widest group of the bar, which is then cut.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // Placed as the layout's menu bar, so it sits above the panel.
    layout->setMenuBar(BuildMenu());
    layout->addWidget(BuildPanel());
    // Stretch 1 gives all extra height to the preview, and the panel keeps its own height.
    layout->addWidget(&PreviewView(), 1);
    PreviewView().setFocus();
    // Maximizing resizes the window, and resizeEvent then draws the preview.
    setWindowState(Qt::WindowMaximized);
}

QMenuBar* TfiePrnForm1::BuildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("MainMenu1");
    auto* file = bar->addMenu("&File");
    file->setObjectName("File1");
    print1_ = AddMenuAction(*file, "Print1", "&Print...", &TfiePrnForm1::SpeedButton11Click);
    printSetup1_ = AddMenuAction(*file, "PrintSetup1", "P&rint Setup...", &TfiePrnForm1::SpeedButton10Click);
    file->addSeparator();
    exit1_ = AddMenuAction(*file, "Exit1", "&Close", &TfiePrnForm1::Exit1Click);
    return bar;
}

QAction* TfiePrnForm1::AddMenuAction(QMenu& menu, const char* name, const char* caption,
                                     void (TfiePrnForm1::*handler)()) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    // The pointer to member lets one helper serve all three actions. The checked flag from
    // triggered is dropped.
    connect(action, &QAction::triggered, this, Guarded([this, handler](bool) { (this->*handler)(); }));
    return action;
}

QToolButton* TfiePrnForm1::AddCommandButton(QWidget& parent, const char* name) {
    auto* button = new QToolButton(&parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
}

std::vector<QWidget*> TfiePrnForm1::BuildCommandButtons(QWidget& panel) {
    speedButton10_ = AddCommandButton(panel, "SpeedButton10");
    speedButton10_->setIcon(IEPrinterSetupPicture());
    speedButton11_ = AddCommandButton(panel, "SpeedButton11");
    speedButton11_->setIcon(IEPrinterPicture());
    speedButton12_ = AddCommandButton(panel, "SpeedButton12");
    speedButton12_->setText("&Close");
    connect(speedButton10_, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton10Click(); }));
    connect(speedButton11_, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton11Click(); }));
    connect(speedButton12_, &QToolButton::clicked, this, Guarded([this](bool) { SpeedButton12Click(); }));
    return {speedButton10_, speedButton11_, speedButton12_};
}

QWidget* TfiePrnForm1::BuildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    // The bar wraps into more rows rather than cut its controls in a narrow window; each group
    // stays on one row.
    auto* flow = new TIEFlowLayout(panel, kGroupSpacing);
    flow->setContentsMargins(4, 2, 4, 2);
    const auto addGroup = [panel, flow](const std::vector<QWidget*>& widgets) {
        auto* group = new QWidget(panel);
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        for (QWidget* widget : widgets) row->addWidget(widget);
        flow->addWidget(group);
    };
    // Takes the group by value and appends each edit followed by its up-down, with the edit fixed
    // at 44 pixels. For example, {1, 2, 3, 4} yields eight widgets: edit 1, up-down 1, edit 2, and
    // so on.
    const auto numbers = [this](std::vector<QWidget*> group, std::initializer_list<int> edits) {
        for (const int n : edits) {
            Edit(n).setFixedWidth(kEditWidth);
            group.insert(group.end(), {&Edit(n), &UpDown(n)});
        }
        return group;
    };
    addGroup(numbers({}, {1, 2, 3, 4}));
    addGroup(numbers({&SizeBox()}, {5, 6}));
    std::vector<QWidget*> positions;
    // The nine position buttons, each fixed at 24 x 24, form one group.
    for (int position = 0; position < 9; ++position) {
        PositionButton(position).setFixedSize(kButtonSize);
        positions.push_back(&PositionButton(position));
    }
    addGroup(positions);
    addGroup(numbers({}, {7}));
    // Runs before the tab order below, which needs these three buttons to exist.
    addGroup(BuildCommandButtons(*panel));
    // Tab reads the strip from left to right, then reaches the page.
    std::vector<QWidget*> order = {&SizeBox(), &Edit(5), &Edit(6)};
    order.insert(order.end(), positions.begin(), positions.end());
    order.insert(order.end(), {&Edit(7), speedButton10_, speedButton11_, speedButton12_, &PreviewView()});
    SetTabOrderAfterMargins(order);
    return panel;
}

void TfiePrnForm1::ApplyLanguage(TMsgLanguage language) {
    // Converts the looked-up word for the given language into a QString for each caption.
    const auto word = [language](uint8_t index) { return QString::fromStdString(IELookupWord(index, language)); };
    setWindowTitle(word(wPrint));
    print1_->setText(word(wPrint));
    // Keeps the "..." that BuildMenu gave this caption.
    printSetup1_->setText(word(wPrintSetup) + "...");
    exit1_->setText(word(wClose));
    speedButton12_->setText(word(wClose));
    Edit(1).setToolTip(word(wTopMargin));
    Edit(2).setToolTip(word(wLeftMargin));
    Edit(3).setToolTip(word(wRightMargin));
    Edit(4).setToolTip(word(wBottomMargin));
    SizeBox().setToolTip(word(wLocationSize));
    Edit(5).setToolTip(word(wWidth));
    Edit(6).setToolTip(word(wHeight));
    for (int position = 0; position < 9; ++position) {
        // Position 0 takes word 110 and position 8 takes word 118.
        PositionButton(position).setToolTip(word(static_cast<uint8_t>(wTopLeft + position)));
    }
    Edit(7).setToolTip(word(wGammaCorrection));
    speedButton10_->setToolTip(word(wPrintSetup));
    speedButton11_->setToolTip(word(wPrint));
}

// Stores the parameters before accepting; the menu's Exit1Click only accepts.
void TfiePrnForm1::SpeedButton12Click() {
    StoreParams();
    accept();
}

bool TfiePrnForm1::CanDraw() const { return width() >= kSmallestDrawnSide && height() >= kSmallestDrawnSide; }

void TfiePrnForm1::resizeEvent(QResizeEvent* event) {
    TIEPrintForm::resizeEvent(event);
    // The base handler runs first, and the redraw runs under RunGuarded.
    RunGuarded([this] { DrawPreview(); });
}

}  // namespace vantrel
