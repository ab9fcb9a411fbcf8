// The measure hint of the vector view: the length of a drag or of the polyline being created,
// or the length or area of the view's selection, written next to the mouse in MUnit.
#include <cmath>

#include "imaging_view/ie_measure_hint.h"
#include "imaging_view/ievect_measure.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {
constexpr int kLastHintPosition = -1000000;
}  // namespace

TIEMeasureHint& TZozozUdVect::MeasureHint() {
    if (!measureHint_) measureHint_ = new TIEMeasureHint(viewport());
    return *measureHint_;
}

double TZozozUdVect::MeasureSelectionLength() const {
    const bool drawing = SelectingPolygon();
    std::optional<QPoint> openEnd;
    if (drawing) openEnd = BitmapPoint(rawPoint_);
    return IEPolygonsLength(PolygonPoints(), UnitsPerPixelX, UnitsPerPixelY, !drawing, openEnd);
}

double TZozozUdVect::MeasureSelectionArea() {
    if (PolygonCount() > 2) return IEPolygonsArea(PolygonPoints(), UnitsPerPixelX, UnitsPerPixelY);
    const TIEMask& mask = GetSelectionMask();
    if (mask.IsEmpty() || mask.BitsPerPixel() != 1) return 0;
    double count = 0;
    for (int y = mask.Y1; y <= mask.Y2; ++y) {
        for (int x = mask.X1; x <= mask.X2; ++x) count += mask.IsPointInside(x, y) ? 1 : 0;
    }
    return count * UnitsPerPixelX * UnitsPerPixelY;
}

double TZozozUdVect::MeasureHintValue(QPoint point) {
    if (MouseInteractVect & mivMeasureArea) return MeasureSelectionArea();
    if (MouseInteractVect & mivMeasureLength) return MeasureSelectionLength();
    return std::hypot((point.x() - pressPoint_.x() + 1) * UnitsPerPixelX * 100 / ZoomX(),
                      (point.y() - pressPoint_.y() + 1) * UnitsPerPixelY * 100 / ZoomY());
}

void TZozozUdVect::DrawMeasureHint(int x, int y) {
    const bool measuresSelection = (MouseInteractVect & (mivMeasureArea | mivMeasureLength)) && (PolygonCount() > 0 || Selected());
    if (!hintShown_ && !measuresSelection) return;
    if (x == kLastHintPosition) {
        x = hintPoint_.x();
        y = hintPoint_.y();
    }
    const QPoint point(std::max(x, 0), std::max(y, 0));
    double value = MeasureHintValue(point);
    if (value == 0) value = lastMeasure_;
    lastMeasure_ = value;
    QString text = QString::fromStdString(IEFormatMeasure(value, FloatDigits, floatPrecision_)) + " " + IEUnitText(mUnit_);
    if (MouseInteractVect & mivMeasureArea) text += QChar(0x00B2);
    if (OnMeasureHint) OnMeasureHint(*this, text, value);
    MeasureHint().ShowAt(point, text);
    hintPoint_ = point;
}

void TZozozUdVect::HideMeasureHint() {
    if (measureHint_) measureHint_->hide();
}

// Writes the shown hint again (after a change of unit or scale); a hidden hint stays hidden.
void TZozozUdVect::RefreshMeasureHint() {
    if (!measureHint_ || measureHint_->isHidden()) return;
    HideMeasureHint();
    DrawMeasureHint(kLastHintPosition, kLastHintPosition);
}

QString TZozozUdVect::MeasureHintText() const { return measureHint_ && !measureHint_->isHidden() ? measureHint_->Text() : QString(); }

}  // namespace vantrel
