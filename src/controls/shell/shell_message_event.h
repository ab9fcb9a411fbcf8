#pragma once
#include <QEvent>
#include <cstdint>

namespace vantrel {

// A message posted by a shell helper thread to a control on the GUI thread: the event type is
// the message number, with the message's two parameters.
class TShellMessageEvent : public QEvent {
public:
    TShellMessageEvent(int messageNumber, intptr_t wParam, intptr_t lParam)
        : QEvent(static_cast<QEvent::Type>(messageNumber)), WParam(wParam), LParam(lParam) {}

    const intptr_t WParam;
    const intptr_t LParam;
};

}  // namespace vantrel
