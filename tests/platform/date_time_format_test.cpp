/*
 * Checks that DateToStr and TimeToStr format a fixed instant as an ISO date and 24-hour time in
 * the zone that TZ names.
 */
#include "platform/date_time_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "scoped_environment.h"

namespace vantrel {
namespace {

// 2026-03-04 21:05:09 UTC
const auto kMoment = std::chrono::system_clock::from_time_t(1772658309);

TEST(DateTimeFormat, WritesIsoDateAndTwentyFourHourTimeInLocalTime) {
    struct Case {
        const char* zone;
        const char* date;
        const char* time;
    };
    // In POSIX TZ syntax "UTC-3" is three hours ahead, so 21:05:09 becomes 00:05:09 of the next
    // day.
    const Case cases[] = {{"UTC", "2026-03-04", "21:05:09"}, {"UTC-3", "2026-03-05", "00:05:09"}};
    for (const Case& c : cases) {
        {
            testing::ScopedEnvironment zone("TZ", c.zone);
            ::tzset();
            EXPECT_EQ(DateToStr(kMoment), c.date) << c.zone;
            EXPECT_EQ(TimeToStr(kMoment), c.time) << c.zone;
        }
        ::tzset();
    }
}

}  // namespace
}  // namespace vantrel
