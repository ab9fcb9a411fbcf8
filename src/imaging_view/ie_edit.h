#pragma once
#include <functional>

#include <QLineEdit>

namespace vantrel {

// The frameless one-line editor shown over a text object while it is edited in place. Tab is
// swallowed (it would move the focus away from the object); Enter and Escape are reported.
class TIEEdit : public QLineEdit {
public:
    explicit TIEEdit(QWidget* parent = nullptr);
    std::function<void()> OnAccept;
    std::function<void()> OnCancel;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vantrel
