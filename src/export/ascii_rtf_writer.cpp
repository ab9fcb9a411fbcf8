// The rich-text writer of ASCII art: a colour-table entry per pixel, then every pixel's string in
// its own colour.
#include "export/ascii_art_run.h"

namespace vantrel {
namespace {

// The colour-table entry of blue-green-red bytes.
std::string RtfColorEntry(const uint8_t* pixel) {
    return "\\red" + std::to_string(pixel[2]) + "\\green" + std::to_string(pixel[1]) + "\\blue" +
           std::to_string(pixel[0]) + ";";
}

}  // namespace

void WriteAsciiRtf(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode, bool open,
                   const AsciiProgress& progress, FileLauncher& launcher) {
    AsciiArtRun run(sourceFile, outputFile, mode, AsciiModes::Colored, AsciiMarkup::Rtf, progress);
    const TBitmap& picture = run.Picture();
    run.Write("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang2052{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n");
    run.Write("{\\colortbl");
    // The table comes whole before the cells, so the pixels are read twice rather than the
    // cells held in memory.
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) run.Write(RtfColorEntry(row + 3 * x));
        run.Pump();
    }
    run.Write("}\r\n\\deflang2052\\pard\\plain\\f2\\fs6 ");
    int64_t colorIndex = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        run.StepRow(y);
        run.Write("\r\n\\par ");
        const uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            run.Write("\\plain\\f2\\fs6\\cf" + std::to_string(colorIndex++) + " ");
            run.Write(run.CellText(row + 3 * x));
            run.Pump();
        }
    }
    run.Write("\r\n\\par }");
    run.Finish(open, launcher);
}

}  // namespace vantrel
