/*
 * Maps the stored pen and brush style numbers, in the order of TIEVPenStyle and TIEVBrushStyle,
 * onto Qt styles by table index.
 */
#include "imaging_view/ievect_qt_styles.h"

#include <iterator>

namespace vantrel {

Qt::PenStyle ToQtPenStyle(uint8_t style) {
    static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    // A number past the table becomes a solid line.
    return style < std::size(kStyles) ? kStyles[style] : Qt::SolidLine;
}

QBrush ToQtBrush(TColor color, uint8_t style) {
    static constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush,   Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // A number past the table becomes no brush, though the colour is still set.
    return QBrush(ToQColor(color), style < std::size(kStyles) ? kStyles[style] : Qt::NoBrush);
}

}  // namespace vantrel
