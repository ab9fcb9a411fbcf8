/*
 * Maps each option to a settings-file section and key through one table, kSettingRows, whose
 * member pointers sit in a variant chosen by value type. Loading visits every row with the current
 * value as the read default; saving checks the values first, then rewrites them into the existing
 * file's text and replaces the file in one write. Colour counts stay as typed text and are parsed
 * only on load and save.
 */
#include "options/option_settings.h"

#include <algorithm>
#include <variant>

#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/output_formats.h"
#include "conversion/output_names.h"
#include "conversion/shell_extension_items.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "platform/text_decoding.h"

namespace vantrel {

namespace {

// A colour count kept as the text the user typed.
struct CountText {
    // Points at the string holding the typed count; wrapping it keeps it apart from plain string
    // rows in the variant, so loading and saving treat it as a number.
    std::string OptionSettings::*text;
};

using SettingField = std::variant<bool OptionSettings::*, int32_t OptionSettings::*, std::string OptionSettings::*,
                                  CountText>;

struct SettingRow {
    std::string_view section;
    const char* key;
    SettingField field;
};

using S = OptionSettings;

// Per-format section names come from the output format table, so a section renamed there moves
// these keys with it.
std::string_view Section(TOutputFormat format) { return OutputFormatInfo(format).Face.SettingsSection; }

// In the order the settings file receives them.
const SettingRow kSettingRows[] = {
    {"Main", "AutoSaveInfo", &S::AutoSaveInfo},
    {"Main", "AutoClosePro", &S::AutoClosePro},
    {Section(TOutputFormat::Ico), "TransparentColor", &S::IconTransparentColor},
    {Section(TOutputFormat::Ico), "Width", &S::IconWidth},
    {Section(TOutputFormat::Ico), "Height", &S::IconHeight},
    {Section(TOutputFormat::Ico), "Colors", &S::IconColors},
    {Section(TOutputFormat::Ico), "Square", &S::IconSquare},
    {Section(TOutputFormat::Bmp), "Colors", &S::BitmapColors},
    {Section(TOutputFormat::Bmp), "Dither", &S::BitmapDither},
    {Section(TOutputFormat::Jpeg), "Quality", &S::JpegQuality},
    {Section(TOutputFormat::Jpeg), "Smoothing", &S::JpegSmoothing},
    {Section(TOutputFormat::Jpeg), "Progressive", &S::JpegProgressive},
    {Section(TOutputFormat::Jpeg), "Huffman", &S::JpegHuffman},
    {Section(TOutputFormat::Gif), "ColorCount", CountText{&S::GifColorCount}},
    {Section(TOutputFormat::Gif), "Interlaced", &S::GifInterlaced},
    {Section(TOutputFormat::Gif), "Dither", &S::GifDither},
    {Section(TOutputFormat::Gif), "TransparentColor", &S::GifTransparentColor},
    {Section(TOutputFormat::Gif), "Transparent", &S::GifTransparent},
    {Section(TOutputFormat::Png), "ColorCount", CountText{&S::PngColorCount}},
    {Section(TOutputFormat::Png), "Interlaced", &S::PngInterlaced},
    {Section(TOutputFormat::Png), "Dither", &S::PngDither},
    {Section(TOutputFormat::Png), "ColorType", &S::PngColorType},
    {Section(TOutputFormat::Pcx), "Compression", &S::PcxCompression},
    {Section(TOutputFormat::Tga), "Compression", &S::TgaCompression},
    {Section(TOutputFormat::Tiff), "Compression", &S::TifCompression},
    {Section(TOutputFormat::Wbmp), "Dither", &S::WbmpDither},
    {"Convert", "SameAs", &S::SameAs},
    {"Convert", "CanRename", &S::CanRename},
    {"Convert", "OutputPath", &S::OutputPath},
    {"Convert", "Char", &S::Char},
    {"Convert", "Prefix", &S::Prefix},
    {"Convert", "Suffix", &S::Suffix},
    {"Convert", "Existing", &S::Existing},
    {"Convert", "StartNO", &S::StartNO},
    {"Convert", "LengthNO", &S::LengthNO},
    {"Shell Extension", "Enabled", &S::ContextMenuEnabled},
};

constexpr int32_t kFewestColors = 2;
constexpr int32_t kMostColors = 256;
// 4 << 20 is 4,194,304 bytes; a larger settings file makes the read throw rather than load.
constexpr uintmax_t kMaxSettingsFileBytes = 4 << 20;

// A colour count typed into the editable list: a whole number of 2..256.
std::optional<int32_t> ColorCount(const std::string& text) {
    // Three digits cover 256; checking length and digits before parsing rejects signs, spaces and
    // long texts such as "1000" before StrToIntDef sees them, while "016" passes as 16.
    constexpr size_t kMostDigits = 3;
    const bool digits = !text.empty() && text.size() <= kMostDigits &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return std::nullopt;
    const int32_t value = StrToIntDef(text, 0);
    if (value < kFewestColors || value > kMostColors) return std::nullopt;
    return value;
}

// The number a colour-count text stands for when the file has no value: the text's own
// number, else the largest count.
int32_t CountDefault(const std::string& text) { return StrToIntDef(text, kMostColors); }

// Each read passes the member's current value as its default, so a key the file lacks leaves the
// member as it was.
void LoadRow(const TIniFile& ini, const SettingRow& row, OptionSettings& settings) {
    std::visit(
        [&](auto field) {
            using Field = decltype(field);
            if constexpr (std::is_same_v<Field, bool S::*>) {
                settings.*field = ini.ReadBool(row.section, row.key, settings.*field);
            } else if constexpr (std::is_same_v<Field, int32_t S::*>) {
                settings.*field = ini.ReadInteger(row.section, row.key, settings.*field);
            } else if constexpr (std::is_same_v<Field, std::string S::*>) {
                settings.*field = ini.ReadString(row.section, row.key, settings.*field);
            } else {
                std::string& text = settings.*field.text;
                // The count is read as an integer and stored back as text, so a file value outside
                // 2..256 loads unchecked and is caught only by OptionSettingsFault on save; a text
                // "abc" with no key in the file becomes "256".
                text = std::to_string(ini.ReadInteger(row.section, row.key, CountDefault(text)));
            }
        },
        row.field);
}

// The row's value as the settings file holds it.
std::string SavedValue(const SettingRow& row, const OptionSettings& settings) {
    // Booleans give "1" or "0" and integers signed decimals, so a white colour 0xFFFFFF is written
    // as "16777215".
    return std::visit(
        [&](auto field) -> std::string {
            using Field = decltype(field);
            if constexpr (std::is_same_v<Field, bool S::*>) {
                return settings.*field ? "1" : "0";
            } else if constexpr (std::is_same_v<Field, int32_t S::*>) {
                return std::to_string(settings.*field);
            } else if constexpr (std::is_same_v<Field, std::string S::*>) {
                return settings.*field;
            } else {
                // Relies on SaveOptionSettings having rejected invalid counts through
                // OptionSettingsFault first, so the optional holds a value; a typed "016" is
                // written as "16".
                return std::to_string(*ColorCount(settings.*field.text));
            }
        },
        row.field);
}

// A missing file, or one whose existence cannot be checked, starts an empty document. A file that
// exists but does not read throws instead, as does one over the size bound (EReadError from
// ReadWholeFile), so a save never overwrites keys it could not see.
IniDocument CurrentDocument(const std::filesystem::path& iniFile) {
    std::error_code error;
    if (!std::filesystem::exists(iniFile, error)) return IniDocument();
    const std::optional<std::string> text = ReadWholeFile(iniFile, kMaxSettingsFileBytes);
    if (!text) throw EWriteError("The settings file cannot be read, so it is left as it is: " + iniFile.string());
    return IniDocument(FileTextToUtf8(*text));
}

// The output path names the source's own folder.
bool IsInputFolder(std::string_view outputPath) {
    // Accepts the token alone or with one trailing slash; other spellings, such as two slashes, do
    // not count.
    return outputPath == kInputPathToken || outputPath == std::string(kInputPathToken) + "/";
}

}  // namespace

// The members the copy below leaves out (AutoClosePro, IconSquare, TifCompression, SameAs,
// ContextMenuEnabled, ContextItems) keep the values passed in.
OptionSettings WithConversionDefaults(OptionSettings controls) {
    const TIParams conversion;
    OptionSettings& s = controls;
    s.AutoSaveInfo = conversion.AutoSaveInfo;
    s.IconTransparentColor = static_cast<int32_t>(conversion.IconTransparentColor);
    s.IconWidth = conversion.IconWidth;
    s.IconHeight = conversion.IconHeight;
    s.IconColors = conversion.IconColors;
    s.BitmapColors = conversion.BitmapColors;
    s.BitmapDither = conversion.BitmapDither;
    s.JpegQuality = conversion.JpegQuality;
    s.JpegSmoothing = conversion.JpegSmoothing;
    s.JpegProgressive = conversion.JpegProgressive;
    s.JpegHuffman = conversion.JpegOptimalHuffman;
    s.GifColorCount = std::to_string(conversion.GifColorCount);
    s.GifInterlaced = conversion.GifInterlaced;
    s.GifDither = conversion.GifDither;
    // RGBToColor converts the conversion's RGB value into the form the colour member holds, while
    // the icon colour above is only cast.
    s.GifTransparentColor = static_cast<int32_t>(RGBToColor(conversion.GifTransparentColor));
    s.GifTransparent = conversion.GifTransparent;
    s.PngColorCount = std::to_string(conversion.PngColorCount);
    s.PngInterlaced = conversion.PngInterlaced;
    s.PngDither = conversion.PngDither;
    s.PngColorType = conversion.PngColorType;
    s.PcxCompression = conversion.PcxCompression;
    s.TgaCompression = conversion.TgaCompression;
    s.WbmpDither = conversion.WbmpDither;
    s.CanRename = conversion.CanRename;
    s.OutputPath = conversion.OutputPath;
    s.Char = conversion.Char;
    s.Prefix = conversion.Prefix;
    s.Suffix = conversion.Suffix;
    s.Existing = conversion.Existing;
    s.StartNO = conversion.StartNO;
    // LengthNO is text in the conversion parameters; "3" gives 3, while text that is no number
    // keeps the value passed in.
    s.LengthNO = StrToIntDef(conversion.LengthNO, s.LengthNO);
    return controls;
}

OptionSettings LoadOptionSettings(const std::filesystem::path& iniFile, OptionSettings controls) {
    const TIniFile ini(iniFile);
    for (const SettingRow& row : kSettingRows) LoadRow(ini, row, controls);
    for (size_t i = 0; i < kContextItemCount; ++i)
        controls.ContextItems[i] = ini.ReadBool(kShellExtensionSection, ShellItems()[i].Key, controls.ContextItems[i]);
    // Overrides whatever Convert/SameAs the row loop read, so the flag always agrees with
    // OutputPath.
    controls.SameAs = IsInputFolder(controls.OutputPath);
    return controls;
}

std::optional<std::string> OptionSettingsFault(const OptionSettings& settings) {
    // GIF is checked before PNG, so when both counts are bad only the GIF message is returned.
    if (!ColorCount(settings.GifColorCount))
        return "The GIF color count \"" + settings.GifColorCount + "\" is not a whole number from 2 to 256.";
    if (!ColorCount(settings.PngColorCount))
        return "The PNG color count \"" + settings.PngColorCount + "\" is not a whole number from 2 to 256.";
    return std::nullopt;
}

void SaveOptionSettings(const OptionSettings& settings, const std::filesystem::path& iniFile) {
    // The values are checked before anything is read or written, so bad values leave the file
    // untouched.
    if (const std::optional<std::string> fault = OptionSettingsFault(settings)) throw EConvertError(*fault);
    // Starting from the current text keeps sections and keys outside the table; SetValue then
    // overwrites or adds each row in table order.
    IniDocument document = CurrentDocument(iniFile);
    for (const SettingRow& row : kSettingRows) document.SetValue(row.section, row.key, SavedValue(row, settings));
    for (size_t i = 0; i < kContextItemCount; ++i)
        document.SetValue(kShellExtensionSection, ShellItems()[i].Key, settings.ContextItems[i] ? "1" : "0");
    // The whole text goes out in one atomic replacement, so a failure leaves the previous file in
    // place.
    WriteFileAtomically(iniFile, Utf8FileBytes(document.Text()));
}

}  // namespace vantrel
