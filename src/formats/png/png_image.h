#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "formats/png/chunk_list.h"
#include "formats/png/png_filters.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// A bitmap read from and written to PNG files as a list of chunks. Any colour type and depth
// loads into a 1-, 4-, 8- or 24-bit bitmap; chunks it does not interpret are kept and written
// back. It writes palette images of 1, 4 and 8 bits and 24-bit RGB, never interlaced.
class TPNGImage : public TBitmap {
public:
    // The colour type and bit depth a save writes for the bitmap's format.
    struct TSavedLayout {
        uint8_t ColorType;
        uint8_t BitDepth;
        bool operator==(const TSavedLayout&) const = default;
    };

    TPNGImage();
    ~TPNGImage() override;

    // Raises EPNGImageException for a file it cannot read; the bitmap keeps what was decoded
    // before the failure.
    void LoadFromStream(TStream& stream) override;
    // Completes the chunk list for the bitmap (header, palette, transparency, text, data, end)
    // and writes it. Raises EInvalidGraphicOperation for an empty bitmap.
    void SaveToStream(TStream& stream) const override;
    // Copies the bitmap, and from another PNG image also its chunks, filters and interlacing.
    void Assign(const TBitmap& source);
    std::unique_ptr<TGraphic> Clone() const override;

    TFilters Filters() const { return filters_; }
    // None is always added.
    void SetFilters(TFilters filters) { filters_ = filters | 1; }
    // Kept and copied; saved files are never interlaced.
    bool Interlacing = false;

    TChunkList& ChunkList() const { return *chunkList_; }
    // A header, data and end chunk only; the palette is cleared.
    void ResetChunks();

    TSavedLayout SavedLayout() const;
    // Sets the colour table; at bit depth 2 the first four entries repeat to sixteen, where the
    // widened indices 0, 5, 10 and 15 find them.
    void SetColorsForDepth(std::vector<RGBQUAD> colors, uint8_t bitDepth);
    // Reports decoding progress with the message "Drawing...".
    void ReportDrawing(uint8_t percentDone);

private:
    void ResetChunkList() const;
    // Adds what a valid file of the present bitmap needs and drops what no longer fits it.
    void CompleteChunks() const;

    TFilters filters_ = kDefaultFilters;
    std::unique_ptr<TChunkList> chunkList_;
};

// Registers the chunk classes and TPNGImage with the picture class for ".png"; once only.
void RegisterPNGFormat();
void UnregisterPNGFormat();

}  // namespace vantrel
