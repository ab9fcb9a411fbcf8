#pragma once
#include <algorithm>
#include <cstdint>

namespace vantrel {

// A row or column moved by an offset, kept inside 0..count - 1 (count at least 1). Computed in
// 64 bits so that any offset is safe.
inline int32_t ClampPosition(int64_t position, int32_t count) {
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, int64_t{count} - 1));
}

}  // namespace vantrel
