#pragma once
#include <string>

#include "platform/errors.h"

namespace vantrel {

// The error of the GIF support routines and picture classes.
class GIFException : public EInvalidGraphic {
    using EInvalidGraphic::EInvalidGraphic;
};

[[noreturn]] inline void RaiseGIFError(const std::string& message) { throw GIFException(message); }

}  // namespace vantrel
