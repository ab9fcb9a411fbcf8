#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

class TIParams;

// An output path starting with it writes beside each source.
inline constexpr std::string_view kInputPathToken = "%InputPath%";

// The output path of the index-th file (0-based) of a run: the folder of OutputPath (or, when
// it starts with "%InputPath%", the source's folder followed by the rest, created when
// missing; a folder that comes out empty is the current folder, never the root), the source's name without extension, with CanRename the Prefix, the number
// StartNO + index in at least LengthNO digits and the Suffix, and OutputExtensionOf newExt. Under the policy
// kExistingRename the name is then made unique with Char.
std::string BuildOutputFileName(const std::string& source, std::string_view newExt, int32_t index,
                                const TIParams& params);
// BuildOutputFileName before the existing-file policy: the name the rule gives, free or taken.
std::string BuildPlainOutputFileName(const std::string& source, std::string_view newExt, int32_t index,
                                     const TIParams& params);
// The extension an output of the source is written with: ext, or the source's own extension as
// written when it is ext without regard to case ("UP.JPG" to ".jpg" keeps ".JPG"), so that an
// output beside its source meets the source itself under the existing-file policy.
std::string OutputExtensionOf(const std::string& source, std::string_view ext);
// The file a same-format save of the file writes: the file itself when its extension, without
// regard to case, names a writable format ("UP.JPG" stays "UP.JPG", so that the existing-file
// policy meets the source), else the file with ".bmp".
std::string SameFormatFileName(const std::string& fileName);
// The name itself when no file has it, else stem + separator + n + extension for the first
// free n = 2, 3, ...
std::string MakeUniqueFileName(const std::string& fileName, std::string_view separator);
// The n-th name MakeUniqueFileName tries: the name itself for n = 1, else stem + separator + n +
// extension.
std::string NumberedFileName(const std::string& fileName, std::string_view separator, int64_t n);
// Every run of "#" in the pattern becomes start + index in at least as many digits, every "*"
// the file's name without extension; the file's extension follows. Empty for an empty pattern.
std::string MakeRenamedName(std::string_view pattern, const std::string& fileName, int32_t start, int32_t index);

// The name without folder and without its final extension.
std::string ExtractNameNoExt(const std::string& fileName);
// The path without its final extension.
std::string RemoveFileExt(const std::string& fileName);
// The path with a trailing "/" (added only when missing).
std::string IncludeBackslash(std::string_view path);

}  // namespace vantrel
