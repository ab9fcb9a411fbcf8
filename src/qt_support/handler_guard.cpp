/*
 * Keeps handler exceptions out of the caller by showing each one through the current message-box
 * service.
 */
#include "qt_support/handler_guard.h"

#include <exception>

#include "platform/message_box.h"

namespace vantrel {

bool RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        CurrentMessageBoxes().ShowError(error.what());
    } catch (...) {
        // Non-standard exceptions carry no text.
        CurrentMessageBoxes().ShowError("An unknown error occurred.");
    }
    return false;
}

}  // namespace vantrel
