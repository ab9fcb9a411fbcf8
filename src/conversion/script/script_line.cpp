#include "conversion/script/script_line.h"

#include <stdexcept>

#include "conversion/script/script_fields.h"

namespace vantrel {
namespace {

size_t CountSeparated(std::string_view text, std::string_view separator) {
    size_t count = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, at + separator.size())) {
        ++count;
    }
    return count;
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
    constexpr std::string_view kFieldStart = "$==";
    const size_t fieldStart = line.find(kFieldStart);
    const std::string_view fieldText =
        fieldStart == std::string_view::npos ? std::string_view() : line.substr(fieldStart + kFieldStart.size());
    SplitScriptFields(fieldText, kScriptFieldSeparator, params);
    return firstDollar != std::string_view::npos;
}

void SplitScriptFields(std::string_view fieldText, std::string_view separator, PTFuntype& params) {
    // Missing values are appended as "1" + separator to the text as it is, so text after the
    // last separator joins the first added value.
    if (separator.empty()) throw std::invalid_argument("SplitScriptFields: empty separator");
    std::string text(fieldText);
    for (size_t count = CountSeparated(fieldText, separator); count < kScriptLineFields.size(); ++count) {
        text += "1";
        text += separator;
    }
    size_t start = 0;
    for (const ScriptField field : kScriptLineFields) {
        const size_t end = text.find(separator, start);
        SetScriptField(params, field, std::string_view(text).substr(start, end - start));
        start = end + separator.size();
    }
}

}  // namespace vantrel
