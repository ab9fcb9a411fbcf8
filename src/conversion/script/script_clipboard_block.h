#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

// One command row as the script editor copies it to the clipboard.
struct ScriptClipboardRow {
    std::string caption;
    std::string name;  // empty for a row without a command name
    std::string line;  // empty for a row without a script line
    bool operator==(const ScriptClipboardRow&) const = default;
};

// The block: "VTScript", int32 version 5, then caption, name and line, each an int32 length and
// its bytes (integers little-endian). An empty name or line is stored as "nil".
std::vector<uint8_t> EncodeScriptClipboardBlock(const ScriptClipboardRow& row);

// The row of a block, or nothing when the magic or version differ, a length is negative or
// runs past the block, or bytes follow the last string. "nil" reads back as empty.
std::optional<ScriptClipboardRow> DecodeScriptClipboardBlock(std::span<const uint8_t> block);

}  // namespace vantrel
