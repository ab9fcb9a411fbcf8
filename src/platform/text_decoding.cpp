#include "platform/text_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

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

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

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

// The code point of the well-formed UTF-8 sequence of the given length at the start of text.
char32_t Utf8CodePoint(std::string_view text, size_t length) {
    static constexpr uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<uint8_t>(text[0]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<uint8_t>(text[i]) & 0x3F);
    return code;
}

// The characters Chinese text holds beyond ASCII: CJK radicals, symbols, punctuation and
// ideographs, compatibility ideographs and forms, full-width and half-width forms.
bool IsChineseCharacter(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF);
}

// How the characters of well-formed UTF-8 text beyond ASCII divide.
struct NonAsciiCharacters {
    int Chinese = 0;
    int Other = 0;
};

NonAsciiCharacters CountNonAscii(std::string_view utf8) {
    NonAsciiCharacters count;
    while (!utf8.empty()) {
        const size_t length = Utf8SequenceLength(utf8);
        if (length > 1) ++(IsChineseCharacter(Utf8CodePoint(utf8, length)) ? count.Chinese : count.Other);
        utf8.remove_prefix(std::max<size_t>(length, 1));
    }
    return count;
}

// Well-formed UTF-8 stays UTF-8, but the Chinese code pages' bytes of a short text are often
// well-formed UTF-8 too ("图片" in GBK reads as "ͼƬ"): such text is read in the code page when
// its UTF-8 reading holds no Chinese character while the code page reads it, without a fault,
// as Chinese only.
std::string ChineseFileTextToUtf8(std::string_view bytes, const char* codePage) {
    if (!IsValidUtf8(bytes)) return ChineseToUtf8(bytes, codePage);
    const NonAsciiCharacters inUtf8 = CountNonAscii(bytes);
    if (inUtf8.Other == 0 || inUtf8.Chinese > 0) return std::string(bytes);
    std::string read = ChineseToUtf8(bytes, codePage);
    const NonAsciiCharacters inCodePage = CountNonAscii(read);
    return inCodePage.Chinese > 0 && inCodePage.Other == 0 ? read : std::string(bytes);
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
    switch (codePage) {
        case TLegacyCodePage::Gbk: return ChineseFileTextToUtf8(bytes, "GBK");
        case TLegacyCodePage::Big5: return ChineseFileTextToUtf8(bytes, "BIG5");
        case TLegacyCodePage::Windows1252: break;
    }
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

}  // namespace vantrel
