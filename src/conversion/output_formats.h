#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

class TBitmap;
class TIParams;

// The eleven output formats, in the order of the batch convert types 0..10 (the script types
// 1..11, the output switches).
enum class TOutputFormat : int32_t { Bmp, Jpeg, Gif, Png, Tiff, Pcx, Tga, Wmf, Emf, Ico, Wbmp };
inline constexpr int32_t kOutputFormatCount = 11;

// How a converter loads its source.
enum class TSourceLoad {
    Image,            // LoadImageFile without parameters
    ImageWithParams,  // LoadImageFile with the parameters, so that metadata reaches the writer
    GraphicClasses,   // LoadGraphicToBitmap: the picture format classes only
};

using TFormatWriter = bool (*)(TBitmap& bitmap, const std::string& fileName, TIParams& params);

// One row of the table of output formats.
struct TOutputFormatInfo {
    std::string_view Extension;  // lower case, with its dot
    TFormatWriter Write;
    TSourceLoad Load;
};

const TOutputFormatInfo& OutputFormatInfo(TOutputFormat format);
// The format of a batch convert type 0..10, or none.
std::optional<TOutputFormat> OutputFormatOfBatchType(int32_t type);
// The format of a script's [Output] Type 1..11, or none (0 is the source's own format).
std::optional<TOutputFormat> OutputFormatOfScriptType(int32_t type);
// The format whose extension is exactly ext (lower case, with its dot), or none.
std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view ext);

}  // namespace vantrel
