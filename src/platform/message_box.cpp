/*
 * Keeps the process-wide message box service in one slot, made on first use from the terminal's
 * factory, and names each button for dialogs that draw their own.
 */
#include "platform/message_box.h"

#include <utility>

#include "platform/installed_service.h"
#include "platform/terminal_message_boxes.h"

namespace vantrel {
namespace {

InstalledService<MessageBoxService>& MessageBoxSlot() {
    // As a function-local static, the slot is built on the first call instead of at static
    // start-up.
    static InstalledService<MessageBoxService> slot(MakeTerminalMessageBoxes);
    return slot;
}

}  // namespace

std::string_view ButtonCaption(TModalResult button) {
    switch (button) {
        case TModalResult::mrOk: return "OK";
        case TModalResult::mrCancel: return "Cancel";
        case TModalResult::mrYes: return "Yes";
        case TModalResult::mrNo: return "No";
        case TModalResult::mrNoToAll: return "No to all";
        case TModalResult::mrYesToAll: return "Yes to all";
        case TModalResult::mrNone: break;
    }
    // mrNone, and any value outside the enum, gets an empty caption.
    return "";
}

MessageBoxService& CurrentMessageBoxes() { return MessageBoxSlot().Current(); }

std::unique_ptr<MessageBoxService> InstallMessageBoxes(std::unique_ptr<MessageBoxService> service) {
    return MessageBoxSlot().Install(std::move(service));
}

}  // namespace vantrel
