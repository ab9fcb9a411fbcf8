#pragma once
#include <string>

#include "platform/errors.h"

namespace vantrel {

// A PNG file the picture class cannot read, or a misuse of its chunk list.
class EPNGImageException : public Error { using Error::Error; };

// Raises EPNGImageException with the handler's heading, two line breaks and the message.
[[noreturn]] void RaisePNGError(const std::string& message);

}  // namespace vantrel
