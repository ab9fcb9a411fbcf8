#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "conversion/codec_table.h"

namespace vantrel {

// The eleven output formats, in the order of the batch convert types 0..10 (the script types
// 1..11, the output switches): the first rows of the codec table.
enum class TOutputFormat : int32_t { Bmp, Jpeg, Gif, Png, Tiff, Pcx, Tga, Wmf, Emf, Ico, Wbmp };
inline constexpr int32_t kOutputFormatCount = 11;

// The output formats' rows, in the order of the batch convert types.
std::span<const TCodecRow> OutputFormatRows();
// The codec row of the format.
const TCodecRow& OutputFormatInfo(TOutputFormat format);
// The format of a batch convert type 0..10, or none.
std::optional<TOutputFormat> OutputFormatOfBatchType(int32_t type);
// The format of a script's [Output] Type 1..11, or none (0 is the source's own format).
std::optional<TOutputFormat> OutputFormatOfScriptType(int32_t type);
// The format whose extension is exactly ext (lower case, with its dot), or none.
std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view ext);
// The format of an output switch ("-tojpg"; exact, with letter case), or none.
std::optional<TOutputFormat> OutputFormatOfSwitch(std::string_view outputSwitch);

}  // namespace vantrel
