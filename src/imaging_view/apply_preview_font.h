#pragma once
#include "imaging/io/ie_preview_font.h"

class QWidget;

namespace vantrel {

// Gives the dialog the component's preview font; an empty name and a size of 0 keep the
// dialog's own family and size.
void IEApplyPreviewFont(QWidget& dialog, const TIEPreviewFont& font);

}  // namespace vantrel
