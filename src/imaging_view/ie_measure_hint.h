#pragma once
#include <QString>
#include <QWidget>

namespace vantrel {

// The small framed box that shows a measure next to the mouse: bold black text on a light
// yellow ground, framed grey above and left, white below and right. It floats over its parent
// and passes the mouse through.
class TIEMeasureHint : public QWidget {
public:
    explicit TIEMeasureHint(QWidget* parent);
    // Shows the text with the box's top-left at the point, moved so that the box stays inside
    // the parent.
    void ShowAt(QPoint point, const QString& text);
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace vantrel
