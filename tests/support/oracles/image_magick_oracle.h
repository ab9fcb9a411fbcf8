#pragma once
// ImageMagick's `convert` as an independent decoder and as a maker of test files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/oracles/netpbm_oracle.h"

namespace vantrel::testing {

// True when ImageMagick's convert is on the path.
bool HasImageMagick();

// ImageMagick's decoding of one picture of the file (the first unless frame says otherwise) as
// 8-bit R, G, B, A bytes, top row first; nothing when convert fails. coder names the format where
// the extension does not ("tga:", "pcx:", ...).
std::optional<std::vector<uint8_t>> MagickRgba(const std::filesystem::path& file, const std::string& coder = "",
                                               const std::string& frame = "[0]");

// ImageMagick's reading of the file (coder as for MagickRgba) after the operation's arguments
// ("-flop", "-resize 50%", none), as 8-bit red, green, blue; empty when convert fails.
NetpbmPicture MagickPicture(const std::filesystem::path& file, const std::string& coder = "",
                            const std::string& operation = "");

// Makes a file with ImageMagick from its arguments (the output file last); false when it failed.
bool MagickMake(const std::string& arguments);

}  // namespace vantrel::testing
