#pragma once
// Counts the events of one type that an object receives while the counter lives; watching the
// application counts them for every object (a window at rest receives no layout request).
#include <QApplication>
#include <QEvent>
#include <QObject>

namespace vantrel::testing {

class EventCounter : public QObject {
public:
    EventCounter(QObject& watched, QEvent::Type type) : watched_(watched), type_(type) {
        watched_.installEventFilter(this);
    }
    ~EventCounter() override { watched_.removeEventFilter(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count_;
        return false;
    }

private:
    QObject& watched_;
    QEvent::Type type_;
    int count_ = 0;
};

// Counts the layout requests every object of the program receives.
class LayoutRequestCounter : public EventCounter {
public:
    LayoutRequestCounter() : EventCounter(*qApp, QEvent::LayoutRequest) {}
};

}  // namespace vantrel::testing
