/*
 * Runs the built vantrel program as a separate process and checks its exit status and the files it
 * leaves. Three cases are covered: a batch conversion driven by command-line switches,
 * registration switches that need no window, and the icon sizes a window manager sees on a virtual
 * X server. RunDesktop gives each run its own home through VANTREL_HOME and uses the offscreen
 * platform, so no display is needed.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/build_tree.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Runs the desktop program without a display; answers its exit status (-1 when it did not end
// within the time).
int RunDesktop(const std::filesystem::path& home, const QStringList& arguments) {
    // Starts from the caller's environment and only adds the home folder and the platform, so
    // whatever else the program needs from it still reaches the program.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VANTREL_HOME", QString::fromStdString(home.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(vantrel::testing::BuiltProgram("vantrel").string()), arguments);
    // Waits up to 60000 ms. On a timeout the process is killed, then waited for again so it has
    // ended before -1 is returned.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    return program.exitCode();
}

TEST(DesktopProgram, BatchSwitchEndsWhenTheProgressWindowAutoCloses) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "home");
    // AutoClosePro=1 lets the progress window close itself when the batch ends, and the test
    // expects that to end the program. Without it the run would sit until the timeout and return
    // -1.
    testing::WriteFileBytes(folder / "home" / "vantrel.ini", "[Main]\r\nAutoClosePro=1\r\n");
    const std::filesystem::path source = vantrel::testing::SourceTree() / "resources" / "samples";
    for (const char* name : {"photo.bmp", "sunset.jpg"}) std::filesystem::copy_file(source / name, folder / name);
    // The list file names each picture on its own CRLF-ended line. With -topng, each PNG is
    // expected beside its source under the same base name.
    testing::WriteFileBytes(folder / "list.txt",
                            (folder / "photo.bmp").string() + "\r\n" + (folder / "sunset.jpg").string() + "\r\n");
    EXPECT_EQ(
        RunDesktop(folder / "home", {"-batchconv", "-topng", QString::fromStdString((folder / "list.txt").string())}),
        0);
    EXPECT_TRUE(std::filesystem::exists(folder / "photo.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sunset.png"));
}

TEST(DesktopProgram, RegistrationSwitchesNeedNoWindow) {
    testing::TempFolder folder;
    // The temp folder is the home here. The program must exit with 0 and write the given path into
    // Shlex.ini there, followed by CRLF.
    EXPECT_EQ(RunDesktop(folder.Path(), {"-addqxstocm", "/tmp/a.qxs"}), 0);
    EXPECT_EQ(testing::ReadFileBytes(folder / "Shlex.ini"), "/tmp/a.qxs\r\n");
}

// The main window as a window manager sees it, on a virtual X server (Qt offers it the sizes up
// to 128 pixels).
TEST(DesktopProgram, WindowsShowTheProgramIcon) {
    const std::string tests = (vantrel::testing::SourceTree() / "tests").string();
    QProcess check;
    check.start(QString::fromStdString(tests + "/gui_support/on_virtual_screen.sh"),
                {QString::fromStdString(tests + "/app/window_icon_check.sh"),
                 QString::fromStdString(vantrel::testing::BuiltProgram("vantrel").string())});
    // The first script provides the virtual screen and runs the icon check against the built
    // program. The check prints one line per icon size, and its stderr is shown if the exit code
    // is not 0.
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    EXPECT_EQ(check.readAllStandardOutput().toStdString(),
              "Icon (16 x 16)\nIcon (32 x 32)\nIcon (48 x 48)\nIcon (64 x 64)\nIcon (128 x 128)\n");
}

}  // namespace
}  // namespace vantrel
