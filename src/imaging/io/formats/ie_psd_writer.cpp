#include <algorithm>
#include <vector>

#include "coding/tiff_packbits.h"
#include "imaging/io/formats/ie_psd_codec.h"
#include "imaging/io/formats/ie_psd_format.h"
#include "imaging/io/formats/ie_psd_thumbnail.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_stream_text.h"

namespace vantrel {
namespace {

// Row byte counts are 16-bit: wider rows go out uncompressed.
constexpr int64_t kLongestPackedRow = 60000;

bool ModeOf(TIEPixelFormat format, uint16_t& mode, uint16_t& depth) {
    depth = format == ie1g ? 1 : format == ie16g || format == ieRGB48 ? 16 : 8;
    switch (format) {
        case ie1g: mode = kPsdBitmap; return true;
        case ie8p: mode = kPsdIndexed; return true;
        case ie8g:
        case ie16g: mode = kPsdGray; return true;
        case ie24RGB:
        case ieRGB48: mode = kPsdRGB; return true;
        case ieCMYK: mode = kPsdCMYK; return true;
        case ieCIELab: mode = kPsdLab; return true;
        default: return false;
    }
}

// A layer as it goes out: the picture, its placement, and the mask layer that follows it.
struct TPsdLayerOut {
    TIEBitmap* Bitmap;
    const TIEPSDLayer* Layer;
    TIEBitmap* Mask;
    const TIEPSDLayer* MaskLayer;
};

class TPsdWriter {
public:
    TPsdWriter(TStream& stream, TIOParamsVals& params, TIECodecProgress& progress)
        : stream_(stream), params_(params), progress_(progress) {}

    void Write(TIEBitmap& bitmap, std::vector<TIEPSDLayer>& layers) {
        if (!ModeOf(bitmap.GetPixelFormat(), mode_, depth_) || bitmap.IsEmpty()) return progress_.Abort();
        const TIEPSDLayer single;
        std::vector<TPsdLayerOut> outs = PrepareLayers(bitmap, layers, single);
        const int colors = PsdColorChannels(mode_);
        const int channels = colors + (HasAlpha(bitmap) ? 1 : 0);
        Put("8BPS", 4);
        PutU16(1);
        Put("\0\0\0\0\0\0", 6);
        PutU16(static_cast<uint16_t>(channels));
        PutU32(static_cast<uint32_t>(bitmap.GetHeight()));
        PutU32(static_cast<uint32_t>(bitmap.GetWidth()));
        PutU16(depth_);
        PutU16(mode_);
        WriteColorModeData(bitmap);
        WriteResources();
        WriteLayerSection(outs);
        WriteMergedImage(bitmap, channels);
    }

private:
    void Put(const void* data, int64_t count) { IESafeStreamWrite(stream_, *progress_.Aborting, data, count); }
    void PutU16(uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
        Put(b, 2);
    }
    void PutU32(uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v)};
        Put(b, 4);
    }
    void PutI32(int32_t v) { PutU32(static_cast<uint32_t>(v)); }
    template <typename Value>
    void Patch(int64_t at, Value value, void (TPsdWriter::*put)(Value)) {
        const int64_t end = stream_.Position();
        stream_.SetPosition(at);
        (this->*put)(value);
        stream_.SetPosition(end);
    }
    // Patches the 32-bit length placeholder at `at` with the bytes written after it.
    void PatchLength(int64_t at) { Patch(at, static_cast<uint32_t>(stream_.Position() - at - 4), &TPsdWriter::PutU32); }

    std::vector<TPsdLayerOut> PrepareLayers(TIEBitmap& bitmap, std::vector<TIEPSDLayer>& layers,
                                            const TIEPSDLayer& single) {
        std::vector<TPsdLayerOut> outs;
        if (layers.empty()) {
            outs.push_back({&bitmap, &single, nullptr, nullptr});
            return outs;
        }
        const TIEPixelFormat format = bitmap.GetPixelFormat();
        for (size_t i = 0; i < layers.size(); ++i) {
            TIEPSDLayer& layer = layers[i];
            if (layer.IsMask || !layer.Bitmap || layer.Bitmap->IsEmpty()) continue;
            if (layer.Bitmap->GetPixelFormat() != format) layer.Bitmap->SetPixelFormat(format);
            TPsdLayerOut out{layer.Bitmap.get(), &layer, nullptr, nullptr};
            if (depth_ != 1 && i + 1 < layers.size() && layers[i + 1].IsMask && layers[i + 1].Bitmap && !layers[i + 1].Bitmap->IsEmpty()) {
                layers[i + 1].Bitmap->SetPixelFormat(ie8g);
                out.Mask = layers[i + 1].Bitmap.get();
                out.MaskLayer = &layers[i + 1];
            }
            outs.push_back(out);
        }
        return outs;
    }

    void WriteColorModeData(TIEBitmap& bitmap) {
        if (mode_ != kPsdIndexed) return PutU32(0);
        PutU32(768);
        std::vector<uint8_t> planes(768);
        for (int i = 0; i < 256 && i < bitmap.GetPaletteLength(); ++i) {
            TBGRPixel c;
            bitmap.GetPaletteEntry(i, c);
            planes[i] = c.r;
            planes[256 + i] = c.g;
            planes[512 + i] = c.b;
        }
        Put(planes.data(), 768);
    }

    void WriteResource(uint16_t id, const std::vector<uint8_t>& data) {
        Put("8BIM", 4);
        PutU16(id);
        PutU16(0);  // empty name, padded
        PutU32(static_cast<uint32_t>(data.size()));
        Put(data.data(), static_cast<int64_t>(data.size()));
        if (data.size() % 2) Put("", 1);
    }

    void WriteResources() {
        const int64_t start = stream_.Position();
        PutU32(0);
        std::vector<uint8_t> resolution;
        for (int32_t dpi : {params_.DpiX, params_.DpiY}) {
            const uint32_t fixed = static_cast<uint32_t>(dpi) << 16;
            resolution.insert(resolution.end(), {static_cast<uint8_t>(fixed >> 24), static_cast<uint8_t>(fixed >> 16), 0, 0,
                                                 0, 1, 0, 1});
        }
        WriteResource(1005, resolution);
        const std::vector<uint8_t> iptc = params_.IPTCInfoList.SaveToBuffer(false);
        if (!iptc.empty()) WriteResource(1028, iptc);
        if (params_.InputICC() && !params_.InputICC()->ProfileData().empty())
            WriteResource(1039, params_.InputICC()->ProfileData());
        if (params_.EXIFThumbnail()) {
            const std::vector<uint8_t> thumbnail = PsdThumbnailResource(*params_.EXIFThumbnail());
            if (!thumbnail.empty()) WriteResource(kPsdThumbnailResource, thumbnail);
        }
        if (!params_.XMPPacket.empty()) {
            std::vector<uint8_t> xmp(params_.XMPPacket.begin(), params_.XMPPacket.end());
            xmp.push_back(0);
            WriteResource(1060, xmp);
        }
        PatchLength(start);
    }

    // 1-bit documents carry no alpha.
    bool HasAlpha(TIEBitmap& picture) const { return depth_ != 1 && picture.HasAlphaChannel(); }

    int ChannelCount(const TPsdLayerOut& out) const {
        return static_cast<int>(ChannelIds(out).size());
    }

    // The channel ids of a layer in file order: transparency, colours, mask.
    std::vector<int16_t> ChannelIds(const TPsdLayerOut& out) const {
        std::vector<int16_t> ids;
        if (HasAlpha(*out.Bitmap)) ids.push_back(kPsdTransparencyChannel);
        for (int c = 0; c < PsdColorChannels(mode_); ++c) ids.push_back(static_cast<int16_t>(c));
        if (out.Mask) ids.push_back(kPsdMaskChannel);
        return ids;
    }

    void PutRect(int32_t left, int32_t top, TIEBitmap& picture) {
        PutI32(top);
        PutI32(left);
        PutI32(top + picture.GetHeight());
        PutI32(left + picture.GetWidth());
    }

    // Writes a layer record; answers the positions of its channel length placeholders.
    std::vector<int64_t> WriteLayerRecord(const TPsdLayerOut& out) {
        const TIEPSDLayer& layer = *out.Layer;
        PutRect(layer.PosX, layer.PosY, *out.Bitmap);
        PutU16(static_cast<uint16_t>(ChannelCount(out)));
        std::vector<int64_t> lengths;
        for (int16_t id : ChannelIds(out)) {
            PutU16(static_cast<uint16_t>(id));
            lengths.push_back(stream_.Position());
            PutU32(0);
        }
        Put("8BIMnorm", 8);
        const uint8_t flags[4] = {layer.Transparency, static_cast<uint8_t>(layer.Cropped ? 1 : 0),
                                  static_cast<uint8_t>(layer.Visible ? 0 : 2), 0};
        Put(flags, 4);
        const int64_t extra = stream_.Position();
        PutU32(0);
        if (out.Mask) {
            PutU32(20);
            PutRect(out.MaskLayer->PosX, out.MaskLayer->PosY, *out.Mask);
            Put("\0\0\0\0", 4);
        } else {
            PutU32(0);
        }
        PutU32(0);  // blending ranges
        const size_t nameLength = std::min(layer.Name.size(), kPsdLongestLayerName);
        const auto lengthByte = static_cast<uint8_t>(nameLength);
        Put(&lengthByte, 1);
        Put(layer.Name.data(), static_cast<int64_t>(nameLength));
        while ((stream_.Position() - extra - 4) % 4 != 0) Put("\x01", 1);
        PatchLength(extra);
        return lengths;
    }

    static bool Packed(TIEBitmap& picture, uint16_t depth) {
        return PsdRowLength(picture.GetWidth(), depth) <= kLongestPackedRow;
    }

    // The compression word and, for PackBits, a row count table of rows entries to patch later.
    int64_t StartChannels(bool packed, int64_t rows) {
        PutU16(packed ? 1 : 0);
        const int64_t table = stream_.Position();
        if (packed)
            for (int64_t i = 0; i < rows; ++i) PutU16(0);
        return table;
    }

    // The rows of one channel, PackBits coded with their byte counts patched into the table
    // from tableAt on, or raw.
    void WriteRows(TIEBitmap& picture, uint16_t mode, uint16_t depth, int channel, bool packed, int64_t tableAt) {
        const int64_t rowLength = PsdRowLength(picture.GetWidth(), depth);
        std::vector<uint8_t> row(static_cast<size_t>(rowLength)), coded;
        for (int y = 0; y < picture.GetHeight() && !progress_.Aborted(); ++y) {
            PsdGetChannelRow(picture, mode, depth, channel, y, row.data());
            if (!packed) {
                Put(row.data(), rowLength);
                continue;
            }
            coded.clear();
            PackBitsEncode(row.data(), rowLength, coded);
            Patch(tableAt + int64_t{y} * 2, static_cast<uint16_t>(coded.size()), &TPsdWriter::PutU16);
            Put(coded.data(), static_cast<int64_t>(coded.size()));
        }
    }

    // One layer channel: compression, count table, rows.
    void WriteChannel(TIEBitmap& picture, uint16_t mode, uint16_t depth, int channel) {
        const bool packed = Packed(picture, depth);
        const int64_t table = StartChannels(packed, picture.GetHeight());
        WriteRows(picture, mode, depth, channel, packed, table);
    }

    void WriteLayerSection(const std::vector<TPsdLayerOut>& outs) {
        const int64_t section = stream_.Position();
        PutU32(0);
        const int64_t info = stream_.Position();
        PutU32(0);
        PutU16(static_cast<uint16_t>(outs.size()));
        std::vector<std::vector<int64_t>> lengths;
        for (const TPsdLayerOut& out : outs) lengths.push_back(WriteLayerRecord(out));
        const int colors = PsdColorChannels(mode_);
        for (size_t i = 0; i < outs.size() && !progress_.Aborted(); ++i) {
            const std::vector<int16_t> ids = ChannelIds(outs[i]);
            for (size_t c = 0; c < ids.size(); ++c) {
                const int64_t start = stream_.Position();
                if (ids[c] == kPsdMaskChannel)
                    WriteChannel(*outs[i].Mask, kPsdGray, depth_, 0);
                else
                    WriteChannel(*outs[i].Bitmap, mode_, depth_, ids[c] == kPsdTransparencyChannel ? colors : ids[c]);
                Patch(lengths[i][c], static_cast<uint32_t>(stream_.Position() - start), &TPsdWriter::PutU32);
            }
            progress_.Report(static_cast<int>((i + 1) * 100 / outs.size()));
        }
        if ((stream_.Position() - info) % 2) Put("", 1);
        PatchLength(info);
        PutU32(0);  // global layer mask information
        PatchLength(section);
    }

    void WriteMergedImage(TIEBitmap& bitmap, int channels) {
        const bool packed = Packed(bitmap, depth_);
        const int64_t height = bitmap.GetHeight();
        const int64_t table = StartChannels(packed, channels * height);
        for (int c = 0; c < channels && !progress_.Aborted(); ++c)
            WriteRows(bitmap, mode_, depth_, c, packed, table + c * height * 2);
    }

    TStream& stream_;
    TIOParamsVals& params_;
    TIECodecProgress& progress_;
    uint16_t mode_ = 0, depth_ = 8;
};

}  // namespace

void IEWritePSDStream(TStream& stream, TIOParamsVals& params, TIECodecProgress& progress, TIEBitmap& bitmap,
                      std::vector<TIEPSDLayer>& layers) {
    TPsdWriter(stream, params, progress).Write(bitmap, layers);
}

void IEPSDCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras) {
    std::vector<TIEPSDLayer> none;
    IEWritePSDStream(stream, params, progress, bitmap, extras.Layers ? *extras.Layers : none);
}

}  // namespace vantrel
