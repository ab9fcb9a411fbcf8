/*
 * Implements the checks that screenshot scenes register. The plain checks look at a window's
 * placement, a named child's text or one pixel of the screen, and each answers an empty string or
 * a sentence naming the widget and what is wrong. CheckShownWhole wraps ShownWhole so that it runs
 * when the grab happens, reaching the window through a QPointer. CheckScreenShowsRendering creates
 * a ScreenRenderingWatch that holds the grab, compares after the widget's paints and sets a shared
 * flag. The registered check reads that flag once the hold is let go, whether by a match or by the
 * timer.
 */
#include "gui_support/screenshot_checks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

#include "gui_support/event_wait.h"
#include "gui_support/screenshot.h"

namespace vantrel::screenshots {

namespace {

// Names a widget in a fault as its class and object name, for example "QLabel title", with
// "(unnamed)" when the name is empty.
QString Describe(const QWidget& widget) {
    const QString name = widget.objectName().isEmpty() ? QString("(unnamed)") : widget.objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), name);
}

// A 640 by 480 rectangle at the origin reads "0,0 640x480".
QString Describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// True for widgets whose place is a scrolled area's contents, which may lie beyond its view: a
// scroll area's viewport, or a named container that scrolls its children itself.
bool InScrolledContents(const QWidget& widget, const QWidget& window, const QStringList& scrollingContainers) {
    // Only ancestors are tested, and the walk stops at the window. A viewport or named container
    // is therefore still checked itself, while everything beneath it is skipped.
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window;
         parent = parent->parentWidget()) {
        // The parent is a scroll area's viewport when the grandparent is a QAbstractScrollArea
        // whose viewport() is that parent.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area != nullptr && area->viewport() == parent) return true;
        if (scrollingContainers.contains(parent->objectName())) return true;
    }
    return false;
}

QString TextOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) return group->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->currentText();
    // A widget of another type makes ShowsText fail with its class in the message, for example
    // "(no text: a QSpinBox)".
    return QStringLiteral("(no text: a %1)").arg(QString::fromLatin1(widget.metaObject()->className()));
}

// Compares the widget's area on screen with its rendering after each of its paints, once the
// paint has reached the screen; lets the grab go at the first match or at the end of the wait.
class ScreenRenderingWatch : public QObject {
public:
    // Parenting the watch to the painted widget ties its life to that widget. The hold is taken at
    // construction, and the timer guarantees that Finish lets it go after kEventWaitMs even if no
    // paint ever matches.
    ScreenRenderingWatch(QWidget& painted, std::function<QImage()> rendering, std::function<QRect()> masked,
                         std::shared_ptr<bool> matched)
        : QObject(&painted),
          painted_(painted),
          rendering_(std::move(rendering)),
          masked_(std::move(masked)),
          matched_(std::move(matched)),
          release_(HoldScreenshot()) {
        painted.installEventFilter(this);
        QTimer::singleShot(testing::kEventWaitMs, this, [this] { Finish(); });
    }

protected:
    // comparing_ queues one comparison per batch of paints. The zero timer runs it after the
    // current event processing, so it runs once the paint cycle has flushed. The event is passed
    // on, so painting is not blocked.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The paint reaches the screen when the paint cycle flushes, after every paint event.
        if (event->type() == QEvent::Paint && !comparing_) {
            comparing_ = true;
            QTimer::singleShot(0, this, [this] { Compare(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Compare() {
        // This is cleared first so that a paint arriving after this comparison can queue the next
        // one.
        comparing_ = false;
        // Both images are brought to RGB32 so that a difference of format or alpha channel alone
        // cannot make them unequal.
        QImage expected = rendering_().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = painted_.mapToGlobal(QPoint(0, 0));
        QImage shown = QGuiApplication::primaryScreen()
                           ->grabWindow(0, origin.x(), origin.y(), expected.width(), expected.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
        // masked() is asked at each comparison, so a region that moves is blanked where it is now.
        // The rectangle is in widget coordinates, which match both images because both start at
        // the widget's origin. The default empty rectangle blanks nothing.
        const QRect masked = masked_();
        for (QImage* image : {&expected, &shown}) QPainter(image).fillRect(masked, Qt::black);
        // On a mismatch the watch stays installed and waits for the next paint or the timer.
        if (shown != expected) return;
        *matched_ = true;
        Finish();
    }
    // Removing the filter stops later paints from queueing work. deleteLater is used because
    // Finish runs from the watch's own timer callbacks.
    void Finish() {
        painted_.removeEventFilter(this);
        release_();
        deleteLater();
    }

    QWidget& painted_;
    std::function<QImage()> rendering_;
    std::function<QRect()> masked_;
    // This flag is shared with the check, which outlives the watch.
    std::shared_ptr<bool> matched_;
    std::function<void()> release_;
    bool comparing_ = false;
};

}  // namespace

QString ShownOnScreen(const QWidget& window) {
    if (!window.isVisible()) return Describe(window) + " is not shown";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // frameGeometry includes the window frame. An 800x600 frame at 300,200 on a 1024x768 screen
    // ends at x 1100 and fails.
    if (!screen.contains(window.frameGeometry())) {
        return Describe(window) + " at " + Describe(window.frameGeometry()) + " runs off the screen " + Describe(screen);
    }
    return {};
}

// Works in window coordinates, with inside starting at 0,0. findChildren searches every depth, and
// only the first child out of place is reported.
QString ShownWhole(const QWidget& window, const QStringList& scrollingContainers) {
    if (QString fault = ShownOnScreen(window); !fault.isEmpty()) return fault;
    const QRect inside = window.rect();
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Popups and other windows of their own, with their children, are not placed in this one.
        if (!child->isVisible() || child->window() != &window ||
            InScrolledContents(*child, window, scrollingContainers)) {
            continue;
        }
        // mapTo adds the offsets of every ancestor up to the window.
        const QRect placed(child->mapTo(&window, QPoint(0, 0)), child->size());
        if (!inside.contains(placed)) {
            return Describe(*child) + " at " + Describe(placed) + " runs out of " + Describe(window) + " " +
                   Describe(inside);
        }
    }
    return {};
}

// findChild searches every depth by name. A widget of zero size counts as not shown, and the text
// is compared exactly as the widget holds it.
QString ShowsText(const QWidget& window, const QString& objectName, const QString& text) {
    const auto* widget = window.findChild<QWidget*>(objectName);
    if (widget == nullptr) return Describe(window) + " has no " + objectName;
    if (!widget->isVisible() || widget->size().isEmpty()) return Describe(*widget) + " is not shown";
    const QString shown = TextOf(*widget);
    if (shown == text) return {};
    return Describe(*widget) + " shows \"" + shown + "\", not \"" + text + "\"";
}

QString ShowsColour(const QWidget& widget, QPoint at, QColor colour) {
    const QPoint global = widget.mapToGlobal(at);
    // A 1x1 grab of the screen at the widget's global point. The fault gives both colours as
    // #rrggbb.
    const QColor shown =
        QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
    if (shown == colour) return {};
    return Describe(widget) + QStringLiteral(" shows %1 at %2,%3, not %4")
                                  .arg(shown.name(), QString::number(at.x()), QString::number(at.y()), colour.name());
}

void CheckShownWhole(const QWidget& window, const QStringList& scrollingContainers) {
    // The QPointer becomes null if the window is destroyed before the check runs. The list of
    // containers is captured by value.
    CheckScreenshotScene([shown = QPointer<const QWidget>(&window), scrollingContainers] {
        return shown ? ShownWhole(*shown, scrollingContainers) : QStringLiteral("the window is gone");
    });
}

void CheckScreenShowsRendering(QWidget& painted, std::function<QImage()> rendering, const QString& fault,
                               std::function<QRect()> masked) {
    const auto matched = std::make_shared<bool>(false);
    // The watch frees itself through deleteLater or through its parent. Its hold keeps the grab,
    // and so this check, from running until the flag has its final value.
    new ScreenRenderingWatch(painted, std::move(rendering), std::move(masked), matched);
    CheckScreenshotScene([matched, fault] { return *matched ? QString() : fault; });
}

}  // namespace vantrel::screenshots
