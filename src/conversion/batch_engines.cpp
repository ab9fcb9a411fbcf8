#include "conversion/batch_engines.h"

#include <fcntl.h>
#include <stdio.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "conversion/common_helpers.h"
#include "conversion/free_name_writer.h"
#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_formats.h"
#include "conversion/output_names.h"
#include "conversion/run_context.h"
#include "conversion/run_outputs.h"
#include "conversion/script_runner.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/read_warnings.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

// What differs between batch convert and batch script for one file. Target gives the output
// name before the existing-file policy; Write writes the file at a path and answers false when
// the picture could not be encoded. Both raise what keeps the file from being written.
struct TConversionSteps {
    std::function<std::string(const std::string& source, int32_t index)> Target;
    bool LoadWithParams = false;
    std::function<bool(TBitmap& bitmap, const std::string& source, const std::string& path, TIParams& params)> Write;
};

// How one file ended: the output's name, with the reason when it failed or a note about its
// source or its name.
struct TFileOutcome {
    TSaveResult Status = srFailed;
    std::string Target;
    std::string Note;
};

// What a run keeps from file to file: the answers to the question about existing targets, and
// the files it wrote, which a later file never replaces.
struct TRunState {
    TOverwriteAnswers Answers;
    TRunOutputs Outputs;
};

// The two notes of a file, the second after the first.
std::string JoinedNotes(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return first + second;
    return first + " " + second;
}

// Writes under the first free name after target: the policy Rename, or a target that this run
// wrote for an earlier file, which the note then names.
TFileOutcome WriteUnderFreeNameOf(const TConversionSteps& steps, TBitmap& bitmap, const std::string& source,
                                  const std::string& target, TIParams& fileParams, TRunState& state) {
    const bool runOutput = state.Outputs.Holds(target);
    const std::optional<std::string> written = WriteUnderFreeName(
        target, fileParams.Char, [&](const std::string& path) { return steps.Write(bitmap, source, path, fileParams); });
    if (!written) throw EWriteError(FormatText(LanguageMessages.MsgNotWritten, {target}));
    const std::string note =
        runOutput ? FormatText(LanguageMessages.MsgRunOutputKept, {ExtractFileName(target), ExtractFileName(*written)})
                  : std::string();
    return TFileOutcome{srWrittenNew, *written, note};
}

// Writes the target found free as a new file: a file that another program puts there meanwhile
// is kept, and this file skipped.
TFileOutcome WriteNewTarget(const TConversionSteps& steps, TBitmap& bitmap, const std::string& source,
                            const std::string& target, TIParams& fileParams, TRunState& state, const std::string& warning) {
    switch (WriteAsNewFile(target, [&](const std::string& path) { return steps.Write(bitmap, source, path, fileParams); })) {
    case TNewFileResult::Written: state.Outputs.Add(target); return TFileOutcome{srWrittenNew, target, warning};
    case TNewFileResult::NameTaken:
        return TFileOutcome{srSkipped, target, FormatText(LanguageMessages.MsgNameTakenMeanwhile, {ExtractFileName(target)})};
    case TNewFileResult::NotWritten: break;
    }
    throw EWriteError(FormatText(LanguageMessages.MsgNotWritten, {target}));
}

// Loads, decides about an existing target and writes one file; nullopt when the user cancelled
// or stopped before being asked. The outcome of a file not written names no target.
std::optional<TFileOutcome> ConvertOne(const TConversionSteps& steps, const std::string& source,
                                       const std::string& target, TIParams& params, TRunState& state,
                                       TBatchReport& report) {
    TIParams fileParams = params;
    TBitmap bitmap;
    TReadWarnings warnings;
    if (!LoadImageFile(source, bitmap, steps.LoadWithParams ? &fileParams : nullptr, warnings)) {
        return TFileOutcome{srFailed, {}, LoadFailureReason(source, warnings)};
    }
    const std::string warning = LoadWarning(source, warnings);
    if (params.Existing == kExistingRename || state.Outputs.Holds(target)) {
        TFileOutcome outcome = WriteUnderFreeNameOf(steps, bitmap, source, target, fileParams, state);
        state.Outputs.Add(outcome.Target);
        outcome.Note = JoinedNotes(warning, outcome.Note);
        return outcome;
    }
    if (state.Answers.WouldAsk(target, params.Existing) && report.StopRequestedBeforeQuestion()) return std::nullopt;
    switch (state.Answers.Decide(target, params.Existing)) {
    case TOverwriteAnswers::TDecision::Cancel: return std::nullopt;
    case TOverwriteAnswers::TDecision::Skip: return TFileOutcome{srSkipped, target, {}};
    case TOverwriteAnswers::TDecision::WriteNew: return WriteNewTarget(steps, bitmap, source, target, fileParams, state, warning);
    case TOverwriteAnswers::TDecision::Write: break;
    }
    if (!steps.Write(bitmap, source, target, fileParams)) {
        throw EWriteError(FormatText(LanguageMessages.MsgNotWritten, {target}));
    }
    state.Outputs.Add(target);
    return TFileOutcome{srWrittenNew, target, warning};
}

// The name a file's report line shows when it is not written: under the policy Rename the free
// name it would have had.
std::string ShownTarget(const std::string& target, const TIParams& params) {
    return params.Existing == kExistingRename ? MakeUniqueFileName(target, params.Char) : target;
}

void RunConversions(TBatchReport& report, const TRunContext& run, const TStringList& files, TIParams& params,
                    const TConversionSteps& steps) {
    TRunState state;
    for (int32_t i = 0; i < files.Count(); ++i) {
        if (report.StopRequested()) break;
        const TRunScope fileRun(run);
        const std::string& source = files[i];
        std::string shownTarget;
        TFileOutcome outcome;
        try {
            const std::string target = steps.Target(source, i);
            shownTarget = ShownTarget(target, params);
            const std::optional<TFileOutcome> result = ConvertOne(steps, source, target, params, state, report);
            if (!result) {
                report.Stop();
                break;
            }
            outcome = *result;
        } catch (const std::exception& error) {
            outcome = TFileOutcome{srFailed, {}, error.what()};
        }
        if (!outcome.Target.empty()) shownTarget = outcome.Target;
        report.AddFileResult(outcome.Status, source, shownTarget, outcome.Note);
    }
}

// Moves the file as the platform's move-file call does: never over an existing file.
bool MoveFileNoReplace(const std::string& from, const std::string& to) {
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

std::string OutputPathLine(const TIParams& params) { return FormatText(LanguageMessages.MsgOutputPath, {params.OutputPath}); }

}  // namespace

TBatchTotals BatchConvert(int32_t outputType, const TStringList& files, TIParams& params,
                          std::shared_ptr<TStopToken> stop) {
    if (files.Count() == 0) return {};
    const std::optional<TOutputFormat> format = OutputFormatOfBatchType(outputType);
    TConversionSteps steps;
    steps.Target = [&](const std::string& source, int32_t index) {
        if (!format) throw EInvalidArgument("Unknown output type " + std::to_string(outputType));
        return BuildPlainOutputFileName(source, OutputFormatInfo(*format).Extension, index, params);
    };
    steps.LoadWithParams = format && OutputFormatInfo(*format).Load == TSourceLoad::ImageWithParams;
    steps.Write = [&](TBitmap& bitmap, const std::string&, const std::string& path, TIParams& fileParams) {
        return OutputFormatInfo(*format).Write(bitmap, path, fileParams);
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
        if (!format) return BuildPlainOutputFileName(source, ExtractFileExt(SameFormatFileName(source)), index, params);
        return BuildPlainOutputFileName(source, OutputFormatInfo(*format).Extension, index, params);
    };
    steps.LoadWithParams = true;
    steps.Write = [&](TBitmap& bitmap, const std::string& source, const std::string& path, TIParams& fileParams) {
        return ApplyScriptAndWrite(bitmap, source, path, scriptFile, LowerCase(ExtractFileExt(source)), fileParams);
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
