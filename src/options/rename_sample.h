#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// The output name the naming settings give a picture called "Filename" saved as BMP: with
// numbering, prefix + "Filename" + the start number with at least lengthText digits + suffix;
// without, "Filename.bmp". A length that is no number of 0..16 counts as 0.
std::string RenameSample(bool numbered, std::string_view prefix, int start, std::string_view lengthText,
                         std::string_view suffix);

}  // namespace vantrel
