#include "platform/character_class.h"

#include <cstddef>

namespace vantrel {

namespace {

using enum TCharacterKind;

struct TCodeRange {
    char32_t first;
    char32_t last;
};

bool InRange(char32_t code, TCodeRange range) { return code >= range.first && code <= range.last; }

template <size_t N>
bool InAnyRange(char32_t code, const TCodeRange (&ranges)[N]) {
    for (const TCodeRange& range : ranges) {
        if (InRange(code, range)) return true;
    }
    return false;
}

TCharacterClass LetterOf(TScript script, TLetterCase letterCase = TLetterCase::None) {
    return {TCharacterKind::Letter, script, letterCase};
}
TCharacterClass Capital(TScript script) { return LetterOf(script, TLetterCase::Upper); }
TCharacterClass SmallLetter(TScript script) { return LetterOf(script, TLetterCase::Lower); }
TCharacterClass ClassOf(TCharacterKind kind, TScript script = TScript::None) { return {kind, script, TLetterCase::None}; }

// The case of a letter in a run of pairs, each capital beside its small letter.
TLetterCase AlternatingCase(char32_t code, bool capitalsEven) {
    return ((code & 1) == 0) == capitalsEven ? TLetterCase::Upper : TLetterCase::Lower;
}

TCharacterClass ClassifyAscii(char32_t code) {
    if (code >= 'A' && code <= 'Z') return {AsciiLetter, TScript::Latin, TLetterCase::Upper};
    if (code >= 'a' && code <= 'z') return {AsciiLetter, TScript::Latin, TLetterCase::Lower};
    if (code >= '0' && code <= '9') return ClassOf(Digit);
    if (code == ' ' || code == '\t') return ClassOf(Space);
    return ClassOf(Punctuation);
}

TLetterCase ExtendedACase(char32_t code) {
    if (code == 0x138 || code == 0x149 || code == 0x17F) return TLetterCase::Lower;  // ĸ ŉ ſ
    if (code == 0x178) return TLetterCase::Upper;                                     // Ÿ
    const bool capitalsOdd = InRange(code, {0x139, 0x148}) || InRange(code, {0x179, 0x17E});
    return AlternatingCase(code, !capitalsOdd);
}

// Latin Extended-B and IPA letters of living alphabets: Azerbaijani's schwa, Vietnamese's
// horned O and U, Pinyin's vowels with a caron, Romanian's S and T with a comma below.
struct TLivingLetters {
    TCodeRange range;
    bool capitalsEven;
};
constexpr TLivingLetters kLivingExtendedBLetters[] = {
    {{0x018F, 0x018F}, false}, {{0x01A0, 0x01A1}, true}, {{0x01AF, 0x01B0}, false},
    {{0x01CD, 0x01DC}, false}, {{0x0218, 0x021B}, true}, {{0x0259, 0x0259}, true},
};

// U+0080 to U+02FF: C1 controls, Latin-1 signs and letters, Latin Extended-A and -B, IPA,
// modifier letters (unnatural but for the okina and the letter apostrophe).
TCharacterClass ClassifyLatin(char32_t code) {
    if (code < 0xA0) return ClassOf(Unnatural);
    if (code == 0xA0) return ClassOf(Space);
    if (code < 0xC0 || code == 0xD7 || code == 0xF7) return ClassOf(Sign);
    if (code < 0x100) return code < 0xDF ? Capital(TScript::Latin) : SmallLetter(TScript::Latin);
    if (code < 0x180) return LetterOf(TScript::Latin, ExtendedACase(code));
    if (code == 0x2BB || code == 0x2BC) return ClassOf(Sign);  // ʻ ʼ as in "Oʻzbekiston"
    for (const TLivingLetters& letters : kLivingExtendedBLetters) {
        if (InRange(code, letters.range)) return LetterOf(TScript::Latin, AlternatingCase(code, letters.capitalsEven));
    }
    return ClassOf(Unnatural);
}

constexpr TCodeRange kGreekSigns[] = {{0x374, 0x375}, {0x37A, 0x37A}, {0x37E, 0x37E}, {0x384, 0x385}, {0x387, 0x387}};
constexpr TCodeRange kGreekCapitals[] = {{0x386, 0x386}, {0x388, 0x38A}, {0x38C, 0x38C}, {0x38E, 0x38F},
                                         {0x391, 0x3A1}, {0x3A3, 0x3AB}};
constexpr TCodeRange kGreekSmallLetters[] = {{0x390, 0x390}, {0x3AC, 0x3CE}};

// The modern Greek alphabet; archaic letters and Coptic are unnatural.
TCharacterClass ClassifyGreek(char32_t code) {
    if (InAnyRange(code, kGreekSigns)) return ClassOf(Sign);
    if (InAnyRange(code, kGreekCapitals)) return Capital(TScript::Greek);
    if (InAnyRange(code, kGreekSmallLetters)) return SmallLetter(TScript::Greek);
    return ClassOf(Unnatural);
}

// The Cyrillic of Russian, Ukrainian, Belarusian, Serbian, Macedonian and Bulgarian; historic
// letters and the extensions of other languages are unnatural.
TCharacterClass ClassifyCyrillic(char32_t code) {
    if (code < 0x430) return Capital(TScript::Cyrillic);
    if (code < 0x460) return SmallLetter(TScript::Cyrillic);
    if (code == 0x490 || code == 0x491) return LetterOf(TScript::Cyrillic, AlternatingCase(code, true));  // Ґ ґ
    if (code == 0x482) return ClassOf(Sign);
    if (InRange(code, {0x483, 0x489})) return ClassOf(Mark, TScript::Cyrillic);
    return ClassOf(Unnatural);
}

TCharacterClass ClassifyArmenian(char32_t code) {
    if (InRange(code, {0x531, 0x556})) return Capital(TScript::Armenian);
    if (InRange(code, {0x560, 0x588})) return SmallLetter(TScript::Armenian);
    if (InRange(code, {0x559, 0x55F}) || InRange(code, {0x589, 0x58A})) return ClassOf(Sign);
    return ClassOf(Unnatural);
}

constexpr TCodeRange kHebrewMarks[] = {{0x591, 0x5BD}, {0x5BF, 0x5BF}, {0x5C1, 0x5C2}, {0x5C4, 0x5C5}, {0x5C7, 0x5C7}};
constexpr TCodeRange kHebrewSigns[] = {{0x5BE, 0x5BE}, {0x5C0, 0x5C0}, {0x5C3, 0x5C3}, {0x5C6, 0x5C6}, {0x5F3, 0x5F4}};
constexpr TCodeRange kHebrewLetters[] = {{0x5D0, 0x5EA}, {0x5EF, 0x5F2}};

TCharacterClass ClassifyHebrew(char32_t code) {
    if (InAnyRange(code, kHebrewMarks)) return ClassOf(Mark, TScript::Hebrew);
    if (InAnyRange(code, kHebrewSigns)) return ClassOf(Sign);
    if (InAnyRange(code, kHebrewLetters)) return LetterOf(TScript::Hebrew);
    return ClassOf(Unnatural);
}

constexpr TCodeRange kArabicDigits[] = {{0x660, 0x669}, {0x6F0, 0x6F9}};
constexpr TCodeRange kArabicMarks[] = {{0x610, 0x61A}, {0x64B, 0x65F}, {0x670, 0x670}, {0x6D6, 0x6DC},
                                       {0x6DF, 0x6E4}, {0x6E7, 0x6E8}, {0x6EA, 0x6ED}};
constexpr TCodeRange kArabicLetters[] = {{0x620, 0x64A}, {0x66E, 0x66F}, {0x671, 0x6D3}, {0x6D5, 0x6D5},
                                         {0x6E5, 0x6E6}, {0x6EE, 0x6EF}, {0x6FA, 0x6FF}, {0x750, 0x77F}};

// Arabic and its supplement; the blocks around it up to U+07FF (Syriac, Thaana, N'Ko) are
// unnatural.
TCharacterClass ClassifyArabic(char32_t code) {
    if (code <= 0x605 || (code >= 0x700 && !InRange(code, {0x750, 0x77F}))) return ClassOf(Unnatural);
    if (InAnyRange(code, kArabicDigits)) return ClassOf(Digit);
    if (InAnyRange(code, kArabicMarks)) return ClassOf(Mark, TScript::Arabic);
    if (InAnyRange(code, kArabicLetters)) return LetterOf(TScript::Arabic);
    return ClassOf(Sign);
}

constexpr TCodeRange kEastAsian[] = {{0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3000, 0x9FFF}, {0xA960, 0xA97F},
                                     {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF},
                                     {0x20000, 0x3FFFF}};
constexpr TCodeRange kWideSpaces[] = {{0x2000, 0x200A}, {0x202F, 0x202F}};
constexpr TCodeRange kWideSigns[] = {{0x2000, 0x2BFF}, {0x2E00, 0x2E7F}, {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF}};
constexpr TCodeRange kPrivateUse[] = {{0xE000, 0xF8FF}, {0xF0000, 0x10FFFF}};

// Latin and Greek extended by precomposed letters with several accents (Vietnamese,
// polytonic Greek), East Asian writing, punctuation and symbols; the rest as letters of the
// script of their block.
TCharacterClass ClassifyWide(char32_t code) {
    if (InRange(code, {0x1E00, 0x1EFF})) {
        const bool small = InRange(code, {0x1E96, 0x1E9D}) || code == 0x1E9F;
        return small ? SmallLetter(TScript::Latin) : LetterOf(TScript::Latin, AlternatingCase(code, true));
    }
    if (InRange(code, {0x1F00, 0x1FFF})) return LetterOf(TScript::Greek);
    if (InAnyRange(code, kEastAsian)) return LetterOf(TScript::EastAsian);
    if (InAnyRange(code, kWideSpaces)) return ClassOf(Space);
    if (InAnyRange(code, kWideSigns)) return ClassOf(Sign);
    if (InAnyRange(code, kPrivateUse)) return ClassOf(Unnatural);
    if (InRange(code, {0xFE00, 0xFE0F})) return ClassOf(Mark, TScript::Inherited);  // variation selectors
    return LetterOf(static_cast<TScript>(static_cast<unsigned>(TScript::FirstBlock) + (code >> 7)));
}

}  // namespace

TCharacterClass ClassifyCharacter(char32_t code) {
    if (code < 0x80) return ClassifyAscii(code);
    if (code < 0x300) return ClassifyLatin(code);
    if (code < 0x370) return ClassOf(Mark, TScript::Latin);  // the accents of decomposed Latin letters
    if (code < 0x400) return ClassifyGreek(code);
    if (code < 0x530) return ClassifyCyrillic(code);
    if (code < 0x590) return ClassifyArmenian(code);
    if (code < 0x600) return ClassifyHebrew(code);
    if (code < 0x800) return ClassifyArabic(code);
    return ClassifyWide(code);
}

bool IsAlphabet(TScript script) {
    using enum TScript;
    return script == Latin || script == Greek || script == Cyrillic || script == Armenian || script == Hebrew ||
           script == Arabic;
}

}  // namespace vantrel
