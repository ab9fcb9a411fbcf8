/*
 * Formats a moment as local date or time text with fixed patterns.
 */
#include "platform/date_time_format.h"

#include <ctime>

namespace vantrel {
namespace {

std::string FormatLocal(std::chrono::system_clock::time_point moment, const char* pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local {};
    // A moment the C library cannot convert gives empty text.
    if (::localtime_r(&seconds, &local) == nullptr) return {};
    char text[32] = {};
    // strftime returns 0 when the text would not fit in 32 bytes, which again gives empty text.
    const size_t length = std::strftime(text, sizeof text, pattern, &local);
    return std::string(text, length);
}

}  // namespace

std::string DateToStr(std::chrono::system_clock::time_point moment) { return FormatLocal(moment, "%Y-%m-%d"); }

std::string TimeToStr(std::chrono::system_clock::time_point moment) { return FormatLocal(moment, "%H:%M:%S"); }

}  // namespace vantrel
