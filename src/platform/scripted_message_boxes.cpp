/*
 * Records each question before answering it, so Boxes lists it even when the empty queue makes it
 * answer No.
 */
#include "platform/scripted_message_boxes.h"

namespace vantrel {

TModalResult ScriptedMessageBoxes::Ask(std::string_view text, const TMsgDlgButtons& buttons) {
    shown_.push_back({Kind::Question, std::string(text), buttons});
    if (answers_.empty()) return TModalResult::mrNo;
    const TModalResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace vantrel
