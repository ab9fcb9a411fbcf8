// The plain-text writer of ASCII art.
#include "export/ascii_art_run.h"

namespace vantrel {

void WriteAsciiText(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode, bool open,
                    const AsciiProgress& progress, FileLauncher& launcher) {
    // Plain text has no head or foot, so the sampled rows with "\r\n" as the row break are the
    // whole file.
    AsciiArtRun run(sourceFile, outputFile, mode, AsciiModes::Sampled, AsciiMarkup::Text, progress);
    run.WriteSampledRows("\r\n");
    run.Finish(open, launcher);
}

}  // namespace vantrel
