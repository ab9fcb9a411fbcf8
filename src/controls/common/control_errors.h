#pragma once
#include "platform/errors.h"

namespace vantrel {

// An index outside a list, or a list operation that cannot be done.
class EListError : public Error { using Error::Error; };
// An operation the control does not allow, such as placing a group outside a bar.
class EInvalidOperation : public Error { using Error::Error; };
// A group placed in something other than a group bar.
class EQsGroupBarError : public EInvalidOperation { using EInvalidOperation::EInvalidOperation; };

// "List index out of bounds (N)".
[[noreturn]] void RaiseListIndexError(int index);

}  // namespace vantrel
