#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "coding/buffered_reader.h"

namespace vantrel {

// Buffered reading of the portable anymap text: tokens of ASCII letters and digits separated by
// anything else, and "#" comments to the end of the line; the binary data after the header
// comes from the same buffer.
class TPnmTokenReader : public TBufferedReader {
public:
    using TBufferedReader::TBufferedReader;

    // The next token; a comment comes back as "#" and its trimmed text. Empty at the end.
    std::string NextToken();
};

// A decimal token as a number; -1 when it is not one (or does not fit 31 bits).
int64_t PnmNumber(const std::string& token);

// "P1" to "P6", in that case.
bool IsPnmMagic(const std::string& token);

// The most tokens a header is searched for its fields, comments included.
inline constexpr int kPnmMaxHeaderTokens = 501;

// The largest maximum sample value of a greymap or pixmap.
inline constexpr int64_t kPnmLargestMaximum = 65535;

// The fields of a portable anymap header; -1 for a field not read.
struct PnmHeader {
    char kind = 0;  // '1' .. '6'
    int64_t width = -1;
    int64_t height = -1;
    int64_t maximum = 1;
    bool Bitmap() const { return kind == '1' || kind == '4'; }
    bool Binary() const { return kind >= '4'; }
    int Samples() const { return kind == '3' || kind == '6' ? 3 : 1; }
    int BytesPerSample() const { return maximum > 255 ? 2 : 1; }
    bool MaximumValid() const { return maximum > 0 && maximum <= kPnmLargestMaximum; }
};

// Reads a header's magic, sides and (but for bitmaps) maximum, looking at no more than
// kPnmMaxHeaderTokens tokens; the comments among them go to comments when given. False for a
// header without magic or with a side that is no positive number; the maximum is left to check.
bool ReadPnmHeader(TPnmTokenReader& reader, PnmHeader& header, std::vector<std::string>* comments = nullptr);

// The fewest bytes that can hold the samples of the whole picture: the packed rows of binary
// forms; one digit per pixel for "P1", whose digits need no separators; a digit and a separator
// per sample, less the last separator, for "P2" and "P3".
int64_t PnmLeastDataBytes(const PnmHeader& header);

// Why a picture whose data is not worth it is refused.
std::string PnmDataFarTooShortReason(int64_t dataBytes, const PnmHeader& header);

// A sample of a map of the given maximum as 0..255; values above the maximum count as it.
uint8_t PnmSampleTo8(int64_t value, int64_t maximum);

}  // namespace vantrel
