#pragma once

namespace vantrel {

// What a character is to a reader judging whether text is real text: the class of each code
// point as words and signs use it.

enum class TCharacterKind {
    AsciiLetter,
    Digit,        // ASCII and Arabic-Indic digits
    Space,        // space, tab, no-break space
    Punctuation,  // every other ASCII character, line ends included
    Letter,       // a letter beyond ASCII of a living alphabet or of East Asian writing
    Mark,         // a combining mark, part of the word of the letter before it
    Sign,         // punctuation and symbols beyond ASCII: ° ½ º № « » € ...
    Unnatural,    // what real text rarely holds: C1 controls, IPA, archaic and extended
                  // letters of alphabets, Coptic, Syriac, private use ...
};

// The writing systems letters come from. Marks that any alphabet takes are Inherited; letters
// beyond U+0800 outside the named ranges take the script of their 128-code-point block.
enum class TScript : unsigned {
    None,
    Inherited,
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    EastAsian,  // Chinese, Japanese and Korean characters, CJK and full-width punctuation
    FirstBlock,
};

enum class TLetterCase { None, Upper, Lower };

struct TCharacterClass {
    TCharacterKind kind = TCharacterKind::Unnatural;
    TScript script = TScript::None;
    TLetterCase letterCase = TLetterCase::None;
};

TCharacterClass ClassifyCharacter(char32_t code);

// True for the alphabets whose single letter is no word: Latin, Greek, Cyrillic, Armenian,
// Hebrew, Arabic.
bool IsAlphabet(TScript script);

}  // namespace vantrel
