/*
 * Decodes the entry table of a tag directory, kept in an in-memory stream, into tags_. Clear and
 * Assign keep tags_ in step with the stream.
 */
#include "imaging/model/ie_tags_handler.h"

#include <algorithm>

#include "coding/little_endian.h"

namespace vantrel {

namespace {

constexpr size_t kEntrySize = 12;

}  // namespace

void TIETagsHandler::ReadTags() {
    tags_.clear();
    const std::vector<uint8_t>& bytes = data_.Data();
    if (bytes.size() < 2) return;
    const size_t declared = GetLE16(bytes.data());
    // The declared count is trusted only as far as the bytes go: 50 bytes with a count of 10 give
    // (50 - 2) / 12 = 4 entries.
    const size_t held = std::min(declared, (bytes.size() - 2) / kEntrySize);
    tags_.reserve(held);
    for (size_t i = 0; i < held; ++i) {
        const uint8_t* entry = bytes.data() + 2 + i * kEntrySize;
        tags_.push_back({GetLE16(entry), GetLE16(entry + 2),
                         static_cast<int32_t>(GetLE32(entry + 4)), GetLE32(entry + 8)});
    }
}

void TIETagsHandler::Clear() {
    data_.Clear();
    tags_.clear();
}

void TIETagsHandler::Assign(const TIETagsHandler& source) {
    // Self-assignment returns early because Clear would otherwise empty the source before it is
    // copied.
    if (&source == this) return;
    Clear();
    const std::vector<uint8_t>& bytes = source.data_.Data();
    if (!bytes.empty()) data_.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    ReadTags();
}

}  // namespace vantrel
