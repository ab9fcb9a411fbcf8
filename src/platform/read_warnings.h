#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_limits.h"

namespace vantrel {

// What reading pictures found worth telling the user about, collected for one job.
struct TReadWarnings {
    // A file ended (or its data stopped) before the whole picture, and the reader filled the rest.
    bool CutShort = false;
    // The last size refused for being beyond the picture limits (not for being invalid), kept so
    // that a loader whose reader only answered false can still say the picture was too large.
    std::optional<RefusedPictureSize> RefusedSize;
    // Why the last reader that refused a file did so, in the reader's words; empty when none said.
    std::string Refusal;

    // Takes on the warnings of a later read.
    void Add(const TReadWarnings& later);
};

// Collects the warnings raised on the calling thread into the given record for its lifetime,
// then hands them on to the scope it nests in, so an enclosing job sees the warnings of every
// read it made.
class TReadWarningsScope {
public:
    explicit TReadWarningsScope(TReadWarnings& warnings);
    ~TReadWarningsScope();
    TReadWarningsScope(const TReadWarningsScope&) = delete;
    TReadWarningsScope& operator=(const TReadWarningsScope&) = delete;

private:
    TReadWarnings& warnings_;
    TReadWarningsScope* outer_;
    friend void NoteReadCutShort();
    friend void NoteRefusedPictureSize(const RefusedPictureSize& size);
    friend void NoteReadRefusal(std::string_view reason) noexcept;
};

// What readers raise: recorded in the calling thread's innermost scope, dropped outside any.
void NoteReadCutShort();
void NoteRefusedPictureSize(const RefusedPictureSize& size);
// Raises nothing, so that C libraries' error callbacks may call it.
void NoteReadRefusal(std::string_view reason) noexcept;

}  // namespace vantrel
