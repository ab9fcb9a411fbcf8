// Layout and painting of the memo editor: lines broken at blanks inside the margins, aligned or
// justified per paragraph, characters drawn one by one in their own formats.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "imaging_view/ie_char_format_font.h"
#include "imaging_view/ie_text_control.h"
#include "imaging_view/ievect_qt_styles.h"
#include "imaging_view/ievect_record.h"

namespace vantrel {

// One laid-out line. Height and Ascent are the maxima over every character in [First, End), a
// trailing blank or line feed included, so a line holding only a line feed still takes that
// character's height.
struct TIETextControl::LineLayout {
    int First = 0, End = 0;  // characters [First, End)
    int Height = 0, Ascent = 0;
    bool ParagraphEnd = false;  // the line ends at a line feed or at the end of the text
};

// The usable box inside the margins, in unzoomed pixels relative to the box's corner.
struct TIETextControl::TextArea {
    int Left, Top, Width, Height;
};

// Where a line starts and how its advances stretch.
struct TIETextControl::LinePlacement {
    int Offset = 0;
    double Stretch = 1.0;
};

namespace {

// Control characters are measured and drawn as a blank.
bool IsControl(char32_t character) { return character < 32 || character == 127; }

QString CharacterText(char32_t character) {
    return IsControl(character) ? QStringLiteral(" ") : QString::fromUcs4(&character, 1);
}

}  // namespace

// Fills the width, height and ascent caches for one character, once. A measured height is never 0
// (it is at least 1, or FixedLineHeight), so a 0 height marks an entry still to measure. The font
// is the character's format's, or the last entry of fonts (the default format's) when fixedFont_
// is set or the format index lies past the format list. With FixedLineHeight the ascent is capped
// to that height, so the baseline stays inside the line.
void TIETextControl::MeasureChar(int index, const std::vector<QFont>& fonts) {
    const auto at = static_cast<size_t>(index);
    if (HeightCache[at] != 0) return;
    const size_t format = static_cast<size_t>(Memo.FormatIndex[at]);
    const QFontMetrics metrics(fixedFont_ || format >= Memo.Formats.size() ? fonts.back() : fonts[format]);
    WidthCache[at] = metrics.horizontalAdvance(CharacterText(Memo.Text[at]));
    HeightCache[at] = FixedLineHeight > 0 ? FixedLineHeight : std::max(1, metrics.height());
    AscentCache[at] = FixedLineHeight > 0 ? std::min(metrics.ascent(), FixedLineHeight) : metrics.ascent();
}

// Walks from first, adding cached widths into x, until a line feed (taken into the line), the end
// of the text, or a character that would not fit. The test keeps 2 pixels spare: with usableWidth
// 100 and x 90, a character 8 wide gives 100 >= 100 and breaks. The first character is always
// taken, so a too-narrow area still advances by one character per line.
TIETextControl::LineLayout TIETextControl::MeasureLine(int first, int usableWidth, const std::vector<QFont>& fonts) {
    LineLayout line{first, first, 0, 0, false};
    int x = 0, lastBlank = -1, at = first;
    for (; at < Length(); ++at) {
        MeasureChar(at, fonts);
        const char32_t character = Memo.Text[static_cast<size_t>(at)];
        if (character == U'\n') {
            ++at;
            line.ParagraphEnd = true;
            break;
        }
        const int width = WidthCache[static_cast<size_t>(at)];
        // Characters between the last blank and the break point are measured here but left for the
        // next line, whose MeasureChar calls then find them cached.
        if (at > first && x + width + 2 >= usableWidth) {
            // Break after the line's last blank; a line without one breaks at this character.
            if (lastBlank >= first) at = lastBlank + 1;
            break;
        }
        // Any code below 33, the space and the control characters, counts as a break point.
        if (character < 33) lastBlank = at;
        x += width;
    }
    line.End = at;
    // A line that runs into the end of the text also counts as a paragraph end, so the text's last
    // line is never justified.
    line.ParagraphEnd = line.ParagraphEnd || at >= Length();
    for (int i = first; i < line.End; ++i) {
        line.Height = std::max(line.Height, HeightCache[static_cast<size_t>(i)]);
        line.Ascent = std::max(line.Ascent, AscentCache[static_cast<size_t>(i)]);
    }
    return line;
}

// Margins are read as percentages of the box: width 200 with MarginLeft 5 and MarginRight 10 gives
// Left trunc(10)+1 = 11 and Width trunc(200-20-10)-2 = 168; the 1 and 2 keep text off the frame.
TIETextControl::TextArea TIETextControl::AreaOf(int width, int height) const {
    return {static_cast<int>(std::trunc(width * MarginLeft / 100)) + 1, static_cast<int>(std::trunc(height * MarginTop / 100)) + 1,
            static_cast<int>(std::trunc(width - width * MarginRight / 100 - width * MarginLeft / 100)) - 2,
            static_cast<int>(std::trunc(height - height * MarginBottom / 100 - height * MarginTop / 100)) - 2};
}

// Lays out and draws the whole text on each call, filling XPositions, YPositions and lineHeights_
// for the character places and then the caret fields. width and height are unzoomed; x and y are
// painter pixels. fonts holds one font per format followed by the default format's font, which the
// other methods take from back().
void TIETextControl::LayoutAndPaint(QPainter& painter, int x, int y, int width, int height) {
    if (width <= 1 || height <= 1) return;
    ResetCachesFrom(Length() + 1);  // sizes the caches to the text
    CollectedText.clear();
    std::vector<QFont> fonts;
    for (const TIEVCharFormat& format : Memo.Formats) fonts.push_back(CharFormatToQFont(format));
    fonts.push_back(CharFormatToQFont(DefaultFormat()));

    painter.save();
    // The frame is drawn at the zoomed size with an unzoomed pen; text stays inside it.
    const QRect box(x, y, static_cast<int>(std::lround(width * Zoom)), static_cast<int>(std::lround(height * Zoom)));
    painter.setPen(BorderPen);
    painter.setBrush(BoxBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setClipRect(box.adjusted(1, 1, -1, -1), Qt::IntersectClip);
    // The scale is about (x, y), so the box corner stays put while the layout below works in
    // unzoomed pixels.
    if (Zoom != 1.0) {
        painter.translate(x, y);
        painter.scale(Zoom, Zoom);
        painter.translate(-x, -y);
    }
    const TextArea area = AreaOf(width, height);

    int top = 0;
    // Each line starts where the previous one ended; MeasureLine always consumes at least one
    // character, so the loop ends. Empty text draws no line.
    for (int first = 0; first < Length();) {
        const LineLayout line = MeasureLine(first, area.Width, fonts);
        PaintLine(painter, QPoint(x, y), area, line, top, PlaceLine(line, area.Width), fonts);
        top += line.Height + LineSpacing;
        first = line.End;
    }
    PlaceTextEnd(area, top, fonts);
    painter.restore();
    // bottom is the lower edge of the place after the last character. The growth is the overflow
    // below the area in zoomed pixels: bottom 200, area bottom 11+168 = 179 and Zoom 2 give 42.
    const int bottom = YPositions.back() + lineHeights_.back();
    neededGrowth_ = AutoGrow ? std::max(0, static_cast<int>(std::lround((bottom - area.Top - area.Height) * Zoom))) : 0;
    // Caret is clamped into 0..Length(), the last being the end-of-text place. The caret fields
    // are read in unzoomed pixels and then scaled with the position vectors into widget pixels.
    const auto caret = static_cast<size_t>(std::clamp(Caret, 0, Length()));
    CaretX = XPositions[caret];
    CaretY = YPositions[caret];
    CaretHeight = lineHeights_[caret];
    if (Zoom != 1.0) ScalePositions();
}

// The offset and stretch of a line come from the alignment of its last character that is not a
// line feed or a blank.
TIETextControl::LinePlacement TIETextControl::PlaceLine(const LineLayout& line, int usableWidth) const {
    // last steps back over trailing line feeds and spaces, stopping at First, so they do not count
    // for alignment. Right: usableWidth 168, lastX 100 and lastWidth 8 give offset 59; centre
    // gives (168-108)/2 = 30. Justified: stretch (168-1-8)/100 = 1.59 puts the last character's
    // left edge at 159 and its right at 167. A paragraph's last line, or one with no width before
    // that character, stays unstretched.
    int last = line.End - 1;
    const auto text = [&](int i) { return Memo.Text[static_cast<size_t>(i)]; };
    while (last > line.First && (text(last) == U'\n' || text(last) == U' ')) --last;
    int lastX = 0;
    for (int i = line.First; i < last; ++i) lastX += WidthCache[static_cast<size_t>(i)];
    const int lastWidth = WidthCache[static_cast<size_t>(last)];
    // With fixedFont_ the control-wide Alignment applies; otherwise the last character's own
    // format decides.
    switch (fixedFont_ ? Alignment : GetCharFormat(last).Alignment) {
        case ievaRight:
            return {std::max(0, usableWidth - lastX - lastWidth - 1), 1.0};
        case ievaCenter:
            return {std::max(0, (usableWidth - lastX - lastWidth) / 2), 1.0};
        case ievaJustified:
            // The advances before the last character stretch so that it ends at the right edge.
            if (!line.ParagraphEnd && lastX > 0) return {0, static_cast<double>(usableWidth - 1 - lastWidth) / lastX};
            return {};
        default:
            return {};
    }
}

void TIETextControl::PaintLine(QPainter& painter, QPoint origin, const TextArea& area, const LineLayout& line, int top,
                               LinePlacement placement, const std::vector<QFont>& fonts) {
    const int baseline = origin.y() + area.Top + top + line.Ascent;
    // A line is drawn only while its baseline lies inside the area; lines below it are still
    // placed, so the positions and the caret stay right.
    const bool shown = baseline <= origin.y() + area.Top + area.Height;
    int advance = 0;
    for (int i = line.First; i < line.End; ++i) {
        const auto at = static_cast<size_t>(i);
        // Both edges come from the rounded, stretched running advance, so a character's right edge
        // equals the next one's left and justified cells leave no gaps.
        const int left = placement.Offset + static_cast<int>(std::lround(advance * placement.Stretch));
        advance += WidthCache[at];
        const int right = placement.Offset + static_cast<int>(std::lround(advance * placement.Stretch));
        // Entry End of this line is overwritten by the next line's first character, so the place
        // at a wrap is the start of the next line.
        XPositions[at] = area.Left + left;
        YPositions[at] = area.Top + top;
        lineHeights_[at] = line.Height;
        XPositions[at + 1] = area.Left + right;  // the end of the text when this is its last character
        YPositions[at + 1] = area.Top + top;
        lineHeights_[at + 1] = line.Height;
        const char32_t character = Memo.Text[at];
        // Each line adds its characters without line feeds plus one line feed, so wrapped lines
        // also end in a line feed.
        if (CollectText && character != U'\n') CollectedText.push_back(character);
        if (shown) {
            PaintChar(painter, i, QRect(origin.x() + area.Left + left, origin.y() + area.Top + top, right - left, line.Height), baseline, fonts);
        }
    }
    if (CollectText) CollectedText.push_back(U'\n');
}

void TIETextControl::PaintChar(QPainter& painter, int index, const QRect& cell, int baseline, const std::vector<QFont>& fonts) {
    const TIEVCharFormat format = DrawnFormat(index);
    const auto formatIndex = static_cast<size_t>(Memo.FormatIndex[static_cast<size_t>(index)]);
    painter.setFont(fixedFont_ || formatIndex >= Memo.Formats.size() ? fonts.back() : fonts[formatIndex]);
    if (!NoColours) {
        // The selection is [SelStart, SelEnd); a selected cell is filled with the format's text
        // colour and drawn in its back colour. With NoColours no fill is done and the pen stays as
        // it was.
        const bool selected = index >= SelStart && index < SelEnd;
        QColor text = ToQColor(format.TextColor), back = ToQColor(format.BackColor);
        if (selected) std::swap(text, back);
        if (selected) {
            painter.fillRect(cell, back);
        } else if (format.BrushStyle != bsClear) {
            painter.fillRect(cell, ToQtBrush(format.BackColor, format.BrushStyle));
        }
        painter.setPen(text);
    }
    const char32_t character = Memo.Text[static_cast<size_t>(index)];
    // Control characters keep their cell width and background but draw nothing.
    if (!IsControl(character)) painter.drawText(QPoint(cell.left(), baseline), CharacterText(character));
}

// The caret place after the last character: on a new line after a final line feed.
void TIETextControl::PlaceTextEnd(const TextArea& area, int top, const std::vector<QFont>& fonts) {
    const auto end = static_cast<size_t>(Length());
    // When the text ends in any other character, that character's PaintLine call already set this
    // place.
    if (Length() > 0 && Memo.Text.back() != U'\n') return;
    XPositions[end] = area.Left;
    YPositions[end] = area.Top + top;
    // Empty text takes the default font's height; otherwise the final line feed's cached height.
    lineHeights_[end] = Length() > 0 ? HeightCache[end - 1] : QFontMetrics(fonts.back()).height();
}

void TIETextControl::ScalePositions() {
    // Rounds each unzoomed position to widget pixels; negative entries are left as they are.
    const auto scale = [&](int& value) { value = static_cast<int>(std::lround(value * Zoom)); };
    for (std::vector<int>* positions : {&XPositions, &YPositions, &lineHeights_}) {
        for (int& value : *positions) {
            if (value >= 0) scale(value);
        }
    }
    for (int* value : {&CaretX, &CaretY, &CaretHeight}) scale(*value);
}

void TIETextControl::paintEvent(QPaintEvent* event) {
    (void)event;
    // Everything is painted into an off-screen image laid out at the unzoomed size width/Zoom,
    // then copied to the widget in one step.
    QImage buffer(size(), QImage::Format_RGB32);
    buffer.fill(palette().color(QPalette::Base));
    {
        QPainter painter(&buffer);
        PaintBackground(painter);
        LayoutAndPaint(painter, 0, 0, static_cast<int>(width() / Zoom), static_cast<int>(height() / Zoom));
    }
    QPainter screen(this);
    screen.drawImage(0, 0, buffer);
    // The caret goes on the screen painter after the copy, at already-scaled coordinates and at
    // least one pixel tall.
    if (hasFocus()) {
        screen.setPen(ToQColor(CurrentFormat.TextColor));
        screen.drawLine(CaretX, CaretY, CaretX, CaretY + std::max(1, CaretHeight) - 1);
    }
    if (OnPaintOver) {
        // The handler paints in the parent's coordinates.
        screen.translate(-pos());
        OnPaintOver(screen);
    }
    if (neededGrowth_ > 0 && isVisible()) {
        const int growth = neededGrowth_;
        // The resize is deferred to the event loop rather than done inside paintEvent; growth is
        // captured by value so a later paint cannot change it.
        QTimer::singleShot(0, this, [this, growth] { resize(width(), height() + growth); });
    }
}

void TIETextControl::PaintBackground(QPainter& painter) {
    // With a non-solid brush, the part of BackgroundBitmap under the widget's geometry shows
    // through, then the brush is laid over it.
    if (BoxBrush.style() != Qt::SolidPattern && BackgroundBitmap) painter.drawImage(QPoint(0, 0), *BackgroundBitmap, geometry());
    if (BoxBrush.style() != Qt::NoBrush) painter.fillRect(rect(), BoxBrush);
}

void TIETextControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Update();
}

}  // namespace vantrel
