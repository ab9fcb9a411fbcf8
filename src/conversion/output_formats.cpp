#include "conversion/output_formats.h"

#include <array>

#include "conversion/output_format_writers.h"

namespace vantrel {

namespace {

bool WriteWmfFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteMetafileFile(bitmap, fileName, params, false);
}

bool WriteEmfFile(TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    return WriteMetafileFile(bitmap, fileName, params, true);
}

// In the order of TOutputFormat.
constexpr std::array<TOutputFormatInfo, kOutputFormatCount> kOutputFormats = {{
    {".bmp", WriteBmpFile, TSourceLoad::Image},
    {".jpg", WriteJpegFile, TSourceLoad::ImageWithParams},
    {".gif", WriteGifFile, TSourceLoad::Image},
    {".png", WritePngFile, TSourceLoad::Image},
    {".tif", WriteTiffFile, TSourceLoad::Image},
    {".pcx", WritePcxFile, TSourceLoad::Image},
    {".tga", WriteTgaFile, TSourceLoad::Image},
    {".wmf", WriteWmfFile, TSourceLoad::Image},
    {".emf", WriteEmfFile, TSourceLoad::Image},
    {".ico", WriteIcoFile, TSourceLoad::GraphicClasses},
    {".wbmp", WriteWbmpFile, TSourceLoad::GraphicClasses},
}};

}  // namespace

const TOutputFormatInfo& OutputFormatInfo(TOutputFormat format) {
    return kOutputFormats.at(static_cast<size_t>(format));
}

std::optional<TOutputFormat> OutputFormatOfBatchType(int32_t type) {
    if (type < 0 || type >= kOutputFormatCount) return std::nullopt;
    return static_cast<TOutputFormat>(type);
}

std::optional<TOutputFormat> OutputFormatOfScriptType(int32_t type) {
    return type <= 0 ? std::nullopt : OutputFormatOfBatchType(type - 1);
}

std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view ext) {
    for (size_t i = 0; i < kOutputFormats.size(); ++i) {
        if (kOutputFormats[i].Extension == ext) return static_cast<TOutputFormat>(i);
    }
    return std::nullopt;
}

}  // namespace vantrel
