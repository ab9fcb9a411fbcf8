/*
 * Turns an encoded picture's bytes, or a 24-bit picture's pixels, into source text. The two byte
 * lists share ByteList, which gathers entries into a line and flushes it once it passes
 * kMaxListLine characters.
 */
#include "imaging/io/ie_source_text.h"

#include <algorithm>
#include <sstream>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_stream_encoders.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// A line is written as soon as its entries pass this many characters.
constexpr size_t kMaxListLine = 70;
constexpr int kBase64LineLength = 76;
constexpr std::string_view kGreyRamp = "W@#*+:., ";

std::string HexByte(uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble first: 0xA7 gives "A7".
    return {kDigits[value >> 4], kDigits[value & 15]};
}

// The bytes as prefix + two digits, comma-separated, broken into lines after kMaxListLine
// characters; the last entry is followed by ending instead of a comma.
std::string ByteList(std::span<const uint8_t> bytes, std::string_view indent, std::string_view prefix,
                     std::string_view ending) {
    std::string text;
    std::string line;
    // Every byte but the last ends in a comma; the last is added after the loop, followed by
    // ending.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        line.append(prefix).append(HexByte(bytes[i])).append(",");
        // "$XX," entries are 4 characters, so a line flushes after 18 (72 > 70); "0xXX," entries
        // are 5, flushing after 15.
        if (line.size() > kMaxListLine) {
            text.append(indent).append(line).append("\n");
            line.clear();
        }
    }
    // With no bytes the result is one line of indent and ending, e.g. "    );" for the constant
    // array.
    if (!bytes.empty()) line.append(prefix).append(HexByte(bytes.back()));
    return text.append(indent).append(line).append(ending).append("\n");
}

}  // namespace

std::string IESourceTextConstArray(std::span<const uint8_t> bytes, std::string_view fileName) {
    std::string name(fileName);
    // Only the first dot is replaced: "a.b.jpg" gives "a_b.jpg".
    if (const size_t dot = name.find('.'); dot != std::string::npos) name[dot] = '_';
    const std::string sizeName = name + "_Size";
    std::string text = "const\n";
    text += "  " + sizeName + " = " + std::to_string(bytes.size()) + ";\n";
    text += "  " + name + " : array [0.." + sizeName + "-1] of byte = (\n";
    return text + ByteList(bytes, "    ", "$", ");");
}

std::string IESourceTextHexList(std::span<const uint8_t> bytes) {
    std::string text = "\\\\ Size=" + std::to_string(bytes.size()) + "\n";
    // An empty input stops after the size line, with no list line.
    if (bytes.empty()) return text;
    return text + ByteList(bytes, "", "0x", "");
}

std::string IESourceTextBase64(std::span<const uint8_t> bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    std::ostringstream text;
    IEWriteStreamAsBase64(stream, text, kBase64LineLength);
    return text.str();
}

std::string IESourceTextCharacterArt(TIEBitmap& bitmap) {
    if (bitmap.GetPixelFormat() != ie24RGB) return {};
    std::string text;
    const int width = bitmap.GetWidth();
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const auto* row = reinterpret_cast<const TBGRPixel*>(bitmap.GetScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grey = IEGray8(row[x].r, row[x].g, row[x].b);
            // Grey 0 gives index 0 ('W'); 128 gives 4.5, truncated to 4 ('+'); 255 gives 9,
            // clamped to 8, the space.
            const auto index = static_cast<size_t>(grey / 255.0 * 9.0);
            text += kGreyRamp[std::min<size_t>(index, kGreyRamp.size() - 1)];
        }
        text += "\n";
    }
    return text;
}

}  // namespace vantrel
