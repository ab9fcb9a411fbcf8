#include "conversion/savers.h"

#include <exception>
#include <optional>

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

// Says (outside a batch run, whose report says it) that the file was kept by the policy Skip.
TSaveResult SkippedExisting(const std::string& fileName) {
    if (!CurrentRun().Batch) ShowInfo(FormatText(LanguageMessages.MsgSkippedExisting, {fileName}));
    return srSkipped;
}

// Says (outside a batch run) that another program took the free name while the output was written.
TSaveResult TakenMeanwhile(const std::string& fileName) {
    if (!CurrentRun().Batch) ShowInfo(FormatText(LanguageMessages.MsgNameTakenMeanwhile, {fileName}));
    return srSkipped;
}

// How a write meets a file that holds the target's name by the time the output is finished.
enum class TNameHeld {
    Replace,     // the policy Replace, or the user said Yes
    TakeNext,    // the policy Rename: the first free numbered name
    KeepAndSkip  // the name was found free: a file another program put there meanwhile is kept
};

// The format's writer's result, nothing when the writer answered false.
std::optional<TSaveResult> WriteFormat(TOutputFormat format, TBitmap& bitmap, const std::string& fileName,
                                       TIParams& params, TNameHeld nameHeld, TSaveResult success) {
    const auto writeTo = [&](const std::string& path) { return OutputFormatInfo(format).Write(bitmap, path, params); };
    switch (nameHeld) {
    case TNameHeld::Replace:
        if (writeTo(fileName)) return success;
        break;
    case TNameHeld::TakeNext:
        if (WriteUnderFreeName(fileName, params.Char, writeTo)) return success;
        break;
    case TNameHeld::KeepAndSkip:
        switch (WriteAsNewFile(fileName, writeTo)) {
        case TNewFileResult::Written: return success;
        case TNewFileResult::NameTaken: return TakenMeanwhile(fileName);
        case TNewFileResult::NotWritten: break;
        }
        break;
    }
    return std::nullopt;
}

// A failure is told in an error box (outside a batch run).
TSaveResult Write(TOutputFormat format, TBitmap& bitmap, const std::string& fileName, TIParams& params,
                  TNameHeld nameHeld, TSaveResult success) {
    try {
        if (const std::optional<TSaveResult> result = WriteFormat(format, bitmap, fileName, params, nameHeld, success)) {
            return *result;
        }
        if (!CurrentRun().Batch) ShowError(FormatText(LanguageMessages.MsgNotWritten, {fileName}));
    } catch (const std::exception& error) {
        if (!CurrentRun().Batch) ShowError(error.what());
    }
    return srFailed;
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
    if (bitmap.Empty() || params.Existing < kExistingRename || params.Existing > kExistingReplace) return srFailed;
    if (params.Existing == kExistingRename) return Write(format, bitmap, fileName, params, TNameHeld::TakeNext, srWrittenUnique);
    if (params.Existing == kExistingReplace) return Write(format, bitmap, fileName, params, TNameHeld::Replace, srReplaced);
    const TSaveResult success = params.Existing == kExistingAsk ? srWrittenAsked : srWrittenNew;
    if (!FileExists(fileName)) return Write(format, bitmap, fileName, params, TNameHeld::KeepAndSkip, success);
    if (params.Existing == kExistingAsk && AskOverwrite(fileName)) {
        return Write(format, bitmap, fileName, params, TNameHeld::Replace, success);
    }
    return params.Existing == kExistingSkip ? SkippedExisting(fileName) : srSkipped;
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
