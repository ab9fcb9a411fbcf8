#include "conversion/savers.h"

#include <exception>

#include "conversion/free_name_writer.h"
#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_names.h"
#include "conversion/overwrite_prompt.h"
#include "conversion/run_context.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/read_warnings.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

TOutputFormat FormatOfExtensionOrBmp(std::string_view ext) {
    return OutputFormatOfExtension(ext).value_or(TOutputFormat::Bmp);
}

// The format's writer to a file that is replaced when it exists, or, for the policy Rename, to a
// new file under the first free name, which another program cannot take meanwhile.
bool WriteFormat(TOutputFormat format, TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    const auto writeTo = [&](const std::string& path) { return OutputFormatInfo(format).Write(bitmap, path, params); };
    if (params.Existing != kExistingRename) return writeTo(fileName);
    return WriteUnderFreeName(fileName, params.Char, writeTo).has_value();
}

// A failure is told in an error box (outside a batch run).
TSaveResult Write(TOutputFormat format, TBitmap& bitmap, const std::string& fileName, TIParams& params,
                  TSaveResult success) {
    try {
        if (WriteFormat(format, bitmap, fileName, params)) return success;
        if (!CurrentRun().Batch) ShowError(FormatText(LanguageMessages.MsgNotWritten, {fileName}));
    } catch (const std::exception& error) {
        if (!CurrentRun().Batch) ShowError(error.what());
    }
    return srFailed;
}

// Says (outside a batch run, whose report says it) that the file was kept by the policy Skip.
TSaveResult SkippedExisting(const std::string& fileName) {
    if (!CurrentRun().Batch) ShowInfo(FormatText(LanguageMessages.MsgSkippedExisting, {fileName}));
    return srSkipped;
}

bool LoadSource(TSourceLoad load, const std::string& source, TBitmap& bitmap, TIParams& params) {
    try {
        return LoadImageFile(source, bitmap, load == TSourceLoad::ImageWithParams ? &params : nullptr);
    } catch (const std::exception& error) {
        if (!CurrentRun().Batch) ShowError(error.what());
    }
    return false;
}

}  // namespace

TSaveResult SaveOutputFile(TOutputFormat format, TBitmap& bitmap, const std::string& fileName, TIParams& params) {
    if (bitmap.Empty()) return srFailed;
    switch (params.Existing) {
    case kExistingRename: return Write(format, bitmap, fileName, params, srWrittenUnique);
    case kExistingAsk: return AskOverwrite(fileName) ? Write(format, bitmap, fileName, params, srWrittenAsked) : srSkipped;
    case kExistingSkip: return FileExists(fileName) ? SkippedExisting(fileName) : Write(format, bitmap, fileName, params, srWrittenNew);
    case kExistingReplace: return Write(format, bitmap, fileName, params, srReplaced);
    default: return srFailed;
    }
}

TSaveResult ConvertFileTo(TOutputFormat format, const std::string& source, const std::string& target,
                          TIParams& params) {
    TBitmap bitmap;
    TReadWarnings warnings;
    if (const TReadWarningsScope collect(warnings); LoadSource(OutputFormatInfo(format).Load, source, bitmap, params)) {
        return SaveOutputFile(format, bitmap, target, params);
    }
    if (!CurrentRun().Batch) ShowInfo(NotValidFileMessage(source, warnings));
    return srFailed;
}

TSaveResult SaveSameFormat(const std::string& source, const std::string& target, TBitmap& bitmap, TIParams& params,
                           bool useSourceName) {
    const TOutputFormat format = FormatOfExtensionOrBmp(LowerCase(ExtractFileExt(source)));
    return SaveOutputFile(format, bitmap, useSourceName ? SameFormatFileName(source) : target, params);
}

bool WriteByExtension(TBitmap& bitmap, std::string_view ext, const std::string& fileName, TIParams& params) {
    return OutputFormatInfo(FormatOfExtensionOrBmp(ext)).Write(bitmap, fileName, params);
}

}  // namespace vantrel
