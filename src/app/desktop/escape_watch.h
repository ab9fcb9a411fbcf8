#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace vantrel {

// Calls onEscape when ESC is pressed anywhere in the program while it lives; the key goes no
// further.
class TEscapeWatch : public QObject {
public:
    explicit TEscapeWatch(std::function<void()> onEscape) : onEscape_(std::move(onEscape)) {
        qApp->installEventFilter(this);
    }
    ~TEscapeWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            onEscape_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEscape_;
};

}  // namespace vantrel
