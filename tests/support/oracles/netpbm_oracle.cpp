/*
 * Parses binary grey (P5) and colour (P6) portable maps into 8-bit RGB pictures, reads such a file
 * whole into memory for the parser, and writes pictures back as P6 maps. The header reader moves
 * one shared offset through width, height and maximum, leaving it just after the last digit of
 * each.
 */
#include "support/oracles/netpbm_oracle.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace vantrel::testing {

namespace {

// Reads the next header number, skipping white space and comments; -1 when there is none.
int HeaderNumber(std::string_view data, size_t& at) {
    // A comment runs to its newline, and the next pass skips that newline as white space, so
    // comments and spaces can mix in any order.
    while (at < data.size() && (std::isspace(static_cast<unsigned char>(data[at])) || data[at] == '#')) {
        if (data[at] == '#') {
            while (at < data.size() && data[at] != '\n') ++at;
        } else {
            ++at;
        }
    }
    if (at >= data.size() || !std::isdigit(static_cast<unsigned char>(data[at]))) return -1;
    long value = 0;
    // Digits stop being taken once the value passes 1 << 24, so the long cannot overflow, and such
    // a number answers -1.
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) && value <= 1 << 24) {
        value = value * 10 + (data[at++] - '0');
    }
    return value > 1 << 24 ? -1 : static_cast<int>(value);
}

}  // namespace

NetpbmPicture ParseNetpbm(std::string_view data) {
    if (data.size() < 2 || data[0] != 'P' || (data[1] != '5' && data[1] != '6')) return {};
    const int channels = data[1] == '6' ? 3 : 1;
    size_t at = 2;
    const int width = HeaderNumber(data, at);
    const int height = HeaderNumber(data, at);
    const int maxValue = HeaderNumber(data, at);
    if (width <= 0 || height <= 0 || maxValue < 1 || maxValue > 65535) return {};
    ++at;  // the single white-space character before the samples
    const size_t sampleBytes = maxValue > 255 ? 2 : 1;
    const size_t samples = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
    // Dividing the bytes left, rather than multiplying the sample count, keeps this check from
    // overflowing. The offset can pass the end when the maximum was the last byte of the data.
    if (at > data.size() || (data.size() - at) / sampleBytes < samples) return {};
    const auto sample = [&](size_t index) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(data.data() + at + index * sampleBytes);
        const int value = sampleBytes == 2 ? bytes[0] << 8 | bytes[1] : bytes[0];
        // Rounds to the nearest 8-bit value: with a maximum of 1023, a sample of 512 gives (130560
        // + 511) / 1023 = 128.
        return static_cast<uint8_t>((value * 255 + maxValue / 2) / maxValue);
    };
    NetpbmPicture picture{width, height, {}, maxValue, channels == 3};
    picture.rgb.reserve(samples / static_cast<size_t>(channels) * 3);
    for (size_t i = 0; i < samples; i += static_cast<size_t>(channels)) {
        // A grey sample is repeated into red, green and blue.
        for (int c = 0; c < 3; ++c) picture.rgb.push_back(sample(i + (channels == 3 ? static_cast<size_t>(c) : 0)));
    }
    return picture;
}

NetpbmPicture ReadNetpbmFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseNetpbm(data);
}

void WriteNetpbmFile(const std::filesystem::path& path, const NetpbmPicture& picture) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
}

}  // namespace vantrel::testing
