/*
 * Small shared helpers: colour conversions, rectangle centring, file size and name text, extension
 * checks, script and result names, watermark token expansion and the choice of language file. Most
 * stand alone. ExpandTextTokens walks the text for &...& pairs, asks TokenValue for each one, and
 * lets ReplaceAll substitute every occurrence in the result. GetLanguageFileName reads the
 * settings file and falls back to LanguageFileForLocale.
 */
#include "conversion/common_helpers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "conversion/codec_table.h"
#include "conversion/iparams.h"
#include "conversion/message_boxes.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "platform/date_time_format.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/text_utils.h"
#include "platform/user_locale.h"

namespace vantrel {

namespace {

bool IsListedExtension(std::string_view ext, std::initializer_list<std::string_view> list) {
    // An empty extension never matches; entries compare without regard to case.
    return !ext.empty() && std::any_of(list.begin(), list.end(), [&](std::string_view entry) { return SameText(entry, ext); });
}

// Empty for an unknown token, which ExpandTextTokens takes as leaving the token in place.
std::string TokenValue(std::string_view token, int32_t height, int32_t width, std::string_view fileName) {
    const std::string name = ExtractFileName(fileName);
    const std::string ext = ExtractFileExt(name);
    if (SameText(token, "Time")) return TimeToStr();
    if (SameText(token, "date")) return DateToStr();
    if (SameText(token, "imagewidth")) return std::to_string(width);
    if (SameText(token, "imageheight")) return std::to_string(height);
    if (SameText(token, "path")) return ExtractFilePath(fileName);
    // The name without its extension: "photo.jpg" gives "photo".
    if (SameText(token, "file")) return name.substr(0, name.size() - ext.size());
    if (SameText(token, "ext")) return ExtractExtNoDot(fileName);
    return {};
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Searching resumes past the inserted text, so a value that contains the token is not expanded
    // again.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

TBgrTriple ColorToRGB(PlatformColor color) {
    return TBgrTriple{GetBValue(color), GetGValue(color), GetRValue(color)};
}

PlatformColor RGBToColor(const TBgrTriple& color) { return RGB(color.Red, color.Green, color.Blue); }

std::string ColorToHtmlHex(PlatformColor color) {
    // Six digits plus the terminating zero; each component is at most 255, so it takes two digits.
    char text[8] = {};
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

TRect CenterRect(const TRect& outer, const TRect& inner) {
    // Integer halves: outer 0..10 and inner width 3 give left 0 + 5 - 1 = 4.
    const int32_t left = outer.Left + outer.Width() / 2 - inner.Width() / 2;
    const int32_t top = outer.Top + outer.Height() / 2 - inner.Height() / 2;
    return TRect{left, top, left + inner.Width(), top + inner.Height()};
}

std::string GetScriptOutputTypeName(const std::string& scriptFile) {
    // -1 is the default for a missing key, kept apart from type 0.
    const int32_t type = TIniFile(scriptFile).ReadInteger("Output", "Type", -1);
    if (type == -1) return "Unknow";
    if (type == 0) return LanguageMessages.MsgSameAsOriginal;
    const std::optional<TOutputFormat> format = OutputFormatOfScriptType(type);
    return format ? std::string(OutputFormatInfo(*format).TypeName) : std::string();
}

std::string ResultCodeText(int resultCode) {
    constexpr int kSkipped = 4;
    constexpr int kFailed = 5;
    if (resultCode == kSkipped) return LanguageMessages.MsgSkip;
    if (resultCode == kFailed) return LanguageMessages.MsgError;
    return LanguageMessages.MsgOK;
}

std::string KeepWritableExt(std::string_view source, std::string_view target) {
    const std::string ext = LowerCase(ExtractFileExt(source));
    // An extension no output format writes, or none at all, falls back to BMP.
    const TOutputFormat format = OutputFormatOfExtension(ext).value_or(TOutputFormat::Bmp);
    return ChangeFileExt(target, OutputFormatInfo(format).Extension);
}

std::string FormatCommandKey(std::string_view name) { return "$Qx_" + std::string(name) + "$"; }

std::string StripCommandPrefix(std::string_view name) {
    constexpr size_t kPrefixLength = 3;
    // Names of three characters or fewer give empty text.
    return name.size() > kPrefixLength ? std::string(name.substr(kPrefixLength)) : std::string();
}

std::string GetFileSizeText(const std::string& fileName, bool inKB) {
    std::error_code error;
    // The error_code overloads keep a missing file from raising; the stream check rejects files
    // that exist but cannot be opened.
    if (!std::filesystem::is_regular_file(fileName, error) || !std::ifstream(fileName, std::ios::binary)) return {};
    const auto size = std::filesystem::file_size(fileName, error);
    if (error) return {};
    // Adds 1 after the division: 1023 bytes gives "1", 1024 gives "2".
    return std::to_string(inKB ? size / 1024 + 1 : size);
}

std::string ExtractExtNoDot(std::string_view fileName) {
    const std::string ext = ExtractFileExt(fileName);
    return ext.empty() ? ext : ext.substr(1);
}

std::string FormatKiloBytes(int64_t bytes) {
    // The remainder is cut to two characters as text: 2047 gives "1.10", since 1023 becomes "10".
    return std::to_string(bytes / 1024) + "." + std::to_string(bytes % 1024).substr(0, 2);
}

// The codec table's extensions and those that only the picture format classes read.
bool IsImageExtension(std::string_view ext) {
    const std::string lower = LowerCase(ext);
    return FindCodecReading(lower) != nullptr ||
           IsListedExtension(lower, {".jfif", ".fax", ".pcc", ".scr", ".rpf", ".rla", ".sgi", ".rgba", ".rgb", ".bw",
                                     ".psd", ".pdd", ".cel", ".pic", ".pcd", ".cut", ".psp", ".eps"});
}

bool IsNumericKey(char key) {
    // The unsigned cast keeps bytes above 127 out of the control range.
    return (key >= '0' && key <= '9') || static_cast<unsigned char>(key) < 32 || key == '.';
}

int32_t MaxOf4(int32_t a, int32_t b, int32_t c, int32_t d) { return std::max({a, b, c, d}); }
int32_t MinOf4(int32_t a, int32_t b, int32_t c, int32_t d) { return std::min({a, b, c, d}); }

std::string ExpandTextTokens(std::string_view text, int32_t height, int32_t width, std::string_view fileName) {
    std::string result(text);
    size_t open = text.find('&');
    // Scans the original text, not the result, so inserted values are never searched for tokens.
    while (open != std::string_view::npos) {
        const size_t close = text.find('&', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view token = text.substr(open + 1, close - open - 1);
        const std::string value = TokenValue(token, height, width, fileName);
        if (!value.empty()) ReplaceAll(result, std::string("&").append(token).append("&"), value);
        // A closing & may open the next pair: in "5 & 6 &date&" the token " 6 " is unknown, then
        // the scan restarts at its closing & and finds "date".
        open = close;
    }
    return result;
}

std::string LanguageFileForLocale(std::string_view locale) {
    // Drops the encoding and modifier parts: "zh_TW.UTF-8" becomes "zh_tw".
    const std::string name = LowerCase(locale.substr(0, locale.find_first_of(".@")));
    if (name == "zh_tw" || name == "zh_hk" || name == "zh_mo") return "Chinese BIG5.ini";
    if (name == "zh_cn") return "Chinese GB.ini";
    return "English.ini";
}

std::string GetLanguageFileName() {
    // "-1" marks that no language was chosen.
    const std::string chosen = TIniFile(GetIniFileName()).ReadString("Main", "CurLanguage", "-1");
    if (chosen != "-1") return chosen;
    return LanguageFileForLocale(UserMessageLocale());
}

}  // namespace vantrel
