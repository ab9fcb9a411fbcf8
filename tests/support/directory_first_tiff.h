#pragma once
// TIFF files with their directory before their pixels, as exiftool rewrites them: a file cut in
// its pixel data keeps its directory whole. The pictures come from ImageMagick (which puts the
// directory last), bilevel ones recoded by tiffcp.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

struct TDirectoryFirstTiff {
    const char* name;
    const char* magickCoding;  // ImageMagick's options for a colour picture, or
    const char* tiffcpCoding;  // tiffcp's for a bilevel one
    int tolerance;             // largest channel difference from libtiff's decoding
};

// Makes the picture of the file at the path, its directory still last; false when a tool failed.
inline bool MakeDirectoryLastTiff(const std::filesystem::path& made, const TDirectoryFirstTiff& file) {
    constexpr const char* kColour = "-seed 7 -size 48x24 plasma:fractal";
    constexpr const char* kInk = "-size 150x40 xc:white -fill black -draw 'circle 60,20 60,3' "
                                 "-draw 'line 0,0 149,39' -monochrome -depth 1 -compress None";
    const std::string path = "'" + made.string() + "'";
    if (file.magickCoding != nullptr) return MagickMake(std::string(kColour) + " " + file.magickCoding + " " + path);
    const std::string source = "'" + (made.parent_path() / "ink.tif").string() + "'";
    return MagickMake(std::string(kInk) + " " + source) &&
           RunTool("tiffcp " + std::string(file.tiffcpCoding) + " " + source + " " + path);
}

// The path in the folder that the file is made at.
inline std::filesystem::path DirectoryFirstTiffPath(const TempFolder& folder, const TDirectoryFirstTiff& file) {
    return folder / (std::string(file.name) + ".tif");
}

// Makes the files in the folder (exiftool rewrites them all at once, as it starts slowly); false
// when a tool failed.
inline bool MakeDirectoryFirstTiffs(const TempFolder& folder, std::span<const TDirectoryFirstTiff> files) {
    std::string paths;
    for (const TDirectoryFirstTiff& file : files) {
        if (!MakeDirectoryLastTiff(DirectoryFirstTiffPath(folder, file), file)) return false;
        paths += " '" + DirectoryFirstTiffPath(folder, file).string() + "'";
    }
    return RunTool("exiftool -q -overwrite_original -Software=directory-first" + paths);
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    const std::string bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace vantrel::testing
