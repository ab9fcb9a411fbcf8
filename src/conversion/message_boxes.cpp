/*
 * Forwards each box to CurrentMessageBoxes(), looked up on every call.
 */
#include "conversion/message_boxes.h"

#include "platform/message_box.h"

namespace vantrel {

int AskQuestion(std::string_view text) {
    // The service's answer is cast to int to compare with kAnswerYes, kAnswerNo and kAnswerCancel.
    return static_cast<int>(CurrentMessageBoxes().Ask(text, kYesNoCancel));
}

void ShowInfo(std::string_view text) { CurrentMessageBoxes().ShowInfo(text); }

void ShowError(std::string_view text) { CurrentMessageBoxes().ShowError(text); }

}  // namespace vantrel
