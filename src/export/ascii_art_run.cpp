/*
 * Carries out one ASCII art export run for the writers. The constructor checks the mode, reads the
 * settings, escapes the strings once for the markup and loads the picture as 24-bit, and only then
 * creates the pending output file. Text goes through Write into a buffer that is flushed to the
 * pending file in large chunks. Finish flushes the remainder and commits the file before it is
 * optionally opened. The progress callbacks are optional and are called only when set.
 */
#include "export/ascii_art_run.h"

#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

// 1 << 16 is 65536 bytes, the buffer size that triggers a flush.
constexpr size_t kFlushSize = size_t{1} << 16;

// Appends the character as the markup shows it: HTML's entities for "&", "<" and ">", a
// backslash before RTF's "\", "{" and "}" (unescaped they would start a control word or a group).
void AppendEscaped(std::string& text, char c, AsciiMarkup markup) {
    if (markup == AsciiMarkup::Html) {
        switch (c) {
            case '&': text += "&amp;"; return;
            case '<': text += "&lt;"; return;
            case '>': text += "&gt;"; return;
            default: break;
        }
    }
    if (markup == AsciiMarkup::Rtf && (c == '\\' || c == '{' || c == '}')) text += '\\';
    text += c;
}

// The string as the markup shows it; two blanks for an empty one.
std::string PreparedCellText(std::string_view text, AsciiMarkup markup) {
    // Two blanks keep an empty cell from vanishing; HTML gets non-breaking entities because plain
    // blanks would collapse.
    if (text.empty()) return markup == AsciiMarkup::Html ? "&nbsp;&nbsp;" : "  ";
    std::string prepared;
    for (const char c : text) AppendEscaped(prepared, c, markup);
    return prepared;
}

void RequireMode(uint8_t mode, AsciiModes modes) {
    // Sampled writers take modes 0 to 3 and colored writers take modes 4 and 5; mode is unsigned,
    // so it cannot be negative.
    const bool taken = modes == AsciiModes::Sampled ? mode <= 3 : (mode == 4 || mode == 5);
    if (!taken) throw EInvalidArgument("ASCII art mode " + std::to_string(mode) + " is not available here");
}

// The picture at 24 bits per pixel through the program's loader, which reads every format the
// open dialog offers (the picture classes alone read no JPEG).
std::unique_ptr<TBitmap> LoadPicture(const std::string& sourceFile) {
    auto picture = std::make_unique<TBitmap>();
    TReadWarnings warnings;
    // A picture that loads with zero width or height is rejected with the same error.
    if (!LoadImageFile(sourceFile, *picture, nullptr, warnings) || picture->Width() < 1 || picture->Height() < 1) {
        throw EInvalidGraphic(LoadFailureReason(sourceFile, warnings));
    }
    // The rows are later read at 3 bytes per pixel, so other formats are converted first.
    if (picture->PixelFormat() != pf24bit) picture->SetPixelFormat(pf24bit);
    return picture;
}

}  // namespace

AsciiArtRun::AsciiArtRun(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode,
                         AsciiModes modes, AsciiMarkup markup, const AsciiProgress& progress)
    : mode_(mode), progress_(progress) {
    RequireMode(mode, modes);
    settings_ = LoadAsciiSettings(GetIniFileName());
    for (int i = 0; i < kAsciiStringCount; ++i) byBrightness_[i] = PreparedCellText(settings_.Strings[i], markup);
    single_ = PreparedCellText(settings_.SingleString, markup);
    picture_ = LoadPicture(sourceFile);
    // The output is created only after the picture loads, so a load failure leaves no file behind.
    file_.emplace(outputFile);
    if (progress_.SetMaximum) progress_.SetMaximum(picture_->Height());
    if (progress_.SetPosition) progress_.SetPosition(0);
}

const std::string& AsciiArtRun::CellText(const uint8_t* pixel) const {
    if (mode_ == 4) return single_;
    // The bytes are blue, green and red; the bands count from 1, hence the - 1.
    return byBrightness_[AsciiBandForBrightness(ColorBrightness(pixel[2], pixel[1], pixel[0])) - 1];
}

bool AsciiArtRun::IsSampled(int index) const {
    switch (mode_) {
        // Index % n == 1 selects indices 1, 1 + n, 1 + 2n and so on; for example, a width of 5 in
        // mode 1 writes columns 1 and 3.
        case 1: return index % 2 == 1;
        case 2: return index % 3 == 1;
        case 3: return index % 12 == 1;
        default: return true;
    }
}

void AsciiArtRun::WriteSampledRows(std::string_view rowStart) {
    for (int y = 0; y < picture_->Height(); ++y) {
        // The bar steps before the skip, so it reaches the picture's height even when the last
        // rows are not sampled.
        StepRow(y);
        if (!IsSampled(y)) continue;
        Write(rowStart);
        const uint8_t* row = picture_->ScanLine(y);
        for (int x = 0; x < picture_->Width(); ++x) {
            if (!IsSampled(x)) continue;
            Write(CellText(row + 3 * x));
            Pump();
        }
    }
}

void AsciiArtRun::Write(std::string_view text) {
    buffer_.append(text);
    // A flush happens once 64 KiB or more has gathered, so one written chunk can be larger than
    // that.
    if (buffer_.size() >= kFlushSize) Flush();
}

void AsciiArtRun::Flush() {
    file_->Stream().WriteBuffer(buffer_.data(), static_cast<int64_t>(buffer_.size()));
    buffer_.clear();
}

void AsciiArtRun::StepRow(int y) {
    if (progress_.SetPosition) progress_.SetPosition(y + 1);
}

void AsciiArtRun::Pump() const {
    if (progress_.Pump) progress_.Pump();
}

void AsciiArtRun::Finish(bool open, FileLauncher& launcher) {
    // The final flush must come before Commit, or the buffered tail would be missing from the
    // placed file.
    Flush();
    file_->Commit();
    // The file is opened only after it is committed, so a launch failure raises with the complete
    // file already in place.
    if (open && !launcher.OpenDocument(file_->Target())) {
        throw EFOpenError("\"" + file_->Target().string() + "\" was created, but no program could be started to open it.");
    }
}

}  // namespace vantrel
