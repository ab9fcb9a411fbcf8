#pragma once
#include <array>
#include <string>
#include <string_view>

#include "conversion/script/script_params.h"

namespace vantrel {

// The sixteen fields that a script line carries.
enum class ScriptField {
    Int1,
    Int2,
    Int3,
    Int4,
    Int5,
    Int6,
    Int7,
    Color1,
    Color2,
    Real1,
    Text1,
    Text2,
    Flag1,
    Flag2,
    Flag3,
    Flag4
};

// The fields in the order of their values in a line.
inline constexpr std::array<ScriptField, 16> kScriptLineFields = {
    ScriptField::Int1,  ScriptField::Int2,   ScriptField::Int3,   ScriptField::Real1,
    ScriptField::Int4,  ScriptField::Color1, ScriptField::Color2, ScriptField::Flag1,
    ScriptField::Text1, ScriptField::Text2,  ScriptField::Flag2,  ScriptField::Flag3,
    ScriptField::Int5,  ScriptField::Int6,   ScriptField::Flag4,  ScriptField::Int7,
};

// "Int1", "Real1", ...: the field's name for messages and documentation.
std::string_view ScriptFieldName(ScriptField field);

// The field's value as a line carries it: decimal integers, the real with two decimals and
// ".", texts unchanged.
std::string ScriptFieldText(const PTFuntype& params, ScriptField field);

// Stores a line's value into the field: integers and colours read 0 from a text that is no
// integer, the real 0 from a text that is no finite real, flags and Int7 keep the low 8 bits,
// texts are taken unchanged. Whether a command may run with such a value is the script
// engine's to decide, for the lines that run.
void SetScriptField(PTFuntype& params, ScriptField field, std::string_view text);

}  // namespace vantrel
