/*
 * Keeps one status line for the whole process in a function-local state. Draw paints it,
 * StatusLinePause lifts it off the screen and restores it around other output, and Erase clears it
 * and forgets the stream, so that no pause brings it back.
 */
#include "platform/status_line.h"

#include <ostream>

namespace vantrel {
namespace {

constexpr const char* kClearLine = "\r\x1b[K";

struct StatusLineState {
    std::ostream* stream = nullptr;
    std::string text;
    bool shown = false;
};

StatusLineState& State() {
    static StatusLineState state;
    return state;
}

void TakeOffScreen(StatusLineState& state) {
    if (!state.shown) return;
    *state.stream << kClearLine << std::flush;
    state.shown = false;
}

void PutOnScreen(StatusLineState& state) {
    *state.stream << '\r' << state.text << "\x1b[K" << std::flush;
    state.shown = true;
}

}  // namespace

void StatusLine::Draw(std::ostream& stream, const std::string& text) {
    StatusLineState& state = State();
    // Nothing is written when the same text already shows on the same stream.
    if (state.shown && state.stream == &stream && state.text == text) return;
    // On the same stream, the carriage return and erase-to-end in PutOnScreen overwrite the old
    // text, so only a change of stream needs a clear first.
    if (state.stream != &stream) TakeOffScreen(state);
    state.stream = &stream;
    state.text = text;
    PutOnScreen(state);
}

void StatusLine::Erase() {
    StatusLineState& state = State();
    TakeOffScreen(state);
    // Resetting the state also nulls the stream, which stops a pause that is still open from
    // redrawing.
    state = {};
}

// A nested pause finds the line already off, so only the outermost pause redraws it.
StatusLinePause::StatusLinePause() : wasShown_(State().shown) { TakeOffScreen(State()); }

StatusLinePause::~StatusLinePause() {
    if (wasShown_ && State().stream != nullptr) PutOnScreen(State());
}

}  // namespace vantrel
