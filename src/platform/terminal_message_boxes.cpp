/*
 * Puts message boxes on a text console: information and errors become one titled line, and a
 * question is written with its button list, then answered by lines read from an interactive input
 * or, without one, by a queue of prepared answers parsed once at construction. A question ends in
 * an answer the buttons offer or in SafeAnswer's pick. All output is written while a
 * StatusLinePause is held, which keeps it off any status line drawn in place.
 */
#include "platform/terminal_message_boxes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/status_line.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

bool Offers(const TMsgDlgButtons& buttons, TModalResult answer) {
    return std::find(buttons.begin(), buttons.end(), answer) != buttons.end();
}

// What a question answers when it gets no usable answer: never a yes.
TModalResult SafeAnswer(const TMsgDlgButtons& buttons) {
    // The order of preference is No, then Cancel, then OK; with none of them offered the first
    // button is taken, and with no buttons at all Cancel.
    for (TModalResult safe : {TModalResult::mrNo, TModalResult::mrCancel, TModalResult::mrOk}) {
        if (Offers(buttons, safe)) return safe;
    }
    return buttons.empty() ? TModalResult::mrCancel : buttons.front();
}

// Joins ButtonCaption's words with slashes inside brackets, as "[A/B]" for two buttons; it is
// shown after each question and in the retry message.
std::string ButtonList(const TMsgDlgButtons& buttons) {
    std::string list = "[";
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) list += '/';
        list += ButtonCaption(buttons[i]);
    }
    return list + "]";
}

}  // namespace

std::optional<TModalResult> ParseAnswer(std::string_view word) {
    std::string letters;
    // Trimmed first, then every space and underscore is dropped and the ASCII letters lowered, so
    // " No_To all " becomes "notoall"; the match is exact, so "ye" or "yess" is no answer.
    for (char c : Trim(word)) {
        if (c != ' ' && c != '_') letters += c;
    }
    letters = LowerCase(letters);
    struct Name {
        std::string_view text;
        TModalResult answer;
    };
    static constexpr Name kNames[] = {
        {"yes", TModalResult::mrYes},        {"y", TModalResult::mrYes},    {"no", TModalResult::mrNo},
        {"n", TModalResult::mrNo},           {"cancel", TModalResult::mrCancel}, {"c", TModalResult::mrCancel},
        {"notoall", TModalResult::mrNoToAll}, {"yestoall", TModalResult::mrYesToAll}, {"ok", TModalResult::mrOk},
    };
    for (const Name& name : kNames) {
        if (letters == name.text) return name.answer;
    }
    return std::nullopt;
}

std::deque<TModalResult> ParseAnswerList(std::string_view text) {
    std::deque<TModalResult> answers;
    // Blank text gives no prepared answers at all rather than a single No.
    if (Trim(text).empty()) return answers;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Every comma-separated piece counts, empty ones too: "y,,c," gives Yes, No, Cancel, No.
        // For the last piece comma is npos, and substr takes the rest of the text.
        answers.push_back(ParseAnswer(text.substr(start, comma - start)).value_or(TModalResult::mrNo));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return answers;
}

TerminalMessageBoxes::TerminalMessageBoxes(std::ostream& output, std::istream* interactiveInput, std::string_view answers)
    : output_(output), input_(interactiveInput), answers_(ParseAnswerList(answers)) {}

TModalResult TerminalMessageBoxes::Ask(std::string_view text, const TMsgDlgButtons& buttons) {
    // The pause spans the whole question, including the wait for typed input.
    const StatusLinePause pause;
    output_ << kApplicationTitle << ": " << text << ' ' << ButtonList(buttons);
    // With an interactive input the prepared answers are never consulted.
    if (input_ != nullptr) return AskInput(buttons);
    const TModalResult answer = NextPreparedAnswer(buttons);
    // Echoing the answer taken keeps an unattended run's output readable as question and answer.
    output_ << ' ' << ButtonCaption(answer) << std::endl;
    return answer;
}

TModalResult TerminalMessageBoxes::AskInput(const TMsgDlgButtons& buttons) {
    std::string line;
    while (true) {
        output_ << "? " << std::flush;
        if (!std::getline(*input_, line)) {
            output_ << std::endl;
            // End of input or a read error answers Cancel when it is offered, else SafeAnswer's
            // pick, so a closed input cannot loop forever.
            return Offers(buttons, TModalResult::mrCancel) ? TModalResult::mrCancel : SafeAnswer(buttons);
        }
        const auto answer = ParseAnswer(line);
        // A word that parses but names no offered button is refused like an unknown word.
        if (answer && Offers(buttons, *answer)) return *answer;
        // The message has no line end, so the next prompt reads "Please answer [..]? " on one
        // line.
        output_ << "Please answer " << ButtonList(buttons);
    }
}

TModalResult TerminalMessageBoxes::NextPreparedAnswer(const TMsgDlgButtons& buttons) {
    if (answers_.empty()) return SafeAnswer(buttons);
    const TModalResult answer = answers_.front();
    answers_.pop_front();
    // One prepared answer is used up for each question even when it is refused, so the list stays
    // aligned with the order of the questions.
    return Offers(buttons, answer) ? answer : SafeAnswer(buttons);
}

void TerminalMessageBoxes::ShowInfo(std::string_view text) { WriteTitled(text); }

// Errors are written exactly like information.
void TerminalMessageBoxes::ShowError(std::string_view text) { WriteTitled(text); }

void TerminalMessageBoxes::WriteTitled(std::string_view text) {
    const StatusLinePause pause;
    output_ << kApplicationTitle << ": " << text << std::endl;
}

std::unique_ptr<MessageBoxService> MakeTerminalMessageBoxes() {
    const char* answers = std::getenv("VANTREL_ANSWERS");
    // Only a terminal on standard input is asked; with piped input the answers come from
    // VANTREL_ANSWERS, and when that is unset every question takes SafeAnswer's pick.
    std::istream* input = ::isatty(STDIN_FILENO) ? &std::cin : nullptr;
    return std::make_unique<TerminalMessageBoxes>(std::cerr, input, answers == nullptr ? "" : answers);
}

}  // namespace vantrel
