#pragma once
#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include "conversion/batch_list.h"

namespace vantrel {

// The batch list's rows as the list view shows them: columns Name, Size and Path, with the
// file's icon beside its name. The column captions can be set (the language engine does).
class TBatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TBatchListModel(QObject* parent = nullptr);

    const TBatchList& Rows() const { return rows_; }
    // Replaces every row.
    void SetRows(TBatchList rows);
    // Adds a row for the file when it exists; answers whether it did.
    bool AddFile(const std::string& fileName);
    void Clear() { SetRows({}); }
    // Removes the rows at the indexes (in any order).
    void RemoveRows(std::vector<int> indexes);
    // The full path of a row.
    std::string FullPath(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

private:
    QIcon IconOf(const TBatchListRow& row) const;

    TBatchList rows_;
    QStringList columns_;
    QFileIconProvider iconProvider_;
    mutable QHash<QString, QIcon> iconsByExtension_;
};

}  // namespace vantrel
