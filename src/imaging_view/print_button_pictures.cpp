/*
 * Draws the 20 x 20 button icons of the print dialogs with QPainter onto transparent pixmaps. Each
 * icon is built fresh on every call from a blank picture and the shared outline, paper and picture
 * colours.
 */
#include "imaging_view/print_button_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace vantrel {

namespace {

constexpr int kSide = 20;
const QColor kPaper(Qt::white);
const QColor kOutline(64, 64, 64);
const QColor kPicture(40, 96, 176);

QPixmap BlankPicture() {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QIcon IEPrintPositionPicture(int position) {
    QPixmap pixmap = BlankPicture();
    QPainter painter(&pixmap);
    // A portrait sheet 14 x 18 with a 4 x 4 picture in one of nine cells of 4 x 5 inside a
    // one-pixel margin.
    const QRect sheet(3, 1, 14, 18);
    painter.setPen(kOutline);
    painter.setBrush(kPaper);
    // A drawRect with a one-pixel pen covers one pixel more than the rectangle on the right and
    // bottom, so shrinking it by one keeps the outline inside the 14 x 18 sheet.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    // Position 5, for example, gives column 2 and row 1, so the filled 3 x 4 block starts at (3 +
    // 2 + 8, 1 + 2 + 5) = (13, 8).
    const int column = position % 3, row = position / 3;
    painter.fillRect(QRect(sheet.left() + 2 + column * 4, sheet.top() + 2 + row * 5, 3, 4), kPicture);
    return QIcon(pixmap);
}

QIcon IEPrinterPicture() {
    QPixmap pixmap = BlankPicture();
    QPainter painter(&pixmap);
    painter.setPen(kOutline);
    painter.setBrush(kPaper);
    painter.drawRect(5, 1, 9, 7);
    painter.setBrush(QColor(176, 176, 176));
    painter.drawRect(1, 7, 17, 8);
    painter.setBrush(kPaper);
    painter.drawRect(5, 12, 9, 6);
    painter.fillRect(14, 9, 2, 2, QColor(0, 160, 0));
    return QIcon(pixmap);
}

QIcon IEPrinterSetupPicture() {
    QPixmap pixmap = BlankPicture();
    QPainter painter(&pixmap);
    painter.setPen(kOutline);
    painter.setBrush(kPaper);
    painter.drawRect(3, 1, 13, 17);
    painter.setPen(QPen(kPicture, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(5, 3, 9, 13);
    return QIcon(pixmap);
}

}  // namespace vantrel
