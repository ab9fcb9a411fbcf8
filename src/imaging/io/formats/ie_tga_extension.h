#pragma once
// The Targa 2.0 extension area and footer: author, job name, date, key colour, aspect ratio
// and gamma.
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

struct TIOParamsVals;

inline constexpr size_t kTgaExtensionSize = 495;
inline constexpr size_t kTgaFooterSize = 26;

// Fills the extension fields of the parameters from the file's footer and extension area, when
// the file has them; the other fields are reset first.
void IEReadTGAExtension(std::span<const uint8_t> file, TIOParamsVals& params);

// The extension area of the parameters, then the footer pointing at it (offset from the start
// of the Targa data).
std::vector<uint8_t> IETGAExtensionAndFooter(const TIOParamsVals& params, uint32_t extensionOffset);

}  // namespace vantrel
