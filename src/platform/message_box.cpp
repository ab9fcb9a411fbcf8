#include "platform/message_box.h"

#include <utility>

#include "platform/terminal_message_boxes.h"

namespace vantrel {
namespace {

std::unique_ptr<MessageBoxService>& InstalledService() {
    static std::unique_ptr<MessageBoxService> service;
    return service;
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
    return "";
}

MessageBoxService& CurrentMessageBoxes() {
    std::unique_ptr<MessageBoxService>& service = InstalledService();
    if (!service) service = MakeTerminalMessageBoxes();
    return *service;
}

std::unique_ptr<MessageBoxService> InstallMessageBoxes(std::unique_ptr<MessageBoxService> service) {
    return std::exchange(InstalledService(), std::move(service));
}

}  // namespace vantrel
