#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/savers.h"
#include "conversion/stop_token.h"
#include "platform/message_box.h"

namespace vantrel {

class ProgressWindow;

// What a batch run did.
struct TBatchTotals {
    int32_t Converted = 0;
    int32_t Skipped = 0;
    int32_t Failed = 0;
    int32_t NotConverted = 0;  // files the run did not come to
    bool Stopped = false;      // Stop, Close or Cancel ended the run before its last file
};

// One batch run in the progress window: shows the window with the header, adds a report line
// per file and, at the end, the totals. The window's Stop and Close buttons raise the run's
// stop token.
class TBatchReport {
public:
    TBatchReport(int32_t fileCount, const std::string& outputFolder, std::shared_ptr<TStopToken> stop);
    TBatchReport(const TBatchReport&) = delete;
    TBatchReport& operator=(const TBatchReport&) = delete;

    // Clears the report and adds the title line, an empty line, the date and time, the extra
    // lines, "Total files: n", an empty line and the working line, which is also the window's
    // title until Finish puts the closing line there and turns Stop off.
    void AddHeader(std::string_view title, std::initializer_list<std::string> extraLines, std::string_view working);
    // True (with the bar at its end) when the user asked to stop; tested before each file.
    bool StopRequested();
    // Ends the run early, as Cancel does.
    void Stop();
    // As StopRequested, after the window has taken the input waiting for it: a Stop click made
    // while a file was converting, which the modal box of a question coming next would drop.
    bool StopRequestedBeforeQuestion();
    // Counts the file and adds its line "<word> : <source> -> <target's name>" with the note (why
    // it failed, or a warning; named after the source when the note does not name it), steps
    // the bar and lets the window handle its input.
    void AddFileResult(TSaveResult status, const std::string& source, const std::string& target,
                       const std::string& note = {});
    // The closing lines with the summary (three counters) and, for a stopped run, the count of
    // files it did not come to; the history log when asked for, the buttons enabled again, and
    // the auto-close, for a run that was not stopped and in which no file failed. A stop asked
    // for during the last file came too late to leave a file out: that run is complete.
    void Finish(std::string_view summaryFormat, bool appendHistory);
    TBatchTotals Totals() const { return totals_; }

private:
    ProgressWindow& window_;
    std::shared_ptr<TStopToken> stop_;
    int32_t fileCount_;
    TBatchTotals totals_;
};

// The answers of a batch run to the question about existing targets.
class TOverwriteAnswers {
public:
    // WriteNew: the target was free under the policy Skip or Ask, so the write must not replace a
    // file that another program puts there meanwhile.
    enum class TDecision { Write, WriteNew, Skip, Cancel };
    // Under the policy Skip an existing target is skipped, under Replace (and Rename, whose
    // names are free) written; under Ask the user is asked unless Yes or No to all was given.
    TDecision Decide(const std::string& target, int32_t existingPolicy);
    // Whether Decide would ask the user.
    bool WouldAsk(const std::string& target, int32_t existingPolicy) const;

private:
    bool yesToAll_ = false;
    bool noToAll_ = false;
};

}  // namespace vantrel
