/*
 * Forwards drawing to its own compatible device context. The shape calls first select a pen and
 * brush built from the Pen and Brush fields; pictures draw themselves through TGraphic::Draw, and
 * pixels are read and written directly.
 */
#include "platform/graphics/canvas.h"

#include "platform/gdi/shapes.h"
#include "platform/graphics/graphic.h"

namespace vantrel {

TCanvas::TCanvas() : dc_(CreateCompatibleDC()) {}

void TCanvas::SelectTools() {
    // A new pen and brush are created and selected on every shape call. Only the clear styles map
    // to a null pen or brush; every other style draws solid.
    const int penStyle = Pen.Style == TPenStyle::psClear ? PS_NULL : PS_SOLID;
    dc_->SelectPen(CreatePen(penStyle, Pen.Width, Pen.Color));
    LOGBRUSH brush;
    brush.Style = Brush.Style == TBrushStyle::bsClear ? BS_NULL : BS_SOLID;
    brush.Color = Brush.Color;
    dc_->SelectBrush(CreateBrushIndirect(brush));
}

void TCanvas::FillRect(const TRect& rect) {
    SelectTools();
    // Fills with the brush that SelectTools has just put in the context.
    vantrel::FillRect(*dc_, rect, dc_->Brush());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    SelectTools();
    vantrel::Rectangle(*dc_, left, top, right, bottom);
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    // An empty graphic draws nothing; otherwise the destination takes the graphic's own width and
    // height from (x, y).
    if (graphic.Empty()) return;
    graphic.Draw(*this, Rect(x, y, x + graphic.Width(), y + graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
    if (!graphic.Empty()) graphic.Draw(*this, rect);
}

PlatformColor TCanvas::Pixel(int x, int y) const { return GetPixel(*dc_, x, y); }

void TCanvas::SetPixel(int x, int y, PlatformColor color) { vantrel::SetPixel(*dc_, x, y, color); }

}  // namespace vantrel
