#pragma once
// Shared pieces of the codec tests: pictures through the I/O component and through the
// command-line decoders of other projects.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/ppm_exchange.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

using Bytes = std::vector<uint8_t>;

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The picture as ie24RGB, whatever its format.
inline std::unique_ptr<TIEBitmap> AsRGB(TIEBitmap& bitmap) {
    auto copy = std::make_unique<TIEBitmap>();
    copy->Assign(bitmap);
    copy->SetPixelFormat(ie24RGB);
    return copy;
}

// Where two pictures of one size first differ, or "" when every pixel agrees.
inline std::string FirstDifference(TIEBitmap& a, TIEBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        return "size " + std::to_string(a.GetWidth()) + "x" + std::to_string(a.GetHeight()) + " vs " +
               std::to_string(b.GetWidth()) + "x" + std::to_string(b.GetHeight());
    }
    auto ra = AsRGB(a), rb = AsRGB(b);
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const TBGRPixel p = ra->GetPixel24(x, y), q = rb->GetPixel24(x, y);
            if (!(p == q)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(p.r) + "," +
                       std::to_string(p.g) + "," + std::to_string(p.b) + " vs " + std::to_string(q.r) + "," +
                       std::to_string(q.g) + "," + std::to_string(q.b);
            }
        }
    }
    return "";
}

// The pixels another project's decoder makes of a file: the command's output in a binary PPM,
// read back; nullptr when the tool failed. The command gets the file's path as $IN and
// writes to $OUT.
inline std::unique_ptr<TIEBitmap> DecodeWith(const std::string& command, const std::filesystem::path& in,
                                             const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "oracle.ppm";
    std::filesystem::remove(out);
    const std::string line = "IN='" + in.string() + "' OUT='" + out.string() + "'; " + command;
    if (!RunTool(line)) return nullptr;
    return ReadPpm(out.string());
}

// ImageMagick's decoding, as 8-bit RGB.
inline std::unique_ptr<TIEBitmap> DecodeWithImageMagick(const std::filesystem::path& in,
                                                        const std::filesystem::path& folder) {
    return DecodeWith("convert \"$IN[0]\" -alpha off -depth 8 -strip ppm:\"$OUT\"", in, folder);
}

// ImageMagick makes a file of the test scene with the given options, written with the format
// prefix (such as "bmp3:"); false when it failed.
inline bool MakeWithImageMagick(const std::string& options, const std::string& prefix,
                                const std::filesystem::path& out, const std::filesystem::path& folder,
                                int width = 37, int height = 23) {
    const std::filesystem::path scene = folder / "scene.ppm";
    WritePpm(*TestScene(width, height), scene.string());
    std::string arguments = std::string(1, '\'').append(scene.string()).append("' ").append(options);
    return MagickMake(arguments.append(" '").append(prefix).append(out.string()).append("'"));
}

// A netpbm converter's output (any of PBM, PGM, PPM) as 8-bit RGB.
inline std::unique_ptr<TIEBitmap> DecodeWithNetpbm(const std::string& tool, const std::filesystem::path& in,
                                                   const std::filesystem::path& folder) {
    return DecodeWith(tool + " \"$IN\" | ppmtoppm > \"$OUT\"", in, folder);
}

}  // namespace vantrel::testing
