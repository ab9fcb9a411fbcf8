/*
 * Maps each ScriptField to its member of the PTFuntype record, so that lines can be written from
 * the record and read into it field by field. Four accessor templates each find the member for one
 * kind of field, or null. ScriptFieldText and SetScriptField try them in turn, and whatever none
 * of them claims is Real1.
 */
#include "conversion/script/script_fields.h"

#include <cstdint>

#include "conversion/script/script_numbers.h"

namespace vantrel {
namespace {

// Each accessor answers the field's address (const for a const record), or null for a field
// of another kind.
template <class Params>
auto IntegerField(Params& params, ScriptField field) -> decltype(&params.Int1) {
    // decltype of &params.Int1 yields a pointer to const for a const record, so one template
    // serves the reader and the writer.
    switch (field) {
        case ScriptField::Int1:
            return &params.Int1;
        case ScriptField::Int2:
            return &params.Int2;
        case ScriptField::Int3:
            return &params.Int3;
        case ScriptField::Int4:
            return &params.Int4;
        case ScriptField::Int5:
            return &params.Int5;
        case ScriptField::Int6:
            return &params.Int6;
        case ScriptField::Int7:
            return &params.Int7;
        default:
            return nullptr;
    }
}

template <class Params>
auto ColorField(Params& params, ScriptField field) -> decltype(&params.Color1) {
    switch (field) {
        case ScriptField::Color1:
            return &params.Color1;
        case ScriptField::Color2:
            return &params.Color2;
        default:
            return nullptr;
    }
}

template <class Params>
auto FlagField(Params& params, ScriptField field) -> decltype(&params.Flag1) {
    switch (field) {
        case ScriptField::Flag1:
            return &params.Flag1;
        case ScriptField::Flag2:
            return &params.Flag2;
        case ScriptField::Flag3:
            return &params.Flag3;
        case ScriptField::Flag4:
            return &params.Flag4;
        default:
            return nullptr;
    }
}

template <class Params>
auto TextField(Params& params, ScriptField field) -> decltype(&params.Text1) {
    switch (field) {
        case ScriptField::Text1:
            return &params.Text1;
        case ScriptField::Text2:
            return &params.Text2;
        default:
            return nullptr;
    }
}

}  // namespace

std::string_view ScriptFieldName(ScriptField field) {
    static constexpr std::string_view kNames[] = {"Int1",  "Int2",   "Int3",   "Int4",  "Int5",  "Int6",
                                                  "Int7",  "Color1", "Color2", "Real1", "Text1", "Text2",
                                                  "Flag1", "Flag2",  "Flag3",  "Flag4"};
    // The table follows the enum's declaration order, not the line order of kScriptLineFields,
    // because it is indexed by the enum's value.
    return kNames[static_cast<int>(field)];
}

std::string ScriptFieldText(const PTFuntype& params, ScriptField field) {
    if (const int32_t* value = IntegerField(params, field)) return std::to_string(*value);
    // Colours print as their signed 32-bit value, the same form SetScriptField reads back through
    // ScriptIntOrZero.
    if (const PlatformColor* color = ColorField(params, field)) return std::to_string(static_cast<int32_t>(*color));
    if (const uint8_t* flag = FlagField(params, field)) return std::to_string(*flag);
    if (const std::string* text = TextField(params, field)) return *text;
    // Real1 is the one field that no accessor returns, so each field reaches exactly one branch.
    return FormatScriptReal(params.Real1);
}

void SetScriptField(PTFuntype& params, ScriptField field, std::string_view text) {
    // Int7 is tested before the integer accessor, which would also match it, so its value is cut
    // to the low 8 bits: "300" stores 44 and "-1" stores 255.
    if (field == ScriptField::Int7) {
        params.Int7 = static_cast<uint8_t>(ScriptIntOrZero(text));
    } else if (int32_t* value = IntegerField(params, field)) {
        *value = ScriptIntOrZero(text);
    } else if (PlatformColor* color = ColorField(params, field)) {
        *color = static_cast<PlatformColor>(ScriptIntOrZero(text));
    } else if (uint8_t* flag = FlagField(params, field)) {
        *flag = static_cast<uint8_t>(ScriptIntOrZero(text));
    } else if (std::string* target = TextField(params, field)) {
        *target = std::string(text);
    } else {
        params.Real1 = ScriptRealOrZero(text);
    }
}

}  // namespace vantrel
