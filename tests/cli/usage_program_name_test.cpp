// The usage printed after a wrong call names the program that printed it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/startup.h"

namespace vantrel {
namespace {

TEST(UsageProgramName, TheUsageAfterTooManyArgumentsNamesTheProgramRunning) {
    const std::vector<std::string> sixArguments = {"-convert", "-tojpg", "a.png", "b", "c", "d"};
    for (const bool desktop : {false, true}) {
        // In the desktop pass, OpenMainWindow is replaced by a stub returning kExitOk; the reset
        // after the call restores DesktopStartup for the next pass.
        if (desktop) DesktopStartup().OpenMainWindow = [] { return kExitOk; };
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ProgramMain(sixArguments), kExitUsageError);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        DesktopStartup() = {};
        // The expected program name follows the pass: vantrel when desktop startup is set,
        // vantrel-cli when it is not.
        const std::string usage = desktop ? "\nUsage: vantrel [" : "\nUsage: vantrel-cli [";
        EXPECT_NE(printed.find(usage), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace vantrel
