#pragma once
#include <array>
#include <string>
#include <string_view>

#include "conversion/script/script_fields.h"
#include "conversion/script/script_params.h"

namespace vantrel {

// A script line: "$Qx_" + name + "$", then "==" and the sixteen field values each followed by
// "||". A line may also be the key alone ("$Qx_endif$").
inline constexpr std::string_view kScriptFieldSeparator = "||";

// The line for a command name (without the "Qx_" prefix) and the record's sixteen fields.
std::string FormatScriptLine(std::string_view name, const PTFuntype& params);

// Splits a line: name is the text between the first two "$" ("Qx_" prefix included, empty
// when there is no second "$"), and the fields after the first "$==" go through
// SplitScriptFields (all set to 1 when there are none). Answers whether the line holds a "$".
bool ParseScriptLine(std::string_view line, std::string& name, PTFuntype& params);

// The texts of a line's sixteen fields in the order of kScriptLineFields, as ParseScriptLine
// reads them.
using ScriptFieldTexts = std::array<std::string, kScriptLineFields.size()>;
ScriptFieldTexts ScriptLineFieldTexts(std::string_view line);

// Fills the sixteen line fields from separated values; missing values read as 1.
void SplitScriptFields(std::string_view fieldText, std::string_view separator, PTFuntype& params);

}  // namespace vantrel
