#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/png/chunk.h"

namespace vantrel {

struct TChunkClassEntry {
    uint32_t ChunkType;
    TChunkClass Class;
};

// The chunk types the picture class interprets, each with its class.
class TChunkClasses {
public:
    void Add(uint32_t chunkType, TChunkClass chunkClass);
    // The first entry of the class or type, or -1.
    int IndexOfClass(TChunkClass chunkClass) const;
    int IndexOfType(uint32_t chunkType) const;
    // Raises for an index outside the list.
    const TChunkClassEntry& Item(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<TChunkClassEntry> entries_;
};

TChunkClasses& ChunkClassRegistry();
void RegisterChunkClass(std::string_view chunkType, TChunkClass chunkClass);

// Makes a chunk of class T with the type its class is registered under (0 when unregistered).
template <class T>
std::unique_ptr<TChunk> CreateChunk(TChunkList& list) {
    auto chunk = std::make_unique<T>(list);
    chunk->class_ = &CreateChunk<T>;
    const int index = ChunkClassRegistry().IndexOfClass(chunk->class_);
    if (index >= 0 && chunk->ChunkType == 0) chunk->ChunkType = ChunkClassRegistry().Item(index).ChunkType;
    return chunk;
}

}  // namespace vantrel
