#pragma once
#include <memory>
#include <vector>

#include "formats/png/chunk.h"

namespace vantrel {

// The chunks of one PNG image in file order, owned.
class TChunkList {
public:
    explicit TChunkList(TPNGImage& owner) : owner_(owner) {}

    TPNGImage& Owner() const { return owner_; }

    // Reads one chunk at the stream's position and appends it; a further IDAT's data is appended
    // to the first IDAT instead. Raises for an unknown critical chunk, a length beyond the stream
    // or above 2^31 - 1, and a CRC mismatch. Answers the chunk that holds the data.
    TChunk& LoadChunk(TStream& stream);
    TChunk& AddChunkOfClass(TChunkClass chunkClass);
    TChunk& InsertChunkOfClass(TChunkClass chunkClass, int index);
    // The first index of a chunk of the class, or -1.
    int IndexOfChunkClass(TChunkClass chunkClass) const;
    int IndexOfChunkType(uint32_t chunkType) const;
    // Both raise for an index outside the list.
    TChunk& ChunkAt(int index) const;
    void MoveChunk(int from, int to);
    // Raises for a chunk of another list.
    void RemoveChunk(TChunk& chunk);
    void ClearChunks() { chunks_.clear(); }
    int Count() const { return static_cast<int>(chunks_.size()); }

    // The first chunk of class T, or none.
    template <class T>
    T* FirstOf() const {
        for (const auto& chunk : chunks_) {
            if (auto* found = dynamic_cast<T*>(chunk.get())) return found;
        }
        return nullptr;
    }

private:
    void CheckIndex(int index) const;

    TPNGImage& owner_;
    std::vector<std::unique_ptr<TChunk>> chunks_;
};

}  // namespace vantrel
