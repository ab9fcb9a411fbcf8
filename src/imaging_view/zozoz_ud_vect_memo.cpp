// Memo objects: drawn by a hidden memo editor laying out their formatted text, and edited in
// place by the view's memo editor laid over the object.
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "imaging_view/ie_text_control.h"
#include "imaging_view/ievect_qt_styles.h"
#include "imaging_view/zozoz_ud_vect_draw_context.h"

namespace vantrel {

namespace {

// The memo editor takes the object's margins, fonts, brushes, frame and spacing.
void ConfigureMemoControl(TIETextControl& control, const TIEVObjectRecord& record, double zoom) {
    control.MarginLeft = record.MarginLeft;
    control.MarginTop = record.MarginTop;
    control.MarginRight = record.MarginRight;
    control.MarginBottom = record.MarginBottom;
    control.Font = IEVLogFontToQFont(record.Font);
    control.FontColor = record.PenColor;
    control.TextBrushColor = record.BrushColor;
    control.TextBrushStyle = record.BrushStyle;
    control.BoxBrush = ToQtBrush(record.BrushColor, record.BrushStyle);
    control.Alignment = record.TextAlign;
    control.SetFixedFont(record.FixedFont);
    control.AutoGrow = record.AutoSize;
    control.LineSpacing = record.LineSpacing;
    control.BorderPen = QPen(ToQColor(record.BorderColor), 1, ToQtPenStyle(record.BorderStyle));
    control.FixedLineHeight = record.FixedLineHeight;
    control.Zoom = zoom;
}

}  // namespace

void TZozozUdVect::DrawMemoObject(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box) {
    if (record.BackgroundBitmap) DrawBitmapObject(record, painter, box);
    // The memo being edited is shown by its editor.
    if (&record == GetObjectRecord(editedObject_)) return;
    TIETextControl control;
    ConfigureMemoControl(control, record, context.ZY);
    control.Memo = MemoTextFromStorage(record.Text, record.CharFormatIndex, record.CharFormats);
    control.BeginEdit();
    // normalized, so corners stored in either order give a positive width and height.
    const QRect bitmapBox = QRect(QPoint(record.X1, record.Y1), QPoint(record.X2, record.Y2)).normalized();
    control.LayoutAndPaint(painter, box.x(), box.y(), bitmapBox.width(), bitmapBox.height());
    context.Grow(painter, QRect(box.topLeft(), QSize(static_cast<int>(std::lround(bitmapBox.width() * context.ZY)),
                                                     static_cast<int>(std::lround(bitmapBox.height() * context.ZY)))));
}

TIETextControl& TZozozUdVect::MemoEditor() {
    // Made once, on first use, as a hidden child of the viewport whose events this view filters;
    // Escape ends the edit through EndTextEdit(true).
    if (!memoEditor_) {
        memoEditor_ = new TIETextControl(viewport());
        memoEditor_->installEventFilter(this);
        memoEditor_->hide();
        memoEditor_->OnKeyDown = [this](QKeyEvent& event) {
            if (event.key() == Qt::Key_Escape) EndTextEdit(true);
        };
        // The grips of the memo being edited lie half over the editor: it shows them too.
        memoEditor_->OnPaintOver = [this](QPainter& painter) {
            // Only Visible is set, to the whole viewport, before the selection grips are drawn
            // over the editor.
            DrawContext context;
            context.Visible = viewport()->rect();
            DrawSelectionGrips(painter, context);
        };
    }
    return *memoEditor_;
}

void TZozozUdVect::StartMemoEdit(int hobj, TIEVObjectRecord& record) {
    // editedObject_ is set before Update, so DrawMemoObject skips the object and only the editor
    // shows it.
    editedObject_ = hobj;
    TIETextControl& editor = MemoEditor();
    editor.BackgroundBitmap = &BackBufferImage();
    PlaceMemoEditor(record);
    editor.Memo = MemoTextFromStorage(record.Text, record.CharFormatIndex, record.CharFormats);
    editor.BeginEdit();
    editor.show();
    editor.setFocus();
    Update();
    if (OnActivateTextEdit) OnActivateTextEdit(*this);
}

void TZozozUdVect::PlaceMemoEditor(const TIEVObjectRecord& record) {
    TIETextControl& editor = MemoEditor();
    // The editor's zoom is ZoomY() / 100 as a factor (150 gives 1.5), and its geometry spans the
    // object's corners in screen coordinates, normalized.
    ConfigureMemoControl(editor, record, ZoomY() / 100);
    const QPoint topLeft(BitmapToScreenX(record.X1), BitmapToScreenY(record.Y1));
    const QPoint bottomRight(BitmapToScreenX(record.X2), BitmapToScreenY(record.Y2));
    editor.setGeometry(QRect(topLeft, bottomRight).normalized());
}

void TZozozUdVect::EndMemoEdit(TIEVObjectRecord& record) {
    TIETextControl& editor = MemoEditor();
    // Empty formats are dropped before the text is stored.
    editor.RemoveEmptyFormats();
    // With AutoSize, the editor's height is taken back into bitmap units, truncated: 90 pixels at
    // ZoomY 150 give Y2 = Y1 + 60.
    if (record.AutoSize) record.Y2 = record.Y1 + static_cast<int>(std::trunc(editor.height() / (ZoomY() / 100)));
    MemoTextToStorage(editor.Memo, record.Text, record.CharFormatIndex);
    // The formats are moved out of the editor, and its text is cleared before it is hidden.
    record.CharFormats = std::move(editor.Memo.Formats);
    record.HasText = true;
    editor.Memo = {};
    editor.hide();
}

}  // namespace vantrel
