#pragma once
#include <QWidget>
#include <functional>

class QToolButton;

namespace vantrel {

// The small pair of arrow buttons beside a number box of the print dialogs. It keeps no position:
// each click reports its direction, +1 for up and -1 for down.
class TIEPrintUpDown : public QWidget {
public:
    explicit TIEPrintUpDown(QWidget* parent = nullptr);

    std::function<void(int direction)> OnClick;

    QToolButton& UpButton() const { return *up_; }
    QToolButton& DownButton() const { return *down_; }

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace vantrel
