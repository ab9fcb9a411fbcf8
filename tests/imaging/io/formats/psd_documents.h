#pragma once
// Hand-made Photoshop documents for the tests: big-endian bytes, layers placed on the canvas with
// channels in any compression, and raw merged rows.
#include <cstdint>
#include <vector>

namespace vantrel::testing {

// Big-endian bytes of a hand-made document.
struct TBytes {
    std::vector<uint8_t> Data;
    TBytes& U8(int v) {
        Data.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    TBytes& U16(int v) { return U8(v >> 8).U8(v); }
    TBytes& U32(uint32_t v) { return U16(static_cast<int>(v >> 16)).U16(static_cast<int>(v & 0xFFFF)); }
    TBytes& Text(const char* text) {
        while (*text) U8(*text++);
        return *this;
    }
};

// One layer channel: its id, compression word and data.
struct TChannelData {
    int16_t Id;
    uint16_t Compression;
    std::vector<uint8_t> Data;
};

// A layer's rectangle on the canvas, its channels and its clipping byte (1: clipped to the layer
// below).
struct TPlacedLayer {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<TChannelData> Channels;
    uint8_t Clipping = 0;
};

// A document of width x height in the mode and depth with the layers (bottom first) and raw
// merged rows.
inline TBytes PlacedLayersDocument(uint16_t mode, uint16_t depth, int width, int height,
                                   const std::vector<TPlacedLayer>& layers, const std::vector<uint8_t>& merged) {
    const int channels = mode == 3 ? 3 : 1;
    TBytes records, data;
    for (const TPlacedLayer& layer : layers) {
        records.U32(static_cast<uint32_t>(layer.Top)).U32(static_cast<uint32_t>(layer.Left));
        records.U32(static_cast<uint32_t>(layer.Top + layer.Height)).U32(static_cast<uint32_t>(layer.Left + layer.Width));
        records.U16(static_cast<int>(layer.Channels.size()));
        for (const TChannelData& channel : layer.Channels) {
            records.U16(static_cast<uint16_t>(channel.Id)).U32(static_cast<uint32_t>(channel.Data.size() + 2));
            data.U16(channel.Compression);
            data.Data.insert(data.Data.end(), channel.Data.begin(), channel.Data.end());
        }
        records.Text("8BIMnorm").U8(255).U8(layer.Clipping).U8(0).U8(0).U32(12).U32(0).U32(0).U8(3).Text("abc");
    }
    TBytes psd;
    psd.Text("8BPS").U16(1).U32(0).U16(0).U16(channels).U32(static_cast<uint32_t>(height));
    psd.U32(static_cast<uint32_t>(width)).U16(depth).U16(mode).U32(0).U32(0);
    const size_t info = 2 + records.Data.size() + data.Data.size();
    psd.U32(static_cast<uint32_t>(info + 4)).U32(static_cast<uint32_t>(info)).U16(static_cast<int>(layers.size()));
    psd.Data.insert(psd.Data.end(), records.Data.begin(), records.Data.end());
    psd.Data.insert(psd.Data.end(), data.Data.begin(), data.Data.end());
    psd.U16(0);
    psd.Data.insert(psd.Data.end(), merged.begin(), merged.end());
    return psd;
}

// As PlacedLayersDocument, each layer covering the whole canvas.
inline TBytes LayeredDocument(uint16_t mode, uint16_t depth, int width, int height,
                              const std::vector<std::vector<TChannelData>>& layers, const std::vector<uint8_t>& merged) {
    std::vector<TPlacedLayer> placed;
    for (const auto& channels : layers) placed.push_back({0, 0, width, height, channels});
    return PlacedLayersDocument(mode, depth, width, height, placed, merged);
}

}  // namespace vantrel::testing
