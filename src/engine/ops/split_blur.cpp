#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ops/corner_pixels.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {
namespace {

// Runs the blur passes whose reach covers the whole picture. They all read the same clamped
// corners, so they repeat one pass; the run ends once a pass changes nothing, so a huge
// amount cannot hang the program.
constexpr int32_t kMostRepeatedPasses = 1024;

void RepeatFullReachPass(TQxDIB& dib, int32_t reach, int64_t passes) {
    const size_t bytes = dib.Info.bmiHeader.biSizeImage;
    std::vector<uint8_t> before(bytes);
    for (int64_t pass = 0; pass < std::min<int64_t>(passes, kMostRepeatedPasses); ++pass) {
        std::memcpy(before.data(), dib.Bits, bytes);
        SplitBlur(dib, reach);
        if (std::memcmp(before.data(), dib.Bits, bytes) == 0) return;
    }
}

}  // namespace

void SplitBlur(TQxDIB& dib, int32_t amount) {
    if (amount == 0) return;
    RewriteFromCorners(dib, amount, [](int, const std::array<Channels, 4>& corners, int k) {
        return (corners[0][k] + corners[1][k] + corners[2][k] + corners[3][k]) >> 2;
    });
}

void GaussianBlur(TQxDIB& dib, int32_t amount) {
    const int32_t fullReach = std::max(std::max(dib.Width(), dib.Rows) - 1, 1);
    if (amount > fullReach) {
        RepeatFullReachPass(dib, fullReach, int64_t{amount} - fullReach + 1);
        amount = fullReach - 1;
    }
    for (int32_t k = amount; k >= 1; --k) SplitBlur(dib, k);
}

}  // namespace vantrel
