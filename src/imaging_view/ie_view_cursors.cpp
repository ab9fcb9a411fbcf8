/*
 * Draws the view cursors into 32-pixel transparent pixmaps and keeps them in one process-wide map
 * keyed by cursor number. CursorShapes pairs each number with a hot spot and a drawing function
 * built from small figure painters. IELoadViewCursors paints each shape and stores the resulting
 * QCursor, replacing any cursor already under that number. IEScreenCursor and IEHasScreenCursor
 * only read the map, so they find nothing until IELoadViewCursors has run.
 */
#include "imaging_view/ie_view_cursors.h"

#include <functional>
#include <map>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vantrel {

namespace {

constexpr int kCursorSize = 32;

using Drawing = std::function<void(QPainter&)>;

struct CursorShape {
    QPoint hotSpot;
    Drawing draw;
};

// A function-local static, so the map is built on first use whatever the order of static
// initialisation.
std::map<int, QCursor>& ScreenCursors() {
    static std::map<int, QCursor> cursors;
    return cursors;
}

// Draws a figure in black with a white halo so that it shows on any picture.
void Outlined(QPainter& painter, const std::function<void(QPainter&)>& figure) {
    // The wide white pass goes first so the 1-pixel black pass lies on top of it. The figure is
    // drawn twice, so it must draw only and leave the painter otherwise unchanged.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    figure(painter);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    figure(painter);
}

// Four arms run from the edges at 2 and 28 towards the centre (15,15), each stopping gap pixels
// short of it. With gap 0 they meet at the centre pixel.
void Cross(QPainter& p, int gap) {
    Outlined(p, [gap](QPainter& q) {
        q.drawLine(15, 2, 15, 15 - gap);
        q.drawLine(15, 15 + gap, 15, 28);
        q.drawLine(2, 15, 15 - gap, 15);
        q.drawLine(15 + gap, 15, 28, 15);
    });
}

// A small plus or minus sign at the lower right of a cross.
void Sign(QPainter& p, bool plus) {
    Outlined(p, [plus](QPainter& q) {
        // The minus stroke is always drawn; a plus adds the vertical stroke, which crosses it at
        // (24,25).
        q.drawLine(21, 25, 27, 25);
        if (plus) q.drawLine(24, 22, 24, 28);
    });
}

void Magnifier(QPainter& p, bool plus) {
    Outlined(p, [plus](QPainter& q) {
        // The lens is 16 pixels across, so its centre is (10,10), the hot spot the table gives
        // both magnifiers. The stroke inside the lens is the minus, and the vertical one turns it
        // into a plus.
        q.drawEllipse(QRect(2, 2, 16, 16));
        q.drawLine(17, 17, 26, 26);
        q.drawLine(6, 10, 14, 10);
        if (plus) q.drawLine(10, 6, 10, 14);
    });
}

void Hand(QPainter& p) {
    // One closed outline: each lineTo pair that climbs and comes back down traces a finger. The
    // outline is filled white and edged black.
    QPainterPath path;
    path.moveTo(9, 28);
    path.lineTo(5, 18);
    path.lineTo(7, 16);
    path.lineTo(10, 20);
    path.lineTo(10, 6);
    path.lineTo(13, 5);
    path.lineTo(13, 14);
    path.lineTo(13, 4);
    path.lineTo(16, 4);
    path.lineTo(16, 14);
    path.lineTo(16, 5);
    path.lineTo(19, 6);
    path.lineTo(19, 15);
    path.lineTo(19, 8);
    path.lineTo(22, 9);
    path.lineTo(22, 22);
    path.lineTo(19, 28);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void Pen(QPainter& p) {
    const QPolygon body({QPoint(2, 29), QPoint(4, 22), QPoint(22, 4), QPoint(27, 9), QPoint(9, 27)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(body);
    p.drawLine(4, 22, 9, 27);
}

void Eraser(QPainter& p) {
    const QPolygon body({QPoint(3, 20), QPoint(15, 8), QPoint(26, 19), QPoint(17, 28), QPoint(11, 28)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(body);
    // The black part covers the lower-left end of the white body.
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(3, 20), QPoint(9, 14), QPoint(18, 23), QPoint(13, 28), QPoint(11, 28)}));
}

// A double arrow through the centre along the direction (dx, dy).
void DoubleArrow(QPainter& p, int dx, int dy) {
    Outlined(p, [dx, dy](QPainter& q) {
        // The ends lie 11 steps from the centre along (dx, dy). For (1,1), a is (4,4) and b is
        // (26,26), so diagonal arrows come out longer than straight ones.
        const QPoint a(15 - 11 * dx, 15 - 11 * dy), b(15 + 11 * dx, 15 + 11 * dy);
        q.drawLine(a, b);
        // For the direction (1,0) and the tip (26,15), the strokes end at (22,11) and (22,19).
        const auto head = [&q](QPoint tip, int ux, int uy) {
            // two short strokes back from the tip, at right angles to each other
            q.drawLine(tip, tip + QPoint(-4 * ux + 4 * uy, -4 * uy - 4 * ux));
            q.drawLine(tip, tip + QPoint(-4 * ux - 4 * uy, -4 * uy + 4 * ux));
        };
        head(b, dx, dy);
        // The tail end gets a head with the direction reversed, so both heads point outward.
        head(a, -dx, -dy);
    });
}

void Move(QPainter& p) {
    DoubleArrow(p, 1, 0);
    DoubleArrow(p, 0, 1);
}

// The further cursors: a cross with a small numbered-looking mark, each different.
Drawing Further(int index) {
    // Each of the index's low 4 bits lights a 1-pixel dot at x = 19 + 3 * bit, in a row above a
    // small box. For example, index 5 (bits 0 and 2) gives dots at x 19 and 25. The table uses the
    // indices 1 to 14, so every one fits in the 4 bits.
    return [index](QPainter& p) {
        Cross(p, 2);
        Outlined(p, [index](QPainter& q) {
            for (int bit = 0; bit < 4; ++bit) {
                if (index & (1 << bit)) q.drawRect(QRect(19 + 3 * bit, 19, 1, 1));
            }
            q.drawRect(QRect(18, 23, 12, 5));
        });
    };
}

// Built anew on each call; only IELoadViewCursors uses it.
std::map<int, CursorShape> CursorShapes() {
    const QPoint centre(15, 15);
    std::map<int, CursorShape> shapes;
    shapes[1778] = {QPoint(10, 10), [](QPainter& p) { Magnifier(p, false); }};
    shapes[1779] = {QPoint(10, 10), [](QPainter& p) { Magnifier(p, true); }};
    shapes[1780] = {centre, [](QPainter& p) { Cross(p, 0); }};
    shapes[1781] = {QPoint(4, 20), Eraser};
    shapes[1782] = {centre, Hand};
    shapes[1783] = {QPoint(2, 29), Pen};
    shapes[1784] = {centre, [](QPainter& p) { Cross(p, 1); }};
    shapes[1785] = {centre, [](QPainter& p) { Cross(p, 3); }};
    shapes[1786] = {centre, [](QPainter& p) { DoubleArrow(p, 1, 1); }};
    shapes[1787] = {centre, [](QPainter& p) { DoubleArrow(p, 0, 1); }};
    shapes[1788] = {centre, [](QPainter& p) { DoubleArrow(p, 1, -1); }};
    shapes[1789] = {centre, [](QPainter& p) { DoubleArrow(p, 1, 0); }};
    shapes[1790] = {centre, Move};
    shapes[1791] = {centre, [](QPainter& p) { Cross(p, 3); Sign(p, true); }};
    shapes[1792] = {centre, [](QPainter& p) { Cross(p, 3); Sign(p, false); }};
    shapes[1793] = {centre, [](QPainter& p) { Cross(p, 2); }};
    shapes[1794] = {centre, [](QPainter& p) { Cross(p, 2); Sign(p, true); }};
    shapes[1795] = {centre, [](QPainter& p) { Cross(p, 2); Sign(p, false); }};
    // 1796 takes a copy of 1795's hot spot and drawing, so the two cursors look the same.
    shapes[1796] = shapes[1795];
    // The bound is 1778 + 33 = 1811, so the numbers 1797 to 1810 get the marks with indices 1 to
    // 14.
    for (int number = 1797; number < kFirstViewCursor + kViewCursorCount; ++number) {
        shapes[number] = {centre, Further(number - 1796)};
    }
    return shapes;
}

}  // namespace

void IELoadViewCursors() {
    for (const auto& [number, shape] : CursorShapes()) {
        QPixmap pixmap(kCursorSize, kCursorSize);
        // A transparent fill makes every pixel that is not drawn transparent in the cursor.
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            shape.draw(painter);
        }
        // operator[] replaces any earlier cursor, so calling the loader again redraws every cursor
        // in place.
        ScreenCursors()[number] = QCursor(pixmap, shape.hotSpot.x(), shape.hotSpot.y());
    }
}

QCursor IEScreenCursor(int number) {
    const auto found = ScreenCursors().find(number);
    // Unknown numbers, and every number before loading, fall back to Qt's arrow.
    return found != ScreenCursors().end() ? found->second : QCursor(Qt::ArrowCursor);
}

bool IEHasScreenCursor(int number) { return ScreenCursors().count(number) != 0; }

}  // namespace vantrel
