#pragma once
#include <QCursor>

namespace vantrel {

// The view cursors, numbered 1778 to 1810 in a cursor list standing in for the screen's: drawn by
// this program (magnifiers, crosses with plus and minus, hand, pen, eraser, grip arrows, move).
constexpr int kFirstViewCursor = 1778;
constexpr int kViewCursorCount = 33;

// The cross its owner may give a view (the parameters preview gives it to both its views).
constexpr int crCross = 1780;
// The cursor numbers the view itself shows.
constexpr int crZoomOut = 1778;
constexpr int crZoomIn = 1779;
constexpr int crHand = 1782;
constexpr int crSelectCross = 1785;
constexpr int crGripTopLeft = 1786;    // top-left and bottom-right grips
constexpr int crGripVertical = 1787;   // top and bottom side grips
constexpr int crGripTopRight = 1788;   // top-right and bottom-left grips
constexpr int crGripHorizontal = 1789; // left and right side grips
constexpr int crMove = 1790;
constexpr int crSelectCrossAdd = 1791;
constexpr int crCross2 = 1793;
constexpr int crCross2Add = 1794;

// (Re)draws the 33 cursors into the list under their numbers.
void IELoadViewCursors();
// The cursor of a number: a view cursor once loaded, else the ordinary arrow.
QCursor IEScreenCursor(int number);
// Whether the list holds a cursor under the number.
bool IEHasScreenCursor(int number);

}  // namespace vantrel
