#pragma once
#include <iosfwd>
#include <string>

namespace vantrel {

// The last line of a terminal, which a progress bar rewrites in place. Everything else that
// writes to the terminal pauses it (StatusLinePause) so that its lines never run into the bar.
class StatusLine {
public:
    // Shows text as the status line on stream, replacing the one shown; writes nothing when
    // the same text already shows.
    static void Draw(std::ostream& stream, const std::string& text);
    // Removes the status line from the screen for good.
    static void Erase();
};

// Takes the status line off the screen for its lifetime and puts it back afterwards.
class StatusLinePause {
public:
    StatusLinePause();
    ~StatusLinePause();
    StatusLinePause(const StatusLinePause&) = delete;
    StatusLinePause& operator=(const StatusLinePause&) = delete;

private:
    bool wasShown_;
};

}  // namespace vantrel
