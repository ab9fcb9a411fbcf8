/*
 * Appends strings to a Qt list widget as items whose tooltip repeats their text.
 */
#include "app/dialogs/list_entries.h"

#include <QListWidget>

#include "qt_support/qt_text.h"

namespace vantrel {

void AddListEntries(QListWidget& list, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        auto* item = new QListWidgetItem(ToQString(entry), &list);
        item->setToolTip(item->text());
    }
}

}  // namespace vantrel
