#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/progress_window.h"

namespace vantrel {

// The progress window on the console. Report lines go to the report stream as they are added
// (that is what the window would show); the progress bar is drawn on its own stream, when
// there is one (a terminal), as one line rewritten in place. While the window shows, Ctrl-C
// (SIGINT) acts as the Stop button: the next ProcessMessages calls the stop handler; a second
// Ctrl-C before that ends the program as usual. The auto-close box takes [Main] AutoClosePro
// of the settings file each time the window shows. The notes of report lines go to the notes
// stream, when there is one, as "Vantrel 5.2: note".
class TerminalProgressWindow : public ProgressWindow {
public:
    TerminalProgressWindow(std::ostream& report, std::ostream* progressBar, std::filesystem::path settingsFile,
                           std::ostream* notes = nullptr);
    ~TerminalProgressWindow() override;
    TerminalProgressWindow(const TerminalProgressWindow&) = delete;
    TerminalProgressWindow& operator=(const TerminalProgressWindow&) = delete;

    void ClearReport() override { lines_.clear(); }
    void AddReportLine(std::string_view line) override;
    void AddFileReportLine(std::string_view line, std::string_view note) override;
    std::vector<std::string> ReportLines() const override { return lines_; }

    void SetProgressMin(int value) override;
    void SetProgressMax(int value) override;
    void SetProgressPosition(int value) override;
    int ProgressMin() const override { return min_; }
    int ProgressMax() const override { return max_; }
    int ProgressPosition() const override { return position_; }
    void StepProgress() override { SetProgressPosition(position_ + 1); }

    void SetCopyEnabled(bool) override {}
    void SetOutputFolderEnabled(bool) override {}
    void SetOutputFolder(std::string folder) override { outputFolder_ = std::move(folder); }
    bool AutoClose() const override { return autoClose_; }

    void Show() override;
    void Close() override;

    void ProcessMessages() override;
    void SetStopHandler(std::function<void()> handler) override { stopHandler_ = std::move(handler); }

private:
    class InterruptWatch;

    void DrawBar();
    void EraseBar();

    std::ostream& report_;
    std::ostream* progressBar_;
    std::ostream* notes_;
    std::filesystem::path settingsFile_;
    std::vector<std::string> lines_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    std::string outputFolder_;
    bool autoClose_ = false;
    bool barDrawn_ = false;
    std::function<void()> stopHandler_;
    std::unique_ptr<InterruptWatch> interruptWatch_;
};

// Reports on standard output, writes the notes on standard error, draws the bar on standard
// error when that is a terminal, and reads the auto-close box from the settings file of the per-user folder.
std::unique_ptr<ProgressWindow> MakeTerminalProgressWindow();

}  // namespace vantrel
