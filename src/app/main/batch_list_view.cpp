/*
 * Shows the batch list model in a flat, read-only tree view where whole rows are selected, several
 * at a time, and long texts are shortened in the middle. `SelectedRows` turns the selection into
 * sorted row numbers for callers such as the remove command. `paintEvent` draws a grey message
 * over the viewport whenever the model has no rows.
 */
#include "app/main/batch_list_view.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "app/main/batch_list_model.h"
#include "conversion/message_table.h"

namespace vantrel {

namespace {

constexpr int kNameColumnWidth = 150;
constexpr int kSizeColumnWidth = 100;
const QColor kNoFilesColor(0xC0, 0xC0, 0xC0);

}  // namespace

// The view keeps the model by reference as well as attaching it, so the model must outlive the
// view.
TBatchListView::TBatchListView(TBatchListModel& model, QWidget* parent) : QTreeView(parent), model_(model) {
    setModel(&model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideMiddle);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(true);
    // Only Name and Size get fixed widths; Path, the last section, stretches to fill the rest.
    setColumnWidth(0, kNameColumnWidth);
    setColumnWidth(1, kSizeColumnWidth);
}

std::vector<int> TBatchListView::SelectedRows() const {
    std::vector<int> rows;
    // `selectedRows` lists rows in selection order, so sorting gives list order: selecting row 5
    // and then row 2 gives {2, 5}.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TBatchListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // The normal paint runs first so the message lands on top of the empty viewport; with any row
    // present nothing more is drawn.
    if (model_.rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(kNoFilesColor);
    painter.drawText(viewport()->rect(), Qt::AlignCenter, QString::fromStdString(LanguageMessages.MsgNoFiles));
}

}  // namespace vantrel
