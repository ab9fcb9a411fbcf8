// The memo editor's text and formats: preparing a lent text, inserting and deleting characters,
// and the list of distinct character formats.
#include "imaging_view/ie_text_control.h"

#include <algorithm>

#include "imaging_view/ie_char_format_font.h"

namespace vantrel {

// Registered only once, on the first call, through a function-local static; later calls return the
// same format.
TClipboardFormat MemoClipboardFormat() {
    static const TClipboardFormat format = RegisterClipboardFormat("VANTREL_MEMO_TEXT");
    return format;
}

TIETextControl::TIETextControl(QWidget* parent) : QWidget(parent) {
    setObjectName("TIETextControl");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    Font.setPixelSize(14);
    CurrentFormat = DefaultFormat();
    // Sizes every cache to Length()+1 entries. For the empty text that is just the end-of-text
    // entry.
    ResetCachesFrom(0);
}

void TIETextControl::SetFixedFont(bool value) {
    fixedFont_ = value;
    Update();
}

TIEVCharFormat TIETextControl::DefaultFormat() const {
    TIEVCharFormat format;
    CharFormatTakeQFont(format, Font);
    format.TextColor = FontColor;
    format.BackColor = TextBrushColor;
    format.BrushStyle = TextBrushStyle;
    format.Alignment = Alignment;
    return format;
}

void TIETextControl::BeginEdit() {
    ClearTextSelection();
    Caret = 0;
    const int formatCount = static_cast<int>(Memo.Formats.size());
    // FormatIndex is padded with 0 or cut so that it has one entry per character. Any index
    // outside Formats is then set to 0.
    Memo.FormatIndex.resize(Memo.Text.size(), 0);
    for (int32_t& index : Memo.FormatIndex) {
        if (index < 0 || index >= formatCount) index = 0;
    }
    // Format 0 must exist once there is text, because every out-of-range index was just pointed at
    // it.
    if (Memo.Formats.empty() && Length() > 0) Memo.Formats.push_back(DefaultFormat());
    RecountFormatUses(Memo);
    CurrentFormat = DefaultFormat();
    ResetCachesFrom(0);
    update();
}

void TIETextControl::Update() {
    ResetCachesFrom(0);
    update();
}

std::array<std::vector<int>*, 6> TIETextControl::Caches() {
    return {&WidthCache, &HeightCache, &AscentCache, &XPositions, &YPositions, &lineHeights_};
}

// Every cache keeps Length()+1 entries. From index on, measures become 0 (not measured) and
// positions become -1 (not laid out). index is clamped first, so with Length 5 and index 9 the
// caches are resized to 6 and nothing is reset.
void TIETextControl::ResetCachesFrom(int index) {
    const auto size = static_cast<size_t>(Length() + 1);
    const auto first = static_cast<size_t>(std::clamp(index, 0, Length() + 1));
    for (std::vector<int>* cache : Caches()) {
        const int unset = cache == &XPositions || cache == &YPositions ? -1 : 0;
        cache->resize(size, unset);
        std::fill(cache->begin() + static_cast<std::ptrdiff_t>(std::min(first, size)), cache->end(), unset);
    }
}

// ---- Formats

int TIETextControl::FindFormat(const TIEVCharFormat& format) const {
    // Linear search with SameFormat. It returns the position of the first equal format.
    const auto found = std::find_if(Memo.Formats.begin(), Memo.Formats.end(),
                                    [&](const TIEVCharFormat& other) { return other.SameFormat(format); });
    return found == Memo.Formats.end() ? -1 : static_cast<int>(found - Memo.Formats.begin());
}

// An index outside the text is ignored. The new format reuses an equal entry, or it is appended
// with its use count set to 0 before the increment below, so a format copied in never carries its
// old count.
void TIETextControl::SetCharFormat(int index, const TIEVCharFormat& format) {
    if (index < 0 || index >= Length()) return;
    int32_t& slot = Memo.FormatIndex[static_cast<size_t>(index)];
    // The character gives up its old format, so that use counts stay true and RemoveEmptyFormats
    // can drop formats no longer used.
    if (slot >= 0 && static_cast<size_t>(slot) < Memo.Formats.size()) {
        int32_t& count = Memo.Formats[static_cast<size_t>(slot)].UseCount;
        count = std::max(0, count - 1);
    }
    int found = FindFormat(format);
    if (found < 0) {
        Memo.Formats.push_back(format);
        Memo.Formats.back().UseCount = 0;
        found = static_cast<int>(Memo.Formats.size()) - 1;
    }
    slot = found;
    ++Memo.Formats[static_cast<size_t>(found)].UseCount;
}

// Falls back to DefaultFormat for an index outside the text. It also falls back for a format index
// outside Formats, including -1, which converts to a very large size_t and fails the check.
TIEVCharFormat TIETextControl::GetCharFormat(int index) const {
    if (index >= 0 && index < Length()) {
        const auto format = static_cast<size_t>(Memo.FormatIndex[static_cast<size_t>(index)]);
        if (format < Memo.Formats.size()) return Memo.Formats[format];
    }
    return DefaultFormat();
}

TIEVCharFormat TIETextControl::DrawnFormat(int index) const { return fixedFont_ ? DefaultFormat() : GetCharFormat(index); }

// newIndex[i] is the number of kept formats before i, so each used format keeps its order among
// the kept ones. For example, use counts 2, 0, 3 give new indexes 0, 1, 1, and the third format
// moves to 1.
void TIETextControl::RemoveEmptyFormats() {
    std::vector<int32_t> newIndex(Memo.Formats.size(), 0);
    std::vector<TIEVCharFormat> kept;
    for (size_t i = 0; i < Memo.Formats.size(); ++i) {
        newIndex[i] = static_cast<int32_t>(kept.size());
        if (Memo.Formats[i].UseCount > 0) kept.push_back(Memo.Formats[i]);
    }
    // Each FormatIndex entry is used directly as a position in newIndex, so every entry must be
    // below Formats.size() here.
    for (int32_t& index : Memo.FormatIndex) index = newIndex[static_cast<size_t>(index)];
    Memo.Formats = std::move(kept);
}

// ---- Editing

void TIETextControl::InsertChar(char32_t character) {
    Caret = std::clamp(Caret, 0, Length());
    const auto at = static_cast<std::ptrdiff_t>(Caret);
    Memo.Text.insert(Memo.Text.begin() + at, character);
    // The new character starts with index -1, so SetCharFormat finds no old format whose use count
    // it must lower.
    Memo.FormatIndex.insert(Memo.FormatIndex.begin() + at, -1);
    SetCharFormat(Caret, CurrentFormat);
    // Each cache gets an entry at the caret so it stays one longer than the text; ResetCachesFrom
    // then marks that entry and all after it as stale.
    for (std::vector<int>* cache : Caches()) cache->insert(cache->begin() + at, 0);
    ResetCachesFrom(Caret);
    ++Caret;
}

// Releases the character's format use before erasing the character. It then removes the matching
// entry from every cache, so the caches stay Length()+1 long.
void TIETextControl::DeleteChar(int index) {
    if (index < 0 || index >= Length()) return;
    const auto at = static_cast<size_t>(index);
    const auto format = static_cast<size_t>(Memo.FormatIndex[at]);
    if (format < Memo.Formats.size()) Memo.Formats[format].UseCount = std::max(0, Memo.Formats[format].UseCount - 1);
    Memo.Text.erase(at, 1);
    Memo.FormatIndex.erase(Memo.FormatIndex.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::vector<int>* cache : Caches()) cache->erase(cache->begin() + static_cast<std::ptrdiff_t>(at));
    ResetCachesFrom(index);
    // The caret moves back only when it now lies past the end of the text.
    Caret = std::min(Caret, Length());
}

void TIETextControl::DeleteSelection() {
    if (SelStart >= SelEnd) return;
    // Deletes from the end backwards so that the lower indexes stay valid while erasing. A SelEnd
    // past the text is cut to Length().
    for (int i = std::min(SelEnd, Length()) - 1; i >= SelStart; --i) DeleteChar(i);
    Caret = std::clamp(SelStart, 0, Length());
    ClearTextSelection();
}

void TIETextControl::ClearTextSelection() {
    SelStart = 0;
    SelEnd = 0;
}

}  // namespace vantrel
