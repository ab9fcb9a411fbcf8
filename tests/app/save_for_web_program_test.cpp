// "vantrel -optweb PICTURE": the Save For Web window as the program's main window.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/build_tree.h"
#include "conversion/startup.h"
#include "gui_support/scoped_message_boxes.h"
#include "support/scoped_value.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Runs the built program with VANTREL_HOME set to the given folder and Qt's offscreen platform, so
// its window can open without a display. The same QProcess is returned.
QProcess* StartDesktop(QProcess& program, const std::filesystem::path& home, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VANTREL_HOME", QString::fromStdString(home.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(vantrel::testing::BuiltProgram("vantrel").string()), arguments);
    return &program;
}

TEST(SaveForWebProgram, OptWebRefusesAFileThatIsNoPictureAndOpensAPicture) {
    testing::TempFolder folder;
    testing::ScopedMessageBoxes boxes;
    testing::WriteFileBytes(folder / "a.png", "no picture");
    const std::filesystem::path picture = folder / "photo.bmp";
    std::filesystem::copy_file(vantrel::testing::SourceTree() / "resources" / "samples" / "photo.bmp",
                               picture);
    std::vector<std::string> opened;
    // For this scope the startup's OpenSaveForWeb only records the file it is given and reports
    // success, so no window opens during the test.
    const testing::ScopedValue<std::function<int(const std::string&)>> recorded(
        DesktopStartup().OpenSaveForWeb, [&](const std::string& file) {
            opened.push_back(file);
            return kExitOk;
        });
    const std::vector<std::string> refused = {"-optweb", (folder / "a.png").string()};
    // A file named .png whose bytes are no picture is refused with exactly one message box and
    // never reaches the window.
    EXPECT_EQ(ProgramMain(refused), kExitFileFailed);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("a.png\" is not a valid file."), std::string::npos);
    EXPECT_TRUE(opened.empty());
    const std::vector<std::string> accepted = {"-optweb", picture.string()};
    // A real picture is passed on with its path unchanged, and the exit code is the one the window
    // returned.
    EXPECT_EQ(ProgramMain(accepted), kExitOk);
    EXPECT_EQ(opened, std::vector<std::string>{picture.string()});
}

TEST(SaveForWebProgram, OptWebShowsTheWindowUntilItCloses) {
    testing::TempFolder folder;
    const std::filesystem::path picture = folder / "picture.png";
    std::filesystem::copy_file(vantrel::testing::SourceTree() / "resources" / "samples" / "chart.png",
                               picture);
    QProcess program;
    StartDesktop(program, folder.Path(), {"-optweb", QString::fromStdString(picture.string())});
    ASSERT_TRUE(program.waitForStarted());
    // The window runs its own event loop: the program is still there after a while.
    EXPECT_FALSE(program.waitForFinished(3000));
    // The program does not end by itself, so it is killed and then waited for, leaving no running
    // process behind.
    program.kill();
    program.waitForFinished();
}

}  // namespace
}  // namespace vantrel
