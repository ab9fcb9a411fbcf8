/*
 * Shared fixture for the conversion tests. Each test gets a fresh per-user folder from
 * UserFolderTest, a RecordingProgressWindow installed as the progress window and scripted message
 * boxes installed as the message boxes. The fixture keeps raw pointers to both, so tests read what
 * the engines reported through Window() and Boxes(). TearDown uninstalls both before the base
 * tears the folder down. Helpers write a PPM or raw bytes into the folder and read files back.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../user_folder_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/message_box.h"
#include "platform/progress_window.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel::testing {

// A progress window that records what the engines show; it presses Stop when its message pump
// has run stopAfterPumps times.
class RecordingProgressWindow : public ProgressWindow {
public:
    void ClearReport() override {
        lines.clear();
        notes.clear();
    }
    void AddReportLine(std::string_view line) override { lines.emplace_back(line); }
    // A file line is also an ordinary line; notes holds only the file lines' notes, so a note's
    // index is not its line's index.
    void AddFileReportLine(std::string_view line, std::string_view note) override {
        AddReportLine(line);
        notes.emplace_back(note);
    }
    std::vector<std::string> ReportLines() const override { return lines; }
    void SetProgressMin(int value) override { min = value; }
    void SetProgressMax(int value) override { max = value; }
    void SetProgressPosition(int value) override { position = value; }
    int ProgressMin() const override { return min; }
    int ProgressMax() const override { return max; }
    int ProgressPosition() const override { return position; }
    // Stepping stops at max and never goes past it.
    void StepProgress() override { position = std::min(position + 1, max); }
    void SetCopyEnabled(bool enabled) override { copyEnabled = enabled; }
    void SetOutputFolderEnabled(bool enabled) override { outputFolderEnabled = enabled; }
    void SetOutputFolder(std::string folder) override { outputFolder = std::move(folder); }
    bool AutoClose() const override { return autoClose; }
    void Show() override { ++shown; }
    void Close() override { ++closed; }
    // Each pump is counted; the stop handler runs only on the pump equal to stopAfterPumps, so at
    // most once, and never while it stays -1.
    void ProcessMessages() override {
        if (++pumps == stopAfterPumps && stopHandler) stopHandler();
    }
    void SetStopHandler(std::function<void()> handler) override { stopHandler = std::move(handler); }
    // Only the caption is kept; the flag is ignored.
    void SetRunState(std::string_view caption, bool) override { title = caption; }

    std::vector<std::string> lines;
    std::vector<std::string> notes;  // of the file lines, in order
    int min = 0, max = 0, position = 0;
    bool copyEnabled = true, outputFolderEnabled = true, autoClose = false;
    std::string outputFolder, title;
    int shown = 0, closed = 0, pumps = 0, stopAfterPumps = -1;
    std::function<void()> stopHandler;
};

// A 24-bit bitmap of one platform colour.
inline std::unique_ptr<TBitmap> SolidBitmap(int width, int height, PlatformColor color = 0x3366CC) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    // The brush colour, then a fill over the whole area, paints every pixel in that one colour.
    bitmap->Canvas().Brush.Color = color;
    bitmap->Canvas().FillRect(TRect{0, 0, width, height});
    return bitmap;
}

// A fresh per-user folder, a recording progress window and scripted message boxes.
class MainRoadTest : public UserFolderTest {
protected:
    void SetUp() override {
        // The base runs first, so the folder exists before anything is installed.
        UserFolderTest::SetUp();
        auto window = std::make_unique<RecordingProgressWindow>();
        window_ = window.get();
        InstallProgressWindow(std::move(window));
        // An empty answer list, so any question is answered No until a test calls UseAnswers.
        UseAnswers({});
    }
    void TearDown() override {
        // Uninstalled before the base TearDown; window_ and boxes_ must not be used after this.
        InstallProgressWindow(nullptr);
        InstallMessageBoxes(nullptr);
        UserFolderTest::TearDown();
    }

    RecordingProgressWindow& Window() { return *window_; }
    ScriptedMessageBoxes& Boxes() { return *boxes_; }
    // Fresh message boxes that answer questions in this order, then No.
    void UseAnswers(std::deque<TModalResult> answers) {
        // Each call installs a new ScriptedMessageBoxes, so Boxes() no longer shows boxes recorded
        // before it.
        auto boxes = std::make_unique<ScriptedMessageBoxes>(std::move(answers));
        boxes_ = boxes.get();
        InstallMessageBoxes(std::move(boxes));
    }
    int Questions() const {
        int count = 0;
        // The comparison adds as 0 or 1.
        for (const auto& box : boxes_->Boxes()) count += box.kind == ScriptedMessageBoxes::Kind::Question;
        return count;
    }

    // A binary colour pixmap of width x height in one colour (red, green, blue).
    std::string WritePpm(const std::string& name, int width, int height, std::array<uint8_t, 3> rgb = {200, 30, 90}) const {
        std::ostringstream data;
        // Header P6, width, height and 255, then three bytes a pixel: 3 x 2 gives 18 bytes after
        // the header.
        data << "P6\n" << width << " " << height << "\n255\n";
        for (int i = 0; i < width * height; ++i) data.write(reinterpret_cast<const char*>(rgb.data()), 3);
        return WriteBytes(name, data.str());
    }
    std::string WriteBytes(const std::string& name, const std::string& bytes) const {
        const auto path = Folder() / name;
        // Parent folders are made, so a name with subfolders works.
        std::filesystem::create_directories(path.parent_path());
        // Written in binary so the bytes stay as given; an empty string leaves an empty file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // A file that cannot be opened reads as an empty string.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Set in SetUp; the objects they point to are owned by what they were installed into.
    RecordingProgressWindow* window_ = nullptr;
    ScriptedMessageBoxes* boxes_ = nullptr;
};

}  // namespace vantrel::testing
