#pragma once
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/message_box.h"

namespace vantrel {

// One answer word: "Yes", "No", "Cancel", "NoToAll", "YesToAll" or "OK", without regard to
// case, spaces or underscores ("no to all" too); "y", "n" and "c" as short forms.
std::optional<TModalResult> ParseAnswer(std::string_view word);
// A comma-separated list of answer words; a word that is no answer counts as No, so that a
// typing error never overwrites anything.
std::deque<TModalResult> ParseAnswerList(std::string_view text);

// Message boxes on the console. Information and errors are written as "Vantrel 5.2: text".
// A question is asked on the input when there is one (an interactive terminal), repeated until
// the answer names one of its buttons; the end of the input answers Cancel. Without an input
// the answers come in order from a prepared list and, once that runs out, No; the question and
// the answer taken are written all the same. An answer that is not among the buttons counts as
// No (Cancel when No is not offered).
class TerminalMessageBoxes : public MessageBoxService {
public:
    TerminalMessageBoxes(std::ostream& output, std::istream* interactiveInput, std::string_view answers);

    TModalResult Ask(std::string_view text, const TMsgDlgButtons& buttons) override;
    void ShowInfo(std::string_view text) override;
    void ShowError(std::string_view text) override;

private:
    void WriteTitled(std::string_view text);
    TModalResult AskInput(const TMsgDlgButtons& buttons);
    TModalResult NextPreparedAnswer(const TMsgDlgButtons& buttons);

    std::ostream& output_;
    std::istream* input_;
    std::deque<TModalResult> answers_;
};

// Writes to standard error; asks on standard input when it is a terminal, else answers from
// the environment variable VANTREL_ANSWERS.
std::unique_ptr<MessageBoxService> MakeTerminalMessageBoxes();

}  // namespace vantrel
