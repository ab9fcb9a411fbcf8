#pragma once
#include <deque>
#include <memory>

#include "platform/message_box.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel::testing {

// Answers the questions of the scope from a queue (No when it runs out) and records every box.
class ScopedAnswers {
public:
    explicit ScopedAnswers(std::deque<TModalResult> answers = {}) {
        auto boxes = std::make_unique<ScriptedMessageBoxes>(std::move(answers));
        boxes_ = boxes.get();
        previous_ = InstallMessageBoxes(std::move(boxes));
    }
    ~ScopedAnswers() { InstallMessageBoxes(std::move(previous_)); }
    ScopedAnswers(const ScopedAnswers&) = delete;
    ScopedAnswers& operator=(const ScopedAnswers&) = delete;

    const std::vector<ScriptedMessageBoxes::Shown>& Boxes() const { return boxes_->Boxes(); }
    size_t Count(ScriptedMessageBoxes::Kind kind) const {
        size_t count = 0;
        for (const auto& box : Boxes()) count += box.kind == kind ? 1 : 0;
        return count;
    }

private:
    ScriptedMessageBoxes* boxes_ = nullptr;
    std::unique_ptr<MessageBoxService> previous_;
};

}  // namespace vantrel::testing
