/*
 * Builds the names that outputs are written to. The folder comes from OutputPath or from the
 * source's own folder, the stem is the source's name with an optional prefix, number and suffix,
 * and the extension keeps the source's spelling when it is the same format. BuildOutputFileName
 * applies the existing-file policy on top of BuildPlainOutputFileName. MakeUniqueFileName and
 * NumberedFileName share the stem + separator + n scheme, and MakeRenamedName expands "#" and "*"
 * patterns.
 */
#include "conversion/output_names.h"

#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "platform/file_paths.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

// value in at least `digits` decimal digits, zero-padded after any minus sign.
std::string ZeroPadded(int64_t value, size_t digits) {
    // The digits are padded without the sign, and the minus is put back afterwards: -7 in three
    // digits gives "-007".
    std::string text = std::to_string(value < 0 ? -value : value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

// The folder with its trailing "/". An empty folder is the current one ("./"), never the root.
std::string OutputFolder(const std::string& source, const std::string& outputPath) {
    if (!outputPath.starts_with(kInputPathToken)) return outputPath.empty() ? "./" : IncludeBackslash(outputPath);
    // A source without a folder lies in the current one; the root's folder is "" before "/".
    const std::string sourceFolder = ExtractFilePath(source).empty() ? "." : ExtractFileDir(source);
    // The text after the token is appended to the source folder: source "pics/cat.png" with
    // OutputPath "%InputPath%/small" gives "pics/small/".
    const std::string folder = IncludeBackslash(sourceFolder + outputPath.substr(kInputPathToken.size()));
    // The folder is created here so that the later write finds it; a literal OutputPath is
    // returned without this check.
    if (!DirectoryExists(folder)) ForceDirectories(folder);
    return folder;
}

}  // namespace

std::string BuildOutputFileName(const std::string& source, std::string_view newExt, int32_t index,
                                const TIParams& params) {
    const std::string name = BuildPlainOutputFileName(source, newExt, index, params);
    // Only the rename policy changes the name here; every other policy gets the plain name,
    // whether or not it is taken.
    return params.Existing == kExistingRename ? MakeUniqueFileName(name, params.Char) : name;
}

std::string BuildPlainOutputFileName(const std::string& source, std::string_view newExt, int32_t index,
                                     const TIParams& params) {
    const std::string folder = OutputFolder(source, params.OutputPath);
    const std::string base = ExtractNameNoExt(source);
    const std::string ext = OutputExtensionOf(source, newExt);
    std::string name = folder + base + ext;
    if (params.CanRename) {
        // The normalized length text is parsed as a count of digits. With index 2, StartNO 1,
        // length 3, Prefix "img_" and base "cat", the name is folder + "img_cat003" + Suffix +
        // ext.
        const size_t digits = std::stoul(NormalizedNumberLength(params.LengthNO));
        const std::string number = ZeroPadded(int64_t{index} + params.StartNO, digits);
        name = folder + params.Prefix + base + number + params.Suffix + ext;
    }
    return name;
}

std::string OutputExtensionOf(const std::string& source, std::string_view ext) {
    const std::string own = ExtractFileExt(source);
    return LowerCase(own) == LowerCase(ext) ? own : std::string(ext);
}

std::string SameFormatFileName(const std::string& fileName) {
    return ChangeFileExt(fileName, OutputExtensionOf(fileName, ExtractFileExt(KeepWritableExt(fileName, fileName))));
}

std::string MakeUniqueFileName(const std::string& fileName, std::string_view separator) {
    std::string candidate = fileName;
    // The plain name is tried first, then n = 2, 3, ... until no file has the name: "a.jpg" with
    // "_" goes on to "a_2.jpg", then "a_3.jpg".
    for (int64_t n = 2; FileExists(candidate); ++n) candidate = NumberedFileName(fileName, separator, n);
    return candidate;
}

std::string NumberedFileName(const std::string& fileName, std::string_view separator, int64_t n) {
    if (n == 1) return fileName;
    return RemoveFileExt(fileName) + std::string(separator) + std::to_string(n) + ExtractFileExt(fileName);
}

std::string MakeRenamedName(std::string_view pattern, const std::string& fileName, int32_t start, int32_t index) {
    if (pattern.empty()) return {};
    // The sum is taken in 64 bits, so two large int32 values cannot overflow.
    const int64_t number = int64_t{start} + index;
    std::string name;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '#') {
            if (pattern[i] == '*') name += ExtractNameNoExt(fileName);
            else name += pattern[i];
            ++i;
            continue;
        }
        // A run of "#" is measured whole, so its length sets the digit count: "pic_###" with start
        // 1 and index 4 on "cat.PNG" gives "pic_005.PNG".
        const size_t runEnd = pattern.find_first_not_of('#', i);
        const size_t runLength = (runEnd == std::string_view::npos ? pattern.size() : runEnd) - i;
        name += ZeroPadded(number, runLength);
        i += runLength;
    }
    return name + ExtractFileExt(fileName);
}

std::string ExtractNameNoExt(const std::string& fileName) { return RemoveFileExt(ExtractFileName(fileName)); }

std::string RemoveFileExt(const std::string& fileName) { return ChangeFileExt(fileName, ""); }

std::string IncludeBackslash(std::string_view path) { return IncludeTrailingPathDelimiter(path); }

}  // namespace vantrel
