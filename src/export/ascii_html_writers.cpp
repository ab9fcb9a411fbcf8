// The two HTML writers of ASCII art: black strings by brightness, and strings in each pixel's
// colour.
#include "conversion/common_helpers.h"
#include "export/ascii_art_run.h"

namespace vantrel {
namespace {

const std::string& HtmlHead() {
    static const std::string head = [] {
        std::string text = "<html>\r\n<!--  This is created by Vantrel -->\r\n<!--  ";
        text.append(kVantrelHomepage).append(" email:").append(kVantrelSupportAddress);
        text.append("  -->\r\n<HEAD>\r\n<TITLE>ASCII Art Picture Created by Vantrel</TITLE></HEAD>\r\n");
        return text.append("<body><table width=\"100%\" bgcolor=\"#FFFFFF\" style=\"font-size:");
    }();
    return head;
}

const std::string& HtmlFoot() {
    static const std::string foot = [] {
        std::string text = "</font></center></td></table><hr><br><center><font size=\"2\">This is created by <a href=\"";
        text.append(kVantrelHomepage);
        return text.append("\" target=\"_blank\">Vantrel</a></font></center></body></html>");
    }();
    return foot;
}

// Closes the font element and opens one in the colour of the pixel's blue-green-red bytes.
std::string ColorChange(const uint8_t* pixel) {
    std::string change = "</font><font color=#";
    return change.append(ColorToHtmlHex(RGB(pixel[2], pixel[1], pixel[0]))).append(">");
}

// The pixel's colour as one number, to compare with the last colour written.
uint32_t PixelKey(const uint8_t* pixel) { return uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16; }

}  // namespace

void WriteAsciiHtmlMono(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode,
                        bool open, const AsciiProgress& progress, FileLauncher& launcher) {
    AsciiArtRun run(sourceFile, outputFile, mode, AsciiModes::Sampled, AsciiMarkup::Html, progress);
    run.Write(HtmlHead());
    run.Write("3pt\"><td width=\"100%\" nowrap><center>");
    run.WriteSampledRows("<br>\r\n");
    run.Write(HtmlFoot());
    run.Finish(open, launcher);
}

void WriteAsciiHtmlColor(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode,
                         bool open, const AsciiProgress& progress, FileLauncher& launcher) {
    AsciiArtRun run(sourceFile, outputFile, mode, AsciiModes::Colored, AsciiMarkup::Html, progress);
    const TBitmap& picture = run.Picture();
    run.Write(HtmlHead());
    run.Write(std::to_string(run.SingleSize()) + "pt\"><td width=\"100%\" nowrap><center><font size=1>");
    // The first cell always changes the colour, which also closes the head's <font size=1>.
    bool anyColor = false;
    uint32_t lastColor = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        run.StepRow(y);
        run.Write("<br>");
        const uint8_t* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            const uint8_t* pixel = row + 3 * x;
            if (!anyColor || PixelKey(pixel) != lastColor) {
                run.Write(ColorChange(pixel));
                anyColor = true;
                lastColor = PixelKey(pixel);
            }
            run.Write(run.CellText(pixel));
            run.Pump();
        }
    }
    run.Write(HtmlFoot());
    run.Finish(open, launcher);
}

}  // namespace vantrel
