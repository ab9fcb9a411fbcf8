#pragma once
// Small DNG files written byte by byte for the camera raw tests, the fuzz seeds and the benchmark.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::test {

struct SyntheticDng {
    enum class Layout { RGGBMosaic, LinearRaw };
    Layout Kind = Layout::RGGBMosaic;
    int Width = 96;
    int Height = 64;
    std::string Make = "Vantrel";
    std::string Model = "Synthetic One";
    // The 16-bit value of sample s (0 for a mosaic) at (x, y).
    std::function<uint16_t(int x, int y, int s)> Value = [](int, int, int) { return uint16_t{20000}; };
    // A JPEG file stored as the second directory's thumbnail; none when empty.
    std::vector<uint8_t> ThumbnailJpeg;
    int ThumbnailWidth = 0;
    int ThumbnailHeight = 0;
};

// The site colour of an RGGB mosaic: 0 red, 1 green, 2 blue.
inline int RGGBSite(int x, int y) { return (y % 2) + (x % 2); }

// Red sites lit in the left half, blue sites in the right half, everything else dark.
inline uint16_t RedLeftBlueRight(int x, int y, int width) {
    const int site = RGGBSite(x, y);
    const bool left = x < width / 2;
    return (left && site == 0) || (!left && site == 2) ? 40000 : 0;
}

class TiffBytes {
public:
    struct Entry {
        uint16_t Tag;
        uint16_t Type;
        uint32_t Count;
        std::vector<uint8_t> Data;
    };

    static Entry Short(uint16_t tag, std::vector<uint16_t> values) {
        Entry e{tag, 3, static_cast<uint32_t>(values.size()), {}};
        for (uint16_t v : values) Append(e.Data, v, 2);
        return e;
    }
    static Entry Long(uint16_t tag, std::vector<uint32_t> values) {
        Entry e{tag, 4, static_cast<uint32_t>(values.size()), {}};
        for (uint32_t v : values) Append(e.Data, v, 4);
        return e;
    }
    static Entry Byte(uint16_t tag, std::vector<uint8_t> values) {
        return Entry{tag, 1, static_cast<uint32_t>(values.size()), std::move(values)};
    }
    static Entry Ascii(uint16_t tag, const std::string& text) {
        Entry e{tag, 2, static_cast<uint32_t>(text.size() + 1), std::vector<uint8_t>(text.begin(), text.end())};
        e.Data.push_back(0);
        return e;
    }
    // Signed (type 10) or unsigned (type 5) rationals over 10000.
    static Entry Rational(uint16_t tag, bool isSigned, std::vector<double> values) {
        Entry e{tag, static_cast<uint16_t>(isSigned ? 10 : 5), static_cast<uint32_t>(values.size()), {}};
        for (double v : values) {
            Append(e.Data, static_cast<uint32_t>(static_cast<int32_t>(v * 10000)), 4);
            Append(e.Data, 10000, 4);
        }
        return e;
    }
    static void Append(std::vector<uint8_t>& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    static void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    // Writes a directory (tags ascending) at the end of out, with its out-of-line values after
    // it; answers where its next-directory offset sits.
    static size_t WriteDirectory(std::vector<uint8_t>& out, std::vector<Entry> entries) {
        const size_t start = out.size();
        size_t data = start + 2 + entries.size() * 12 + 4;
        Append(out, static_cast<uint32_t>(entries.size()), 2);
        std::vector<uint8_t> values;
        for (const Entry& e : entries) {
            Append(out, e.Tag, 2);
            Append(out, e.Type, 2);
            Append(out, e.Count, 4);
            if (e.Data.size() <= 4) {
                std::vector<uint8_t> inline4 = e.Data;
                inline4.resize(4);
                out.insert(out.end(), inline4.begin(), inline4.end());
            } else {
                Append(out, static_cast<uint32_t>(data + values.size()), 4);
                values.insert(values.end(), e.Data.begin(), e.Data.end());
                if (values.size() % 2) values.push_back(0);
            }
        }
        const size_t next = out.size();
        Append(out, 0, 4);
        out.insert(out.end(), values.begin(), values.end());
        return next;
    }
};

// An uncompressed little-endian DNG whose first directory holds the sensor data. The colour
// matrix maps XYZ to linear sRGB, so camera colours come out as they are.
inline std::vector<uint8_t> WriteSyntheticDng(const SyntheticDng& dng) {
    using T = TiffBytes;
    const bool mosaic = dng.Kind == SyntheticDng::Layout::RGGBMosaic;
    const int samples = mosaic ? 1 : 3;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < dng.Height; ++y)
        for (int x = 0; x < dng.Width; ++x)
            for (int s = 0; s < samples; ++s) T::Append(pixels, dng.Value(x, y, s), 2);

    std::vector<uint8_t> out;
    out.reserve(pixels.size() + dng.ThumbnailJpeg.size() + 1024);
    T::Append(out, 0x4949, 2);  // "II"
    T::Append(out, 42, 2);
    T::Append(out, 0, 4);  // first directory, set below
    // Pixels and thumbnail go first, right after the header, so the directories can point at them.
    const auto pixelsAt = static_cast<uint32_t>(out.size());
    out.insert(out.end(), pixels.begin(), pixels.end());
    const auto thumbnailAt = static_cast<uint32_t>(out.size());
    out.insert(out.end(), dng.ThumbnailJpeg.begin(), dng.ThumbnailJpeg.end());
    if (out.size() % 2) out.push_back(0);
    T::Put32(out, 4, static_cast<uint32_t>(out.size()));

    std::vector<T::Entry> raw{
        T::Long(254, {0}),
        T::Long(256, {static_cast<uint32_t>(dng.Width)}),
        T::Long(257, {static_cast<uint32_t>(dng.Height)}),
        T::Short(258, std::vector<uint16_t>(static_cast<size_t>(samples), 16)),
        T::Short(259, {1}),
        T::Short(262, {static_cast<uint16_t>(mosaic ? 32803 : 34892)}),
        T::Ascii(271, dng.Make),
        T::Ascii(272, dng.Model),
        T::Long(273, {pixelsAt}),
        T::Short(277, {static_cast<uint16_t>(samples)}),
        T::Long(278, {static_cast<uint32_t>(dng.Height)}),
        T::Long(279, {static_cast<uint32_t>(pixels.size())}),
        T::Short(284, {1}),
    };
    if (mosaic) {
        raw.push_back(T::Short(33421, {2, 2}));
        raw.push_back(T::Byte(33422, {0, 1, 1, 2}));
    }
    const std::vector<T::Entry> dngTags{
        T::Byte(50706, {1, 4, 0, 0}),
        T::Ascii(50708, dng.Make + " " + dng.Model),
        T::Long(50714, {0}),
        T::Long(50717, {65535}),
        T::Rational(50721, true,
                    {3.2405, -1.5372, -0.4985, -0.9693, 1.8760, 0.0416, 0.0556, -0.2040, 1.0572}),
        T::Rational(50728, false, {1, 1, 1}),
    };
    raw.insert(raw.end(), dngTags.begin(), dngTags.end());
    const size_t next = T::WriteDirectory(out, raw);
    if (!dng.ThumbnailJpeg.empty()) {
        T::Put32(out, next, static_cast<uint32_t>(out.size()));
        T::WriteDirectory(out, {
                                   T::Long(254, {1}),
                                   T::Long(256, {static_cast<uint32_t>(dng.ThumbnailWidth)}),
                                   T::Long(257, {static_cast<uint32_t>(dng.ThumbnailHeight)}),
                                   T::Short(259, {6}),
                                   T::Long(513, {thumbnailAt}),
                                   T::Long(514, {static_cast<uint32_t>(dng.ThumbnailJpeg.size())}),
                               });
    }
    return out;
}

}  // namespace vantrel::test
