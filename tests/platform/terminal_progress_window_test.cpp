/*
 * Tests TerminalProgressWindow against string streams standing in for the terminal: report lines,
 * notes of file lines, the progress bar drawn in place and redrawn around TerminalMessageBoxes
 * output, Ctrl+C as a press of Stop, and auto-close read from a settings file. The window takes a
 * report stream, an optional bar stream (nullptr draws no bar), a settings path and an optional
 * notes stream.
 */
#include "platform/terminal_progress_window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "platform/terminal_message_boxes.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(TerminalProgressWindow, WritesReportLinesAsTheyComeAndKeepsThemForTheLog) {
    std::ostringstream report;
    // ClearReport empties the kept lines, but "old run" is already in the stream, so it shows in
    // report.str() and not in ReportLines().
    TerminalProgressWindow window(report, nullptr, {});
    window.AddReportLine("old run");
    window.ClearReport();
    window.Show();
    window.AddReportLine("Vantrel - Batch Convert");
    window.AddReportLine("");
    window.AddReportLine("OK : /in/a.png -> a.jpg");
    EXPECT_EQ(report.str(), "old run\nVantrel - Batch Convert\n\nOK : /in/a.png -> a.jpg\n");
    EXPECT_EQ(window.ReportLines(), (std::vector<std::string>{"Vantrel - Batch Convert", "", "OK : /in/a.png -> a.jpg"}));
}

TEST(TerminalProgressWindow, NotesOfFileLinesGoToTheirOwnStreamOnce) {
    std::ostringstream report;
    std::ostringstream notes;
    TerminalProgressWindow window(report, nullptr, {}, &notes);
    // Only a non-empty note goes to the notes stream, once, with the "Vantrel 5.2: " prefix; the
    // report gets just the line.
    window.AddFileReportLine("Error : /in/a.png -> a.jpg", "\"/in/a.png\" is not a valid file.");
    window.AddFileReportLine("OK : /in/b.png -> b.jpg", "");
    EXPECT_EQ(report.str(), "Error : /in/a.png -> a.jpg\nOK : /in/b.png -> b.jpg\n");
    EXPECT_EQ(notes.str(), "Vantrel 5.2: \"/in/a.png\" is not a valid file.\n");
    EXPECT_EQ(window.ReportLines().size(), 2u);
}

// One drawing of the bar: a carriage return, 40 cells of which 'filled' are '#', the count, and
// ESC[K to clear the rest of the line. One step of four fills 10 cells.
std::string BarLine(int filled, const char* count) {
    return "\r[" + std::string(filled, '#') + std::string(40 - filled, '-') + "] " + count + "\x1b[K";
}

TEST(TerminalProgressWindow, DrawsTheBarInPlaceAndClearsItForEveryOtherLine) {
    std::ostringstream report;
    std::ostringstream bar;
    std::ostringstream boxes;
    TerminalProgressWindow window(report, &bar, {});
    TerminalMessageBoxes messages(boxes, nullptr, "");
    window.SetProgressMax(4);
    EXPECT_EQ(bar.str(), "");  // nothing drawn before the window shows
    window.Show();
    window.StepProgress();
    // A report line first erases the bar with "\r\x1b[K", then the bar is drawn again at the same
    // position.
    window.AddReportLine("OK : a");
    // Five steps from 1 stop at the maximum of 4, drawing 2/4, 3/4 and 4/4 and nothing beyond.
    for (int i = 0; i < 5; ++i) window.StepProgress();
    EXPECT_EQ(window.ProgressPosition(), 4);
    // A message box also erases the bar and redraws it afterwards.
    messages.ShowError("b");
    // A negative position is clamped to 0 and drawn as 0/4.
    window.SetProgressPosition(-3);
    EXPECT_EQ(window.ProgressPosition(), 0);
    // Close erases the bar, so the message box "c" after it is written with no bar around it.
    window.Close();
    messages.ShowError("c");
    const std::string erase = "\r\x1b[K";
    EXPECT_EQ(bar.str(), BarLine(0, "0/4") + BarLine(10, "1/4") + erase + BarLine(10, "1/4") + BarLine(20, "2/4") +
                             BarLine(30, "3/4") + BarLine(40, "4/4") + erase + BarLine(40, "4/4") + BarLine(0, "0/4") + erase);
    EXPECT_EQ(report.str(), "OK : a\n");
    EXPECT_EQ(boxes.str(), "Vantrel 5.2: b\nVantrel 5.2: c\n");
}

void CustomInterruptHandler(int) {}

// Checks that the window's own SIGINT handling replaces the custom handler only while it shows and
// puts it back on Close.
TEST(TerminalProgressWindow, CtrlCPressesStopWhileTheWindowShows) {
    struct sigaction custom {};
    custom.sa_handler = CustomInterruptHandler;
    struct sigaction saved {};
    ::sigaction(SIGINT, &custom, &saved);

    std::ostringstream report;
    TerminalProgressWindow window(report, nullptr, {});
    int stops = 0;
    window.SetStopHandler([&] { ++stops; });
    window.Show();
    // With no signal raised, ProcessMessages calls no stop.
    window.ProcessMessages();
    EXPECT_EQ(stops, 0);
    std::raise(SIGINT);
    // The stop handler runs from ProcessMessages and not inside the signal; the second call finds
    // nothing left, so one signal gives one stop.
    window.ProcessMessages();
    window.ProcessMessages();
    EXPECT_EQ(stops, 1);
    std::raise(SIGINT);  // the handler was armed again
    window.ProcessMessages();
    EXPECT_EQ(stops, 2);
    window.Close();

    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    // Close put back exactly the handler that was installed before Show.
    EXPECT_EQ(after.sa_handler, &CustomInterruptHandler);
    ::sigaction(SIGINT, &saved, nullptr);
}

TEST(TerminalProgressWindow, AutoCloseFollowsTheSettingsFileWhenShown) {
    testing::TempFolder folder;
    const auto settings = folder / "vantrel.ini";
    std::ostringstream report;
    TerminalProgressWindow window(report, nullptr, settings);
    window.Show();
    // With no settings file yet, AutoClose is false.
    EXPECT_FALSE(window.AutoClose());
    testing::WriteFileBytes(settings, "[Main]\r\nAutoClosePro=1\r\n");
    // The setting is read only at Show, so writing the file afterwards changes nothing until the
    // next Show.
    EXPECT_FALSE(window.AutoClose());
    window.Show();
    EXPECT_TRUE(window.AutoClose());
    window.Close();
}

}  // namespace
}  // namespace vantrel
