/*
 * Starts from the dialog's current font and replaces family and size only when they are given, but
 * always overwrites bold and italic.
 */
#include "imaging_view/apply_preview_font.h"

#include <QFont>
#include <QWidget>

namespace vantrel {

void IEApplyPreviewFont(QWidget& dialog, const TIEPreviewFont& font) {
    QFont applied = dialog.font();
    if (!font.Name.empty()) applied.setFamily(QString::fromStdString(font.Name));
    if (font.Size > 0) applied.setPointSize(font.Size);
    applied.setBold(font.Bold);
    applied.setItalic(font.Italic);
    dialog.setFont(applied);
}

}  // namespace vantrel
