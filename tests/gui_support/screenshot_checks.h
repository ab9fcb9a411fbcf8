#pragma once
// Checks the screenshot scenes make of their windows (CheckScreenshotScene): each answers what
// is wrong, or an empty string.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vantrel::screenshots {

// The window is shown and lies whole on the screen.
QString ShownOnScreen(const QWidget& window);

// The window is shown on the screen (ShownOnScreen) and every control shown in it lies inside it,
// the contents of scroll areas and of the named containers that scroll their children aside.
QString ShownWhole(const QWidget& window, const QStringList& scrollingContainers = {});

// The window's child of that name is shown and shows the text: a label's, a button's, a line
// edit's, a group box's title or a combo box's current text.
QString ShowsText(const QWidget& window, const QString& objectName, const QString& text);

// The screen shows the colour at the point of the widget (in its own coordinates).
QString ShowsColour(const QWidget& widget, QPoint at, QColor colour);

// Checks that the window is shown whole (ShownWhole) once the scene has settled.
void CheckShownWhole(const QWidget& window, const QStringList& scrollingContainers = {});

// Holds the grab until, just after one of the widget's paints, its area on the X screen equals
// rendering(), both without the rectangle masked() answers then. A widget that repaints by itself
// (marching ants) may have moved on between a paint and the comparison; its next paint tries
// again. The scene fails with the fault when no paint matched within the event wait.
void CheckScreenShowsRendering(QWidget& painted, std::function<QImage()> rendering, const QString& fault,
                               std::function<QRect()> masked = [] { return QRect(); });

}  // namespace vantrel::screenshots
