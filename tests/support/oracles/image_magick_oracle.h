#pragma once
// ImageMagick's `convert` as an independent decoder and as a maker of test files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

// True when ImageMagick's convert is on the path.
bool HasImageMagick();

// ImageMagick's decoding of one picture of the file (the first unless frame says otherwise) as
// 8-bit R, G, B, A bytes, top row first; nothing when convert fails. coder names the format where
// the extension does not ("tga:", "pcx:", ...).
std::optional<std::vector<uint8_t>> MagickRgba(const std::filesystem::path& file, const std::string& coder = "",
                                               const std::string& frame = "[0]");

// Makes a file with ImageMagick from its arguments (the output file last); false when it failed.
bool MagickMake(const std::string& arguments);

}  // namespace vantrel::testing
