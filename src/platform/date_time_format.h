#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace vantrel {

// The system's short date and long time formats. Both are valid in file names (the day's
// history log is named by the date).
inline constexpr std::string_view ShortDateFormat = "yyyy-mm-dd";
inline constexpr std::string_view LongTimeFormat = "hh:mm:ss";

// The moment's local date as "yyyy-mm-dd", and its local time as "hh:mm:ss" (24 hours).
std::string DateToStr(std::chrono::system_clock::time_point moment = std::chrono::system_clock::now());
std::string TimeToStr(std::chrono::system_clock::time_point moment = std::chrono::system_clock::now());

}  // namespace vantrel
