#pragma once
#include <stdexcept>
#include <string>

namespace vantrel {

// Base of every exception the project raises.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Stream failures, named after the class library's stream exceptions.
class EReadError : public Error { using Error::Error; };
class EWriteError : public Error { using Error::Error; };
class EFOpenError : public Error { using Error::Error; };
class EFCreateError : public Error { using Error::Error; };

// A picture whose data or declared size cannot be handled.
class EInvalidGraphic : public Error { using Error::Error; };
// A picture larger than the allocation limit.
class EPictureTooLarge : public EInvalidGraphic { using EInvalidGraphic::EInvalidGraphic; };

// A text that does not convert to the number asked for.
class EConvertError : public Error { using Error::Error; };

// An operation called with a value outside what it can do.
class EInvalidArgument : public Error { using Error::Error; };

// Ends an operation silently: callers stop without a message.
class EAbort : public Error { using Error::Error; };

}  // namespace vantrel
