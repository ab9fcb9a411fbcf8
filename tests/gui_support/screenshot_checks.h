#pragma once
// Checks the screenshot scenes make of their windows (CheckScreenshotScene): each answers what
// is wrong, or an empty string.
#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>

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

}  // namespace vantrel::screenshots
