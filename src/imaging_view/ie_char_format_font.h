#pragma once
// Character formats of memos and Qt fonts.
#include <QFont>

#include "imaging/model/ie_char_format.h"

namespace vantrel {

// The Qt font of a format: face mapped through the engine's substitutes, pixel height, style.
QFont CharFormatToQFont(const TIEVCharFormat& format);
// Takes face, height and style of a Qt font into a format, keeping its colours and alignment.
void CharFormatTakeQFont(TIEVCharFormat& format, const QFont& font);

}  // namespace vantrel
