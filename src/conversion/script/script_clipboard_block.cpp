/*
 * Packs one script-editor row into a versioned byte block for the clipboard, and unpacks such a
 * block again. Decoding rejects any block whose header, string lengths or total size do not match
 * exactly. BlockReader consumes the bytes in the same order that the encoder appends them.
 */
#include "conversion/script/script_clipboard_block.h"

#include <string_view>

namespace vantrel {
namespace {

constexpr std::string_view kMagic = "VTScript";
constexpr int32_t kVersion = 5;
constexpr std::string_view kEmptyMarker = "nil";

void AppendInt32(std::vector<uint8_t>& block, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Writes the low byte first, so 5 becomes 05 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(bits >> shift));
}

void AppendString(std::vector<uint8_t>& block, std::string_view text) {
    AppendInt32(block, static_cast<int32_t>(text.size()));
    block.insert(block.end(), text.begin(), text.end());
}

// Reads the block front to back; every read checks the bytes left before touching them.
class BlockReader {
public:
    explicit BlockReader(std::span<const uint8_t> block) : rest_(block) {}

    bool AtEnd() const { return rest_.empty(); }

    std::optional<int32_t> Int32() {
        if (rest_.size() < 4) return std::nullopt;
        uint32_t bits = 0;
        // Rebuilds the value from the last byte down, so the bytes 05 00 00 00 give 5.
        for (int index = 3; index >= 0; --index) bits = bits << 8 | rest_[static_cast<size_t>(index)];
        rest_ = rest_.subspan(4);
        return static_cast<int32_t>(bits);
    }

    std::optional<std::string> Bytes(size_t count) {
        if (rest_.size() < count) return std::nullopt;
        std::string text(reinterpret_cast<const char*>(rest_.data()), count);
        rest_ = rest_.subspan(count);
        return text;
    }

    std::optional<std::string> String() {
        const std::optional<int32_t> length = Int32();
        // A negative length is refused before the cast, which would otherwise turn it into a huge
        // count.
        if (!length || *length < 0) return std::nullopt;
        return Bytes(static_cast<size_t>(*length));
    }

private:
    std::span<const uint8_t> rest_;
};

// Only the name and the line pass through this function. The caption is written as it is, so an
// empty caption stays a zero-length string.
std::string_view StoredText(const std::string& text) { return text.empty() ? kEmptyMarker : text; }

std::string ReadBackText(std::string text) { return text == kEmptyMarker ? std::string() : text; }

}  // namespace

std::vector<uint8_t> EncodeScriptClipboardBlock(const ScriptClipboardRow& row) {
    std::vector<uint8_t> block(kMagic.begin(), kMagic.end());
    AppendInt32(block, kVersion);
    AppendString(block, row.caption);
    AppendString(block, StoredText(row.name));
    AppendString(block, StoredText(row.line));
    return block;
}

std::optional<ScriptClipboardRow> DecodeScriptClipboardBlock(std::span<const uint8_t> block) {
    BlockReader reader(block);
    // Comparing each optional straight against the constant also rejects a block too short to hold
    // the magic or the version.
    if (reader.Bytes(kMagic.size()) != kMagic || reader.Int32() != kVersion) return std::nullopt;
    std::optional<std::string> caption = reader.String();
    std::optional<std::string> name = reader.String();
    std::optional<std::string> line = reader.String();
    if (!caption || !name || !line || !reader.AtEnd()) return std::nullopt;
    return ScriptClipboardRow{std::move(*caption), ReadBackText(std::move(*name)), ReadBackText(std::move(*line))};
}

}  // namespace vantrel
