#include "imaging_view/palette_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vantrel {

namespace {

constexpr QPoint kCancelPlace(4, 136);
// The space right of the grid and below the Cancel button.
constexpr int kMargin = 2 * kCancelPlace.x();

QColor ColorOf(const TBGRPixel& pixel) { return QColor(pixel.r, pixel.g, pixel.b); }

// How far an arrow key moves the selection in the grid; 0 for other keys.
int32_t SelectionStep(int key) {
    switch (key) {
        case Qt::Key_Left: return -1;
        case Qt::Key_Right: return 1;
        case Qt::Key_Up: return -TZozozUdPaletteDialog::kColumns;
        case Qt::Key_Down: return TZozozUdPaletteDialog::kColumns;
        default: return 0;
    }
}

bool IsPickKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

}  // namespace

TZozozUdPaletteDialog::TZozozUdPaletteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("PaletteDialog");
    setWindowTitle("Palette");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    // The grid is painted on the window itself, which therefore takes the keys for it.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("CancelButton");
    // The button sits below the painted grid, which the layout's top margin leaves free.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kCancelPlace.x(), kCancelPlace.y(), kMargin, kMargin);
    layout->addWidget(cancel_, 0, Qt::AlignLeft | Qt::AlignTop);
    // The window holds the grid and the button and no more, whatever the button's height in
    // the style.
    setFixedSize(kColumns * kCell + kMargin, kCancelPlace.y() + cancel_->sizeHint().height() + kMargin);
    // Placed at once rather than at the first show.
    layout->activate();
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TZozozUdPaletteDialog::SetPalette(std::span<const TBGRPixel> colors, int32_t count) {
    colors_ = colors;
    count_ = std::clamp<int32_t>(count, 0, static_cast<int32_t>(std::min<size_t>(colors.size(), kMaxColors)));
    if (selected_ >= count_) selected_ = -1;
    update();
}

bool TZozozUdPaletteDialog::Execute() { return exec() == QDialog::Accepted; }

int32_t TZozozUdPaletteDialog::IndexAt(QPoint at) const {
    // Truncating division: a point right of the last column counts into the next row.
    const int32_t index = (at.x() - 1) / kCell + (at.y() - 1) / kCell * kColumns;
    return index >= 0 && index < count_ ? index : -1;
}

void TZozozUdPaletteDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int32_t i = 0; i < count_; ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        painter.setBrush(ColorOf(colors_[static_cast<size_t>(i)]));
        painter.setPen(i == selected_ ? Qt::black : Qt::white);
        // 15 x 15 including the outline, one pixel apart.
        painter.drawRect(column * kCell + 1, row * kCell + 1, kCell - 2, kCell - 2);
    }
}

void TZozozUdPaletteDialog::mouseMoveEvent(QMouseEvent* event) {
    const int32_t index = IndexAt(event->position().toPoint());
    if (index >= 0) Select(index);
}

void TZozozUdPaletteDialog::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    if (selected_ >= 0) PickSelected();
}

void TZozozUdPaletteDialog::keyPressEvent(QKeyEvent* event) {
    const int32_t step = SelectionStep(event->key());
    if (step != 0 && count_ > 0) return Select(std::clamp(selected_ < 0 ? 0 : selected_ + step, 0, count_ - 1));
    if (IsPickKey(event->key()) && selected_ >= 0) return PickSelected();
    QDialog::keyPressEvent(event);
}

void TZozozUdPaletteDialog::Select(int32_t index) {
    if (index == selected_) return;
    selected_ = index;
    update();
}

void TZozozUdPaletteDialog::PickSelected() {
    const TBGRPixel& pixel = colors_[static_cast<size_t>(selected_)];
    chosenColor_ =
        static_cast<uint32_t>(pixel.r) | static_cast<uint32_t>(pixel.g) << 8 | static_cast<uint32_t>(pixel.b) << 16;
    accept();
}

}  // namespace vantrel
