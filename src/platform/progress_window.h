#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// What the batch engines use of the progress and report window: the report (cleared, then
// lines added), the progress bar, the Copy and Output Folder buttons, the output folder those
// open, the auto-close box, showing and closing, and the message pump. The window's Stop and
// Close buttons call the stop handler, which the engines set to raise their stop flag; the
// handler runs from ProcessMessages, as a button click does in the message loop.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;

    virtual void ClearReport() = 0;
    virtual void AddReportLine(std::string_view line) = 0;
    // Adds a file's report line with its note: why the file failed, or what the user should know
    // of a file that converted (a picture cut short); an empty note adds the line alone. The
    // desktop window shows the note as the line's tooltip, the terminal on its error stream.
    virtual void AddFileReportLine(std::string_view line, std::string_view /*note*/) { AddReportLine(line); }
    virtual std::vector<std::string> ReportLines() const = 0;

    virtual void SetProgressMin(int value) = 0;
    virtual void SetProgressMax(int value) = 0;
    virtual void SetProgressPosition(int value) = 0;
    virtual int ProgressMin() const = 0;
    virtual int ProgressMax() const = 0;
    virtual int ProgressPosition() const = 0;
    // Moves the bar one step on, never past its maximum.
    virtual void StepProgress() = 0;

    // What the run is doing, as the window's title (the working line while it goes on, its
    // closing line once it has ended), and whether Stop can still end it.
    virtual void SetRunState(std::string_view /*title*/, bool /*running*/) {}

    virtual void SetCopyEnabled(bool enabled) = 0;
    virtual void SetOutputFolderEnabled(bool enabled) = 0;
    virtual void SetOutputFolder(std::string folder) = 0;
    // Whether the auto-close box is checked.
    virtual bool AutoClose() const = 0;

    virtual void Show() = 0;
    virtual void Close() = 0;

    // Handles pending input (button clicks, Ctrl-C on the terminal) and returns.
    virtual void ProcessMessages() = 0;
    // Called when the user presses Stop or Close.
    virtual void SetStopHandler(std::function<void()> handler) = 0;
};

// The window in use: the terminal's until a front end installs another.
ProgressWindow& CurrentProgressWindow();
// Installs a window (nullptr restores the terminal's) and hands back the one it replaces.
std::unique_ptr<ProgressWindow> InstallProgressWindow(std::unique_ptr<ProgressWindow> window);

}  // namespace vantrel
