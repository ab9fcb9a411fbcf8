// Ctrl-C in a batch run of the command line, in the program's own process: the signal comes
// while a question is up, as it does when the user presses the keys at the prompt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "conversion/startup.h"
#include "platform/message_box.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Answers every question No after the user pressed Ctrl-C at it.
class InterruptedQuestions : public MessageBoxService {
public:
    TModalResult Ask(std::string_view, const TMsgDlgButtons&) override {
        std::raise(SIGINT);
        return TModalResult::mrNo;
    }
    void ShowInfo(std::string_view) override {}
    void ShowError(std::string_view) override {}
};

TEST(CliStop, CtrlCEndsTheBatchWithTheStopStatusAndTheFilesLeftCounted) {
    const testing::TempFolder folder;
    setenv("VANTREL_HOME", folder.Path().c_str(), 1);
    std::string list;
    for (const char* name : {"a", "b", "c", "d"}) {
        testing::WriteFileBytes(folder / (std::string(name) + ".ppm"), "P6\n1 1\n255\nabc");
        list += (folder / (std::string(name) + ".ppm")).string() + "\n";
    }
    testing::WriteFileBytes(folder / "b.bmp", "old");  // the question comes at b
    testing::WriteFileBytes(folder / "list.txt", list);
    auto previous = InstallMessageBoxes(std::make_unique<InterruptedQuestions>());

    ::testing::internal::CaptureStdout();
    const std::vector<std::string> args = {"-batchconv", "-tobmp", (folder / "list.txt").string()};
    const int status = ProgramMain(args);
    const std::string report = ::testing::internal::GetCapturedStdout();
    InstallMessageBoxes(std::move(previous));
    unsetenv("VANTREL_HOME");

    EXPECT_EQ(status, kExitStopped);
    EXPECT_NE(report.find("1 Files Converted, 1 Files Skip, 0 Files Error.\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Stopped: 2 Files Not Converted.\n"), std::string::npos) << report;
    EXPECT_FALSE(std::filesystem::exists(folder / "c.bmp"));
}

}  // namespace
}  // namespace vantrel
