/*
 * Parses a decimal number whichever separator the text uses.
 */
#include "imaging/model/ie_text_number.h"

#include <string>

#include "platform/number_text.h"

namespace vantrel {

double IEStrToFloatAnySep(std::string_view text, double defaultValue) {
    if (const auto value = TryStrToFloat(text)) return *value;
    std::string swapped(text);
    // Only the first separator is swapped: a comma becomes a point or, when there is no comma, a
    // point becomes a comma. So "3,5" is retried as "3.5".
    if (const size_t comma = swapped.find(','); comma != std::string::npos) {
        swapped[comma] = '.';
    } else if (const size_t point = swapped.find('.'); point != std::string::npos) {
        swapped[point] = ',';
    }
    return TryStrToFloat(swapped).value_or(defaultValue);
}

}  // namespace vantrel
