/*
 * Keeps each entry in items_ next to the combo's own text row at the same index, and AddItem and
 * Delete change both together. One DrawItem paints the entries of the dropped list, through the
 * private delegate, and the current entry in the edit field, from paintEvent. GetItemInfo fills in
 * entries left unnamed when they are first drawn, and PrepareItem can adjust each entry before it
 * is drawn.
 */
#include "controls/views/image_combo_box.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "controls/common/frame_drawing.h"
#include "controls/common/image_list.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

constexpr int kImageInset = 2;
constexpr int kTextGap = 4;
constexpr int kFontPadding = 4;

// Draws the dropped list's entries through their combo.
class ImageComboDelegate : public QStyledItemDelegate {
public:
    explicit ImageComboDelegate(TQsCustomImageComboBox& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // DrawItem paints only the image and the caption's box, so the row's base is filled first.
        painter->fillRect(option.rect, option.palette.base());
        combo_.DrawItem(*painter, option.rect, index.row(), selected, false);
        if (selected && combo_.FocusRectOnItems()) {
            const QRect& rect = option.rect;
            // QRect's right and bottom are inclusive, so the +1 gives left plus width and top plus
            // height.
            DrawFocusBorder(*painter, TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height is replaced, so every dropped row is ItemHeight tall.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), combo_.ItemHeight());
    }

private:
    TQsCustomImageComboBox& combo_;
};

}  // namespace

int ImageComboImageLeft(int rectLeft, int itemIndent, int indentLevel) {
    // Example: a rect left of 0, an indent of 12 and level 2 give 2 + 24 = 26.
    return itemIndent * indentLevel + rectLeft + kImageInset;
}

int ImageComboItemHeight(int characterHeight, int imageHeight) {
    return std::max(characterHeight + kFontPadding, imageHeight);
}

TQsCustomImageComboBox::TQsCustomImageComboBox(QWidget* parent) : TQsCustomComboBox(parent) {
    setObjectName("TQsCustomImageComboBox");
    setItemDelegate(new ImageComboDelegate(*this));
}

TQsCustomImageComboBox::~TQsCustomImageComboBox() = default;

int TQsCustomImageComboBox::AddItem(const QString& caption, int imageIndex, int indentLevel) {
    // items_ grows first, so ItemCount already counts the new entry and the answer is its index.
    items_.push_back(TQsImageComboBoxItem{caption, imageIndex, -1, indentLevel});
    addItem(caption);
    return ItemCount() - 1;
}

TQsImageComboBoxItem& TQsCustomImageComboBox::ItemOf(int index) { return items_.at(static_cast<size_t>(index)); }

TQsImageComboBoxItem& TQsCustomImageComboBox::NamedItem(int index) {
    TQsImageComboBoxItem& item = ItemOf(index);
    // An entry with no caption and no image counts as unnamed, and the caption filled in is copied
    // to the combo's row; an entry still unnamed afterwards is asked for again the next time.
    if (item.Caption.isEmpty() && item.ImageIndex < 0) {
        GetItemInfo(index, item);
        setItemText(index, item.Caption);
    }
    return item;
}

QString TQsCustomImageComboBox::ItemCaption(int index) {
    return index < ItemCount() ? NamedItem(index).Caption : QString();
}

void TQsCustomImageComboBox::Delete(int index) {
    if (index < 0 || index >= ItemCount()) return;
    // The handler sees the entry before it goes, and items_ loses it before the combo's row so
    // both lists stay aligned.
    if (OnDeleteItem) OnDeleteItem(ItemOf(index));
    items_.erase(items_.begin() + index);
    removeItem(index);
    ItemDeleted(index);
}

void TQsCustomImageComboBox::Clear() {
    // Removing from the end keeps each lower index valid, and the blocked signals keep the combo
    // from reporting each index change.
    const QSignalBlocker blocker(this);
    for (int index = ItemCount() - 1; index >= 0; --index) Delete(index);
}

void TQsCustomImageComboBox::PrepareItem(TQsImageComboBoxItem& item) {
    if (OnPrepareItem) OnPrepareItem(item);
}

void TQsCustomImageComboBox::SetImages(const TImageList* images) {
    images_ = images;
    UpdateItemHeight();
    update();
}

void TQsCustomImageComboBox::SetItemIndent(int indent) {
    if (indent == itemIndent_) return;
    itemIndent_ = indent;
    update();
}

int TQsCustomImageComboBox::ItemHeight() const {
    if (!autoItemHeight_) return itemHeight_;
    return ImageComboItemHeight(QFontMetrics(font()).height(), images_ ? images_->Height() : 0);
}

void TQsCustomImageComboBox::SetAutoItemHeight(bool on) {
    // Turning auto height off keeps the height computed so far rather than the last one set.
    if (!on) itemHeight_ = ItemHeight();
    autoItemHeight_ = on;
    UpdateItemHeight();
}

void TQsCustomImageComboBox::SetItemHeight(int height) {
    autoItemHeight_ = false;
    itemHeight_ = height;
    UpdateItemHeight();
}

void TQsCustomImageComboBox::UpdateItemHeight() {
    // Laying the dropped list out again makes it ask the delegate for the new row height.
    if (view()) view()->doItemsLayout();
}

void TQsCustomImageComboBox::changeEvent(QEvent* event) {
    TQsCustomComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateItemHeight();
}

void TQsCustomImageComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected,
                                      bool inEditField) {
    if (index < 0 || index >= ItemCount()) return;
    TQsImageComboBoxItem& item = NamedItem(index);
    PrepareItem(item);
    const int level = inEditField ? 0 : item.IndentLevel;
    int textLeft = kTextGap;
    if (images_) {
        const int x = ImageComboImageLeft(rect.left(), itemIndent_, level);
        // Centres the image: a rect from top 0 to bottom 19 with 16-pixel images gives y = (0 + 19
        // + 1 - 16) / 2 = 2.
        const int y = (rect.top() + rect.bottom() + 1 - images_->Height()) / 2;
        images_->Draw(painter, x, y, item.ImageIndex, isEnabled());
        if (item.OverlayIndex >= 0 && item.OverlayIndex < static_cast<int>(Overlays.size()))
            painter.drawPixmap(x, y, Overlays[static_cast<size_t>(item.OverlayIndex)]);
        // The caption starts after the image and the gap, or after the gap alone, and is shifted
        // by the indent in either case.
        textLeft = images_->Width() + kTextGap;
    }
    if (item.Caption.isEmpty()) return;
    const QFontMetrics metrics(font());
    // The box is as wide as the caption plus 3, so the highlight sits behind the text rather than
    // filling the row.
    const QRect textRect(textLeft + itemIndent_ * level + rect.left() + 1, rect.top(),
                         metrics.horizontalAdvance(item.Caption) + 3, rect.height() - 1);
    painter.setFont(font());
    if (selected) painter.fillRect(textRect, ToQColor(clHighlight));
    painter.setPen(!isEnabled() ? ToQColor(clBtnShadow) : selected ? ToQColor(clHighlightText) : palette().text().color());
    painter.drawText(textRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.Caption);
}

void TQsCustomImageComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the box and button without text or icon, and DrawItem then draws the current
    // entry in the field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // A long caption stops at the drop-down button instead of running under it.
    painter.setClipRect(field);
    DrawItem(painter, field, currentIndex(), false, true);
    painter.end();
    PaintButton();
    Framing().PaintFrame();
}

}  // namespace vantrel
