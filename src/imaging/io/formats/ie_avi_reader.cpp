#include "imaging/io/formats/ie_avi_reader.h"

#include <algorithm>
#include <climits>

#include "coding/little_endian.h"
#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_dib_transfer.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

constexpr uint32_t FourCC(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

constexpr int kMaxListDepth = 8;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kStreamHeaderSize = 36;  // up to and including dwLength

[[noreturn]] void Refuse(const char* what) { throw EInvalidGraphic(std::string("AVI file: ") + what); }

bool IsMotionJPEG(uint32_t compression) {
    return compression == FourCC("MJPG") || compression == FourCC("mjpg") || compression == FourCC("JPEG");
}

}  // namespace

TIEAVIReader::TIEAVIReader(TStream& stream) : stream_(stream) {
    fileEnd_ = stream_.Size();
    uint8_t header[12];
    stream_.SetPosition(0);
    if (stream_.Read(header, 12) != 12 || GetLE32(header) != FourCC("RIFF") || GetLE32(header + 8) != FourCC("AVI ")) {
        Refuse("no RIFF AVI header");
    }
    const int64_t end = std::min<int64_t>(fileEnd_, 8 + int64_t{GetLE32(header + 4)});
    ReadList(12, end, 0);
    if (videoStream_ < 0 || format_.size() < kInfoHeaderSize) Refuse("no video stream");
    if (length_ < frames_.size()) frames_.resize(length_);
}

bool TIEAVIReader::NextChunk(int64_t& position, int64_t end, TChunk& chunk) {
    if (position + 8 > end) return false;
    uint8_t header[8];
    stream_.SetPosition(position);
    if (stream_.Read(header, 8) != 8) return false;
    chunk.Id = GetLE32(header);
    chunk.Size = GetLE32(header + 4);
    chunk.Data = position + 8;
    if (chunk.Size > end - chunk.Data) return false;  // a chunk running past its list ends the list
    position = chunk.Data + chunk.Size + (chunk.Size & 1);
    return true;
}

std::vector<uint8_t> TIEAVIReader::ReadBytes(int64_t position, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    stream_.SetPosition(position);
    if (stream_.Read(bytes.data(), size) != int64_t{size}) Refuse("data cut short");
    return bytes;
}

void TIEAVIReader::ReadList(int64_t start, int64_t end, int depth) {
    if (depth > kMaxListDepth) return;
    TChunk chunk;
    for (int64_t position = start; NextChunk(position, end, chunk);) {
        if (chunk.Id != FourCC("LIST") || chunk.Size < 4) continue;
        const uint32_t type = GetLE32(ReadBytes(chunk.Data, 4).data());
        const int64_t listEnd = chunk.Data + chunk.Size;
        if (type == FourCC("strl")) {
            ReadStreamList(chunk.Data + 4, listEnd);
        } else if (type == FourCC("movi")) {
            if (videoStream_ >= 0 && frames_.empty()) FindFrames(chunk.Data + 4, listEnd, depth + 1);
        } else {
            ReadList(chunk.Data + 4, listEnd, depth + 1);
        }
    }
}

void TIEAVIReader::ReadStreamList(int64_t start, int64_t end) {
    const int number = streamCount_++;
    if (videoStream_ >= 0) return;
    TChunk chunk;
    bool video = false;
    for (int64_t position = start; NextChunk(position, end, chunk);) {
        if (chunk.Id == FourCC("strh") && chunk.Size >= kStreamHeaderSize) {
            const std::vector<uint8_t> header = ReadBytes(chunk.Data, kStreamHeaderSize);
            video = GetLE32(header.data()) == FourCC("vids");
            scale_ = GetLE32(&header[20]);
            rate_ = GetLE32(&header[24]);
            length_ = GetLE32(&header[32]);
        } else if (chunk.Id == FourCC("strf") && video && chunk.Size >= kInfoHeaderSize) {
            format_ = ReadBytes(chunk.Data, std::min<uint32_t>(chunk.Size, kInfoHeaderSize + 256 * 4));
            videoStream_ = number;
        }
    }
}

// The chunks "NNdb" and "NNdc" of the video stream NN, also inside "rec " lists.
void TIEAVIReader::FindFrames(int64_t start, int64_t end, int depth) {
    if (depth > kMaxListDepth) return;
    const uint32_t number = uint32_t('0' + videoStream_ / 10 % 10) | uint32_t('0' + videoStream_ % 10) << 8;
    TChunk chunk;
    for (int64_t position = start; NextChunk(position, end, chunk);) {
        if (chunk.Id == FourCC("LIST") && chunk.Size >= 4) {
            FindFrames(chunk.Data + 4, chunk.Data + chunk.Size, depth + 1);
        } else if ((chunk.Id & 0xFFFF) == number) {
            const uint32_t kind = chunk.Id >> 16;
            if (kind == (FourCC("00db") >> 16) || kind == (FourCC("00dc") >> 16)) frames_.push_back(chunk);
        }
    }
}

int32_t TIEAVIReader::FrameDelay() const {
    if (rate_ == 0) return 0;
    return static_cast<int32_t>(std::min(1000.0 * scale_ / rate_, double{INT32_MAX}));
}

int TIEAVIReader::ReadFrame(int32_t index, TIEBitmap& bitmap) {
    if (index < 0 || index >= FrameCount()) Refuse("no such frame");
    const TChunk& frame = frames_[static_cast<size_t>(index)];
    const int bitCount = GetLE16(&format_[14]);
    const uint32_t compression = GetLE32(&format_[16]);
    if (frame.Size > CurrentPictureLimits().maxBytes) throw EPictureTooLarge("AVI frame beyond the picture limits");
    const std::vector<uint8_t> data = ReadBytes(frame.Data, frame.Size);
    if (IsMotionJPEG(compression)) return ReadJPEGFrame(data, bitmap);
    if (compression <= 3 && (bitCount < 8 || bitCount > 32)) Refuse("uncompressed frames of fewer than 8 bits");
    std::vector<uint8_t> dib = format_;
    PutLE32(&dib[20], frame.Size);  // the image size
    dib.insert(dib.end(), data.begin(), data.end());
    return IEDIBToBitmap(dib, bitmap);
}

int TIEAVIReader::ReadJPEGFrame(const std::vector<uint8_t>& data, TIEBitmap& bitmap) {
    TReadOnlyMemoryStream jpeg(data.data(), static_cast<int64_t>(data.size()));
    TIOParamsVals params;
    bool aborting = false;
    TIECodecProgress progress{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting};
    TIEJpegReadSwitches switches;
    switches.ReadMetadata = false;
    switches.ReadICC = false;
    IEReadJPEGStream(jpeg, nullptr, bitmap, params, progress, switches);
    if (aborting) Refuse("a Motion JPEG frame that cannot be decoded");
    return 24;
}

}  // namespace vantrel
