#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "coding/tiff_packbits.h"
#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/formats/ie_psd_codec.h"
#include "imaging/io/formats/ie_psd_format.h"
#include "imaging/io/formats/ie_psd_thumbnail.h"
#include "imaging/io/formats/ie_psd_zip.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr int kPsdDpi = 96;
constexpr int kMostChannelsPerLayer = 56;
constexpr uint16_t kRaw = 0;
constexpr uint16_t kPackBits = 1;
constexpr uint16_t kZip = 2;
constexpr uint16_t kZipPredicted = 3;
// A PackBits control byte gives at most 128 bytes and is followed by at least one byte.
constexpr int64_t kPackBitsLongestRun = 128;
// Deflate gives at most 258 bytes for two bits of data.
constexpr int64_t kDeflateLargestRatio = 1032;

// The fewest bytes that can hold rows rows of rowLength bytes in the compression (sizes within the
// picture limits): raw rows are whole; each packed row has its 16-bit count and two bytes for
// every run it needs; ZIP data shrinks the rows at most by deflate's largest ratio. No data holds
// rows in a compression the reader does not decode.
int64_t LeastChannelBytes(uint16_t compression, int64_t rowLength, int64_t rows) {
    switch (compression) {
        case kRaw: return rowLength * rows;
        case kPackBits: return (2 + 2 * ((rowLength + kPackBitsLongestRun - 1) / kPackBitsLongestRun)) * rows;
        case kZip:
        case kZipPredicted: return (rowLength * rows + kDeflateLargestRatio - 1) / kDeflateLargestRatio;
        default: return std::numeric_limits<int64_t>::max();
    }
}

// Big-endian reads that raise on a short stream (the codec guard turns that into Aborting).
class TPsdInput {
public:
    explicit TPsdInput(TStream& stream) : stream_(stream), size_(stream.Size()) {}

    void Bytes(void* buffer, int64_t count) {
        if (count < 0 || stream_.Read(buffer, count) != count) throw EReadError("PSD data ends early");
    }
    uint8_t U8() {
        uint8_t b = 0;
        Bytes(&b, 1);
        return b;
    }
    uint16_t U16() {
        uint8_t b[2];
        Bytes(b, 2);
        return static_cast<uint16_t>(b[0] << 8 | b[1]);
    }
    uint32_t U32() {
        uint8_t b[4];
        Bytes(b, 4);
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t Position() { return stream_.Position(); }
    int64_t Left() { return size_ - stream_.Position(); }
    void Seek(int64_t position) { stream_.SetPosition(std::clamp<int64_t>(position, 0, size_)); }
    void Skip(int64_t count) { Seek(Position() + count); }
    std::vector<uint8_t> Block(int64_t count) {
        if (count < 0 || count > Left()) throw EReadError("PSD block beyond the data");
        std::vector<uint8_t> data(static_cast<size_t>(count));
        Bytes(data.data(), count);
        return data;
    }

private:
    TStream& stream_;
    int64_t size_;
};

struct TPsdRect {
    int32_t Top = 0, Left = 0, Bottom = 0, Right = 0;
    int64_t Width() const { return int64_t{Right} - Left; }
    int64_t Height() const { return int64_t{Bottom} - Top; }
    bool Usable() const { return Width() > 0 && Height() > 0 && PictureBytes(Width(), Height(), 48).has_value(); }
};

struct TPsdChannel {
    int16_t Id = 0;
    uint32_t Length = 0;
};

struct TPsdLayerRecord {
    TPsdRect Rect;
    TPsdRect MaskRect;
    std::vector<TPsdChannel> Channels;
    TIEPSDLayer Layer;
};

class TPsdReader {
public:
    TPsdReader(TStream& stream, TIOParamsVals& params, TIECodecProgress& progress)
        : in_(stream), params_(params), progress_(progress) {}

    void Read(TIEBitmap* bitmap, bool loadLayers, std::vector<TIEPSDLayer>* layers) {
        progress_.Report(0);
        if (!ReadHeader()) return progress_.Abort();
        ReadColorModeData();
        ReadResources();
        // The thumbnail stands for the picture; without one the picture is read as usual.
        if (bitmap && params_.GetThumbnail && thumbnailRead_) {
            bitmap->Assign(*params_.EXIFThumbnail());
            return;
        }
        const size_t firstLayer = layers ? layers->size() : 0;
        ReadLayerSection(loadLayers, layers);
        const bool layersRead = layers && layers->size() > firstLayer;
        // A layer that could not be decoded leaves the merged image to stand for the document,
        // under the layers that could.
        if (bitmap && (!loadLayers || !layersRead || layerSkipped_)) ReadMergedImage(*bitmap);
        if (layersRead && layerSkipped_ && bitmap && !bitmap->IsEmpty()) InsertBaseLayer(*bitmap, *layers, firstLayer);
        if (params_.NativePixelFormat) return;
        if (bitmap) ToRGB(*bitmap);
        if (layers)
            for (size_t i = firstLayer; i < layers->size(); ++i)
                if (!(*layers)[i].IsMask) ToRGB(*(*layers)[i].Bitmap);
    }

private:
    static void InsertBaseLayer(TIEBitmap& merged, std::vector<TIEPSDLayer>& layers, size_t at) {
        TIEPSDLayer base;
        base.Bitmap = std::make_unique<TIEBitmap>();
        base.Bitmap->Assign(merged);
        layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(at), std::move(base));
    }

    static void ToRGB(TIEBitmap& picture) {
        if (!picture.IsEmpty() && picture.GetPixelFormat() != ie24RGB && picture.GetPixelFormat() != ie1g)
            picture.SetPixelFormat(ie24RGB);
    }

    bool ReadHeader() {
        uint8_t header[26];
        in_.Bytes(header, 26);
        auto word = [&](int at) { return static_cast<uint16_t>(header[at] << 8 | header[at + 1]); };
        auto dword = [&](int at) { return uint32_t{word(at)} << 16 | word(at + 2); };
        channels_ = word(12);
        height_ = dword(14);
        width_ = dword(18);
        depth_ = word(22);
        mode_ = word(24);
        if (std::memcmp(header, "8BPS", 4) != 0 || word(4) != 1 || channels_ < 1 || channels_ > 24 || depth_ < 1 ||
            depth_ > 16 || mode_ >= 10)
            return false;
        params_.Width = static_cast<int32_t>(std::min<uint32_t>(width_, INT32_MAX));
        params_.Height = static_cast<int32_t>(std::min<uint32_t>(height_, INT32_MAX));
        params_.BitsPerSample = depth_;
        params_.SamplesPerPixel = channels_;
        params_.SetDpiX(kPsdDpi);
        params_.SetDpiY(kPsdDpi);
        return true;
    }

    void ReadColorModeData() {
        const uint32_t length = in_.U32();
        if (length == 768) {
            const std::vector<uint8_t> planes = in_.Block(768);
            for (int i = 0; i < 256; ++i) palette_[i] = TBGRPixel{planes[512 + i], planes[256 + i], planes[i]};
            hasPalette_ = true;
        } else {
            in_.Skip(length);
        }
    }

    void ReadResources() {
        const int64_t length = in_.U32();
        const int64_t end = in_.Position() + length;
        while (in_.Position() + 12 <= end) {
            char signature[4];
            in_.Bytes(signature, 4);
            if (std::memcmp(signature, "8BIM", 4) != 0) break;
            const uint16_t id = in_.U16();
            const uint8_t nameLength = in_.U8();
            in_.Skip(nameLength + ((nameLength + 1) % 2));  // the name is padded to an even size
            const int64_t size = in_.U32();
            if (size > end - in_.Position()) break;
            HandleResource(id, in_.Block(size));
            if (size % 2) in_.Skip(1);
        }
        in_.Seek(end);
    }

    void HandleResource(uint16_t id, const std::vector<uint8_t>& data) {
        auto fixed = [&](size_t at) {
            return at + 4 <= data.size()
                       ? static_cast<int32_t>(uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 |
                                              uint32_t{data[at + 2]} << 8 | data[at + 3])
                       : 0;
        };
        const int length = static_cast<int>(data.size());
        switch (id) {
            case 1005:
                if (data.size() >= 12) {
                    params_.SetDpiX(fixed(0) / 65536);
                    params_.SetDpiY(fixed(8) / 65536);
                }
                break;
            case 1028: params_.IPTCInfoList.LoadFromBuffer(data.data(), length); break;
            case kPsdThumbnailResource: {
                // A damaged thumbnail is dropped; it never fails the picture.
                TIEBitmap thumbnail;
                if (PsdReadThumbnail(data, thumbnail)) {
                    params_.GetEXIFThumbnail().Assign(thumbnail);
                    thumbnailRead_ = true;
                }
                break;
            }
            case 1039: params_.GetInputICC().LoadFromBuffer(data.data(), length); break;
            case 1047:
                if (data.size() >= 2) transparentIndex_ = data[0] << 8 | data[1];
                break;
            case 1060: params_.XMPPacket.assign(data.begin(), std::find(data.begin(), data.end(), 0)); break;
            default: break;
        }
    }

    void ReadLayerSection(bool loadLayers, std::vector<TIEPSDLayer>* layers) {
        const int64_t length = in_.U32();
        const int64_t end = in_.Position() + length;
        if (length > 0 && layers) {
            in_.U32();  // layer info length
            const int count = std::abs(static_cast<int16_t>(in_.U16()));
            if (count == 1 || (count > 1 && loadLayers)) ReadLayers(count, *layers);
        }
        in_.Seek(end);
    }

    TPsdRect ReadRect() {
        TPsdRect r;
        r.Top = in_.I32();
        r.Left = in_.I32();
        r.Bottom = in_.I32();
        r.Right = in_.I32();
        return r;
    }

    TPsdLayerRecord ReadLayerRecord() {
        TPsdLayerRecord record;
        record.Rect = ReadRect();
        const int channels = in_.U16();
        if (channels > kMostChannelsPerLayer) throw EReadError("PSD layer with too many channels");
        for (int c = 0; c < channels; ++c) {
            const auto id = static_cast<int16_t>(in_.U16());
            record.Channels.push_back({id, in_.U32()});
        }
        in_.Skip(8);  // blend signature and key
        TIEPSDLayer& layer = record.Layer;
        layer.Transparency = in_.U8();
        layer.Cropped = in_.U8() != 0;  // clipping: 0 base, 1 clipped to the layer below
        layer.Visible = (in_.U8() & 2) == 0;
        in_.U8();
        const int64_t extra = in_.U32();
        const int64_t extraEnd = in_.Position() + extra;
        const int64_t maskLength = in_.U32();
        const int64_t maskEnd = in_.Position() + maskLength;
        if (maskLength >= 16) record.MaskRect = ReadRect();
        in_.Seek(maskEnd);
        in_.Skip(in_.U32());  // blending ranges
        const uint8_t nameLength = in_.U8();
        std::string name(nameLength, '\0');
        in_.Bytes(name.data(), nameLength);
        layer.Name = name.substr(0, kPsdLongestLayerName);
        layer.PosX = record.Rect.Left;
        layer.PosY = record.Rect.Top;
        in_.Seek(extraEnd);
        return record;
    }

    void ReadLayers(int count, std::vector<TIEPSDLayer>& layers) {
        std::vector<TPsdLayerRecord> records;
        for (int i = 0; i < count; ++i) records.push_back(ReadLayerRecord());
        for (int i = 0; i < count && !progress_.Aborted(); ++i) {
            TPsdLayerRecord& record = records[i];
            record.Layer.Bitmap = std::make_unique<TIEBitmap>();
            std::unique_ptr<TIEBitmap> mask;
            bool decoded = true;
            for (const TPsdChannel& channel : record.Channels) {
                const int64_t next = in_.Position() + channel.Length;
                try {
                    ReadLayerChannel(record, channel, mask);
                } catch (const Error&) {
                    decoded = false;
                }
                in_.Seek(next);
            }
            layerSkipped_ = layerSkipped_ || !decoded;
            // Layers without pixels, or with a channel that did not decode, are dropped with their masks.
            if (!decoded || record.Layer.Bitmap->IsEmpty()) continue;
            layers.push_back(std::move(record.Layer));
            if (mask && !mask->IsEmpty()) {
                TIEPSDLayer maskLayer;
                maskLayer.Bitmap = std::move(mask);
                maskLayer.IsMask = true;
                maskLayer.Visible = false;
                maskLayer.PosX = record.MaskRect.Left;
                maskLayer.PosY = record.MaskRect.Top;
                layers.push_back(std::move(maskLayer));
            }
            progress_.Report(static_cast<int>(int64_t{i + 1} * 100 / count));
        }
    }

    void ReadLayerChannel(TPsdLayerRecord& record, const TPsdChannel& channel, std::unique_ptr<TIEBitmap>& mask) {
        const int colors = PsdColorChannels(mode_);
        const int16_t id = channel.Id;
        if (id == kPsdMaskChannel) {
            if (!record.MaskRect.Usable() || (depth_ != 8 && depth_ != 16)) return;
            const uint16_t compression = RequireLayerChannelData(record.MaskRect, channel.Length);
            mask = std::make_unique<TIEBitmap>(static_cast<int>(record.MaskRect.Width()),
                                               static_cast<int>(record.MaskRect.Height()), ie8g);
            ReadLayerChannelData(*mask, kPsdGray, 0, compression, channel.Length);
            return;
        }
        // Spot colours and other extra channels are passed over.
        if (id < kPsdTransparencyChannel || id >= colors || !record.Rect.Usable()) return;
        const uint16_t compression = RequireLayerChannelData(record.Rect, channel.Length);
        TIEBitmap& picture = *record.Layer.Bitmap;
        if (!PrepareTarget(picture, record.Rect.Width(), record.Rect.Height())) return;
        ReadLayerChannelData(picture, mode_, id == kPsdTransparencyChannel ? colors : id, compression, channel.Length);
    }

    // Reads the compression word of a layer channel over rect and answers it, raising when the
    // channel's data (length bytes, as far as the file holds them) is too short for its rows in
    // that compression: nothing of the rectangle's size is allocated for data that cannot fill it.
    uint16_t RequireLayerChannelData(const TPsdRect& rect, int64_t length) {
        const uint16_t compression = in_.U16();
        const int64_t held = std::min(length - 2, in_.Left());
        if (LeastChannelBytes(compression, PsdRowLength(rect.Width(), depth_), rect.Height()) > held)
            throw EReadError("PSD layer channel holds fewer bytes than its rows need");
        return compression;
    }

    // The rows of a layer channel in its compression; length counts the compression word too.
    void ReadLayerChannelData(TIEBitmap& picture, uint16_t mode, int channel, uint16_t compression, int64_t length) {
        if (compression != kZip && compression != kZipPredicted) {
            ReadChannel(picture, mode, depth_, channel, compression, nullptr);
            return;
        }
        const int64_t rowLength = PsdRowLength(picture.GetWidth(), depth_);
        const std::vector<uint8_t> rows =
            PsdInflateChannel(in_.Block(length - 2), rowLength, picture.GetHeight(), depth_, compression == kZipPredicted);
        for (int y = 0; y < picture.GetHeight(); ++y)
            PsdPutChannelRow(picture, mode, depth_, channel, y, rows.data() + int64_t{y} * rowLength);
    }

    // Allocates the picture at its first channel; false for a mode that delivers no pixels.
    bool PrepareTarget(TIEBitmap& picture, int64_t width, int64_t height) {
        const TIEPixelFormat format = PsdPixelFormat(mode_, depth_);
        if (format == ieNull) return false;
        if (picture.IsEmpty()) {
            picture.Allocate(static_cast<int>(width), static_cast<int>(height), format);
            picture.Fill(0);  // channels the layer does not store stay 0
            if (format == ie8p) SetPalette(picture);
        }
        return true;
    }

    void SetPalette(TIEBitmap& picture) {
        if (!hasPalette_) return;
        for (int i = 0; i < 256; ++i) picture.SetPaletteEntry(i, palette_[i].Packed());
    }

    // Decodes height rows of one channel; packed rows take their byte counts from counts (when
    // given) or from a table read here.
    void ReadChannel(TIEBitmap& picture, uint16_t mode, uint16_t depth, int channel, uint16_t compression,
                     const std::vector<uint16_t>* counts) {
        const int height = picture.GetHeight();
        const int64_t rowLength = PsdRowLength(picture.GetWidth(), depth);
        std::vector<uint16_t> table;
        if (compression == kPackBits && !counts) {
            table.resize(static_cast<size_t>(height));
            for (uint16_t& count : table) count = in_.U16();
            counts = &table;
        }
        if (compression != kRaw && compression != kPackBits) throw EReadError("PSD compression not read");
        std::vector<uint8_t> row(static_cast<size_t>(rowLength)), packed;
        for (int y = 0; y < height && !progress_.Aborted(); ++y) {
            if (compression == kRaw) {
                in_.Bytes(row.data(), rowLength);
            } else {
                packed = in_.Block((*counts)[y]);
                std::fill(row.begin(), row.end(), 0);
                PackBitsDecode(packed, row);
            }
            PsdPutChannelRow(picture, mode, depth, channel, y, row.data());
        }
    }

    // The bytes the merged image needs at least: the row count table of every channel when
    // packed, and the rows of the channels read.
    int64_t LeastMergedBytes(uint16_t compression, int channelsRead) const {
        const int64_t table = compression == kPackBits ? int64_t{channels_ - channelsRead} * height_ * 2 : 0;
        return table + LeastChannelBytes(compression, PsdRowLength(width_, depth_), int64_t{height_} * channelsRead);
    }

    void ReadMergedImage(TIEBitmap& bitmap) {
        const uint16_t compression = in_.U16();
        const TIEPixelFormat format = PsdPixelFormat(mode_, depth_);
        const int colors = PsdColorChannels(mode_);
        const int channelsRead = std::min<int>(channels_, colors + 1);
        if (format == ieNull || !PictureBytes(width_, height_, IEBitCountOf(format))) return progress_.Abort();
        if (compression != kRaw && compression != kPackBits) return progress_.Abort();
        // A document that claims more or longer rows than its data can hold stops here, before the
        // picture is allocated.
        if (LeastMergedBytes(compression, channelsRead) > in_.Left()) return progress_.Abort();
        bitmap.Allocate(static_cast<int>(width_), static_cast<int>(height_), format);
        if (format == ie8p) SetPalette(bitmap);
        std::vector<uint16_t> counts;
        const int height = bitmap.GetHeight();
        if (compression == kPackBits) {
            counts.resize(static_cast<size_t>(channels_) * height);
            for (uint16_t& count : counts) count = in_.U16();
        }
        for (int c = 0; c < channelsRead && !progress_.Aborted(); ++c) {
            const std::vector<uint16_t> rows(counts.begin() + std::min(counts.size(), static_cast<size_t>(c) * height),
                                             counts.begin() + std::min(counts.size(), static_cast<size_t>(c + 1) * height));
            ReadChannel(bitmap, mode_, depth_, c, compression, compression == kPackBits ? &rows : nullptr);
        }
        ApplyTransparentIndex(bitmap);
    }

    void ApplyTransparentIndex(TIEBitmap& bitmap) {
        if (bitmap.GetPixelFormat() != ie8p || transparentIndex_ < 0 || transparentIndex_ > 255) return;
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            const uint8_t* row = bitmap.GetScanLine(y);
            uint8_t* alpha = bitmap.GetAlphaChannel()->GetScanLine(y);
            for (int x = 0; x < bitmap.GetWidth(); ++x) alpha[x] = row[x] == transparentIndex_ ? 0 : 255;
        }
        bitmap.GetAlphaChannel()->SetFull(false);
    }

    TPsdInput in_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    uint16_t channels_ = 0, depth_ = 0, mode_ = 0;
    uint32_t width_ = 0, height_ = 0;
    std::array<TBGRPixel, 256> palette_{};
    bool hasPalette_ = false;
    int transparentIndex_ = -1;
    bool thumbnailRead_ = false;
    bool layerSkipped_ = false;
};

}  // namespace

void IEReadPSDStream(TStream& stream, TIEBitmap* bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool loadLayers, std::vector<TIEPSDLayer>* layers) {
    IERunCodecGuarded(progress, [&] { TPsdReader(stream, params, progress).Read(bitmap, loadLayers, layers); });
}

void IEPSDCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadPSDStream(stream, preview ? nullptr : &bitmap, params, progress, params.PSDLoadLayers, extras.Layers);
}

}  // namespace vantrel
