/*
 * Builds a column of two arrow buttons. Each click calls OnClick, when it is set, with +1 for the
 * upper button or -1 for the lower one.
 */
#include "imaging_view/print_up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {

constexpr QSize kArrowSize(16, 11);

QToolButton* AddArrow(QWidget& parent, const char* name, Qt::ArrowType arrow) {
    auto* button = new QToolButton(&parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFixedSize(kArrowSize);
    // Holding an arrow down repeats clicked, and each repeat reports another step.
    button->setAutoRepeat(true);
    // The arrows never take focus, so focus stays in the number box beside them.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TIEPrintUpDown::TIEPrintUpDown(QWidget* parent) : QWidget(parent) {
    up_ = AddArrow(*this, "UpButton", Qt::UpArrow);
    down_ = AddArrow(*this, "DownButton", Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    // A click does nothing while OnClick is empty.
    connect(up_, &QToolButton::clicked, this, Guarded([this](bool) {
                if (OnClick) OnClick(1);
            }));
    connect(down_, &QToolButton::clicked, this, Guarded([this](bool) {
                if (OnClick) OnClick(-1);
            }));
}

}  // namespace vantrel
