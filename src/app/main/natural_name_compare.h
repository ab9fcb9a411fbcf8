#pragma once
#include <string_view>

#include "conversion/batch_list.h"

namespace vantrel {

// Orders batch rows by file name the way people count: the names without extension are split
// into a stem and a trailing run of digits; stems compare without regard to case, then the
// longer digit run is greater, then equal-length runs compare as text. So img2 < img10,
// img < img1 and IMG5 == img5. Negative, zero or positive.
int NaturalNameCompare(std::string_view captionA, std::string_view captionB);

// Sorts the rows by NaturalNameCompare (rows of equal names by their full path, so that the
// same file always ends up beside itself) and keeps one row per full path.
void SortAndRemoveDuplicates(TBatchList& rows);

}  // namespace vantrel
