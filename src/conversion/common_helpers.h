#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "coding/bgr_triple.h"
#include "platform/gdi/fit_rect.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// Small routines shared by the whole program. None keeps state.

// Platform colour 0x00BBGGRR to and from blue-green-red bytes.
TBgrTriple ColorToRGB(PlatformColor color);
PlatformColor RGBToColor(const TBgrTriple& color);
// Six upper-case hexadecimal digits in red, green, blue order, no "#".
std::string ColorToHtmlHex(PlatformColor color);

// Inner moved so that its centre is Outer's centre.
TRect CenterRect(const TRect& outer, const TRect& inner);

// The name of a script's output type: "Same as original" for 0, "BMP" to "WBMP" for 1 to 11,
// "Unknow" when the script names none, empty for any other value.
std::string GetScriptOutputTypeName(const std::string& scriptFile);
// "Skip" for 4, "Error" for 5, "OK" for every other result code (in the current language).
std::string ResultCodeText(int resultCode);
// Target with Source's lower-case extension when the program writes that format, else ".bmp".
std::string KeepWritableExt(std::string_view source, std::string_view target);
// "$Qx_" + name + "$": the key of a script command line.
std::string FormatCommandKey(std::string_view name);
// The name without its first three characters (the "Qx_" of a command method name).
std::string StripCommandPrefix(std::string_view name);

// The file's size in bytes as decimal text, or with inKB the size div 1024 plus 1; empty when
// the file cannot be opened.
std::string GetFileSizeText(const std::string& fileName, bool inKB);
// The extension without its dot; empty when the name has none.
std::string ExtractExtNoDot(std::string_view fileName);
// bytes div 1024, ".", and the first two digits of bytes mod 1024 (1536 gives "1.51").
std::string FormatKiloBytes(int64_t bytes);
// True when ext (with its dot, any letter case) is one of the picture extensions the program
// knows.
bool IsImageExtension(std::string_view ext);
// The key filter of numeric edit fields: digits, control characters and ".".
bool IsNumericKey(char key);

int32_t MaxOf4(int32_t a, int32_t b, int32_t c, int32_t d);
int32_t MinOf4(int32_t a, int32_t b, int32_t c, int32_t d);

// Replaces the tokens &Time&, &date&, &imagewidth&, &imageheight&, &path&, &file& and &ext& of a
// watermark text (matched without regard to case, replaced as written) by the current time, the
// current date, the sizes, and the file name's folder (with its "/"), name without extension and
// extension without dot. A token whose value is empty stays.
std::string ExpandTextTokens(std::string_view text, int32_t height, int32_t width, std::string_view fileName);

// The language file chosen in the settings ([Main] CurLanguage); when none is chosen, by the
// user's locale (LC_ALL, LC_MESSAGES, LANG): "Chinese BIG5.ini", "Chinese GB.ini" or
// "English.ini".
std::string GetLanguageFileName();
// The language file for a locale name such as "zh_TW.UTF-8".
std::string LanguageFileForLocale(std::string_view locale);

}  // namespace vantrel
