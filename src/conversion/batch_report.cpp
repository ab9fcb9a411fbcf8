/*
 * Drives the progress window through one batch run. The constructor sets up and shows the window
 * and routes its Stop button to the shared stop token. AddHeader writes the opening lines. The
 * engines call StopRequested before each file and AddFileResult after it, and Finish writes the
 * summary, works out how many files were not reached, and may close the window. TOverwriteAnswers
 * decides for each existing target whether to write, skip or cancel, and keeps Yes to all and No
 * to all for the rest of the run.
 */
#include "conversion/batch_report.h"

#include "conversion/common_helpers.h"
#include "conversion/history_log.h"
#include "conversion/iparams.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/overwrite_prompt.h"
#include "platform/date_time_format.h"
#include "platform/file_paths.h"
#include "platform/progress_window.h"

namespace vantrel {

namespace {

constexpr std::string_view kReportRule = "___________________________________________________";

// The note as it stands when it names the file, else after the file's name, so that a note read
// apart from its report line still says which file it is about.
std::string NoteNamingFile(const std::string& note, const std::string& fileName) {
    // Example: a note that already contains the source path is kept as it is; any other non-empty
    // note is prefixed with the quoted path and a colon.
    if (note.empty() || note.find(fileName) != std::string::npos) return note;
    return "\"" + fileName + "\": " + note;
}

}  // namespace

TBatchReport::TBatchReport(int32_t fileCount, const std::string& outputFolder, std::shared_ptr<TStopToken> stop)
    : window_(CurrentProgressWindow()), stop_(std::move(stop)), fileCount_(fileCount) {
    // The handler holds its own copy of the shared token, so the token stays alive as long as the
    // window keeps the handler.
    window_.SetStopHandler([stop = stop_] { stop->RequestStop(); });
    // Copying the report and opening the output folder stay disabled until Finish enables them
    // again.
    window_.SetCopyEnabled(false);
    window_.SetProgressMin(0);
    // One step per file: AddFileResult steps the bar once for each file.
    window_.SetProgressMax(fileCount);
    window_.SetProgressPosition(0);
    window_.SetOutputFolder(outputFolder);
    window_.Show();
    window_.SetOutputFolderEnabled(false);
}

void TBatchReport::AddHeader(std::string_view title, std::initializer_list<std::string> extraLines,
                             std::string_view working) {
    // Any report from an earlier run in the same window is cleared.
    window_.ClearReport();
    window_.AddReportLine(title);
    window_.AddReportLine("");
    window_.AddReportLine(DateToStr() + ", " + TimeToStr());
    for (const std::string& line : extraLines) window_.AddReportLine(line);
    window_.AddReportLine(FormatText(LanguageMessages.MsgTotalFiles, {fileCount_}));
    window_.AddReportLine("");
    window_.AddReportLine(working);
    window_.SetRunState(working, true);
}

bool TBatchReport::StopRequested() {
    if (!stop_->StopRequested()) return false;
    // Once a stop is seen, the bar jumps to its end and the totals are marked as stopped; every
    // later call does the same again.
    window_.SetProgressPosition(window_.ProgressMax());
    totals_.Stopped = true;
    return true;
}

void TBatchReport::Stop() {
    // Raises the token itself, as when the user cancels the overwrite question, and then records
    // the stop.
    stop_->RequestStop();
    StopRequested();
}

bool TBatchReport::StopRequestedBeforeQuestion() {
    // Handles pending window events first, so that a Stop clicked just now is seen before a
    // question dialog opens.
    window_.ProcessMessages();
    return StopRequested();
}

void TBatchReport::AddFileResult(TSaveResult status, const std::string& source, const std::string& target,
                                 const std::string& note) {
    // Any status other than skipped or failed counts as converted.
    if (status == srSkipped) ++totals_.Skipped;
    else if (status == srFailed) ++totals_.Failed;
    else ++totals_.Converted;
    // Only the target's file name is shown after the arrow, while the source keeps its full path.
    const std::string line = ResultCodeText(status) + " : " + source + " -> " + ExtractFileName(target);
    window_.AddFileReportLine(line, NoteNamingFile(note, source));
    window_.StepProgress();
    // Handling events after each file keeps the window responsive and lets Stop be clicked between
    // files.
    window_.ProcessMessages();
}

void TBatchReport::Finish(std::string_view summaryFormat, bool appendHistory) {
    window_.AddReportLine("");
    window_.AddReportLine(kReportRule);
    window_.AddReportLine(FormatText(summaryFormat, {totals_.Converted, totals_.Skipped, totals_.Failed}));
    // A Stop that came during the last file spared no file: the run counts as complete.
    const std::string& closing = totals_.Stopped ? LanguageMessages.MsgConvertStopped : LanguageMessages.MsgComplete;
    window_.AddReportLine(closing);
    window_.SetRunState(closing, false);
    // Files never reached: e.g. 10 files with a stop after 4 results leaves 6.
    totals_.NotConverted = fileCount_ - totals_.Converted - totals_.Skipped - totals_.Failed;
    if (totals_.Stopped) window_.AddReportLine(FormatText(LanguageMessages.MsgFilesNotConverted, {totals_.NotConverted}));
    // The rename engine passes false, so it never adds to the history log.
    if (appendHistory) AppendHistoryLog();
    window_.SetCopyEnabled(true);
    window_.SetOutputFolderEnabled(true);
    // A run in which a file failed keeps its report on screen, whatever the auto-close box says.
    if (window_.AutoClose() && !totals_.Stopped && totals_.Failed == 0) window_.Close();
}

bool TOverwriteAnswers::WouldAsk(const std::string& target, int32_t existingPolicy) const {
    // Mirrors Decide: true exactly when Decide would open the question dialog, so a stop can be
    // checked before it.
    return existingPolicy == kExistingAsk && !yesToAll_ && !noToAll_ && FileExists(target);
}

TOverwriteAnswers::TDecision TOverwriteAnswers::Decide(const std::string& target, int32_t existingPolicy) {
    // A missing target is written directly only under Replace; every other policy gets WriteNew,
    // which writes it as a new file.
    if (!FileExists(target)) return existingPolicy == kExistingReplace ? TDecision::Write : TDecision::WriteNew;
    if (existingPolicy == kExistingSkip) return TDecision::Skip;
    if (existingPolicy != kExistingAsk) return TDecision::Write;
    if (yesToAll_) return TDecision::Write;
    if (noToAll_) return TDecision::Skip;
    switch (AskOverwriteAll(target)) {
    case TModalResult::mrYes: return TDecision::Write;
    case TModalResult::mrNo: return TDecision::Skip;
    case TModalResult::mrYesToAll: yesToAll_ = true; return TDecision::Write;
    case TModalResult::mrNoToAll: noToAll_ = true; return TDecision::Skip;
    // Any other dialog result cancels the whole run.
    default: return TDecision::Cancel;
    }
}

}  // namespace vantrel
