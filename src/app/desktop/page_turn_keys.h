#pragma once
// Page keys for the windows' tabbed books.
class QTabWidget;

namespace vantrel {

// Ctrl+Page Down and Ctrl+Page Up turn the book's pages while the focus is inside it, as
// Ctrl+Tab and Ctrl+Shift+Tab do: to the next or previous enabled page, round from the last to
// the first.
void AddPageTurnKeys(QTabWidget& book);

}  // namespace vantrel
