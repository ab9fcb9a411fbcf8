/*
 * Reads and builds the Targa 2.0 extension area and the footer that points at it. The reader first
 * resets the extension fields. Once the footer signature matches, it follows the footer's offset
 * and decodes two text fields, a timestamp, a key colour and two ratios. The writer lays out the
 * same fields at the same offsets in a zeroed buffer and appends a footer carrying the given
 * offset. Timestamps are held as a day count plus a fraction of a day, counted from
 * kDateTimeEpoch.
 */
#include "imaging/io/formats/ie_tga_extension.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "coding/little_endian.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

constexpr char kSignature[] = "TRUEVISION-XFILE.";  // with its zero byte: 18 bytes
constexpr size_t kNameSize = 41;
constexpr size_t kAuthorAt = 2;
constexpr size_t kDateAt = 367;
constexpr size_t kJobAt = 379;
constexpr size_t kKeyColorAt = 470;
constexpr size_t kAspectAt = 474;
constexpr size_t kGammaAt = 478;
constexpr double kRatioScale = 10000;
constexpr auto kDateTimeEpoch = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};

// Takes at most 40 characters and stops at the first zero byte, so an unterminated field never
// reads past its 41 bytes.
std::string Text(const uint8_t* at) {
    const auto* text = reinterpret_cast<const char*>(at);
    return std::string(text, strnlen(text, kNameSize - 1));
}

// Truncates to 40 bytes. The caller's buffer is zero-filled, which leaves at least the last of the
// 41 bytes as a terminator.
void PutText(uint8_t* at, const std::string& text) {
    std::memcpy(at, text.data(), std::min(text.size(), kNameSize - 1));
}

// Numerator over denominator, or fallback when either is 0.
double Ratio(const uint8_t* at, double fallback) {
    const uint16_t numerator = GetLE16(at), denominator = GetLE16(at + 2);
    return numerator != 0 && denominator != 0 ? double(numerator) / denominator : fallback;
}

// Stores the value as a fraction over 10000, truncated and clamped to 16 bits: 2.2 becomes
// 22000/10000, any value above 6.5535 saturates at 65535, and negative values become 0.
void PutRatio(uint8_t* at, double value) {
    PutLE16(at, static_cast<uint16_t>(std::clamp(std::trunc(value * kRatioScale), 0.0, 65535.0)));
    PutLE16(at + 2, static_cast<uint16_t>(kRatioScale));
}

// Leaves date unchanged unless the fields form a valid calendar date in years 1 to 2499 with a
// valid time of day. Otherwise the result is days from the epoch plus seconds over 86400, so
// 12:00:00 adds 0.5.
void ReadDate(const uint8_t* at, double& date) {
    using namespace std::chrono;
    const int month = GetLE16(at), day = GetLE16(at + 2), year = GetLE16(at + 4);
    const int hour = GetLE16(at + 6), minute = GetLE16(at + 8), second = GetLE16(at + 10);
    const year_month_day calendar{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                                  std::chrono::day(static_cast<unsigned>(day))};
    if (year < 1 || year > 2499 || !calendar.ok() || hour >= 24 || minute >= 60 || second >= 60) return;
    const double days = double((sys_days{calendar} - kDateTimeEpoch).count());
    date = days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

void PutDate(uint8_t* at, double date) {
    using namespace std::chrono;
    // Floor rather than truncation keeps times before the epoch right: -0.25 becomes the day
    // before at 18:00.
    const double days = std::floor(date);
    const year_month_day calendar{kDateTimeEpoch + std::chrono::days{static_cast<int64_t>(days)}};
    // Rounding can give 86400 just before midnight; the clamp turns that into 23:59:59 instead of
    // an hour of 24.
    const int seconds = std::clamp(static_cast<int>(std::lround((date - days) * 86400.0)), 0, 86399);
    // The fields are written in the order ReadDate reads them: month, day, year, hour, minute,
    // second.
    const int fields[] = {static_cast<int>(unsigned(calendar.month())), static_cast<int>(unsigned(calendar.day())),
                          static_cast<int>(calendar.year()), seconds / 3600, seconds / 60 % 60, seconds % 60};
    for (size_t i = 0; i < std::size(fields); ++i) PutLE16(at + 2 * i, static_cast<uint16_t>(fields[i]));
}

}  // namespace

void IEReadTGAExtension(std::span<const uint8_t> file, TIOParamsVals& params) {
    // These fields are reset first, so a file without the area leaves no values behind from an
    // earlier use of the parameters.
    params.TGAAuthor.clear();
    params.TGAJobName.clear();
    params.TGABackground = {};
    params.TGAAspectRatio = 1.0;
    params.TGAGamma = 2.2;
    if (file.size() < kTgaFooterSize) return;
    const uint8_t* footer = file.data() + file.size() - kTgaFooterSize;
    // The signature sits 8 bytes into the footer, and its first 4 bytes hold the extension offset.
    if (std::memcmp(footer + 8, kSignature, sizeof kSignature) != 0) return;
    const uint32_t offset = GetLE32(footer);
    // An offset of 0 means there is no area. The other checks make sure all kTgaExtensionSize
    // bytes lie inside the data, and the length test is written as a subtraction so it cannot
    // overflow.
    if (offset == 0 || offset > file.size() || file.size() - offset < kTgaExtensionSize) return;
    const uint8_t* area = file.data() + offset;
    params.TGAAuthor = Text(area + kAuthorAt);
    ReadDate(area + kDateAt, params.TGADate);
    params.TGAJobName = Text(area + kJobAt);
    // Byte 3 of the key colour holds blue, byte 2 green and byte 1 red, matching the writer; byte
    // 0 is ignored here and written as zero.
    params.TGABackground = {area[kKeyColorAt + 3], area[kKeyColorAt + 2], area[kKeyColorAt + 1]};
    params.TGAAspectRatio = Ratio(area + kAspectAt, 1.0);
    params.TGAGamma = Ratio(area + kGammaAt, 2.2);
}

std::vector<uint8_t> IETGAExtensionAndFooter(const TIOParamsVals& params, uint32_t extensionOffset) {
    std::vector<uint8_t> out(kTgaExtensionSize + kTgaFooterSize, 0);
    uint8_t* area = out.data();
    // The area opens with its own size as a 16-bit value.
    PutLE16(area, static_cast<uint16_t>(kTgaExtensionSize));
    PutText(area + kAuthorAt, params.TGAAuthor);
    PutDate(area + kDateAt, params.TGADate);
    PutText(area + kJobAt, params.TGAJobName);
    const TBGRPixel key = params.TGABackground;
    area[kKeyColorAt + 1] = key.r;
    area[kKeyColorAt + 2] = key.g;
    area[kKeyColorAt + 3] = key.b;
    PutRatio(area + kAspectAt, params.TGAAspectRatio);
    PutRatio(area + kGammaAt, params.TGAGamma);
    uint8_t* footer = area + kTgaExtensionSize;
    // Only the first footer offset is set; the next 4 bytes stay zero from the buffer's
    // initialisation.
    PutLE32(footer, extensionOffset);
    std::memcpy(footer + 8, kSignature, sizeof kSignature);
    return out;
}

}  // namespace vantrel
