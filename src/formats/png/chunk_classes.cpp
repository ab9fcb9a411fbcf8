/*
 * Keeps one registry of which function creates the chunk object for each interpreted four-letter
 * type. Loading looks entries up by type value, and CreateChunk looks them up by the creating
 * function's address.
 */
#include "formats/png/chunk_classes.h"

#include "formats/png/png_error.h"

namespace vantrel {

// Duplicates are kept; both lookups answer the first match, so a later registration of the same
// type is never found.
void TChunkClasses::Add(uint32_t chunkType, TChunkClass chunkClass) { entries_.push_back({chunkType, chunkClass}); }

int TChunkClasses::IndexOfClass(TChunkClass chunkClass) const {
    for (int i = 0; i < Count(); ++i) {
        if (entries_[i].Class == chunkClass) return i;
    }
    return -1;
}

int TChunkClasses::IndexOfType(uint32_t chunkType) const {
    for (int i = 0; i < Count(); ++i) {
        if (entries_[i].ChunkType == chunkType) return i;
    }
    return -1;
}

const TChunkClassEntry& TChunkClasses::Item(int index) const {
    if (index < 0 || index >= Count()) RaisePNGError("The chunk class index especified is  out of range.");
    return entries_[index];
}

// Built on first use, so registrations made during static initialization of other files find it
// ready.
TChunkClasses& ChunkClassRegistry() {
    static TChunkClasses registry;
    return registry;
}

void RegisterChunkClass(std::string_view chunkType, TChunkClass chunkClass) {
    ChunkClassRegistry().Add(ChunkTypeOf(chunkType), chunkClass);
}

}  // namespace vantrel
