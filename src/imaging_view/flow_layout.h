#pragma once
#include <vector>

#include <QLayout>

namespace vantrel {

// Lays its items out from left to right and starts a new row where the next one would not fit,
// so that a bar narrower than its items grows in height instead of cutting them. Rows are as high
// as their highest item; hidden items take no room.
class TIEFlowLayout : public QLayout {
public:
    TIEFlowLayout(QWidget* parent, int spacing);
    ~TIEFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The widest item: the bar may become that narrow.
    QSize minimumSize() const override;
    // Every item on one row.
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items within the rectangle (when place is set); returns the height used.
    int Arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> items_;
};

}  // namespace vantrel
