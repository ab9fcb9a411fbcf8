#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "coding/bgr_triple.h"
#include "engine/quantize/logical_palette.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

class TBitmap;
class TStream;

// A replacement of one palette colour by another, made by the palette tools.
struct TColorEdit {
    PlatformColor OriginalColor = 0;
    PlatformColor NewColor = 0;
    uint8_t Active = 0;  // 1: the edit is in force
};

// The palette model of Save For Web's colour-map output types (PNG, GIF, BMP8): the palette of
// the last optimisation, a saved original palette that the "Custom" type picks from, an alpha
// byte per entry with the list of transparent colours, and per-entry colour edits. Reads and
// writes colour tables (".act", 256 colours of red, green, blue).
//
// Colours exchanged with callers are platform colour values; entries are stored blue, green,
// red. An index outside the entries reads entry 0 (getters) or is ignored (setters); with no
// entries at all a getter answers the caller's default.
class TQXColorMap {
public:
    static constexpr int kMaxEntries = 256;
    static constexpr uintmax_t kColorTableBytes = kMaxEntries * 3;

    TQXColorMap();

    // Drops the entries and the original palette.
    void Clear();
    int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }
    int32_t OriginalCount() const { return static_cast<int32_t>(originalPalette_.size()); }
    int32_t TransparentCount() const { return static_cast<int32_t>(transparentColors_.size()); }
    int32_t EditCount() const { return static_cast<int32_t>(editList_.size()); }
    std::span<const TBgrTriple> Entries() const { return entries_; }
    std::span<const TBgrTriple> OriginalPalette() const { return originalPalette_; }

    // Appends the colour and answers its index; a full map adds nothing and answers 0.
    int32_t AddColor(PlatformColor color);
    void DeleteEntry(int32_t index);
    PlatformColor GetColor(int32_t index, PlatformColor defaultColor) const;
    // False (triple untouched) when the map is empty.
    bool GetRGB(int32_t index, TBgrTriple& triple) const;
    uint8_t GetAlpha(int32_t index, uint8_t defaultAlpha) const;
    // 0 makes the entry transparent (its colour joins the transparent colours once), 255 opaque
    // again (the last equal colour leaves that list).
    void SetAlpha(int32_t index, uint8_t alpha);
    const std::array<uint8_t, kMaxEntries>& GetAlphas() const { return alpha_; }
    // The first count entries (at most the entry count).
    std::vector<TBgrTriple> CopyEntries(int32_t count) const;

    // A palette of every entry (flags PC_NOCOLLAPSE); none when the map is empty.
    std::optional<TLogicalPalette> CreateHPalette() const;
    // The "Custom" palette: for each of the first n optimal colours in order, the nearest colour
    // of the original palette not yet taken. n is cut to the original palette's size; none for 0.
    std::optional<TLogicalPalette> CreateReducedPalette(std::span<const TBgrTriple> optimal, int32_t n) const;
    // The entries become the palette's first n entries; an empty palette changes nothing.
    void LoadFromHPalette(const TLogicalPalette& palette, int32_t n);
    // The same, but a position with an active edit takes the edit's new colour.
    void LoadFromHPaletteKeepEdits(const TLogicalPalette& palette, int32_t n);
    // The original palette and the entries become the first n colours (blue, green, red).
    void SetOriginalPalette(std::span<const TBgrTriple> palette, int32_t n);
    // The original palette becomes a copy of the entries.
    void SaveOriginal();

    // The edit of a position (independent of the entry count; an inactive edit outside 0..255).
    TColorEdit GetEdit(int32_t index) const;
    void SetEdit(int32_t index, const TColorEdit& edit);
    // The active edits in the order they were made.
    std::span<const TColorEdit> Edits() const { return editList_; }
    // Every position with an active edit takes the edit's new colour.
    void ApplyEdits();
    void ClearEdits();

    void ClearTransparent();
    // Makes the entry nearest to the colour transparent.
    void MarkTransparent(PlatformColor color);
    // The first transparent colour; white (0xFFFFFF) when there is none.
    PlatformColor GetTransparentColor() const;
    // The first entry equal to the colour; -1 when none.
    int32_t IndexOf(PlatformColor color) const;

    // Ascending by red, then green, then blue.
    void SortEntries();
    // Sorted, each colour kept once.
    void SortUnique();

    // After an optimisation: marks the source's transparent colour, runs the colour edits over
    // the pixels (making the bitmap 24 bits per pixel) and gives the bitmap the first
    // transparent colour; further transparent colours are painted as the first.
    void ApplyToBitmap(TBitmap& bitmap, bool hasTransparent, const TBgrTriple& transparentColor);

    // Reads a colour table: up to 768 bytes, entries a shorter file does not hold are black;
    // the padding repeated at the end is kept once. The entries become the user's palette.
    // Raises EFOpenError when the file cannot be opened.
    void LoadFromFile(const std::filesystem::path& fileName);
    // The same from the stream's position.
    void LoadFromStream(TStream& stream);
    // Writes the entries as a 768-byte colour table padded with black (an empty file for a map
    // without entries), under a temporary name renamed when complete. Raises on failure.
    void SaveToFile(const std::filesystem::path& fileName) const;

    // The entries themselves are the palette in force.
    bool UserPalette = false;

private:
    bool InRange(int32_t index) const { return index >= 0 && index < EntryCount(); }
    int32_t Clamped(int32_t index) const { return InRange(index) ? index : 0; }
    void LoadPalette(const TLogicalPalette& palette, int32_t n, bool keepEdits);
    // Replaces the pixels matching an active edit's colour, edits in the order they were made.
    void RunEditPass(TBitmap& bitmap) const;

    std::vector<TBgrTriple> entries_;
    std::vector<TBgrTriple> originalPalette_;
    std::array<uint8_t, kMaxEntries> alpha_{};
    std::array<TColorEdit, kMaxEntries> entryEdits_{};
    std::vector<TColorEdit> editList_;
    std::vector<TBgrTriple> transparentColors_;
};

}  // namespace vantrel
