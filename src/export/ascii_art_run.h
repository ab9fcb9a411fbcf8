#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "export/ascii_art_writers.h"
#include "export/ascii_settings.h"
#include "export/pending_file.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// The markup a writer's strings are escaped for.
enum class AsciiMarkup { Html, Rtf, Text };

// The mode ranges of the writers.
enum class AsciiModes { Sampled, Colored };

// One run of an ASCII art writer: the loaded picture, the converter's strings prepared for the
// markup, the output under a temporary name, and the progress bar.
class AsciiArtRun {
public:
    // Checks the mode, reads the settings, loads the picture (EInvalidGraphic when it does not
    // load) and only then creates the output; sets the progress bar to the picture's height.
    AsciiArtRun(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode,
                AsciiModes modes, AsciiMarkup markup, const AsciiProgress& progress);

    const TBitmap& Picture() const { return *picture_; }
    int32_t SingleSize() const { return settings_.SingleSize; }

    // The prepared string for the pixel (blue, green, red bytes): by brightness, or the single
    // string in mode 4.
    const std::string& CellText(const uint8_t* pixel) const;
    // The rows sampled by the mode (0 to 3), each as rowStart and the strings by brightness of
    // its sampled pixels; the progress bar steps on every row.
    void WriteSampledRows(std::string_view rowStart);

    void Write(std::string_view text);
    void StepRow(int y);
    void Pump() const;
    // Puts the file in place, then opens it when asked.
    void Finish(bool open, FileLauncher& launcher);

private:
    // Whether the row or column index is written in modes 0 to 3.
    bool IsSampled(int index) const;
    void Flush();

    uint8_t mode_;
    AsciiSettings settings_;
    std::array<std::string, kAsciiStringCount> byBrightness_;
    std::string single_;
    std::unique_ptr<TBitmap> picture_;
    const AsciiProgress& progress_;
    std::optional<PendingFile> file_;
    std::string buffer_;
};

}  // namespace vantrel
