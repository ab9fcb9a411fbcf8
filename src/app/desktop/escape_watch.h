#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QObject>

namespace vantrel {

// Sets the flag when ESC is pressed anywhere in the program while it lives; the key goes no
// further.
class TEscapeWatch : public QObject {
public:
    explicit TEscapeWatch(bool& pressed) : pressed_(pressed) { qApp->installEventFilter(this); }
    ~TEscapeWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            pressed_ = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool& pressed_;
};

}  // namespace vantrel
