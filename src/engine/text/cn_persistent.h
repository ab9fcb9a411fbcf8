#pragma once
#include <cstdint>
#include <functional>

namespace vantrel {

// A settings object that tells of its changes. An update bracket (BeginUpdate ... EndUpdate)
// holds them back and ends with one notification, so a listener sees a whole change at once.
class TCnPersistent {
public:
    using TNotifyEvent = std::function<void(TCnPersistent& sender)>;

    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

    TCnPersistent() = default;
    // A copy takes the values only: never the listeners, never an open bracket.
    TCnPersistent(const TCnPersistent&) {}
    TCnPersistent& operator=(const TCnPersistent&) { return *this; }

    int32_t UpdateCount() const { return updateCount_; }
    bool IsUpdating() const { return updateCount_ > 0; }
    // Tells of the coming change when not updating, then opens a bracket.
    void BeginUpdate();
    // Closes a bracket and tells of the change when the last one closes; raises
    // std::logic_error "Unpaired TCnPersistent.EndUpdate" when none is open.
    void EndUpdate();
    // Fire OnChanging or OnChange with this object as sender, unless updating.
    void Changing();
    void Changed();

private:
    int32_t updateCount_ = 0;
};

}  // namespace vantrel
