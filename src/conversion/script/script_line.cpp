/*
 * Builds and splits the textual form of a script line, "$Qx_name$==" followed by sixteen values,
 * each ended by "||". FormatScriptLine writes the fields in kScriptLineFields order.
 * ParseScriptLine and ScriptLineFieldTexts both split through SplitFieldTexts, so the texts the
 * engine checks are exactly the ones stored into the record.
 */
#include "conversion/script/script_line.h"

#include <stdexcept>

#include "conversion/script/script_fields.h"

namespace vantrel {
namespace {

// Counts non-overlapping occurrences, because the search resumes after each whole separator, so
// "||||" holds two.
size_t CountSeparated(std::string_view text, std::string_view separator) {
    size_t count = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, at + separator.size())) {
        ++count;
    }
    return count;
}

// What follows the line's first "$==", empty when it has none.
std::string_view LineFieldText(std::string_view line) {
    constexpr std::string_view kFieldStart = "$==";
    const size_t fieldStart = line.find(kFieldStart);
    return fieldStart == std::string_view::npos ? std::string_view() : line.substr(fieldStart + kFieldStart.size());
}

ScriptFieldTexts SplitFieldTexts(std::string_view fieldText, std::string_view separator) {
    // Missing values are appended as "1" + separator to the text as it is, so text after the
    // last separator joins the first added value.
    if (separator.empty()) throw std::invalid_argument("SplitScriptFields: empty separator");
    std::string text(fieldText);
    // Example: "5||7" holds one separator, so fifteen "1||" are appended, giving "5||71||1||..."
    // and the values "5", "71", then fourteen "1".
    for (size_t count = CountSeparated(fieldText, separator); count < kScriptLineFields.size(); ++count) {
        text += "1";
        text += separator;
    }
    ScriptFieldTexts texts;
    size_t start = 0;
    // After padding, the text holds at least sixteen separators, so each value finds one;
    // separators beyond the sixteenth and the text after them are ignored.
    for (std::string& value : texts) {
        const size_t end = text.find(separator, start);
        value = text.substr(start, end - start);
        start = end + separator.size();
    }
    return texts;
}

}  // namespace

std::string FormatScriptLine(std::string_view name, const PTFuntype& params) {
    std::string line = "$Qx_" + std::string(name) + "$==";
    for (const ScriptField field : kScriptLineFields) {
        line += ScriptFieldText(params, field);
        line += kScriptFieldSeparator;
    }
    return line;
}

bool ParseScriptLine(std::string_view line, std::string& name, PTFuntype& params) {
    name.clear();
    const size_t firstDollar = line.find('$');
    if (firstDollar != std::string_view::npos) {
        const size_t secondDollar = line.find('$', firstDollar + 1);
        if (secondDollar != std::string_view::npos) name = line.substr(firstDollar + 1, secondDollar - firstDollar - 1);
    }
    // The fields are set even for a line without "$"; its empty field text sets all sixteen to 1.
    SplitScriptFields(LineFieldText(line), kScriptFieldSeparator, params);
    return firstDollar != std::string_view::npos;
}

ScriptFieldTexts ScriptLineFieldTexts(std::string_view line) {
    return SplitFieldTexts(LineFieldText(line), kScriptFieldSeparator);
}

void SplitScriptFields(std::string_view fieldText, std::string_view separator, PTFuntype& params) {
    const ScriptFieldTexts texts = SplitFieldTexts(fieldText, separator);
    for (size_t i = 0; i < texts.size(); ++i) SetScriptField(params, kScriptLineFields[i], texts[i]);
}

}  // namespace vantrel
