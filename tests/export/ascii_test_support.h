#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/jpeg/jpeg_test_support.h"
#include "export/ascii_art_writers.h"
#include "export/launcher.h"

namespace vantrel::testing {

// Records the files it is asked to open and whether each was complete at that moment.
class RecordingLauncher : public FileLauncher {
public:
    explicit RecordingLauncher(bool starts = true) : starts_(starts) {}
    bool OpenDocument(const std::filesystem::path& file) override {
        opened.push_back(file);
        existed.push_back(std::filesystem::exists(file));
        return starts_;
    }
    std::vector<std::filesystem::path> opened;
    std::vector<bool> existed;

private:
    bool starts_;
};

// Saves a 24-bit picture as a BMP file.
template <typename Fill>
std::filesystem::path SavePicture(const std::filesystem::path& path, int width, int height, Fill fill) {
    TMemoryStream stream;
    Picture24(width, height, fill)->SaveToStream(stream);
    stream.SaveToFile(path);
    return path;
}

// A grey of the brightness's band: red + green + blue = brightness (0 to 765).
inline TRgb GreyOfBrightness(int brightness) {
    const int third = brightness / 3;
    return {third + (brightness % 3 > 0 ? 1 : 0), third + (brightness % 3 > 1 ? 1 : 0), third};
}

}  // namespace vantrel::testing
