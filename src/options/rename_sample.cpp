/*
 * Builds a sample output name from the naming settings, zero-padding the start number to the
 * requested length.
 */
#include "options/rename_sample.h"

#include "platform/number_text.h"

namespace vantrel {

namespace {

constexpr int kMostDigits = 16;

std::string PaddedNumber(int number, std::string_view lengthText) {
    int length = StrToIntDef(lengthText, 0);
    if (length < 0 || length > kMostDigits) length = 0;
    // The negation is done in long long so that INT_MIN has a positive magnitude; the sign goes
    // back in front of the padding, so -7 with length "3" gives "-007".
    std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    if (static_cast<int>(digits.size()) < length) digits.insert(0, static_cast<size_t>(length) - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

}  // namespace

std::string RenameSample(bool numbered, std::string_view prefix, int start, std::string_view lengthText,
                         std::string_view suffix) {
    if (!numbered) return "Filename.bmp";
    return std::string(prefix) + "Filename" + PaddedNumber(start, lengthText) + std::string(suffix) + ".bmp";
}

}  // namespace vantrel
