#pragma once
#include <string_view>

namespace vantrel {

// Answers of AskQuestion, with the platform's values.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
constexpr int kAnswerCancel = 2;

// The three message boxes, titled with the application title, shown through the message-box
// service in use (a dialog on the desktop, the console in vantrel-cli).
// Yes, No, Cancel with a question icon: kAnswerYes, kAnswerNo or kAnswerCancel.
int AskQuestion(std::string_view text);
void ShowInfo(std::string_view text);
void ShowError(std::string_view text);

}  // namespace vantrel
