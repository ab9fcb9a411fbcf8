/*
 * Supplies the PDF writers' creation time: the current local time and its "YYYYMMDDHHmmSS" text.
 */
#include "export/pdf_clock.h"

#include <cstdio>

namespace vantrel {

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one.
    localtime_r(&now, &local);
    return local;
}

std::string FormatPdfDate(const std::tm& moment) {
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", moment.tm_year + 1900, moment.tm_mon + 1,
                  moment.tm_mday, moment.tm_hour, moment.tm_min, moment.tm_sec);
    return text;
}

}  // namespace vantrel
