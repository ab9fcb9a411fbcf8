#include "platform/text_decoding.h"

#include "platform/common_chinese_text.h"
#include "platform/natural_text.h"
#include "platform/utf8_sequence.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <optional>

namespace vantrel {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Code page 1252's characters for the bytes 0x80 to 0x9F (unassigned ones as U+FFFD); the
// other bytes stand for the code points of their values.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char byte : bytes) AppendUtf8(out, Windows1252Char(static_cast<uint8_t>(byte)));
    return out;
}

// The C library's converter from a Chinese code page, closed on every path.
class CodePageConverter {
public:
    explicit CodePageConverter(const char* codePage) : handle_(iconv_open("UTF-8", codePage)) {}
    ~CodePageConverter() {
        if (Opened()) iconv_close(handle_);
    }
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    bool Opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the bytes; a sequence the code page does not know becomes U+FFFD and the
    // conversion goes on after its first byte.
    std::string ToUtf8(std::string_view bytes) {
        std::string out;
        std::array<char, 4096> buffer{};
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char* target = buffer.data();
            size_t targetLeft = buffer.size();
            const size_t result = iconv(handle_, &in, &inLeft, &target, &targetLeft);
            out.append(buffer.data(), static_cast<size_t>(target - buffer.data()));
            if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
            AppendUtf8(out, kReplacementCharacter);
            ++in;
            --inLeft;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t handle_;
};

std::atomic<TLegacyCodePage> legacyTextCodePage{TLegacyCodePage::Windows1252};

std::string ChineseToUtf8(std::string_view bytes, const char* codePage) {
    CodePageConverter converter(codePage);
    // Without the C library's converter the text still reads, its Chinese as U+FFFD.
    if (!converter.Opened()) return Windows1252ToUtf8(bytes);
    return converter.ToUtf8(bytes);
}

// The characters Chinese text holds beyond ASCII: CJK radicals, symbols, punctuation and
// ideographs, compatibility ideographs and forms, full-width and half-width forms.
bool IsChineseCharacter(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF);
}

// The code page's reading of the bytes when it reads them without a fault and as Chinese
// only: at least one Chinese character and no other character beyond ASCII.
std::optional<std::string> ChineseOnlyReading(std::string_view bytes, const char* codePage) {
    std::string read = ChineseToUtf8(bytes, codePage);
    bool holdsChinese = false;
    for (std::string_view rest = read; !rest.empty();) {
        const size_t length = Utf8SequenceLength(rest);
        if (length > 1) {
            if (!IsChineseCharacter(Utf8CodePoint(rest, length))) return std::nullopt;
            holdsChinese = true;
        }
        rest.remove_prefix(std::max<size_t>(length, 1));
    }
    if (!holdsChinese) return std::nullopt;
    return read;
}

bool IsCombiningMark(char32_t code) { return code >= 0x0300 && code <= 0x036F; }

// The letters of living Latin alphabets in Latin Extended-B: Vietnamese's horned O and U,
// Pinyin's vowels with a caron, Romanian's S and T with a comma below.
bool IsLivingExtendedBLetter(char32_t code) {
    return code == 0x01A0 || code == 0x01A1 || code == 0x01AF || code == 0x01B0 || (code >= 0x01CD && code <= 0x01DC) ||
           (code >= 0x0218 && code <= 0x021B);
}

// Characters beyond ASCII that real text rarely holds, while the UTF-8 reading of a Chinese
// code page's bytes lands on them: a GBK or Big5 pair read as UTF-8 is a code point below
// U+0800, or a pair and a half a code point above. The ranges real text keeps are Latin-1
// and Latin Extended-A letters and signs, Greek letters and Cyrillic; the rare ones are the
// C1 controls, Latin Extended-B (but for the letters above), IPA and modifier letters,
// combining marks on no letter, Greek signs and Coptic, and the blocks from Cyrillic
// Supplement up to U+07FF (Armenian, Hebrew, Arabic, Syriac, Thaana, N'Ko). Above U+0800
// only the private use area is rare.
bool IsRareInText(char32_t code, bool afterLetter) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0x17F)) return false;
    if (code < 0xA0) return true;
    if (IsCombiningMark(code)) return !afterLetter;
    if (code < 0x370) return !IsLivingExtendedBLetter(code);
    if (code < 0x400) return code < 0x386 || code > 0x3CE;
    if (code < 0x500) return false;
    if (code < 0x800) return true;
    return code >= 0xE000 && code <= 0xF8FF;
}

// True when the well-formed UTF-8 text holds a character real text rarely holds. A combining
// mark is rare unless it follows an ASCII letter or a character beyond ASCII that is not rare
// (a letter it can combine with, or another mark on one).
bool HoldsCharacterRareInText(std::string_view utf8) {
    bool afterLetter = false;
    while (!utf8.empty()) {
        const size_t length = Utf8SequenceLength(utf8);
        const char32_t code = Utf8CodePoint(utf8, length);
        if (IsRareInText(code, afterLetter)) return true;
        afterLetter = code < 0x80 ? std::isalpha(static_cast<unsigned char>(code)) != 0 : true;
        utf8.remove_prefix(length);
    }
    return false;
}

// Well-formed UTF-8 stays UTF-8, but the Chinese code pages' bytes of a short text are often
// well-formed UTF-8 too ("目录" in GBK reads as "Ŀ¼"): such text is read in the code page when
// its UTF-8 reading is not natural text while the code page reads it as common Chinese, or
// when its UTF-8 reading holds a character real text rarely holds while the code page reads it,
// without a fault, as Chinese only.
std::string ChineseFileTextToUtf8(std::string_view bytes, TLegacyCodePage codePage) {
    const char* codePageName = codePage == TLegacyCodePage::Big5 ? "BIG5" : "GBK";
    if (!IsValidUtf8(bytes)) return ChineseToUtf8(bytes, codePageName);
    if (IsNaturalText(bytes)) return std::string(bytes);
    if (IsCommonChineseText(bytes, codePage)) return ChineseToUtf8(bytes, codePageName);
    if (!HoldsCharacterRareInText(bytes)) return std::string(bytes);
    return ChineseOnlyReading(bytes, codePageName).value_or(std::string(bytes));
}

// FileTextToUtf8 of text without a byte-order mark.
std::string UnmarkedTextToUtf8(std::string_view bytes, TLegacyCodePage codePage) {
    switch (codePage) {
        case TLegacyCodePage::Gbk:
        case TLegacyCodePage::Big5: return ChineseFileTextToUtf8(bytes, codePage);
        case TLegacyCodePage::Windows1252: break;
    }
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

}  // namespace

TLegacyCodePage LegacyTextCodePage() { return legacyTextCodePage.load(); }

void SetLegacyTextCodePage(TLegacyCodePage codePage) { legacyTextCodePage.store(codePage); }

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char32_t Windows1252Char(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte; }

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = Utf8SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string FileTextToUtf8(std::string_view bytes, TLegacyCodePage codePage) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) return std::string(bytes.substr(kUtf8ByteOrderMark.size()));
    return UnmarkedTextToUtf8(bytes, codePage);
}

std::string FileLinesToUtf8(std::string_view bytes, TLegacyCodePage codePage) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) return std::string(bytes.substr(kUtf8ByteOrderMark.size()));
    std::string text;
    text.reserve(bytes.size());
    // Line ends are single bytes in every code page here: no GBK or Big5 pair holds CR or LF.
    while (!bytes.empty()) {
        const size_t lineEnd = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const size_t next = bytes.find_first_not_of("\r\n", lineEnd);
        text += UnmarkedTextToUtf8(bytes.substr(0, lineEnd), codePage);
        text += bytes.substr(lineEnd, std::min(next, bytes.size()) - lineEnd);
        bytes.remove_prefix(std::min(next, bytes.size()));
    }
    return text;
}

std::string Utf8FileBytes(std::string_view text) {
    using enum TLegacyCodePage;
    const bool readsBack = std::ranges::all_of(std::array{Windows1252, Gbk, Big5}, [&](TLegacyCodePage codePage) {
        return FileTextToUtf8(text, codePage) == text && FileLinesToUtf8(text, codePage) == text;
    });
    if (readsBack) return std::string(text);
    std::string marked(kUtf8ByteOrderMark);
    return marked.append(text);
}

}  // namespace vantrel
