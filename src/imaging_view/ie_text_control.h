#pragma once
// A small rich-text editor: one character format per character, a painted caret, a selection,
// word wrapping inside margins, justification, zoom, keyboard shortcuts and a clipboard format
// that keeps the character formats. A vector view lends it a memo's text to edit in place, or
// uses a hidden one to lay out and paint a memo onto its own canvas.
#include <array>
#include <functional>
#include <vector>

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QWidget>

#include "imaging/model/memo_text.h"
#include "platform/clipboard.h"
#include "qt_support/system_colors.h"

class QPainter;

namespace vantrel {

// The clipboard format of copied memo text (the block of imaging/model/memo_clipboard_block.h).
TClipboardFormat MemoClipboardFormat();

class TIETextControl : public QWidget {
public:
    explicit TIETextControl(QWidget* parent = nullptr);

    // The text being edited. A memo object lends it and takes it back; BeginEdit must run
    // after it is replaced.
    TIEMemoText Memo;
    int Length() const { return static_cast<int>(Memo.Text.size()); }

    // ---- Settings (the defaults of a new control)
    QFont Font;                  // new texts, and every character with FixedFont
    TColor FontColor = clBlack;
    TColor TextBrushColor = 0xFFFFFF;  // character background of new texts
    uint8_t TextBrushStyle = 1;        // bsClear
    QPen BorderPen{Qt::black};
    QBrush BoxBrush{Qt::white};
    bool InsertMode = true;      // false: typing overwrites
    uint8_t Alignment = 0;       // with FixedFont
    double Zoom = 1.0;
    bool NoColours = false;      // characters keep the painter's colours
    bool AutoGrow = false;       // the shown control grows when the text needs more height
    int LineSpacing = 0;         // pixels between lines
    int FixedLineHeight = 0;     // 0: from the font
    double MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;  // percent of the box
    const QImage* BackgroundBitmap = nullptr;  // picture under the control (not owned)
    // Paints over the shown control after its text, in its parent's coordinates (what the parent
    // draws over the area the control covers).
    std::function<void(QPainter&)> OnPaintOver;
    bool FixedFont() const { return fixedFont_; }
    void SetFixedFont(bool value);

    // ---- Caret and selection (characters [SelStart, SelEnd), empty when SelStart >= SelEnd)
    int Caret = 0;
    int CaretX = 0, CaretY = 0, CaretHeight = 0;  // client pixels
    int SelStart = 0, SelEnd = 0;
    QPoint Anchor;  // where the mouse was pressed
    TIEVCharFormat CurrentFormat;  // given to typed characters

    // ---- Layout results: per character, the measures (0 = not measured) and the place in
    // client pixels (-1 = not laid out); the entry after the last character is the end of the
    // text, where a caret after it stands
    std::vector<int> WidthCache, HeightCache, AscentCache;
    std::vector<int> XPositions, YPositions;
    bool CollectText = false;         // the layout also collects the wrapped text
    std::u32string CollectedText;     // with a line feed at every line end

    std::function<void()> OnCursorMoved;
    // Runs after the control has handled a key.
    std::function<void(QKeyEvent&)> OnKeyDown;

    // Prepares the control for its current Memo: caret and selection at 0, missing indexes
    // and a first format made from Font and the text brush, caches reset.
    void BeginEdit();
    // Lays out and paints the text into a box of width x height (before zoom) at (x, y).
    void LayoutAndPaint(QPainter& painter, int x, int y, int width, int height);
    // Resets every layout cache and repaints.
    void Update();
    // Deletes the formats no character uses and renumbers the indexes.
    void RemoveEmptyFormats();

    // ---- Editing
    void InsertChar(char32_t character);
    void DeleteChar(int index);
    void DeleteSelection();
    void ClearTextSelection();
    void ExtendSelection(int oldCaret, bool shift);
    void CaretLeft();
    void CaretRight();
    void WordLeft();
    void WordRight();
    void LineStart();
    void LineEnd();
    void LineUp();
    void LineDown();
    void CaretFromPoint(int x, int y);

    // ---- Formats
    int FindFormat(const TIEVCharFormat& format) const;  // -1 when none is the same
    void SetCharFormat(int index, const TIEVCharFormat& format);
    TIEVCharFormat GetCharFormat(int index) const;
    void SetSelectionFont(const QFont& font, TColor color);
    void SetSelectionBackColor(TColor color);
    void ToggleSelectionStyle(uint8_t styleBit);
    void SetParagraphAlign(uint8_t value);
    void EnlargeFont();
    void ShrinkFont();

    // ---- Clipboard (the platform's current clipboard)
    void CopyToClipboard();
    void PasteFromClipboard();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct LineLayout;
    struct TextArea;
    struct LinePlacement;
    // The format a character is drawn with (Font and the text brush with FixedFont).
    TIEVCharFormat DrawnFormat(int index) const;
    TIEVCharFormat DefaultFormat() const;
    std::array<std::vector<int>*, 6> Caches();
    void ResetCachesFrom(int index);
    void MeasureChar(int index, const std::vector<QFont>& fonts);
    LineLayout MeasureLine(int first, int usableWidth, const std::vector<QFont>& fonts);
    TextArea AreaOf(int width, int height) const;
    LinePlacement PlaceLine(const LineLayout& line, int usableWidth) const;
    void PaintLine(QPainter& painter, QPoint origin, const TextArea& area, const LineLayout& line, int top,
                   LinePlacement placement, const std::vector<QFont>& fonts);
    void PaintChar(QPainter& painter, int index, const QRect& cell, int baseline, const std::vector<QFont>& fonts);
    void PlaceTextEnd(const TextArea& area, int top, const std::vector<QFont>& fonts);
    void ScalePositions();
    void PaintBackground(QPainter& painter);
    // Applies a change to the format of every selected character and to CurrentFormat.
    void ChangeSelectionFormat(const std::function<void(TIEVCharFormat&)>& change);
    // Lays the text out again for the caret moves and the mouse, without showing it.
    void Relayout();
    bool MoveCaretByKey(const QKeyEvent& event);
    bool EditByKey(const QKeyEvent& event);
    bool RunShortcut(const QKeyEvent& event);
    void TypeText(const QString& text);
    void FormatBeforeCaret();
    void OpenFontDialog();
    void OpenColourDialog();
    void CutSelection();
    void PasteReplacingSelection();

    bool fixedFont_ = false;
    std::vector<int> lineHeights_;  // per caret position: the height of its line
    int neededGrowth_ = 0;          // client pixels the last layout lacked (with AutoGrow)
};

}  // namespace vantrel
