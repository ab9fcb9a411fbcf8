#pragma once
#include <memory>

#include "platform/message_box.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel::testing {

// Records the message boxes shown during the scope instead of showing them.
class ScopedMessageBoxes {
public:
    ScopedMessageBoxes() {
        auto boxes = std::make_unique<ScriptedMessageBoxes>();
        boxes_ = boxes.get();
        previous_ = InstallMessageBoxes(std::move(boxes));
    }
    ~ScopedMessageBoxes() { InstallMessageBoxes(std::move(previous_)); }
    ScopedMessageBoxes(const ScopedMessageBoxes&) = delete;
    ScopedMessageBoxes& operator=(const ScopedMessageBoxes&) = delete;

    const std::vector<ScriptedMessageBoxes::Shown>& Boxes() const { return boxes_->Boxes(); }
    // The answer to the next question (questions without a queued answer get No).
    void QueueAnswer(TModalResult answer) { boxes_->QueueAnswer(answer); }

private:
    ScriptedMessageBoxes* boxes_ = nullptr;
    std::unique_ptr<MessageBoxService> previous_;
};

}  // namespace vantrel::testing
