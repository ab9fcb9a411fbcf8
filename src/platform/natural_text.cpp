#include "platform/natural_text.h"

#include <bitset>
#include <optional>

#include "platform/character_class.h"
#include "platform/utf8_sequence.h"

namespace vantrel {

namespace {

using enum TCharacterKind;

bool IsWordPart(TCharacterKind kind) { return kind == AsciiLetter || kind == Letter || kind == Mark; }

// What a sign stands beside in real text: "5½", "№ 12", "20°C", "第1章·简介".
bool HoldsSignUp(const TCharacterClass& neighbour) {
    return neighbour.kind == AsciiLetter || neighbour.kind == Digit || neighbour.kind == Space ||
           (neighbour.kind == Letter && neighbour.script == TScript::EastAsian);
}

// A sign beside a digit, a space, an ASCII letter or an East Asian character, or one that
// opens or closes a word ("«Café»"); not one between letters beyond ASCII or beside signs only.
bool IsNaturalSign(const TCharacterClass& before, const TCharacterClass& after) {
    if (HoldsSignUp(before) || HoldsSignUp(after)) return true;
    return (IsWordPart(before.kind) && after.kind == Punctuation) ||
           (before.kind == Punctuation && IsWordPart(after.kind));
}

// How a word reads: unnatural, a lone letter beyond ASCII of an alphabet (natural only beside a
// longer word of its script, as "и" in "Война и мир" or "ü" beside "Café"), or natural; a
// natural word of two or more letters holding one beyond ASCII vouches for lone letters of its
// script.
enum class TWordReading { Unnatural, LoneLetter, Natural, Vouching };

// The parts of a word (letters and marks) as they come, and how the word reads.
class TWordReader {
public:
    bool Empty() const { return parts_ == 0; }
    TScript Script() const { return script_; }

    void Add(const TCharacterClass& part) {
        if (parts_++ == 0) startsWithMark_ = part.kind == Mark;
        if (part.script != TScript::Inherited) {
            mixesScripts_ = mixesScripts_ || (script_ != TScript::None && part.script != script_);
            script_ = part.script;
        }
        if (part.kind != Mark) ++letters_;
        holdsAsciiLetter_ = holdsAsciiLetter_ || part.kind == AsciiLetter;
        beyondAscii_ = beyondAscii_ || part.kind != AsciiLetter;
        AddCase(part);
    }

    TWordReading Reading() const {
        if (!beyondAscii_) return TWordReading::Natural;
        if (startsWithMark_ || mixesScripts_) return TWordReading::Unnatural;  // a mark on no letter
        if (IsAlphabet(script_) && letters_ == 1 && !holdsAsciiLetter_) return TWordReading::LoneLetter;
        if ((script_ == TScript::Latin && !holdsAsciiLetter_) || misplacedCapital_) return TWordReading::Unnatural;
        return letters_ >= 2 ? TWordReading::Vouching : TWordReading::Natural;
    }

private:
    // Capitals where words have them: "Αθήνα", "ΑΘΗΝΑ", "Müller", "iPhone", but no capital beyond
    // ASCII after a small letter ("αΒ") and no small letter beyond ASCII after two capitals
    // ("ΑΒγ"). Letters of ASCII alone are never judged.
    void AddCase(const TCharacterClass& part) {
        const bool beyondAscii = part.kind == Letter;
        if (part.letterCase == TLetterCase::Upper) {
            misplacedCapital_ = misplacedCapital_ || (afterSmallLetter_ && beyondAscii);
            ++capitalsInRow_;
            afterSmallLetter_ = false;
        } else if (part.letterCase == TLetterCase::Lower) {
            misplacedCapital_ = misplacedCapital_ || (capitalsInRow_ >= 2 && beyondAscii);
            capitalsInRow_ = 0;
            afterSmallLetter_ = true;
        }
    }

    size_t parts_ = 0;
    size_t letters_ = 0;
    TScript script_ = TScript::None;
    bool startsWithMark_ = false;
    bool mixesScripts_ = false;
    bool holdsAsciiLetter_ = false;
    bool beyondAscii_ = false;
    int capitalsInRow_ = 0;
    bool afterSmallLetter_ = false;
    bool misplacedCapital_ = false;
};

// The class of the character at the start of the text, which it then leaves; none at the end.
std::optional<TCharacterClass> TakeCharacterClass(std::string_view& utf8) {
    if (utf8.empty()) return std::nullopt;
    const size_t length = Utf8SequenceLength(utf8);
    if (length == 0) {
        utf8.remove_prefix(1);
        return TCharacterClass{Unnatural};  // not UTF-8
    }
    const char32_t code = Utf8CodePoint(utf8, length);
    utf8.remove_prefix(length);
    return ClassifyCharacter(code);
}

// The alphabets with lone letters, and those vouched for by longer words.
using TAlphabets = std::bitset<static_cast<size_t>(TScript::FirstBlock)>;

}  // namespace

bool IsNaturalText(std::string_view utf8) {
    const TCharacterClass end{Punctuation};
    TCharacterClass before = end;
    std::optional<TCharacterClass> current = TakeCharacterClass(utf8);
    TWordReader word;
    TAlphabets loneLetters, vouched;
    // Judges the word that has just ended.
    const auto wordEnds = [&] {
        const TWordReading reading = word.Reading();
        if (reading == TWordReading::LoneLetter) loneLetters.set(static_cast<size_t>(word.Script()));
        if (reading == TWordReading::Vouching && IsAlphabet(word.Script())) vouched.set(static_cast<size_t>(word.Script()));
        word = TWordReader();
        return reading != TWordReading::Unnatural;
    };
    while (current) {
        const std::optional<TCharacterClass> next = TakeCharacterClass(utf8);
        const TCharacterKind kind = current->kind;
        if (kind == Unnatural || (kind == Sign && !IsNaturalSign(before, next.value_or(end)))) return false;
        if (IsWordPart(kind)) {
            word.Add(*current);
        } else if (!word.Empty() && !wordEnds()) {
            return false;
        }
        before = *current;
        current = next;
    }
    if (!word.Empty() && !wordEnds()) return false;
    return (loneLetters & ~vouched).none();
}

}  // namespace vantrel
