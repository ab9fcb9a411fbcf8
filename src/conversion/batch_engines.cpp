#include "conversion/batch_engines.h"

#include <fcntl.h>
#include <stdio.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "conversion/output_names.h"
#include "conversion/run_context.h"
#include "conversion/script_runner.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/read_warnings.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

// What differs between batch convert and batch script for one file. Target and Write raise
// what keeps the file from being written.
struct TConversionSteps {
    std::function<std::string(const std::string& source, int32_t index)> Target;
    bool LoadWithParams = false;
    std::function<void(TBitmap& bitmap, const std::string& source, const std::string& target, TIParams& params)> Write;
};

// How one file ended, with the reason when it failed or a warning about its source.
struct TFileOutcome {
    TSaveResult Status = srFailed;
    std::string Note;
};

// Loads, decides about an existing target and writes one file; nullopt when the user cancelled
// or stopped before being asked.
std::optional<TFileOutcome> ConvertOne(const TConversionSteps& steps, const std::string& source,
                                       const std::string& target, TIParams& params, TOverwriteAnswers& answers,
                                       TBatchReport& report) {
    TIParams fileParams = params;
    TBitmap bitmap;
    TReadWarnings warnings;
    if (!LoadImageFile(source, bitmap, steps.LoadWithParams ? &fileParams : nullptr, warnings)) {
        return TFileOutcome{srFailed, LoadFailureReason(source, warnings)};
    }
    if (answers.WouldAsk(target, params.Existing) && report.StopRequestedBeforeQuestion()) return std::nullopt;
    switch (answers.Decide(target, params.Existing)) {
    case TOverwriteAnswers::TDecision::Cancel: return std::nullopt;
    case TOverwriteAnswers::TDecision::Skip: return TFileOutcome{srSkipped, {}};
    case TOverwriteAnswers::TDecision::Write: break;
    }
    steps.Write(bitmap, source, target, fileParams);
    return TFileOutcome{srWrittenNew, LoadWarning(source, warnings)};
}

void RunConversions(TBatchReport& report, const TRunContext& run, const TStringList& files, TIParams& params,
                    const TConversionSteps& steps) {
    TOverwriteAnswers answers;
    for (int32_t i = 0; i < files.Count(); ++i) {
        if (report.StopRequested()) break;
        const TRunScope fileRun(run);
        const std::string& source = files[i];
        std::string target;
        TFileOutcome outcome;
        try {
            target = steps.Target(source, i);
            const std::optional<TFileOutcome> result = ConvertOne(steps, source, target, params, answers, report);
            if (!result) {
                report.Stop();
                break;
            }
            outcome = *result;
        } catch (const std::exception& error) {
            outcome = TFileOutcome{srFailed, error.what()};
        }
        report.AddFileResult(outcome.Status, source, target, outcome.Note);
    }
}

// Moves the file as the platform's move-file call does: never over an existing file.
bool MoveFileNoReplace(const std::string& from, const std::string& to) {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::string OutputPathLine(const TIParams& params) { return FormatText(LanguageMessages.MsgOutputPath, {params.OutputPath}); }

// The writer of the format, raising when it fails without saying why.
void WriteOrRaise(TOutputFormat format, TBitmap& bitmap, const std::string& target, TIParams& params) {
    if (!OutputFormatInfo(format).Write(bitmap, target, params)) {
        throw EWriteError(FormatText(LanguageMessages.MsgNotWritten, {target}));
    }
}


}  // namespace

TBatchTotals BatchConvert(int32_t outputType, const TStringList& files, TIParams& params,
                          std::shared_ptr<TStopToken> stop) {
    if (files.Count() == 0) return {};
    const std::optional<TOutputFormat> format = OutputFormatOfBatchType(outputType);
    TConversionSteps steps;
    steps.Target = [&](const std::string& source, int32_t index) {
        if (!format) throw EInvalidArgument("Unknown output type " + std::to_string(outputType));
        return BuildOutputFileName(source, OutputFormatInfo(*format).Extension, index, params);
    };
    steps.LoadWithParams = format && OutputFormatInfo(*format).Load == TSourceLoad::ImageWithParams;
    steps.Write = [&](TBitmap& bitmap, const std::string&, const std::string& target, TIParams& fileParams) {
        WriteOrRaise(*format, bitmap, target, fileParams);
    };
    TRunContext run = RunContextOf(params, true);
    run.Stop = std::move(stop);
    TBatchReport report(files.Count(), params.OutputPath, run.Stop);
    report.AddHeader(LanguageMessages.MsgBatchConvertTitle, {OutputPathLine(params)}, LanguageMessages.MsgConverting);
    RunConversions(report, run, files, params, steps);
    report.Finish(LanguageMessages.MsgConvertSummary, params.AutoSaveInfo);
    return report.Totals();
}

TBatchTotals BatchScriptConvert(const std::string& scriptFile, const TStringList& files, TIParams& params,
                                std::shared_ptr<TStopToken> stop) {
    if (files.Count() == 0) return {};
    const int32_t type = ScriptOutputType(scriptFile);
    TConversionSteps steps;
    steps.Target = [&](const std::string& source, int32_t index) {
        // An unknown type fails every file, each with the reason.
        const std::optional<TOutputFormat> format = ScriptOutputFormat(type);
        if (!format) return BuildOutputFileName(source, ExtractFileExt(SameFormatFileName(source)), index, params);
        return BuildOutputFileName(source, OutputFormatInfo(*format).Extension, index, params);
    };
    steps.LoadWithParams = true;
    steps.Write = [&](TBitmap& bitmap, const std::string& source, const std::string& target, TIParams& fileParams) {
        ApplyScriptAndWrite(bitmap, source, target, scriptFile, LowerCase(ExtractFileExt(source)), fileParams);
    };
    TRunContext run = RunContextOf(params, true);
    run.Stop = std::move(stop);
    TBatchReport report(files.Count(), params.OutputPath, run.Stop);
    report.AddHeader(LanguageMessages.MsgBatchScriptTitle,
                     {OutputPathLine(params), FormatText(LanguageMessages.MsgScriptFile, {scriptFile})},
                     LanguageMessages.MsgConverting);
    RunConversions(report, run, files, params, steps);
    report.Finish(LanguageMessages.MsgConvertSummary, params.AutoSaveInfo);
    return report.Totals();
}

TBatchTotals BatchRename(TBatchList& list, const std::string& pattern, int32_t start, const std::string& templateLabel,
                         std::shared_ptr<TStopToken> stop) {
    if (list.empty()) return {};
    TBatchReport report(static_cast<int32_t>(list.size()), list.front().Folder, std::move(stop));
    report.AddHeader("Vantrel - " + LanguageMessages.MsgBatchRename, {FormatText(templateLabel + " %s", {pattern})},
                     LanguageMessages.MsgRenaming);
    std::vector<std::string> renamed;
    for (size_t i = 0; i < list.size(); ++i) {
        if (report.StopRequested()) break;
        const TBatchListRow& row = list[i];
        const std::string oldPath = row.Folder + row.Caption;
        std::string target;
        TSaveResult status = srFailed;
        const std::string newName = MakeRenamedName(pattern, row.Caption, start, static_cast<int32_t>(i));
        // A name with a folder part would move the file elsewhere: such names fail.
        if (!newName.empty() && newName.find(kPathDelimiter) == std::string::npos) {
            target = MakeUniqueFileName(row.Folder + newName, "_");
            if (MoveFileNoReplace(oldPath, target)) {
                status = srWrittenNew;
                renamed.push_back(target);
            }
        }
        report.AddFileResult(status, oldPath, target);
    }
    list.clear();
    for (const std::string& fileName : renamed) AddFileToBatchList(fileName, list);
    report.Finish(LanguageMessages.MsgRenameSummary, false);
    return report.Totals();
}

}  // namespace vantrel
