#pragma once
// Pen and brush styles of vector objects as Qt styles.
#include <cstdint>

#include <QBrush>

#include "qt_support/system_colors.h"

namespace vantrel {

Qt::PenStyle ToQtPenStyle(uint8_t style);
QBrush ToQtBrush(TColor color, uint8_t style);

}  // namespace vantrel
