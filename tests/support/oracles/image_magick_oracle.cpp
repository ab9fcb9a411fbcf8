/*
 * Runs ImageMagick's convert through the shell helpers, either to decode a file to raw bytes or to
 * make a file from given arguments. Its error output is discarded, so a failed run shows only as
 * no output.
 */
#include "support/oracles/image_magick_oracle.h"

#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {

bool HasImageMagick() { return HasTool("convert"); }

std::optional<std::vector<uint8_t>> MagickRgba(const std::filesystem::path& file, const std::string& coder,
                                               const std::string& frame) {
    // The coder prefix, path and frame selector go into one quoted argument, as in
    // 'tga:pic.tga[0]'. The rgba:- target sends the raw samples to standard output.
    const auto bytes = ToolOutput("convert '" + coder + file.string() + frame + "' -depth 8 rgba:- 2>/dev/null");
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

NetpbmPicture MagickPicture(const std::filesystem::path& file, const std::string& coder, const std::string& operation) {
    // The ppm:- output is parsed by ParseNetpbm. Missing output is parsed as an empty string.
    const auto ppm = ToolOutput("convert '" + coder + file.string() + "' " + operation + " -depth 8 ppm:- 2>/dev/null");
    return ParseNetpbm(ppm.value_or(""));
}

bool MagickMake(const std::string& arguments) { return RunTool("convert " + arguments); }

}  // namespace vantrel::testing
