#pragma once

namespace vantrel {

// Converts resolutions per centimetre to per inch, and lengths in inches to centimetres.
inline constexpr double kCentimetresPerInch = 2.54;

}  // namespace vantrel
