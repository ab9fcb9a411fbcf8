#pragma once
// Counts the layout requests the program's objects receive while the counter lives: a window
// at rest receives none.
#include <QApplication>
#include <QEvent>
#include <QObject>

namespace vantrel::testing {

class LayoutRequestCounter : public QObject {
public:
    LayoutRequestCounter() { qApp->installEventFilter(this); }
    ~LayoutRequestCounter() override { qApp->removeEventFilter(this); }
    LayoutRequestCounter(const LayoutRequestCounter&) = delete;
    LayoutRequestCounter& operator=(const LayoutRequestCounter&) = delete;

    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count_;
        return false;
    }

private:
    int count_ = 0;
};

}  // namespace vantrel::testing
