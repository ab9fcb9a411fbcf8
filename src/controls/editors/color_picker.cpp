/*
 * A colour drop-down made of three parts. TColorBtn draws a swatch with an arrow button and, on a
 * click or key, opens a TColPickDlg popup placed on screen. The popup hosts a TColorPicker: an
 * automatic button, a grid of TColBtn cells and an Other button that opens the colour dialog, all
 * but Other in one exclusive button group. Choosing a cell or confirming the dialog sets the
 * picker's selected colour and calls OnChosen. The popup's Accept then closes it, and its
 * closeEvent hands the colour back through TColorBtn::ColorChosen, which fires OnClick. The popup
 * deletes itself on close, so each drop-down builds a new one.
 */
#include "controls/editors/color_picker.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "controls/common/accelerators.h"
#include "controls/common/frame_drawing.h"
#include "controls/common/pixel_painting.h"
#include "controls/common/scroll_arrow.h"
#include "controls/editors/custom_colors.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// Used both to size the picker and to fit the popup on screen in DropDown.
constexpr int kPickerWidth = 170;
constexpr int kPickerHeight = 200;
constexpr int kCellSide = 20;
constexpr int kCellsPerRow = 8;
constexpr int kAutomaticRowHeight = 22;
constexpr TColor kCellOutline = 0x808080;

// A rectangle outlined in one colour and filled with another, as the platform's Rectangle
// draws it (the right and bottom edges exclusive).
void OutlinedRect(QPainter& painter, const TRect& rect, TColor outline, TColor fill) {
    // Filling first lets the outline cover the fill's edge pixels.
    FillRect(painter, rect, fill);
    DrawBox(painter, rect, outline);
}

}  // namespace

// WA_Hover makes the cell repaint on enter and leave, which the flat look needs for underMouse.
TColBtn::TColBtn(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("TColBtn");
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TColBtn::SetColor(TColor color) {
    color_ = color;
    update();
}

void TColBtn::SetFlat(bool flat) {
    flat_ = flat;
    update();
}

void TColBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TRect bounds{0, 0, width(), height()};
    // A checked or held cell shows a sunken edge; an unchecked one shows a raised edge, which a
    // flat cell draws only under the mouse.
    FillRect(painter, bounds, isChecked() ? cl3DLight : clBtnFace);
    if (isChecked() || isDown()) {
        DrawBorderSides(painter, bounds, clBtnShadow, clBtnHighlight, TSides::All());
    } else if (!flat_ || underMouse()) {
        DrawBorderSides(painter, bounds, clBtnHighlight, clBtnShadow, TSides::All());
    }
    // Example: a 20-pixel cell gives a = 4 and a swatch at (4, 4, 16, 16).
    const int a = height() / 5;
    if (text().isEmpty()) {
        OutlinedRect(painter, TRect{a, a, width() - a, height() - a}, kCellOutline, color_);
        return;
    }
    painter.setPen(ToQColor(kCellOutline));
    painter.setBrush(Qt::NoBrush);
    // With text, a grey outline goes one pixel around the inset area, a swatch sits at its left
    // and the caption fills the space right of a height-wide square. Example: 160 by 20 gives the
    // outline (3, 3)-(157, 17), the swatch (5, 5, 20, 16) and text in x 20..160.
    const QPolygon outline({QPoint(a - 1, a - 1), QPoint(width() - a + 1, a - 1), QPoint(width() - a + 1, height() - a + 1),
                            QPoint(a - 1, height() - a + 1)});
    painter.drawPolygon(outline);
    OutlinedRect(painter, TRect{a + 1, a + 1, height(), height() - a}, kCellOutline, color_);
    painter.setPen(ToQColor(clBtnText));
    painter.drawText(QRect(height(), 0, width() - height(), height()), Qt::AlignCenter, StripAccelerators(text()));
}

const std::array<TColor, TColorPicker::kCellCount>& TColorPicker::Palette() {
    // Seven rows of eight, in the order CreateButtons lays the cells out.
    static const std::array<TColor, kCellCount> palette = {
        0x000000, 0x808080, 0x000040, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,  //
        0x202020, 0x909090, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,  //
        0x303030, 0xA0A0A0, 0x0000C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,  //
        0x404040, 0xB0B0B0, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,  //
        0x505050, 0xC0C0C0, 0x4040FF, 0x40FFFF, 0x40FF40, 0xFFFF40, 0xFF4040, 0xFF40FF,  //
        0x606060, 0xD0D0D0, 0x8080FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,  //
        0x707070, 0xFFFFFF, 0xC0C0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
    };
    return palette;
}

TColorPicker::TColorPicker(QWidget* parent)
    : QWidget(parent), automatic_(new TColBtn(this)), other_(nullptr), group_(new QButtonGroup(this)) {
    setObjectName("TColorPicker");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(colours);
    resize(kPickerWidth, kPickerHeight);
    CreateButtons();
}

void TColorPicker::CreateButtons() {
    group_->setExclusive(true);
    automatic_->setGeometry(5, 4, kPickerWidth - 10, kCellSide);
    automatic_->SetTag(kAutomaticTag);
    automatic_->SetColor(clDefault);
    automatic_->setText("Automatic");
    group_->addButton(automatic_);
    // The loop makes kCellCount + 1 cells. cells_[0] is the custom cell beside the Other button,
    // showing the dialog colour; cells 1.. form the grid. Example: i = 10 gives column 1, row 1,
    // at (25, 50).
    for (int i = 0; i <= kCellCount; ++i) {
        auto* cell = new TColBtn(this);
        if (i == 0) {
            cell->setGeometry(5, 175, kCellSide, kCellSide);
            cell->SetColor(dialogColor_);
        } else {
            cell->setGeometry(5 + kCellSide * ((i - 1) % kCellsPerRow), 30 + kCellSide * ((i - 1) / kCellsPerRow), kCellSide,
                              kCellSide);
            cell->SetColor(Palette()[static_cast<size_t>(i - 1)]);
        }
        group_->addButton(cell);
        cells_[static_cast<size_t>(i)] = cell;
    }
    // Connected after every button is in the group, so the automatic button also goes through
    // CellClick.
    for (QAbstractButton* button : group_->buttons()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { RunGuarded([&] { CellClick(static_cast<TColBtn&>(*button)); }); });
    }
    auto* other = new QToolButton(this);
    other->setObjectName("OtherButton");
    other->setAutoRaise(true);
    other->setFocusPolicy(Qt::NoFocus);
    other->setGeometry(25, 175, kPickerWidth - 30, kCellSide);
    other->setText("&Other colors...");
    connect(other, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { OtherClick(); }); });
    other_ = other;
}

void TColorPicker::SetAutomaticColor(TColor color) {
    if (color == automaticColor_) return;
    automaticColor_ = color;
    automatic_->SetColor(color);
}

// Moves every cell and the Other button, but not the automatic button, and changes the height by
// dy.
void TColorPicker::MoveAllBy(int dy) {
    for (TColBtn* cell : cells_) cell->move(cell->x(), cell->y() + dy);
    other_->move(other_->x(), other_->y() + dy);
    resize(width(), height() + dy);
}

void TColorPicker::SetShowAutomatic(bool show) {
    // Returning early on an unchanged value keeps the grid from being moved twice.
    if (show == showAutomatic_) return;
    showAutomatic_ = show;
    automatic_->setVisible(show);
    MoveAllBy(show ? kAutomaticRowHeight : -kAutomaticRowHeight);
}

void TColorPicker::SetFlat(bool flat) {
    automatic_->SetFlat(flat);
    for (TColBtn* cell : cells_) cell->SetFlat(flat);
    other_->setAutoRaise(flat);
}

void TColorPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawBorderSides(painter, TRect{0, 0, width(), height()}, clBtnHighlight, clBtnShadow, TSides::All());
}

void TColorPicker::SetAutoCaption(const QString& caption) { automatic_->setText(caption); }

void TColorPicker::SetOtherCaption(const QString& caption) { other_->setText(caption); }

void TColorPicker::CellClick(TColBtn& cell) {
    // For the automatic button the colour is the one SetAutomaticColor gave it.
    automaticChosen_ = cell.Tag() == kAutomaticTag;
    selectedColor_ = cell.Color();
    if (OnChosen) OnChosen();
}

void TColorPicker::OtherClick() {
    TCustomColors custom = LoadCustomColors(RegistrySubKey);
    // The stored custom colours are copied into the dialog's slots, so it offers them again.
    for (int i = 0; i < static_cast<int>(custom.size()); ++i) QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<size_t>(i)]));
    QColorDialog dialog(ToQColor(cells_[0]->Color()));
    dialog.setObjectName("ColorDialog");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The popup is told before the modal dialog runs and again after it, and that second call
    // comes before OnChosen.
    if (OnChildDialog) OnChildDialog(true);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        dialogColor_ = FromQColor(dialog.selectedColor());
        cells_[0]->SetColor(dialogColor_);
        cells_[0]->setChecked(true);
        automaticChosen_ = false;
        selectedColor_ = dialogColor_;
        // Custom colours are read back from the dialog and saved only when it was confirmed.
        for (int i = 0; i < static_cast<int>(custom.size()); ++i)
            custom[static_cast<size_t>(i)] = FromQColor(QColorDialog::customColor(i));
        SaveCustomColors(RegistrySubKey, custom);
    }
    if (OnChildDialog) OnChildDialog(false);
    if (confirmed && OnChosen) OnChosen();
}

TColPickDlg::TColPickDlg(TColorBtn& button)
    : QWidget(&button, Qt::Popup | Qt::FramelessWindowHint), button_(button), picker_(new TColorPicker(this)) {
    setObjectName("TColPickDlg");
    setAttribute(Qt::WA_DeleteOnClose);
    picker_->setObjectName("ColorPicker1");
    picker_->SetAutomaticColor(button.AutomaticColor);
    picker_->SetShowAutomatic(button.IsAutomatic);
    picker_->SetFlat(button.DropDownFlat);
    picker_->SetAutoCaption(button.AutoBtnCaption);
    picker_->SetOtherCaption(button.OtherBtnCaption);
    picker_->move(0, 0);
    setFixedSize(picker_->size());
    picker_->OnChosen = [this] { Accept(); };
    // The popup steps aside while the colour dialog runs and comes back when it is cancelled.
    picker_->OnChildDialog = [this](bool open) {
        if (open) {
            hide();
        } else if (!accepted_) {
            show();
            activateWindow();
        }
    };
}

void TColPickDlg::Popup(TColor color) {
    color_ = color;
    // FormShow marks the current colour before the popup appears.
    FormShow();
    show();
}

void TColPickDlg::FormShow() {
    accepted_ = false;
    bool matched = false;
    // Every grid cell equal to the colour is checked; in the exclusive group the last match stays.
    // With no match, the custom cell takes the colour and is checked, so the current colour always
    // shows as chosen.
    for (int i = 1; i <= TColorPicker::kCellCount; ++i) {
        if (picker_->Cell(i).Color() == color_) {
            picker_->Cell(i).setChecked(true);
            matched = true;
        }
    }
    if (!matched) {
        picker_->Cell(0).SetColor(color_);
        picker_->Cell(0).setChecked(true);
    }
}

void TColPickDlg::Accept() {
    color_ = picker_->SelectedColor();
    accepted_ = true;
    // Closing runs closeEvent, which reports the colour because accepted_ is now set.
    close();
}

void TColPickDlg::keyPressEvent(QKeyEvent* event) {
    RunGuarded([&] {
        // Escape closes with accepted_ still false, so nothing is reported.
        if (event->key() == Qt::Key_Escape) {
            close();
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Accept();
        }
    });
    // Every key is accepted, so none reaches the button behind the popup.
    event->accept();
}

void TColPickDlg::closeEvent(QCloseEvent* event) {
    RunGuarded([&] {
        if (accepted_) button_.ColorChosen(color_, picker_->AutomaticChosen());
    });
    QWidget::closeEvent(event);
}

TColorBtn::TColorBtn(QWidget* parent) : QWidget(parent) {
    setObjectName("TColorBtn");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kMinWidth, kHeight);
    setMaximumHeight(kHeight);
    resize(kMinWidth, kHeight);
}

void TColorBtn::SetActiveColor(TColor color) {
    if (color == activeColor_) return;
    activeColor_ = color;
    update();
}

void TColorBtn::ColorChosen(TColor color, bool automatic) {
    activeColor_ = color;
    automaticChosen_ = automatic;
    // activeColor_ is set before OnClick, so the handler already sees the new colour.
    if (OnClick) OnClick(*this);
    update();
}

void TColorBtn::DropDown() {
    if (BeforeDropDown) BeforeDropDown(*this);
    QPoint at = mapToGlobal(QPoint(0, height()));
    // QRect's right and bottom are inclusive, hence the + 1 for the edge just past the screen.
    const QRect screenArea = screen()->geometry();
    const int screenRight = screenArea.right() + 1;
    // Example: with the screen ending at 1080 and at.y() = 1000, only 80 pixels are left below,
    // fewer than 200, so y becomes 801 and the popup opens upwards.
    if (screenArea.bottom() + 1 - at.y() < kPickerHeight) at.ry() -= kPickerHeight - 1;
    // The right edge is pulled onto the screen first; only otherwise is a left edge off screen
    // moved to the screen's left.
    if (screenRight - at.x() < kPickerWidth) {
        at.setX(screenRight - kPickerWidth);
    } else if (at.x() < screenArea.left()) {
        at.setX(screenArea.left());
    }
    auto* popup = new TColPickDlg(*this);
    popup_ = popup;
    popup->move(at);
    popup->Popup(activeColor_);
}

void TColorBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    FillRect(painter, TRect{0, 0, w, h}, clAppWorkSpace);
    // A sunken edge: an outer clBtnShadow/clBtnHighlight ring, then an inner cl3DDkShadow line on
    // the left and top with clBtnFace on the right and bottom.
    DrawBorder(painter, TRect{0, 0, w, h}, clBtnShadow, clBtnHighlight, 1, TSides::All());
    FillRect(painter, TRect{1, 2, 2, h - 2}, cl3DDkShadow);
    FillRect(painter, TRect{1, 1, w - 2, 2}, cl3DDkShadow);
    FillRect(painter, TRect{w - 2, 1, w - 1, h - 2}, clBtnFace);
    FillRect(painter, TRect{1, h - 2, w - 1, h - 1}, clBtnFace);
    // The arrow button takes the 16 pixels before the right edge; the swatch and focus outline
    // fill the space to its left.
    DrawScrollArrowButton(painter, TRect{w - 18, 2, w - 2, 19}, TArrowDirection::Down, pressed_, !isEnabled());
    FillRect(painter, TRect{4, 4, w - 20, 17}, activeColor_);
    if (hasFocus()) DrawFocusBorder(painter, TRect{2, 2, w - 18, 19});
}

void TColorBtn::mousePressEvent(QMouseEvent* event) {
    // Pressing only changes how the button looks; the drop-down opens on release.
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    pressed_ = true;
    update();
}

void TColorBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    pressed_ = false;
    update();
    // Releasing outside the button cancels.
    if (rect().contains(event->position().toPoint())) RunGuarded([this] { DropDown(); });
}

void TColorBtn::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() == Qt::AltModifier;
    // Alt must be the only modifier; plain also admits the keypad modifier, so keypad Enter opens
    // too.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    const int key = event->key();
    const bool opens = (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                                  key == Qt::Key_F4)) ||
                       (alt && key == Qt::Key_Down);
    // Keys that don't open the popup, and all keys while disabled, go to the default handling.
    if (!opens || !isEnabled()) return QWidget::keyPressEvent(event);
    RunGuarded([this] { DropDown(); });
}

void TColorBtn::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TColorBtn::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TColorBtn::enterEvent(QEnterEvent*) {
    hot_ = true;
    if (isEnabled()) update();
}

void TColorBtn::leaveEvent(QEvent*) {
    hot_ = false;
    if (isEnabled()) update();
}

void TColorBtn::changeEvent(QEvent* event) {
    // The arrow is drawn as inactive from isEnabled, so a change of enabled state needs a repaint.
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

}  // namespace vantrel
