/*
 * Keeps the global colour table tied to the header and image it serves. Usage counting and pixel
 * remapping reach only frames whose active table is this very object, plus the header's background
 * index. A change to the table drops the image's cached screen bitmap and notifies every frame
 * with an empty local table, since those frames draw with this one.
 */
#include "formats/gif/gif_global_color_map.h"

#include "formats/gif/gif_header.h"
#include "formats/gif/gif_image.h"

namespace vantrel {

namespace {

// Calls visit(frame) for every frame of the image whose pixels index this table.
template <class Visit>
void ForEachCoveredFrame(const TGIFHeader& header, const TGIFColorMap& map, Visit visit) {
    if (!header.Image()) return;
    for (const auto& frame : header.Image()->Images()) {
        // Compared by address: a frame with its own local table has a different active map and is
        // skipped.
        if (&frame->ActiveColorMap() == &map) visit(*frame);
    }
}

}  // namespace

bool TGIFGlobalColorMap::SortByUsage() {
    // With no image or no frames there is nothing to count, so nothing is sorted and false is
    // answered.
    if (!header_.Image() || header_.Image()->Images().empty()) return false;
    return TGIFColorMap::SortByUsage();
}

void TGIFGlobalColorMap::Warning(const std::string& message) const { header_.Warning(message); }

void TGIFGlobalColorMap::CountUsage(TGIFUsageHistogram& histogram) const {
    ForEachCoveredFrame(header_, *this, [&](const TGIFSubImage& frame) { CountPixelBytes(frame.Pixels(), histogram, Count()); });
    // Disposal to the background paints this colour, so it must stay in the table.
    if (header_.BackgroundColorIndex < Count()) ++histogram[header_.BackgroundColorIndex];
}

void TGIFGlobalColorMap::RemapPixels(const TGIFColorRemap& map) {
    ForEachCoveredFrame(header_, *this, [&](TGIFSubImage& frame) { frame.RemapPixels(map, Count()); });
    // The background index follows its colour to the new position; an index at or beyond Count()
    // is left as it was.
    if (header_.BackgroundColorIndex < Count()) header_.BackgroundColorIndex = map[header_.BackgroundColorIndex];
}

void TGIFGlobalColorMap::TableChanged() {
    if (!header_.Image()) return;
    header_.Image()->DropScreenBitmap();
    for (const auto& frame : header_.Image()->Images()) {
        // A frame with an empty local table draws through the global one, so it must learn of the
        // change.
        if (frame->ColorMap().Count() == 0) frame->PaletteChanged();
    }
}

}  // namespace vantrel
