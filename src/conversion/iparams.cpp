/*
 * Sets up the conversion parameters. The constructor stores the member defaults, the installed LZW
 * hooks, today's date for TGA and the home output folder. SetDefaults rebuilds the object from a
 * fresh one, and the Exif array accessors check their index.
 */
#include "conversion/iparams.h"

#include <cstdlib>
#include <ctime>
#include <utility>

#include "platform/user_folder.h"

namespace vantrel {

namespace {

// tm_year counts from 1900 and tm_mon from 0, hence the offsets; the time of day is set to
// midnight.
TLocalDateTime TodayAtMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TLocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0};
}

}  // namespace

std::string DefaultOutputPath() {
    const char* home = std::getenv("HOME");
    // An unset HOME and an empty HOME both fall back to the root.
    return home != nullptr && *home != '\0' ? std::string(home) + "/" : std::string("/");
}

std::string GetIniFileName() { return SettingsFileName().string(); }

TIParams::TIParams()
    : GifLzwDecoder(GifLzwDecodeHook),
      GifLzwEncoder(GifLzwEncodeHook),
      TiffLzwDecoder(TiffLzwDecodeHook),
      TiffLzwEncoder(TiffLzwEncodeHook),
      TgaDateTime(TodayAtMidnight()) {
    OutputPath = DefaultOutputPath();
}

void TIParams::SetDefaults() {
    // A fresh object carries every default, the Exif block and palette included, so nothing else
    // read earlier survives.
    TIParams fresh;
    fresh.Width = Width;
    fresh.Height = Height;
    fresh.DpiX = DpiX;
    fresh.DpiY = DpiY;
    // The lists are moved out before *this is replaced, since the assignment below overwrites
    // them.
    fresh.IptcInfo = std::move(IptcInfo);
    fresh.MakerNote = std::move(MakerNote);
    *this = std::move(fresh);
}

void TIParams::ResetExif() {
    // Assigning to the base part resets only the Exif fields and leaves every other setting.
    static_cast<TExifFields&>(*this) = TExifFields{};
}

void TIParams::SetPalette(const TBgrTriple* entries, int32_t count) {
    // A null table or a count of zero or less empties the palette instead.
    if (entries == nullptr || count <= 0) {
        ClearPalette();
        return;
    }
    Palette.assign(entries, entries + count);
    PaletteCount = count;
}

void TIParams::ClearPalette() {
    Palette.clear();
    PaletteCount = 0;
}

int32_t TIParams::GetExifISOSpeedRatings(int index) const { return ExifISOSpeedRatings.at(index); }
double TIParams::GetExifWhitePoint(int index) const { return ExifWhitePoint.at(index); }
double TIParams::GetExifYCbCrCoefficients(int index) const { return ExifYCbCrCoefficients.at(index); }
double TIParams::GetExifPrimaryChromaticities(int index) const { return ExifPrimaryChromaticities.at(index); }
double TIParams::GetExifReferenceBlackWhite(int index) const { return ExifReferenceBlackWhite.at(index); }
void TIParams::SetExifISOSpeedRatings(int index, int32_t value) { ExifISOSpeedRatings.at(index) = value; }
void TIParams::SetExifWhitePoint(int index, double value) { ExifWhitePoint.at(index) = value; }
void TIParams::SetExifYCbCrCoefficients(int index, double value) { ExifYCbCrCoefficients.at(index) = value; }
void TIParams::SetExifPrimaryChromaticities(int index, double value) { ExifPrimaryChromaticities.at(index) = value; }
void TIParams::SetExifReferenceBlackWhite(int index, double value) { ExifReferenceBlackWhite.at(index) = value; }

}  // namespace vantrel
