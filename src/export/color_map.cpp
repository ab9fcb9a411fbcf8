/*
 * Keeps the palette of a colour-map export. The current entries are stored blue-green-red, and
 * there is a saved original palette for the reduced "Custom" palette. Per position it holds an
 * alpha byte and a colour edit, with ordered lists of the transparent colours and the active
 * edits. Palettes come in from logical palettes, colour tables or original-palette copies;
 * SetAlpha and SetEdit record transparency and edits; ApplyToBitmap then rewrites the exported
 * pixels. The alpha and edit arrays always have 256 slots and are indexed by position. Clear, the
 * loaders, DeleteEntry and the sorts leave them untouched, so they stay tied to positions, not
 * colours.
 */
#include "export/color_map.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "coding/bit_rows.h"
#include "conversion/common_helpers.h"
#include "platform/atomic_file.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// The bit-row helpers take colours as 0x00RRGGBB.
uint32_t PixelColorOf(PlatformColor color) {
    // Example: red 0x12, green 0x34, blue 0x56 packs to 0x123456.
    return uint32_t{GetRValue(color)} << 16 | uint32_t{GetGValue(color)} << 8 | GetBValue(color);
}

uint32_t PixelColorOf(const TBgrTriple& triple) { return PixelColorOf(RGBToColor(triple)); }

PALETTEENTRY PaletteEntryOf(const TBgrTriple& triple) {
    // PALETTEENTRY is red, green, blue, flags, the reverse of the stored triple's byte order.
    return PALETTEENTRY{triple.Red, triple.Green, triple.Blue, PC_NOCOLLAPSE};
}

TBgrTriple TripleOf(const PALETTEENTRY& entry) { return TBgrTriple{entry.peBlue, entry.peGreen, entry.peRed}; }

TLogicalPalette PaletteOf(std::span<const TBgrTriple> colors) {
    TLogicalPalette palette;
    for (const TBgrTriple& color : colors) palette.Entries.push_back(PaletteEntryOf(color));
    return palette;
}

}  // namespace

// Every position starts opaque; the zero initialiser alone would make all 256 transparent.
TQXColorMap::TQXColorMap() { alpha_.fill(255); }

// Alpha bytes, edits and transparent colours survive; ClearTransparent and ClearEdits reset those.
void TQXColorMap::Clear() {
    entries_.clear();
    originalPalette_.clear();
}

int32_t TQXColorMap::AddColor(PlatformColor color) {
    // A refused add also answers 0, the same as a colour that landed at index 0, so the result
    // alone cannot tell them apart.
    if (EntryCount() >= kMaxEntries) return 0;
    entries_.push_back(ColorToRGB(color));
    return EntryCount() - 1;
}

void TQXColorMap::DeleteEntry(int32_t index) {
    // Later entries move down one, but their alpha and edit slots do not move with them.
    if (InRange(index)) entries_.erase(entries_.begin() + index);
}

PlatformColor TQXColorMap::GetColor(int32_t index, PlatformColor defaultColor) const {
    // Example: index 300 with 16 entries reads entry 0.
    return entries_.empty() ? defaultColor : RGBToColor(entries_[Clamped(index)]);
}

bool TQXColorMap::GetRGB(int32_t index, TBgrTriple& triple) const {
    if (entries_.empty()) return false;
    triple = entries_[Clamped(index)];
    return true;
}

uint8_t TQXColorMap::GetAlpha(int32_t index, uint8_t defaultAlpha) const {
    return entries_.empty() ? defaultAlpha : alpha_[Clamped(index)];
}

void TQXColorMap::SetAlpha(int32_t index, uint8_t alpha) {
    if (!InRange(index)) return;
    const TBgrTriple color = entries_[index];
    // Only a change from non-zero to 0 lists the colour, so setting 0 twice lists it once.
    const bool wasTransparent = alpha_[index] == 0;
    alpha_[index] = alpha;
    // When the list already holds 256 colours, the alpha still becomes 0 but the colour is not
    // listed.
    if (alpha == 0 && !wasTransparent && TransparentCount() < kMaxEntries) {
        transparentColors_.push_back(color);
    } else if (alpha == 255) {
        const auto last = std::find(transparentColors_.rbegin(), transparentColors_.rend(), color);
        // std::next(last).base() turns the reverse iterator into a forward one at the same
        // element.
        if (last != transparentColors_.rend()) transparentColors_.erase(std::next(last).base());
    }
}

std::vector<TBgrTriple> TQXColorMap::CopyEntries(int32_t count) const {
    // A negative count gives an empty vector; one above the entry count gives all entries.
    const auto taken = static_cast<size_t>(std::clamp(count, 0, EntryCount()));
    return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(taken)};
}

std::optional<TLogicalPalette> TQXColorMap::CreateHPalette() const {
    if (entries_.empty()) return std::nullopt;
    return PaletteOf(entries_);
}

std::optional<TLogicalPalette> TQXColorMap::CreateReducedPalette(std::span<const TBgrTriple> optimal, int32_t n) const {
    // Example: n 64, 32 original colours, 256 optimal ones gives n = 32.
    n = std::min({n, OriginalCount(), static_cast<int32_t>(optimal.size())});
    if (n <= 0) return std::nullopt;
    // Taking each pick out of a working copy keeps any original colour from being picked twice,
    // and earlier optimal colours get first choice.
    std::vector<TBgrTriple> unused = originalPalette_;
    std::vector<TBgrTriple> picked;
    for (int32_t i = 0; i < n; ++i) {
        // The search never sees an empty list: n is at most the original count and each round
        // removes one colour.
        const int nearest = FindNearestColorIndex(unused, PixelColorOf(optimal[i]));
        picked.push_back(unused[nearest]);
        unused.erase(unused.begin() + nearest);
    }
    return PaletteOf(picked);
}

void TQXColorMap::LoadFromHPalette(const TLogicalPalette& palette, int32_t n) { LoadPalette(palette, n, false); }

void TQXColorMap::LoadFromHPaletteKeepEdits(const TLogicalPalette& palette, int32_t n) { LoadPalette(palette, n, true); }

void TQXColorMap::LoadPalette(const TLogicalPalette& palette, int32_t n, bool keepEdits) {
    // n, the palette size and 256 bound the count; 0 or less leaves the entries as they were.
    const int32_t count = std::min({n, static_cast<int32_t>(palette.Entries.size()), int32_t{kMaxEntries}});
    if (count <= 0) return;
    entries_.clear();
    for (int32_t i = 0; i < count; ++i) {
        // Edits are looked up by position, so a kept edit replaces whatever palette colour lands
        // at that position.
        const TColorEdit& edit = entryEdits_[i];
        entries_.push_back(keepEdits && edit.Active == 1 ? ColorToRGB(edit.NewColor) : TripleOf(palette.Entries[i]));
    }
}

void TQXColorMap::SetOriginalPalette(std::span<const TBgrTriple> palette, int32_t n) {
    // Unlike LoadPalette, a count of 0 here empties both the original palette and the entries.
    const auto count = static_cast<size_t>(std::clamp(n, 0, std::min(static_cast<int32_t>(palette.size()), int32_t{kMaxEntries})));
    originalPalette_.assign(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(count));
    entries_ = originalPalette_;
}

void TQXColorMap::SaveOriginal() { originalPalette_ = entries_; }

TColorEdit TQXColorMap::GetEdit(int32_t index) const {
    // An index outside the entries reads position 0's edit.
    if (entries_.empty()) return TColorEdit{};
    return entryEdits_[Clamped(index)];
}

void TQXColorMap::SetEdit(int32_t index, const TColorEdit& edit) {
    if (!InRange(index)) return;
    // The list is searched from its end, so the newest edit with the same original colour is the
    // one found.
    const auto sameOriginal = [&](const TColorEdit& listed) { return listed.OriginalColor == edit.OriginalColor; };
    const auto last = std::find_if(editList_.rbegin(), editList_.rend(), sameOriginal);
    if (edit.Active == 1) {
        // Re-activating an already active position overwrites the listed edit in place, keeping
        // its order; otherwise the edit is appended, up to 256.
        if (entryEdits_[index].Active == 1 && last != editList_.rend()) {
            *last = edit;
        } else if (EditCount() < kMaxEntries) {
            editList_.push_back(edit);
        }
    } else if (last != editList_.rend()) {
        editList_.erase(std::next(last).base());
    }
    // The position's slot is set even when the list was full and the edit was not listed.
    entryEdits_[index] = edit;
}

void TQXColorMap::ApplyEdits() {
    // With an empty list nothing is applied, even if a position's slot holds an active edit.
    if (editList_.empty()) return;
    for (int32_t i = 0; i < EntryCount(); ++i) {
        if (entryEdits_[i].Active == 1) entries_[i] = ColorToRGB(entryEdits_[i].NewColor);
    }
}

void TQXColorMap::ClearEdits() {
    // The colours of each edit stay in place; only the flag is cleared.
    for (TColorEdit& edit : entryEdits_) edit.Active = 0;
    editList_.clear();
}

void TQXColorMap::ClearTransparent() {
    transparentColors_.clear();
    alpha_.fill(255);
}

// The nearest entry is used, so a colour missing from the palette still marks the closest one; an
// index outside the entries is ignored by SetAlpha.
void TQXColorMap::MarkTransparent(PlatformColor color) { SetAlpha(FindNearestColorIndex(entries_, PixelColorOf(color)), 0); }

PlatformColor TQXColorMap::GetTransparentColor() const {
    return transparentColors_.empty() ? PlatformColor{0xFFFFFF} : RGBToColor(transparentColors_.front());
}

int32_t TQXColorMap::IndexOf(PlatformColor color) const {
    // The match is exact on all three bytes.
    const auto found = std::find(entries_.begin(), entries_.end(), ColorToRGB(color));
    return found == entries_.end() ? -1 : static_cast<int32_t>(found - entries_.begin());
}

void TQXColorMap::SortEntries() {
    // std::tie compares red first, then green, then blue; alpha and edit slots do not move with
    // the entries.
    std::sort(entries_.begin(), entries_.end(), [](const TBgrTriple& a, const TBgrTriple& b) {
        return std::tie(a.Red, a.Green, a.Blue) < std::tie(b.Red, b.Green, b.Blue);
    });
}

void TQXColorMap::SortUnique() {
    SortEntries();
    // std::unique drops only adjacent repeats, which is why the sort comes first.
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

void TQXColorMap::ApplyToBitmap(TBitmap& bitmap, bool hasTransparent, const TBgrTriple& transparentColor) {
    // The source's transparent colour is marked first so it is counted in the test below.
    if (hasTransparent) MarkTransparent(RGBToColor(transparentColor));
    // A single transparent colour needs no repaint, since the bitmap's colour key covers it.
    if (!editList_.empty() || TransparentCount() > 1) RunEditPass(bitmap);
    if (transparentColors_.empty()) return;
    bitmap.SetTransparentColor(RGBToColor(transparentColors_.front()));
    bitmap.SetTransparent(true);
}

// With two or more transparent colours every one after the first is painted as the first, so
// that one colour key covers them all.
void TQXColorMap::RunEditPass(TBitmap& bitmap) const {
    // At 24 bits a scan line is a run of blue-green-red triples, which the cast below relies on.
    bitmap.SetPixelFormat(pf24bit);
    const std::span<const TBgrTriple> merged =
        transparentColors_.size() > 1 ? std::span<const TBgrTriple>(transparentColors_).subspan(1) : std::span<const TBgrTriple>();
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = reinterpret_cast<TBgrTriple*>(bitmap.ScanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            TBgrTriple& pixel = row[x];
            for (const TColorEdit& edit : editList_) {
                // Edits run in list order, each on the pixel as the last left it: with A to B then
                // B to C, a pixel A ends as C.
                if (RGBToColor(pixel) == edit.OriginalColor) pixel = ColorToRGB(edit.NewColor);
            }
            // This runs after the edits, so a pixel an edit turned into a merged colour is
            // repainted too.
            if (std::find(merged.begin(), merged.end(), pixel) != merged.end()) pixel = transparentColors_.front();
        }
    }
}

void TQXColorMap::LoadFromFile(const std::filesystem::path& fileName) {
    TFileStream file(fileName, FileMode::OpenRead);
    LoadFromStream(file);
}

void TQXColorMap::LoadFromStream(TStream& stream) {
    // The table starts zeroed, so bytes a short stream does not supply read as black.
    std::array<uint8_t, kColorTableBytes> table{};
    stream.Read(table.data(), static_cast<int64_t>(table.size()));
    entries_.clear();
    // The file holds red, green, blue per entry, so table[i + 2] is blue.
    for (size_t i = 0; i < table.size(); i += 3) entries_.push_back(TBgrTriple{table[i + 2], table[i + 1], table[i]});
    // A padded table keeps its own colours and one copy of the padding.
    while (entries_.size() > 1 && entries_[entries_.size() - 2] == entries_.back()) entries_.erase(entries_.end() - 2);
    UserPalette = true;
}

void TQXColorMap::SaveToFile(const std::filesystem::path& fileName) const {
    std::string table;
    if (!entries_.empty()) {
        // Entry i goes to bytes 3i to 3i + 2; the bytes after the last entry stay zero.
        table.assign(kColorTableBytes, '\0');
        for (size_t i = 0; i < entries_.size(); ++i) {
            table[i * 3] = static_cast<char>(entries_[i].Red);
            table[i * 3 + 1] = static_cast<char>(entries_[i].Green);
            table[i * 3 + 2] = static_cast<char>(entries_[i].Blue);
        }
    }
    WriteFileAtomically(fileName, table);
}

}  // namespace vantrel
