/*
 * Items have a fixed size and are drawn in two layers: a background chosen by selection state,
 * then the item's DecorationRole icon and DisplayRole text placed on set offsets from the item's
 * rectangle. paint keeps every pen and brush change between save and restore, so nothing leaks
 * into the view's later painting. sizeHint ignores the item's contents, so every cell is the same
 * size. For a 120-pixel-wide item, the 80-pixel thumbnail covers columns 20 to 99 and rows 5 to
 * 84.
 */
#include "app/dialogs/pdf_item_delegate.h"

#include <QPainter>

namespace vantrel {

namespace {

constexpr QSize kItemSize(120, 105);
constexpr int kThumbnailSide = 80;
constexpr int kThumbnailTop = 5;
constexpr int kCaptionGap = 3;
// The frame and the rule span these columns of the item and end this far above its bottom.
constexpr int kFrameLeft = 7;
constexpr int kFrameRight = 112;
constexpr int kFrameBottomGap = 16;
const QColor kSilver(192, 192, 192);

// Fills the whole item with the highlight colour and outlines it with a dotted line in the shadow
// colour. The outline is shrunk by one pixel on the right and bottom because a one-pixel pen's
// drawRect covers one pixel past the given width and height. For a 105-high item, the rule lies on
// row 89 and spans columns 7 to 112.
void DrawSelectedBack(QPainter& painter, const QRect& bounds, const QPalette& palette) {
    painter.fillRect(bounds, palette.color(QPalette::Highlight));
    painter.setPen(QPen(palette.color(QPalette::Shadow), 1, Qt::DotLine));
    painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    const int ruleY = bounds.bottom() + 1 - kFrameBottomGap;
    painter.drawLine(bounds.left() + kFrameLeft, ruleY, bounds.left() + kFrameRight, ruleY);
}

// For a 105-high item, the width 112 - 7 - 1 = 104 and the height 105 - 16 - 1 = 88 give columns 7
// to 111 and rows 0 to 88. The frame therefore stops one row above the row the selected item's
// rule uses.
void DrawFrame(QPainter& painter, const QRect& bounds) {
    painter.setPen(kSilver);
    painter.setBrush(Qt::NoBrush);
    // Right and bottom edges exclusive, as the rule's.
    painter.drawRect(bounds.left() + kFrameLeft, bounds.top(), kFrameRight - kFrameLeft - 1,
                     bounds.height() - kFrameBottomGap - 1);
}

}  // namespace

void TPdfItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const QRect& bounds = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected) {
        DrawSelectedBack(*painter, bounds, option.palette);
    } else {
        DrawFrame(*painter, bounds);
    }
    const QRect thumbnail(bounds.left() + (bounds.width() - kThumbnailSide) / 2, bounds.top() + kThumbnailTop,
                          kThumbnailSide, kThumbnailSide);
    // An item without an icon yields a null QIcon, which paints nothing, so only the frame and
    // caption show.
    index.data(Qt::DecorationRole).value<QIcon>().paint(painter, thumbnail);
    const QRect caption(bounds.left(), thumbnail.bottom() + 1 + kCaptionGap, bounds.width(),
                        option.fontMetrics.height());
    // On the highlight fill the caption takes the highlighted-text colour, so it stays readable
    // whichever background was drawn.
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(caption, Qt::AlignHCenter | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

// This returns the same size for every item, whatever its caption length or icon.
QSize TPdfItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return kItemSize; }

}  // namespace vantrel
