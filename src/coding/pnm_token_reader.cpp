/*
 * Reads portable anymap headers and helps judge their data. TPnmTokenReader::NextToken splits the
 * text into tokens of letters and digits plus comments. ReadPnmHeader pulls the magic, sides and
 * maximum through NextHeaderField, which skips comments within one shared token budget.
 * PnmLeastDataBytes sizes the smallest data a header allows, PnmDataFarTooShortReason words the
 * refusal, and PnmSampleTo8 scales samples to 8 bits.
 */
#include "coding/pnm_token_reader.h"

#include <algorithm>

namespace vantrel {

namespace {

// Only ASCII letters and digits form tokens; every other byte, whitespace or not, separates them.
bool IsTokenChar(int c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\f\v");
    if (first == std::string::npos) return {};
    // Keeps the inner text, so that "  a b  " becomes "a b"; text made only of blanks gives an
    // empty string.
    return text.substr(first, text.find_last_not_of(" \t\f\v") - first + 1);
}

// The first token that is not a comment, looking at no more than budget tokens.
std::string NextHeaderField(TPnmTokenReader& reader, int& budget, std::vector<std::string>* comments) {
    // budget is passed by reference, so comments anywhere in the header draw on the same
    // kPnmMaxHeaderTokens.
    while (budget-- > 0) {
        std::string token = reader.NextToken();
        // An empty token at the end of the data also ends the search and reaches the caller as a
        // missing field.
        if (token.empty() || token[0] != '#') return token;
        if (comments != nullptr) comments->push_back(token.substr(1));
    }
    return {};
}

}  // namespace

bool ReadPnmHeader(TPnmTokenReader& reader, PnmHeader& header, std::vector<std::string>* comments) {
    int budget = kPnmMaxHeaderTokens;
    const std::string magic = NextHeaderField(reader, budget, comments);
    if (!IsPnmMagic(magic)) return false;
    // The digit after the P is the kind: "P5" gives '5'.
    header.kind = magic[1];
    header.width = PnmNumber(NextHeaderField(reader, budget, comments));
    header.height = PnmNumber(NextHeaderField(reader, budget, comments));
    // A missing or bad side arrives as PnmNumber's -1 and fails here as well.
    if (header.width <= 0 || header.height <= 0) return false;
    if (!header.Bitmap()) header.maximum = PnmNumber(NextHeaderField(reader, budget, comments));
    return true;
}

int64_t PnmLeastDataBytes(const PnmHeader& header) {
    // Sides up to 31 bits each: products of up to 65 bits, held wide and capped.
    using Wide = unsigned __int128;
    // A negative side (a field not read) counts as 0, so the product and the answer are 0.
    const Wide width = static_cast<Wide>(std::max<int64_t>(header.width, 0));
    const Wide height = static_cast<Wide>(std::max<int64_t>(header.height, 0));
    const Wide samples = width * height * static_cast<Wide>(header.Samples());
    Wide bytes = 0;
    // P4 packs 8 pixels per byte and each row starts on a new byte, so width 10 needs 2 bytes per
    // row; for P2 and P3, 3 samples need 5 bytes.
    if (header.kind == '4') bytes = (width + 7) / 8 * height;
    else if (header.Binary()) bytes = samples * static_cast<Wide>(header.BytesPerSample());
    else if (header.kind == '1') bytes = samples;
    else if (samples > 0) bytes = 2 * samples - 1;
    // The 128-bit value is capped at INT64_MAX before the narrowing cast.
    return static_cast<int64_t>(std::min<Wide>(bytes, INT64_MAX));
}

std::string PnmDataFarTooShortReason(int64_t dataBytes, const PnmHeader& header) {
    return "the portable anymap holds " + std::to_string(dataBytes) + " bytes of samples, far from the " +
           std::to_string(PnmLeastDataBytes(header)) + " its size needs";
}

uint8_t PnmSampleTo8(int64_t value, int64_t maximum) {
    // Maximum 1000 maps 500 to 500 * 255 / 1000 = 127; maximum must be positive, because it is the
    // divisor.
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, maximum) * 255 / maximum);
}

std::string TPnmTokenReader::NextToken() {
    // Separators are skipped first, but a '#' stops the skip because it starts a comment even with
    // no whitespace before it.
    int c = NextByte();
    while (c >= 0 && c != '#' && !IsTokenChar(c)) c = NextByte();
    std::string token;
    if (c == '#') {
        // A comment runs to the next CR or LF, and that line end is consumed with it.
        for (c = NextByte(); c >= 0 && c != '\r' && c != '\n'; c = NextByte()) token.push_back(static_cast<char>(c));
        return std::string("#").append(Trimmed(token));
    }
    for (; IsTokenChar(c); c = NextByte()) token.push_back(static_cast<char>(c));
    // A comment glued to a token, as in "255#x", is put back so that the next call reads it.
    if (c == '#') Unget();  // the comment is the next token
    return token;
}

bool IsPnmMagic(const std::string& token) {
    return token.size() == 2 && token[0] == 'P' && token[1] >= '1' && token[1] <= '6';
}

int64_t PnmNumber(const std::string& token) {
    // With ten digits at most, value stays far inside int64_t; any longer token answers -1, even
    // one made of leading zeros.
    if (token.empty() || token.size() > 10) return -1;
    int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > INT32_MAX ? -1 : value;
}

}  // namespace vantrel
