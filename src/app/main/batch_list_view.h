#pragma once
#include <QTreeView>

namespace vantrel {

class TBatchListModel;

// The batch list: a report-style view of the rows with several rows selectable at once. An
// empty list shows "No Files" in grey in its middle.
class TBatchListView : public QTreeView {
    Q_OBJECT
public:
    TBatchListView(TBatchListModel& model, QWidget* parent = nullptr);

    TBatchListModel& Model() const { return model_; }
    // The selected rows, in list order.
    std::vector<int> SelectedRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBatchListModel& model_;
};

}  // namespace vantrel
