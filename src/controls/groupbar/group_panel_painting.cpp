// How a group paints its caption strip, its body and its items, recording the items' hit
// rectangles on the way.
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "controls/common/accelerators.h"
#include "controls/common/color_blend.h"
#include "controls/common/color_hls.h"
#include "controls/common/frame_drawing.h"
#include "controls/common/image_list.h"
#include "controls/common/pixel_painting.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"

namespace vantrel {
namespace {

// Outline colour of the StyleEX sign; it stays the same whatever the caption colours are, and the
// filled part of the sign is blended into it at the edges.
constexpr TColor kChevronEXGrey = 0xA4A0A0;
// Gap kept free at the trailing edge of small-style item text; the large style leaves it on both
// sides when it measures text width.
constexpr int kItemRightMargin = 8;
// An item's text starts this far right of GetItemTextLeft (MeasureItemsHeight wraps it alike).
constexpr int kItemTextGap = 4;
// Height of the image band above large-style text when there is no large image list, so the rows
// keep their spacing with or without one.
constexpr int kLargeImageBandWithoutList = 34;
// Word wrap with tab expansion, used both by TextHeight and by drawText, so the height measured
// for a row matches the text drawn in it.
constexpr int kItemTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs;

// Sets the pen as well as the font, so any text drawn next takes the TControlFont's colour.
void SetFont(QPainter& painter, const TControlFont& font) {
    painter.setFont(font.Font);
    painter.setPen(ToQColor(font.Color));
}

// TRect holds edges while QRect wants an origin and a size, so the size is taken from Width() and
// Height().
QRect ToQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// Empty text still counts as one line of font height, so an empty item keeps a row. The width is
// raised to at least 1 so that a zero or negative width still gives a valid rectangle. The wrapped
// bounding rectangle grows downward from its 1-pixel start to hold every line.
int TextHeight(const QFont& font, int width, const QString& text) {
    const QFontMetrics metrics(font);
    if (text.isEmpty()) return metrics.height();
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1), kItemTextFlags, text).height();
}

// The text as word wrap lays it out in the width, with every line still too wide (a word longer
// than the width) shortened by an ellipsis: clipped, such a word would lose its last letters
// unseen. Text that fits comes back as it is.
QString ElideOverlongLines(const QFont& font, int width, const QString& text) {
    // A QTextLayout is used because word wrap alone never shows the reader that a single
    // unbreakable word was cut.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    QStringList lines;
    bool elided = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line is filled up to the width, so it can only be wider than the width when one
        // word cannot be broken.
        line.setLineWidth(width);
        // trimmed drops the space at each wrap point, so the joined lines keep no trailing blanks.
        QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (line.naturalTextWidth() > width) {
            part = metrics.elidedText(part, Qt::ElideRight, width);
            elided = true;
        }
        lines << part;
    }
    layout.endLayout();
    // When nothing was elided, the text is returned untouched and drawText wraps it itself.
    // Otherwise the lines are joined with '\n', and since each one now fits, drawText keeps them
    // as they are.
    return elided ? lines.join('\n') : text;
}

// A single line of caption text from the top, clipped to the strip between left and right and
// aligned to one of them.
void DrawCaptionText(QPainter& painter, const QString& text, const TRect& strip, int top, Qt::Alignment alignment) {
    // The width is clamped at zero, because on a narrow group the image offset can pass the limit
    // on the other side. The area runs from the top of the widget down to the strip's bottom.
    const QRect area(strip.Left, 0, std::max(strip.Width(), 0), strip.Bottom);
    // save and restore keep the clip from reaching the chevron and the items that are painted
    // afterwards.
    painter.save();
    painter.setClipRect(area);
    painter.drawText(QRect(area.left(), top, area.width(), strip.Bottom), alignment | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

}  // namespace

// Without a bar the answer is always false, whatever the group's own UseGradients says.
bool TDGP::GradientsAllowed() const {
    return groupBar_ != nullptr && groupBar_->UseGradients() && useGradients_ && IsHighColorDisplay();
}

// In Special mode the roles swap: the strip is filled with captionFont_.Color (see
// CaptionBrushColor) and the text is written in captionColor_. Hot and pressed captions use
// captionHotColor_, unless it is too close to the strip colour. In that case the normal text
// colour is blended with the strip at weight 128, so the text stays readable.
TColor TDGP::CaptionTextColor() const {
    TColor text = special_ ? captionColor_ : captionFont_.Color;
    if (captionState_ == TDRWCaptionState::csHot || captionState_ == TDRWCaptionState::csDown) {
        const TColor brush = CaptionBrushColor();
        text = ColorsTooClose(captionHotColor_, brush) ? BlendColors(text, brush, 128) : captionHotColor_;
    }
    return text;
}

// The whole widget is filled with the group colour first. A group without a bar paints nothing
// more: no caption and no items.
void TDGP::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FillRect(painter, TRect{0, 0, width(), height()}, color_);
    if (groupBar_ == nullptr) return;
    if (styleEX_) {
        PaintCaptionEX(painter);
    } else {
        PaintCaption(painter);
    }
}

void TDGP::PaintCaptionStrip(QPainter& painter) {
    // With an odd width the plain half is one pixel shorter. For example, at width 151 the plain
    // part covers 0–75 and the gradient covers 75–151.
    const int half = width() / 2;
    if (GradientsAllowed() && !special_) {
        // The plain half is at the side the reading starts from; the gradient runs to Color.
        if (RightToLeft()) {
            FillRect(painter, TRect{half, 0, width(), captionHeight_}, captionColor_);
            GradientFill(painter, TRect{0, 0, half, captionHeight_}, TGradientType::Horizontal, color_, captionColor_, 1);
        } else {
            FillRect(painter, TRect{0, 0, half, captionHeight_}, captionColor_);
            GradientFill(painter, TRect{half, 0, width(), captionHeight_}, TGradientType::Horizontal, captionColor_, color_,
                         1);
        }
    } else {
        FillRect(painter, TRect{0, 0, width(), captionHeight_}, CaptionBrushColor());
    }
}

// One pixel row at the bottom of the caption strip, painted only while the group is open.
void TDGP::PaintDivider(QPainter& painter) {
    if (!dividerVisible_ || !opened_) return;
    const TRect line{0, captionHeight_ - 1, width(), captionHeight_};
    if (GradientsAllowed()) {
        const bool rightToLeft = RightToLeft();
        // The divider colour sits at the side where reading starts and fades into the body colour
        // at the far end, mirrored for right-to-left.
        GradientFill(painter, line, TGradientType::Horizontal, rightToLeft ? color_ : dividerColor_,
                     rightToLeft ? dividerColor_ : color_, 1);
    } else {
        FillRect(painter, line, dividerColor_);
    }
}

// Without a list or an index the text starts 8 pixels in. Otherwise it starts at the image width
// plus 12 (8 before the image and 4 after it); a 16-pixel image puts the text at 28. In
// right-to-left layouts the same value serves as the inset from the right.
int TDGP::DrawCaptionImage(QPainter& painter) const {
    const TImageList* images = captionStyle_ == TDRWCaptionStyle::csLarge ? GetLargeImages() : GetSmallImages();
    if (images == nullptr || captionImageIndex_ == -1) return 8;
    const int overhang = CaptionImageOverhang();
    // Centres the image in the span from -overhang to captionHeight_. For example, with no
    // overhang, a 24-pixel caption and a 16-pixel image, y = 4.
    const int y = (overhang + captionHeight_ - images->Height()) / 2 - overhang;
    images->Draw(painter, RightToLeft() ? width() - images->Width() - 8 : 8, y, captionImageIndex_, isEnabled());
    return images->Width() + 12;
}

void TDGP::PaintCaption(QPainter& painter) {
    const TColor text = CaptionTextColor();
    PaintCaptionStrip(painter);
    const int left = DrawCaptionImage(painter);
    TControlFont font = captionFont_;
    font.Color = text;
    SetFont(painter, font);
    // Centres one line of text vertically: a 24-pixel caption with a 16-pixel font gives 4.
    const int offset = (captionHeight_ - QFontMetrics(font.Font).height()) / 2;
    if (RightToLeft()) {
        // The text is kept 24 pixels clear of the chevron's side and ends at the image offset on
        // the other side.
        DrawCaptionText(painter, caption_, TRect{24, 0, width() - left, captionHeight_}, offset, Qt::AlignRight);
    } else {
        DrawCaptionText(painter, caption_, TRect{left, 0, width() - 24, captionHeight_}, offset, Qt::AlignLeft);
    }
    // The sign is 15 pixels tall, so (24 - 15) / 2 = 4 centres it in a 24-pixel caption.
    DrawChevron(painter, opened_, RightToLeft() ? 4 : width() - 20, (captionHeight_ - 15) / 2, text);
    PaintDivider(painter);
    // Only open groups get a body: a one-pixel border on the left, bottom and right below the
    // caption, with the inside refilled in the group colour.
    if (opened_) {
        const int bottom = height() - 1, right = width() - 1;
        FillRect(painter, TRect{0, captionHeight_, 1, bottom}, borderColor_);
        FillRect(painter, TRect{0, bottom, right, bottom + 1}, borderColor_);
        FillRect(painter, TRect{right, captionHeight_, right + 1, bottom + 1}, borderColor_);
        FillRect(painter, TRect{1, captionHeight_, right, bottom}, color_);
    }
    PaintItems(painter);
}

void TDGP::PaintCaptionEX(QPainter& painter) {
    const TColor text = CaptionTextColor();
    PaintCaptionStrip(painter);
    // The 16 extra pixels make room for the StyleEX sign, which always sits at the left.
    const int left = DrawCaptionImage(painter) + 16;
    TControlFont font = captionFont_;
    font.Color = text;
    SetFont(painter, font);
    const int offset = (captionHeight_ - QFontMetrics(font.Font).height()) / 2;
    DrawCaptionText(painter, caption_, TRect{left, 0, width() - 24, captionHeight_}, offset, Qt::AlignLeft);
    // The sign is painted before PaintDivider, so a visible divider replaces the black row that
    // DrawChevronEX lays along the caption bottom.
    DrawChevronEX(painter, opened_, 4, (captionHeight_ - 15) / 2, text);
    PaintDivider(painter);
    // The black bottom row is drawn whether the group is open or closed.
    FillRect(painter, TRect{0, height() - 1, width() - 1, height()}, clBlack);
    PaintItems(painter);
}

// Open gives upward-pointing chevrons with the apex in the top row; closed gives downward-pointing
// ones. Both are centred on x + 7 and span x + 4 to x + 10.
void TDGP::DrawChevron(QPainter& painter, bool opened, int x, int y, TColor color) const {
    // Two stacked chevrons, four rows from the apex, 4 pixels apart.
    for (int chevron = 0; chevron < 2; ++chevron) {
        const int top = y + 4 * chevron;
        if (opened) {
            SetPixel(painter, x + 7, top + 3, color);
            for (int dx : {6, 7, 8}) SetPixel(painter, x + dx, top + 4, color);
            for (int dx : {5, 6, 8, 9}) SetPixel(painter, x + dx, top + 5, color);
            for (int dx : {4, 5, 9, 10}) SetPixel(painter, x + dx, top + 6, color);
        } else {
            for (int dx : {4, 5, 9, 10}) SetPixel(painter, x + dx, top + 4, color);
            for (int dx : {5, 6, 8, 9}) SetPixel(painter, x + dx, top + 5, color);
            for (int dx : {6, 7, 8}) SetPixel(painter, x + dx, top + 6, color);
            SetPixel(painter, x + 7, top + 7, color);
        }
    }
}

// Open gives a grey top bar with a triangle narrowing downward; closed gives a grey left bar with
// a triangle narrowing rightward. The blended pixels soften one grey edge into the fill.
void TDGP::DrawChevronEX(QPainter& painter, bool opened, int x, int y, TColor color) const {
    const TColor grey = kChevronEXGrey;
    if (opened) {
        DrawLine(painter, {x + 4, y + 3}, {x + 13, y + 3}, grey);
        DrawLine(painter, {x + 12, y + 4}, {x + 7, y + 9}, grey);
        for (int row = 0; row < 4; ++row) FillRect(painter, TRect{x + 5 + row, y + 4 + row, x + 12 - row, y + 5 + row}, color);
        SetPixel(painter, x + 4, y + 4, grey);
        SetPixel(painter, x + 5, y + 5, grey);
        SetPixel(painter, x + 6, y + 6, BlendColors(grey, color, 128));
        SetPixel(painter, x + 7, y + 7, BlendColors(grey, color, 64));
    } else {
        DrawLine(painter, {x + 4, y + 3}, {x + 4, y + 12}, grey);
        DrawLine(painter, {x + 5, y + 3}, {x + 10, y + 8}, grey);
        for (int column = 0; column < 4; ++column)
            FillRect(painter, TRect{x + 5 + column, y + 4 + column, x + 6 + column, y + 11 - column}, color);
        SetPixel(painter, x + 5, y + 11, grey);
        SetPixel(painter, x + 6, y + 10, grey);
        SetPixel(painter, x + 7, y + 9, BlendColors(grey, color, 128));
        SetPixel(painter, x + 8, y + 8, BlendColors(grey, color, 64));
    }
    // This side effect also draws the caption's black bottom row, which PaintCaptionEX relies on.
    FillRect(painter, TRect{0, captionHeight_ - 1, width(), captionHeight_}, clBlack);
}

void TDGP::ApplyItemFont(QPainter& painter, const TDGPItem& item) const {
    TControlFont font = font_;
    if (!item.Enabled()) {
        // The disabled grey is clBtnShadow, unless the background resolves to that same colour, in
        // which case clBtnFace is used so the text stays visible. The style is cleared.
        font.Color = ResolveColor(color_) == ResolveColor(clBtnShadow) ? clBtnFace : clBtnShadow;
        font.SetStyle(0);
    } else if (item.State == TDRWCaptionState::csNormal) {
        // Items that cannot be clicked use the static font, and an item's own font colour wins
        // unless it is clNone.
        if (!item.IsClickable()) font = itemStaticFont_;
        if (item.FontColor() != clNone) font.Color = item.FontColor();
    } else {
        font.Color = itemHotColor_;
        // Hot and pressed items take the hot colour; only the small style underlines them.
        if (itemStyle_ == TDRWItemStyle::isSmall) font.AddStyle(fsUnderline);
    }
    // The item's own style is added last, over whichever font was chosen, but never for disabled
    // items.
    if (item.Enabled()) font.AddStyle(item.FontStyle());
    SetFont(painter, font);
}

void TDGP::DrawItemSelection(QPainter& painter, const TRect& rect, const TDGPItem& item) const {
    const TRect inner = DrawBorder(painter, rect, selectionFrameColor_, selectionFrameColor_, 1, TSides::All());
    const bool down = item.State == TDRWCaptionState::csDown;
    // A pressed item swaps the gradient ends, so it looks sunken.
    GradientFill(painter, inner, TGradientType::Vertical, down ? selectionShadowColor_ : selectionColor_,
                 down ? selectionColor_ : selectionShadowColor_, 1);
}

void TDGP::PaintItems(QPainter& painter) {
    if (itemStyle_ == TDRWItemStyle::isSmall) {
        PaintSmallItems(painter);
    } else {
        PaintLargeItems(painter);
    }
}

void TDGP::PaintSmallItems(QPainter& painter) {
    const int margin = TextMargin();
    const int textLeft = GetItemTextLeft() + kItemTextGap;
    const TImageList* images = GetSmallImages();
    const bool rightToLeft = RightToLeft();
    // Rows start 4 pixels below the caption at topIndex_. Invisible items and hidden separators
    // are skipped without moving y, so they take no space.
    int y = captionHeight_ + 4;
    for (int i = topIndex_; i < Items().Count(); ++i) {
        TDGPItem& item = Items().GetItem(i);
        if (!item.Visible()) continue;
        ApplyItemFont(painter, item);
        // For example, indent level 2 with an itemIndent_ of 20 shifts the text and image by 40
        // pixels.
        const int indent = item.IndentLevel() > 0 ? item.IndentLevel() * itemIndent_ : 0;
        const int left = textLeft + indent;
        TRect rect{left, y, width() - kItemRightMargin, y + itemHeight_};
        const QString text = StripAccelerators(item.Caption());
        const int textHeight = TextHeight(painter.font(), rect.Width(), item.Caption());
        const bool separator = item.Caption() == "-";
        if (separator && IsSeparatorHidden(i)) continue;
        if (!item.Caption().isEmpty() && !separator) {
            // Left-to-right text runs from left to kItemRightMargin before the edge; right-to-left
            // mirrors it, from 8 to width() - left.
            rect = rightToLeft ? TRect{8, y + margin, width() - left, y + margin + textHeight}
                               : TRect{left, y + margin, width() - kItemRightMargin, y + margin + textHeight};
            // The frame goes around the text when the style asks for that, or when the item has no
            // image it could frame.
            const bool captionSelection = itemSelectionStyle_ == TDRWItemSelectionStyle::issCaption ||
                                          images == nullptr || item.ImageIndex() == -1;
            if (showItemSelection_ && item.Selected() && captionSelection)
                DrawItemSelection(painter, TRect{rect.Left - 2, rect.Top - 2, rect.Right + 2, rect.Bottom + 2}, item);
            painter.drawText(ToQRect(rect), kItemTextFlags | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                             ElideOverlongLines(painter.font(), rect.Width(), text));
        } else if (separator) {
            // A one-pixel line centred in the row and inset 8 pixels on each side. The mirrored
            // gradient fades toward both ends.
            const int middle = y + itemHeight_ / 2;
            rect = TRect{8, middle, width() - 8, middle + 1};
            if (GradientsAllowed()) {
                GradientFill(painter, rect, TGradientType::HorizontalMirrored, color_, dividerColor_, 1);
            } else {
                FillRect(painter, rect, dividerColor_);
            }
        }
        // The hit rectangle covers just the text when it fits on one line, and reaches 8 pixels
        // from the far edge otherwise. For example, with left 32 and a text width of 50, TextRect
        // spans 32 to 82.
        const int textWidth = QFontMetrics(painter.font()).horizontalAdvance(item.Caption());
        const bool fits = textWidth < rect.Width();
        if (rightToLeft) {
            item.TextRect = TRect{fits ? rect.Right - textWidth : 8, y + margin, rect.Right, y + margin + textHeight};
        } else {
            item.TextRect = TRect{rect.Left, y + margin, fits ? rect.Left + textWidth : width() - 8, y + margin + textHeight};
        }
        // A rectangle at -1 records that no image was drawn, so no image hit area remains from an
        // earlier paint.
        item.ImageRect = TRect{-1, -1, -1, -1};
        if (images != nullptr && item.ImageIndex() != -1) {
            const int x = rightToLeft ? width() - 8 - indent - images->Width() : 8 + indent;
            const int imageTop =
                fits || textHeight < itemHeight_ ? y + (itemHeight_ - images->Height()) / 2 : item.TextRect.Top + margin;
            const bool highlighted = item.Selected() || item.State != TDRWCaptionState::csNormal;
            if (itemSelectionStyle_ == TDRWItemSelectionStyle::issImage && showItemSelection_ && highlighted) {
                DrawItemSelection(painter,
                                  TRect{x - 2, imageTop - 2, x + images->Width() + 2, imageTop + images->Height() + 2}, item);
            }
            // A disabled item with a disabled image draws that image as enabled, so it is not
            // greyed a second time.
            const bool useDisabledImage = item.DisabledIndex() != -1 && !item.Enabled();
            images->Draw(painter, x, imageTop, useDisabledImage ? item.DisabledIndex() : item.ImageIndex(),
                         item.Enabled() || item.DisabledIndex() != -1);
            // A fixed 20 x 16 hit area, reaching 4 pixels towards the text.
            item.ImageRect = rightToLeft ? TRect{x - 4, imageTop, x + 16, imageTop + 16}
                                         : TRect{x, imageTop, x + 20, imageTop + 16};
        }
        // A row grows only when its wrapped text needs more room. For example, a margin of 2 and a
        // text height of 32 against an itemHeight_ of 20 advances 36.
        y += std::max(2 * margin + textHeight, itemHeight_);
    }
}

void TDGP::PaintLargeItems(QPainter& painter) {
    const int margin = TextMargin();
    const TImageList* images = GetLargeImages();
    // The image band sits above the text, with 2 pixels beyond the image height.
    const int band = images != nullptr ? images->Height() + 2 : kLargeImageBandWithoutList;
    int y = captionHeight_ + 4;
    for (int i = topIndex_; i < Items().Count(); ++i) {
        TDGPItem& item = Items().GetItem(i);
        if (!item.Visible()) continue;
        ApplyItemFont(painter, item);
        const QString text = StripAccelerators(item.Caption());
        // Measured at the same width as rect, 8 pixels in from each side, so the height matches
        // the centred text drawn in it.
        const int textHeight = TextHeight(painter.font(), width() - 2 * kItemRightMargin, item.Caption());
        const TRect rect{8, y + band + margin, width() - 8, y + band + margin + textHeight};
        painter.drawText(ToQRect(rect), kItemTextFlags | Qt::AlignHCenter,
                         ElideOverlongLines(painter.font(), rect.Width(), text));
        item.TextRect = rect;
        item.ImageRect = TRect{-1, -1, -1, -1};
        if (images != nullptr && item.ImageIndex() != -1) {
            const int x = (width() - images->Width()) / 2;
            // Hot and pressed items are always framed here, and selected ones only when
            // ShowItemSelection is on; unlike the small style, the selection style is ignored.
            if (item.State != TDRWCaptionState::csNormal || (showItemSelection_ && item.Selected()))
                DrawItemSelection(painter, TRect{x - 2, y, x + images->Width() + 2, y + images->Height() + 4}, item);
            images->Draw(painter, x, y + 2, item.ImageIndex(), item.Enabled());
            // The image hit area reaches 4 pixels below the image, toward the text.
            item.ImageRect = TRect{x, y + 2, x + images->Width(), y + images->Height() + 6};
        }
        // Each item takes its text row, plus the band, plus an 8-pixel gap. For example, with a
        // margin of 2, text of 16, itemHeight_ 20 and a band of 34, the advance is 62.
        y += std::max(2 * margin + textHeight, itemHeight_) + band + 8;
    }
}

}  // namespace vantrel
