#pragma once
#include <ctime>
#include <functional>
#include <string>

namespace vantrel {

// What the PDF writers take the document's creation time from: the local time of writing,
// or a fixed moment in tests.
using PdfClock = std::function<std::tm()>;

// The local date and time now.
std::tm LocalTimeNow();

// "YYYYMMDDHHmmSS" of a moment: four-digit year, then month, day, 24-hour hour, minute and
// second with two digits each.
std::string FormatPdfDate(const std::tm& moment);

}  // namespace vantrel
