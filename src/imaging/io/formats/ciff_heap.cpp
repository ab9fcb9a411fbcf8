/*
 * Walks the heap tree of a Canon CIFF file and turns what it finds into Exif-style fields.
 * IEReadCIFFMetadata checks the 14-byte header, takes the byte order and the root heap offset, and
 * hands the stream to CiffReader. ReadHeap finds each heap's entry table and passes the entries to
 * ReadEntry. ReadEntry fills text and size fields, remembers the smallest JPEG, collects settings
 * arrays and recurses into sub-heaps. Finish must run after the walk: it decodes the chosen JPEG
 * and writes the collected arrays as the maker note.
 */
#include "imaging/io/formats/ciff_heap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "imaging/io/ie_stream_peek.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int64_t kCiffHeaderSize = 14;
constexpr int64_t kEntrySize = 10;
constexpr int kMaxEntries = 256;
constexpr int kMaxHeapDepth = 8;
// Starting value of the best thumbnail size, large enough that a first JPEG of ordinary size
// compares smaller in both directions.
constexpr int32_t kNoThumbnailYet = 0x7FFFFFFE;
constexpr uint16_t kMakerNoteShort = 3;

enum CiffCode : uint16_t {
    kDescription = 0x0805,
    kMakeModel = 0x080A,
    kFirmware = 0x080B,
    kShotInfo = 0x102A,
    kCameraSettings = 0x102D,
    kImageInfo = 0x1810,
    kJpegImage = 0x2007,
    kJpegThumbnail = 0x2008,
};

// Entries with these codes hold nested heaps and are walked with the depth one greater.
constexpr std::array<uint16_t, 8> kSubHeapCodes{0x2800, 0x2807, 0x3000, 0x3002, 0x3003, 0x3004, 0x300A, 0x300B};

struct MakerNoteEntry {
    uint16_t Tag;
    std::vector<uint16_t> Values;
};

class CiffReader {
public:
    CiffReader(TStream& stream, TIOParamsVals& params, bool bigEndian)
        : stream_(stream), params_(params), bigEndian_(bigEndian), size_(stream.Size()) {}

    void ReadHeap(int64_t start, int64_t length, int depth);
    void Finish();

private:
    uint16_t Get16(const uint8_t* p) const { return IEGet16(p, !bigEndian_); }
    uint32_t Get32(const uint8_t* p) const { return IEGet32(p, !bigEndian_); }
    // Written as length <= size - position, so the sum position + length is never formed and
    // cannot overflow.
    bool Inside(int64_t position, int64_t length) const {
        return position >= 0 && length >= 0 && position <= size_ && length <= size_ - position;
    }
    void ReadEntry(const uint8_t* entry, int64_t entryPosition, int64_t heapStart, int depth);
    std::vector<uint8_t> Value(int64_t position, int64_t length) { return IEPeekBytesAt(stream_, position, length); }
    void ConsiderThumbnail(int64_t position);
    void WriteMakerNote();

    TStream& stream_;
    TIOParamsVals& params_;
    bool bigEndian_;
    int64_t size_;
    // Start positions of the heaps already walked. A heap that points back to one of them is
    // ignored, which ends cycles.
    std::set<int64_t> visited_;
    int64_t thumbnailAt_ = 0;
    int32_t thumbnailWidth_ = kNoThumbnailYet;
    int32_t thumbnailHeight_ = kNoThumbnailYet;
    std::vector<MakerNoteEntry> makerNote_;
};

// Text up to the first zero byte.
std::string TextOf(const std::vector<uint8_t>& bytes, size_t from = 0) {
    if (from >= bytes.size()) return {};
    const auto begin = bytes.begin() + static_cast<ptrdiff_t>(from);
    return std::string(begin, std::find(begin, bytes.end(), uint8_t{0}));
}

void CiffReader::ReadHeap(int64_t start, int64_t length, int depth) {
    if (depth > kMaxHeapDepth || length < 4 || !Inside(start, length) || !visited_.insert(start).second) return;
    const std::vector<uint8_t> tail = Value(start + length - 4, 4);
    // The last four bytes hold the table's offset from the heap start. A heap at 26 of length 100
    // whose tail reads 80 has its table at 106.
    const int64_t directory = start + Get32(tail.data());
    if (!Inside(directory, 2) || directory + 2 > start + length) return;
    const int count = std::min<int>(Get16(Value(directory, 2).data()), kMaxEntries);
    const int64_t entriesAt = directory + 2;
    // Only entries whose ten bytes lie wholly in the stream are read. For example, 35 bytes left
    // after the count give 3 entries, and never more than the count.
    const int64_t available = std::clamp<int64_t>((size_ - entriesAt) / kEntrySize, 0, count);
    const std::vector<uint8_t> entries = Value(entriesAt, available * kEntrySize);
    for (int64_t i = 0; i < available; ++i)
        ReadEntry(&entries[static_cast<size_t>(i * kEntrySize)], entriesAt + i * kEntrySize, start, depth);
}

void CiffReader::ReadEntry(const uint8_t* entry, int64_t entryPosition, int64_t heapStart, int depth) {
    const uint16_t tagWord = Get16(entry);
    // A tag word whose top two bits are 01 keeps its data in the entry itself, in the eight bytes
    // after the tag word. Otherwise the entry holds a length at +2 and an offset from the heap
    // start at +6.
    const bool inEntry = (tagWord >> 14) == 1;
    const int64_t length = inEntry ? 8 : Get32(entry + 2);
    const int64_t position = inEntry ? entryPosition + 2 : heapStart + Get32(entry + 6);
    if (!Inside(position, length)) return;
    const auto code = static_cast<uint16_t>(tagWord & 0x3FFF);
    switch (code) {
        case kDescription: params_.EXIFImageDescription = TextOf(Value(position, length)); return;
        case kMakeModel: {
            const std::vector<uint8_t> bytes = Value(position, length);
            params_.EXIFMake = TextOf(bytes);
            // The model follows the make's terminating zero byte; with no model the string is
            // empty.
            params_.EXIFModel = TextOf(bytes, params_.EXIFMake.size() + 1);
            return;
        }
        case kFirmware: params_.EXIFSoftware = TextOf(Value(position, length)); return;
        case kImageInfo:
            if (length >= 8) {
                const std::vector<uint8_t> bytes = Value(position, 8);
                params_.EXIFExifImageWidth = static_cast<int32_t>(Get32(&bytes[0]));
                params_.EXIFExifImageHeight = static_cast<int32_t>(Get32(&bytes[4]));
            }
            return;
        case kJpegImage:
        case kJpegThumbnail: ConsiderThumbnail(position); return;
        case kShotInfo:
        case kCameraSettings: {
            const std::vector<uint8_t> bytes = Value(position, length);
            // Shot information becomes maker-note tag 4 and camera settings become tag 1; an odd
            // final byte is dropped.
            MakerNoteEntry note{static_cast<uint16_t>(code == kShotInfo ? 4 : 1), {}};
            for (size_t i = 0; i + 1 < bytes.size(); i += 2) note.Values.push_back(Get16(&bytes[i]));
            makerNote_.push_back(std::move(note));
            return;
        }
        default: break;
    }
    if (std::ranges::find(kSubHeapCodes, code) != kSubHeapCodes.end()) ReadHeap(position, length, depth + 1);
}

// The smallest JPEG of the file wins.
void CiffReader::ConsiderThumbnail(int64_t position) {
    TZozozUdIO reader;
    stream_.SetPosition(position);
    reader.ParamsFromStreamFormat(stream_, ioftJPEG);
    const TIOParamsVals& found = reader.Params();
    // Only the JPEG's parameters are read here. A JPEG that fails to parse or has no size is
    // passed over.
    if (reader.Aborting || found.Width <= 0 || found.Height <= 0) return;
    // Both sides must be smaller. After a 160x120 JPEG, a 200x50 one is passed over although it
    // has fewer pixels.
    if (found.Width < thumbnailWidth_ && found.Height < thumbnailHeight_) {
        thumbnailAt_ = position;
        thumbnailWidth_ = found.Width;
        thumbnailHeight_ = found.Height;
    }
}

// The maker note as a directory of SHORT arrays: a count, 12-byte entries, then the arrays.
void CiffReader::WriteMakerNote() {
    TMemoryStream& data = params_.EXIFMakerNote.Data();
    data.Clear();
    // With two notes of 3 and 5 values, the table takes 2 + 24 = 26 bytes, the arrays start at 26
    // and 32, and the note is 42 bytes long.
    std::vector<uint8_t> bytes(2 + makerNote_.size() * 12);
    PutLE16(&bytes[0], static_cast<uint16_t>(makerNote_.size()));
    size_t arrayAt = bytes.size();
    for (size_t i = 0; i < makerNote_.size(); ++i) {
        uint8_t* entry = &bytes[2 + i * 12];
        PutLE16(entry, makerNote_[i].Tag);
        PutLE16(entry + 2, kMakerNoteShort);
        PutLE32(entry + 4, static_cast<uint32_t>(makerNote_[i].Values.size()));
        // Array offsets count from the start of the maker note, not from the start of the file.
        PutLE32(entry + 8, static_cast<uint32_t>(arrayAt));
        arrayAt += makerNote_[i].Values.size() * 2;
    }
    for (const MakerNoteEntry& note : makerNote_) {
        for (const uint16_t value : note.Values) AppendLE16(bytes, value);
    }
    data.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    params_.EXIFMakerNote.ReadTags();
}

void CiffReader::Finish() {
    TIEBitmap& thumbnail = params_.GetEXIFThumbnail();
    thumbnail.FreeImage(true);
    // A position of 0 stands for no thumbnail found.
    if (thumbnailAt_ > 0) {
        TZozozUdIO reader;
        reader.SetAttachedBitmap(&thumbnail);
        stream_.SetPosition(thumbnailAt_);
        reader.LoadJPEGFromStream(stream_);
    }
    WriteMakerNote();
}

}  // namespace

void IEReadCIFFMetadata(TStream& stream, TIOParamsVals& params) {
    const int64_t start = stream.Position();
    if (stream.Size() - start < kCiffHeaderSize) return;
    const std::vector<uint8_t> header = IEPeekBytes(stream, kCiffHeaderSize);
    const bool intel = header[0] == 'I' && header[1] == 'I';
    const bool motorola = header[0] == 'M' && header[1] == 'M';
    if (!intel && !motorola && std::memcmp(&header[6], "HEAPCCDR", 8) != 0) return;
    CiffReader reader(stream, params, motorola);
    // The root heap's offset sits in header bytes 2 to 5, counted from the header's start. The
    // heap is taken to run to the end of the stream.
    const int64_t heapStart = start + IEGet32(&header[2], !motorola);
    reader.ReadHeap(heapStart, stream.Size() - heapStart, 0);
    reader.Finish();
}

}  // namespace vantrel
