/*
 * Keeps only the state of a capture set-up. Disconnecting clears Running, clearing empties Items,
 * and notification settings are stored as given.
 */
#include "imaging/io/ie_direct_show.h"

namespace vantrel {

TIEDirectShow::~TIEDirectShow() {
    Disconnect();
    ClearItems();
}

void TIEDirectShow::Disconnect() { Running = false; }

void TIEDirectShow::ClearItems() { Items.Clear(); }

void TIEDirectShow::SetNotifyWindow(uintptr_t window, uint32_t newFrameMessage, uint32_t eventMessage) {
    NotifyWindow = window;
    NewFrameMessage = newFrameMessage;
    EventMessage = eventMessage;
}

}  // namespace vantrel
