#pragma once
#include <cstdint>
#include <vector>

#include "imaging/io/tiff/tiff_directory_reader.h"
#include "platform/stream.h"

namespace vantrel {

// A raw TIFF-style tag directory (an Exif maker note) held in its own little-endian stream:
// a 16-bit entry count, the 12-byte entries, then their data, offsets counted from the start.
class TIETagsHandler {
public:
    TMemoryStream& Data() { return data_; }
    const TMemoryStream& Data() const { return data_; }
    bool IntelOrder() const { return true; }
    int64_t StreamBase() const { return 0; }

    // Decodes the directory at the start of the stream. Only the entries the stream holds are
    // taken; an empty stream or one shorter than the count gives fewer (or no) entries.
    void ReadTags();
    int GetTagCount() const { return static_cast<int>(tags_.size()); }
    const std::vector<TTIFFTagEntry>& Tags() const { return tags_; }

    // Empties the stream and the entries.
    void Clear();
    // Copies the source's whole stream and re-reads the directory.
    void Assign(const TIETagsHandler& source);

private:
    TMemoryStream data_;
    std::vector<TTIFFTagEntry> tags_;
};

}  // namespace vantrel
