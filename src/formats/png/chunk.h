#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/stream.h"

namespace vantrel {

class TChunk;
class TChunkGAMA;
class TChunkIHDR;
class TChunkList;
class TPNGImage;

// A chunk class, named by the function that makes its objects (compared by address).
using TChunkClass = std::unique_ptr<TChunk> (*)(TChunkList& list);

// The four type letters as one value, the first letter in the highest byte.
constexpr uint32_t ChunkTypeOf(std::string_view letters) {
    return (uint32_t{static_cast<uint8_t>(letters[0])} << 24) | (uint32_t{static_cast<uint8_t>(letters[1])} << 16) |
           (uint32_t{static_cast<uint8_t>(letters[2])} << 8) | uint32_t{static_cast<uint8_t>(letters[3])};
}

// One chunk of a PNG file: its type and data. Chunk types the picture class does not interpret
// are kept as TChunk objects and written back as read.
class TChunk {
public:
    explicit TChunk(TChunkList& list);
    virtual ~TChunk();
    TChunk(const TChunk&) = delete;
    TChunk& operator=(const TChunk&) = delete;

    // Runs once every chunk of a file has been read, in list order.
    virtual void AfterLoad() {}
    // Copies the type and data of another chunk.
    virtual void AssignChunk(const TChunk& other);
    // Writes length, type, data and CRC.
    virtual void SaveChunk(TStream& stream);

    TPNGImage& OwnerImage() const;
    // The first gAMA chunk of the list, or none.
    TChunkGAMA* GammaChunk() const;
    // The first chunk of the list; raises when that is not an IHDR.
    TChunkIHDR& HeaderChunk() const;

    TChunkList& List() const { return list_; }
    TChunkClass Class() const { return class_; }

    TMemoryStream Data;
    uint32_t ChunkType = 0;

protected:
    // Writes the framing around Data as it stands.
    void WriteFramed(TStream& stream) const;

private:
    template <class T>
    friend std::unique_ptr<TChunk> CreateChunk(TChunkList& list);

    TChunkList& list_;
    TChunkClass class_ = nullptr;
};

// The CRC-32 of a chunk's type and data, as stored after them.
uint32_t ChunkCRC(uint32_t chunkType, const uint8_t* data, size_t size);

}  // namespace vantrel
