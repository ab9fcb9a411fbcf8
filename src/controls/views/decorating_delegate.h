#pragma once
// An item delegate that lets a function change how each item is drawn, e.g. draw it selected.
#include <functional>

#include <QStyledItemDelegate>

namespace vantrel {

class TDecoratingDelegate : public QStyledItemDelegate {
public:
    using TDecorate = std::function<void(QStyleOptionViewItem& option, const QModelIndex& index)>;

    TDecoratingDelegate(TDecorate decorate, QObject* parent) : QStyledItemDelegate(parent), decorate_(std::move(decorate)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        decorate_(*option, index);
    }

private:
    TDecorate decorate_;
};

}  // namespace vantrel
