/*
 * Scopes form a stack for each thread through InnermostScope. Each constructor pushes itself and
 * remembers the previous innermost scope as outer_. Each destructor pops it and merges its record
 * into the outer one. The Note functions write only to the innermost record, so scopes must end in
 * reverse order of creation, as automatic objects do.
 */
#include "platform/read_warnings.h"

#include <new>

namespace vantrel {

namespace {

TReadWarningsScope*& InnermostScope() {
    thread_local TReadWarningsScope* scope = nullptr;
    return scope;
}

}  // namespace

// CutShort stays set once any read sets it, while the size and the refusal are replaced only by a
// later non-empty value.
void TReadWarnings::Add(const TReadWarnings& later) {
    CutShort = CutShort || later.CutShort;
    if (later.RefusedSize) RefusedSize = later.RefusedSize;
    if (!later.Refusal.empty()) Refusal = later.Refusal;
}

TReadWarningsScope::TReadWarningsScope(TReadWarnings& warnings) : warnings_(warnings), outer_(InnermostScope()) {
    InnermostScope() = this;
}

TReadWarningsScope::~TReadWarningsScope() {
    InnermostScope() = outer_;
    if (outer_ != nullptr) outer_->warnings_.Add(warnings_);
}

void NoteReadCutShort() {
    if (TReadWarningsScope* scope = InnermostScope()) scope->warnings_.CutShort = true;
}

void NoteRefusedPictureSize(const RefusedPictureSize& size) {
    if (TReadWarningsScope* scope = InnermostScope()) scope->warnings_.RefusedSize = size;
}

void NoteReadRefusal(std::string_view reason) noexcept {
    TReadWarningsScope* scope = InnermostScope();
    if (scope == nullptr || reason.empty()) return;
    try {
        scope->warnings_.Refusal = std::string(reason);
    } catch (const std::bad_alloc&) {
        scope->warnings_.Refusal.clear();  // a reason that does not fit is no reason
    }
}

}  // namespace vantrel
