#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace vantrel {

// Message boxes for tests: records every box shown and answers questions from a queue
// (No when it is empty).
class ScriptedMessageBoxes : public MessageBoxService {
public:
    enum class Kind { Question, Information, Error };
    struct Shown {
        Kind kind;
        std::string text;
        TMsgDlgButtons buttons;
    };

    explicit ScriptedMessageBoxes(std::deque<TModalResult> answers = {}) : answers_(std::move(answers)) {}

    TModalResult Ask(std::string_view text, const TMsgDlgButtons& buttons) override;
    void ShowInfo(std::string_view text) override { shown_.push_back({Kind::Information, std::string(text), {}}); }
    void ShowError(std::string_view text) override { shown_.push_back({Kind::Error, std::string(text), {}}); }

    void QueueAnswer(TModalResult answer) { answers_.push_back(answer); }
    const std::vector<Shown>& Boxes() const { return shown_; }

private:
    std::deque<TModalResult> answers_;
    std::vector<Shown> shown_;
};

}  // namespace vantrel
