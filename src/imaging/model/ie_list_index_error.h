#pragma once
#include <cstddef>
#include <string>

#include "platform/errors.h"

namespace vantrel {

// An index outside a metadata list.
class EIEListIndexError : public Error { using Error::Error; };

// Raises EIEListIndexError unless 0 <= index < count.
inline void CheckIEListIndex(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw EIEListIndexError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace vantrel
