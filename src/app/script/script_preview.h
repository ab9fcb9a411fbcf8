#pragma once
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/script/script_command_rows.h"
#include "conversion/script/script_params.h"
#include "engine/fast_dib.h"
#include "qt_support/newest_job.h"

namespace vantrel {

class TEscapeWatch;

// The checked rows 0..lastRow run in order on a copy of the picture, into result; one command
// record serves all rows, so IF, Else and EndIF rows act on the rows after them.
void RenderUpTo(const TQxDIB& picture, const std::vector<ScriptCommandRow>& rows, int lastRow,
                const std::string& fileName, TQxDIB& result);

// The editor's preview run: the checked rows on a copy of the picture, on a worker thread so
// that the window keeps painting and taking input; ESC or Stop ends the run after the row that
// is running, and the picture as far as it got is handed over. The calls below come on the GUI
// thread.
class TScriptPreview : public QObject {
public:
    TScriptPreview();
    ~TScriptPreview() override;

    std::function<void(const std::string& caption)> OnRow;  // before each row, while it waits
    std::function<void(const TQxDIB& result)> OnResult;     // a run that ended without error
    std::function<void()> OnEnded;                          // every run's end, also after an error

    // Starts a run over the rows (a copy: edits while it runs do not touch it). A run already
    // going is stopped and its result dropped; this one starts when it has ended.
    void Start(const TQxDIB& picture, std::vector<ScriptCommandRow> rows, const std::string& fileName);
    void Stop() { job_.Stop(); }
    // From Start until OnEnded.
    bool Running() const { return job_.Busy(); }
    // The rows handled by the run going or the last one.
    int RowsDone() const { return rowsDone_; }

private:
    void RunRows(TQxDIB& picture, const std::vector<ScriptCommandRow>& rows, const std::string& fileName);

    std::unique_ptr<TEscapeWatch> escapeWatch_;
    std::atomic<int> rowsDone_ = 0;
    // Last, so that a run still going ends before the members it uses go.
    TNewestJob job_;
};

}  // namespace vantrel
