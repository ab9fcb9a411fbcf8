#pragma once
#include <QImage>
#include <QWidget>

namespace vantrel {

class TfrmProcess;

// A picture control of the parameter dialog sized to its picture. The after-picture also picks
// colours and pans a result larger than its box.
class TProcessPicture : public QWidget {
    Q_OBJECT
public:
    TProcessPicture(TfrmProcess* form, QWidget* parent);

    void SetPicture(QImage picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool LargerThanBox() const;
    void Pick(QPoint at);
    void Pan(QPoint at);

    TfrmProcess* form_;  // null for the before-picture
    QImage picture_;
};

}  // namespace vantrel
