#include "imaging/model/ie_exif_block.h"

#include <algorithm>
#include <cstring>

#include "coding/little_endian.h"
#include "imaging/io/ie_stream_peek.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_exif_tags.h"

namespace vantrel {
namespace {

constexpr char kExifPrefix[] = "Exif\0";  // with the terminator: six bytes
constexpr size_t kExifPrefixLength = sizeof(kExifPrefix);
constexpr int64_t kHeaderSearchBytes = 131072;
constexpr size_t kTIFFHeaderLength = 8;
constexpr uint16_t kTIFFMagic = 42, kOlympusRawMagic = 0x4F52, kPanasonicRawMagic = 0x5352;

struct TTIFFHeader {
    bool IntelOrder = true;
    uint16_t Magic = 0;
    uint32_t FirstDirectory = 0;
};

// The header at p, when its first two bytes name a byte order.
bool DecodeHeader(const uint8_t* p, TTIFFHeader& header) {
    if (p[0] != p[1] || (p[0] != 'I' && p[0] != 'M')) return false;
    header.IntelOrder = p[0] == 'I';
    header.Magic = IEGet16(p + 2, header.IntelOrder);
    header.FirstDirectory = IEGet32(p + 4, header.IntelOrder);
    return true;
}

// Reads the first directory of the TIFF structure at the stream's position into params.
void ReadStructureTags(TStream& stream, TIOParamsVals& params) {
    const int64_t base = stream.Position();
    const std::vector<uint8_t> bytes = IEPeekBytesAt(stream, base, kTIFFHeaderLength);
    TIOParamsVals tags;
    TTIFFHeader header;
    if (DecodeHeader(bytes.data(), header)) {
        TTIFFDirectory directory;
        directory.IntelOrder = header.IntelOrder;
        directory.Stream = &stream;
        directory.BaseOffset = base;
        int32_t imageCount = 0;
        if (IETIFFReadDirectory(0, header.FirstDirectory, directory, imageCount)) IETIFFReadExifTags(directory, tags);
    }
    IECopyExifParams(tags, params);
    params.EXIFHasData = true;
}

}  // namespace

std::vector<uint8_t> IESaveExifToBuffer(const TIOParamsVals& params) {
    TMemoryStream stream;
    const uint8_t header[kTIFFHeaderLength] = {'I', 'I', kTIFFMagic, 0, 0, 0, 0, 0};
    stream.Write(header, sizeof(header));
    bool aborting = false;
    TIETIFFTagList imageTags;
    IETIFFWriteExifTags(imageTags, stream, params, aborting);
    const uint32_t first = IETIFFWriteDirectory(imageTags, stream, aborting, 0);
    const std::vector<uint8_t>& structure = stream.Data();
    std::vector<uint8_t> block(kExifPrefixLength + structure.size());
    std::memcpy(block.data(), kExifPrefix, kExifPrefixLength);
    std::memcpy(block.data() + kExifPrefixLength, structure.data(), structure.size());
    PutLE32(block.data() + kExifPrefixLength + 4, first);
    return block;
}

bool IEIsExifBlock(const uint8_t* buffer, int length) {
    return buffer != nullptr && length >= static_cast<int>(kExifPrefixLength) &&
           std::memcmp(buffer, kExifPrefix, 5) == 0;
}

bool IELoadExifFromBuffer(const uint8_t* buffer, int length, TIOParamsVals& params) {
    if (!IEIsExifBlock(buffer, length)) return false;
    TReadOnlyMemoryStream stream(buffer + kExifPrefixLength, length - static_cast<int64_t>(kExifPrefixLength));
    ReadStructureTags(stream, params);
    return true;
}

bool IELoadExifFromTIFFStream(TStream& stream, TIOParamsVals& params) {
    const int64_t position = stream.Position();
    ReadStructureTags(stream, params);
    stream.SetPosition(position);
    return true;
}

int64_t IEFindTIFFHeaderInStream(TStream& stream) {
    const int64_t position = stream.Position();
    const int64_t size = stream.Size();
    const int64_t available = std::clamp<int64_t>(size - position, 0, kHeaderSearchBytes);
    const std::vector<uint8_t> bytes = IEPeekBytesAt(stream, position, available);
    for (size_t i = 0; i + kTIFFHeaderLength <= bytes.size(); ++i) {
        TTIFFHeader header;
        if (!DecodeHeader(&bytes[i], header)) continue;
        const bool knownMagic =
            header.Magic == kTIFFMagic || header.Magic == kOlympusRawMagic || header.Magic == kPanasonicRawMagic;
        if (knownMagic && int64_t{header.FirstDirectory} < size) return static_cast<int64_t>(i);
    }
    return -1;
}

void IECopyExifParams(const TIOParamsVals& source, TIOParamsVals& dest) {
    static_cast<TIOExifFields&>(dest) = source;
    dest.SetEXIFOrientation(source.EXIFOrientation);
    dest.SetEXIFXResolution(source.EXIFXResolution);
    dest.SetEXIFYResolution(source.EXIFYResolution);
}

}  // namespace vantrel
