#include "imaging/model/ie_exif_block.h"

#include <algorithm>
#include <cstring>

#include "coding/exif_orientation.h"
#include "coding/little_endian.h"
#include "imaging/io/ie_stream_peek.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_exif_tags.h"
#include "imaging/io/tiff/tiff_reader.h"
#include "imaging/io/tiff/tiff_writer.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_mask.h"
#include "imaging/proc/ie_exif_orientation.h"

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

// Decodes image index of the TIFF structure at the stream's position (offsets from there) as
// an Exif thumbnail into the picture; false, with the picture empty, when it does not decode.
bool ReadThumbnail(TStream& stream, int32_t index, TIEBitmap& thumbnail) {
    const int64_t base = stream.Position();
    TIOParamsVals thumbnailParams;
    thumbnailParams.SetImageIndex(index);
    std::unique_ptr<TIEMask> noMask;
    int32_t imageCount = 0;
    bool aborting = false;
    IEReadTIFFStream(thumbnail, stream, imageCount, thumbnailParams,
                     TTIFFReadRequest{.TagsOnly = false,
                                      .OffsetsFromPosition = true,
                                      .IgnoreAlpha = true,
                                      .ExifThumbnail = true,
                                      .Aborting = aborting,
                                      .Progress = {}},
                     noMask);
    stream.SetPosition(base);
    if (aborting) thumbnail.FreeImage(true);
    return !thumbnail.IsEmpty();
}

// The thumbnail of an Exif structure is its second image, turned upright.
void ReadExifThumbnail(TStream& stream, TIOParamsVals& params) {
    TIEBitmap& thumbnail = params.GetEXIFThumbnail();
    thumbnail.FreeImage(true);
    if (ReadThumbnail(stream, 1, thumbnail)) IEApplyExifOrientation(thumbnail, params.EXIFOrientation);
}

// The orientation whose turn undoes the turn of the given one: the quarter turns 6 and 8
// undo each other, every other turn undoes itself.
int32_t ReverseExifOrientation(int32_t orientation) {
    if (orientation == 6) return 8;
    if (orientation == 8) return 6;
    return orientation;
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
    PutLE32(stream.Memory() + 4, first);
    TIEBitmap* thumbnail = params.EXIFThumbnail();
    if (thumbnail != nullptr && !thumbnail->IsEmpty()) {
        // Reading turns the thumbnail upright; it is stored turned as the orientation says, as
        // the picture is, so that every load and save keeps it the same.
        TIEBitmap stored;
        if (IsTurnedExifOrientation(params.EXIFOrientation)) {
            stored.Assign(*thumbnail);
            IEApplyExifOrientation(stored, ReverseExifOrientation(params.EXIFOrientation));
            thumbnail = &stored;
        }
        // The thumbnail goes in as the structure's second image, old-style JPEG.
        TIOParamsVals thumbnailParams;
        thumbnailParams.SetImageIndex(1);
        thumbnailParams.TIFFCompression = ioTIFF_OLDJPEG;
        // Described at the picture's resolution, or the library's when the picture states none.
        thumbnailParams.SetDpiX(params.DpiX > 0 ? params.DpiX : IEDefaultResolution().X);
        thumbnailParams.SetDpiY(params.DpiY > 0 ? params.DpiY : IEDefaultResolution().Y);
        TIECodecProgress progress;
        progress.Aborting = &aborting;
        stream.SetPosition(0);
        IEWriteTIFFStream(stream, true, thumbnail, progress, thumbnailParams);
    }
    const std::vector<uint8_t>& structure = stream.Data();
    std::vector<uint8_t> block(kExifPrefixLength + structure.size());
    std::memcpy(block.data(), kExifPrefix, kExifPrefixLength);
    std::memcpy(block.data() + kExifPrefixLength, structure.data(), structure.size());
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
    ReadExifThumbnail(stream, params);
    return true;
}

bool IELoadExifFromTIFFStream(TStream& stream, TIOParamsVals& params) {
    const int64_t position = stream.Position();
    ReadStructureTags(stream, params);
    stream.SetPosition(position);
    // Camera files keep their preview as the first image, or the second when the first is
    // the raw data (which decodes to nothing here).
    TIEBitmap& thumbnail = params.GetEXIFThumbnail();
    thumbnail.FreeImage(true);
    if (!ReadThumbnail(stream, 0, thumbnail) || thumbnail.IsAllZero()) {
        thumbnail.FreeImage(true);
        if (ReadThumbnail(stream, 1, thumbnail) && thumbnail.IsAllZero()) thumbnail.FreeImage(true);
    }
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
