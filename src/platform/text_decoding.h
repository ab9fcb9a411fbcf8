#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// Text files the program reads (scripts, list files, settings, language files) may have been
// written by the Windows program in the user's code page. The program holds and writes text
// as UTF-8 and reads other text in the code page it was most likely written in.

// The Windows code pages such files come in: the Western one, and the Chinese ones of the
// simplified (GB, read as GBK) and traditional (BIG5) language files.
enum class TLegacyCodePage { Windows1252, Gbk, Big5 };

// The code page of the text files the program reads, but for the language files (each read in
// its own): that of the chosen language, put in force at start-up before any job runs;
// Windows-1252 until then.
TLegacyCodePage LegacyTextCodePage();
void SetLegacyTextCodePage(TLegacyCodePage codePage);

// Appends the code point's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t code);

// Code page 1252's character for the byte; U+FFFD for the five bytes it leaves unassigned.
char32_t Windows1252Char(uint8_t byte);

// True when the text is well-formed UTF-8: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text of a file as UTF-8, without a UTF-8 byte-order mark: valid UTF-8 as it is, any
// other text read in the code page, with U+FFFD for each byte sequence the code page does not
// know. With a Chinese code page, whose bytes of short Chinese text are often valid UTF-8 too
// (the GBK bytes of "目录" read as UTF-8 "Ŀ¼"), valid UTF-8 is read in the code page when it is
// not natural text (IsNaturalText) while the code page reads it as common Chinese, or when it
// holds a character real text rarely holds while the code page reads it, without a fault, as
// Chinese only; accented Latin, Greek, Cyrillic, Hangul or Chinese text in UTF-8 stays UTF-8.
std::string FileTextToUtf8(std::string_view bytes, TLegacyCodePage codePage = LegacyTextCodePage());

// FileTextToUtf8 line by line, for lists whose lines may come from different sources: each
// line of a file without a byte-order mark is read on its own, its line ends kept.
std::string FileLinesToUtf8(std::string_view bytes, TLegacyCodePage codePage = LegacyTextCodePage());

// The bytes that store the UTF-8 text in a file so that FileTextToUtf8 and FileLinesToUtf8
// read it back unchanged under every code page: the text itself, or, when some reading
// would change it (text that is not UTF-8, or whose UTF-8 a Chinese code page would claim),
// the text after a UTF-8 byte-order mark.
std::string Utf8FileBytes(std::string_view text);

}  // namespace vantrel
