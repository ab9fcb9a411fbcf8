/*
 * Implements the small yellow hint box that shows a measurement text. ShowAt sizes the box to the
 * text, keeps it inside the parent and raises it above its siblings. paintEvent fills the ground,
 * draws a two-tone frame and centres the text.
 */
#include "imaging_view/ie_measure_hint.h"

#include <algorithm>

#include <QPainter>

namespace vantrel {

namespace {
constexpr int kMargin = 4;
const QColor kGround(0xFF, 0xFF, 0x60);
const QColor kFrameDark(0x80, 0x80, 0x80);
}  // namespace

TIEMeasureHint::TIEMeasureHint(QWidget* parent) : QWidget(parent) {
    setObjectName("TIEMeasureHint");
    // Mouse events pass through to the widget below, so the hint never takes the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    hide();
}

void TIEMeasureHint::ShowAt(QPoint point, const QString& text) {
    text_ = text;
    // The box is the bold text's size plus a 4-pixel margin on each side.
    const QSize size = fontMetrics().size(0, text) + QSize(2 * kMargin, 2 * kMargin);
    const QSize area = parentWidget()->size();
    // Example: a 100-wide box asked for at x 550 in a 600-wide parent moves to 499; a negative x
    // becomes 0.
    const int x = std::max(0, std::min(point.x(), area.width() - size.width() - 1));
    const int y = std::max(0, std::min(point.y(), area.height() - size.height() - 1));
    setGeometry(QRect(QPoint(x, y), size));
    show();
    raise();
    update();
}

void TIEMeasureHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, kGround);
    painter.setPen(kFrameDark);
    painter.drawLine(box.topLeft(), box.topRight());
    // Dark top and left edges with white bottom and right edges give the frame a sunken look.
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text_);
}

}  // namespace vantrel
