#pragma once
#include <QLineEdit>
#include <QMargins>

namespace vantrel {

// Gives the edit new text margins only when they differ from its own. New margins ask the
// layout for room again: an edit that places its buttons on every resize, squeezed by a layout
// below the height it grows back to, would otherwise keep the layout and itself asking each
// other without end.
inline void SetChangedTextMargins(QLineEdit& edit, const QMargins& margins) {
    if (edit.textMargins() != margins) edit.setTextMargins(margins);
}

}  // namespace vantrel
