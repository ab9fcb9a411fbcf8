#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/script/script_command_rows.h"
#include "conversion/script/script_params.h"
#include "engine/fast_dib.h"

namespace vantrel {

class TEscapeWatch;

// The checked rows 0..lastRow run in order on a copy of the picture, into result; one command
// record serves all rows, so IF, Else and EndIF rows act on the rows after them.
void RenderUpTo(const TQxDIB& picture, const std::vector<ScriptCommandRow>& rows, int lastRow,
                const std::string& fileName, TQxDIB& result);

// The editor's preview run: the checked rows on a copy of the picture, one row per turn of the
// event loop so that the window keeps painting and taking input; ESC or Stop ends the run after
// the row that is running, and the picture as far as it got is handed over.
class TScriptPreview : public QObject {
public:
    TScriptPreview();
    ~TScriptPreview() override;

    std::function<void(const std::string& caption)> OnRow;  // before each row
    std::function<void(const TQxDIB& result)> OnResult;     // a run that ended without error
    std::function<void()> OnEnded;                          // every run's end, also after an error

    // Starts a run over the rows (a copy: edits while it runs do not touch it); a run already
    // going is dropped first.
    void Start(const TQxDIB& picture, std::vector<ScriptCommandRow> rows, const std::string& fileName);
    void Stop() { stopRequested_ = true; }
    bool Running() const { return running_; }
    // The rows handled by the run going or the last one.
    int RowsDone() const { return next_; }

private:
    void Step();
    void Finish(bool showResult);

    QTimer stepTimer_;
    TQxDIB work_;
    PTFuntype record_;
    std::vector<ScriptCommandRow> rows_;
    std::unique_ptr<TEscapeWatch> escapeWatch_;
    int next_ = 0;
    bool running_ = false;
    bool stopRequested_ = true;
};

}  // namespace vantrel
