/*
 * Registers Ctrl+Page Down and Ctrl+Page Up shortcuts on a tab widget, each stepping the book one
 * way through TurnPage.
 */
#include "app/desktop/page_turn_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace vantrel {

namespace {

void TurnPage(QTabWidget& book, int step) {
    const int count = book.count();
    int page = book.currentIndex();
    // Tries at most count pages, so a book whose pages are all disabled stops instead of looping;
    // an empty book does nothing. Adding count keeps the index non-negative: with 4 pages at page
    // 0 and step -1, (0 - 1 + 4) % 4 = 3.
    for (int tried = 0; tried < count; ++tried) {
        page = (page + step + count) % count;
        if (book.isTabEnabled(page)) return book.setCurrentIndex(page);
    }
}

void AddPageKey(QTabWidget& book, QKeySequence key, int step) {
    auto* shortcut = new QShortcut(key, &book);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &book, [&book, step] { TurnPage(book, step); });
}

}  // namespace

void AddPageTurnKeys(QTabWidget& book) {
    AddPageKey(book, QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    AddPageKey(book, QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

}  // namespace vantrel
