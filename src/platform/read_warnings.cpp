#include "platform/read_warnings.h"

namespace vantrel {

namespace {

TReadWarningsScope*& InnermostScope() {
    thread_local TReadWarningsScope* scope = nullptr;
    return scope;
}

}  // namespace

void TReadWarnings::Add(const TReadWarnings& later) {
    CutShort = CutShort || later.CutShort;
    if (later.RefusedSize) RefusedSize = later.RefusedSize;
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

}  // namespace vantrel
