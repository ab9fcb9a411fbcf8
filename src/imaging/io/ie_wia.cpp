/*
 * Turns an acquisition-service event identifier into a TIEWia::LastEvent code and notifies the
 * owner through OnItemsTreeUpdated.
 */
#include "imaging/io/ie_wia.h"

#include "platform/text_utils.h"

namespace vantrel {

int32_t TWiaEventCallBack::ImageEventCallback(std::string_view eventGuid) {
    static constexpr std::string_view kEvents[] = {"{C9859B91-4AB2-4CD6-A1FC-582EEC55E585}",
                                                   "{4C8F4EF5-E14F-11D2-B326-00C04F68CE61}",
                                                   "{1D22A559-E14F-11D2-B326-00C04F68CE61}"};
    if (owner_ == nullptr) return 0;
    // The table holds upper-case text, so the incoming identifier is brought to the same case
    // before comparing.
    const std::string guid = UpperCase(eventGuid);
    // The event code is the table position plus one, giving LastEvent 1 to 3; an unknown
    // identifier leaves LastEvent unchanged and fires nothing.
    for (uint8_t event = 1; event <= 3; ++event) {
        if (guid != kEvents[event - 1]) continue;
        owner_->LastEvent = event;
        if (owner_->OnItemsTreeUpdated) owner_->OnItemsTreeUpdated(*owner_);
    }
    return 0;
}

}  // namespace vantrel
