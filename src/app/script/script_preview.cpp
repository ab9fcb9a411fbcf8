#include "app/script/script_preview.h"

#include "app/desktop/escape_watch.h"
#include "conversion/script/script_engine.h"

namespace vantrel {

void RenderUpTo(const TQxDIB& picture, const std::vector<ScriptCommandRow>& rows, int lastRow,
                const std::string& fileName, TQxDIB& result) {
    result.MakeCopy(picture, true);
    PTFuntype record = StartScriptRun(fileName);
    const int last = std::min(lastRow, static_cast<int>(rows.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const ScriptCommandRow& row = rows[static_cast<size_t>(i)];
        if (row.checked) ExecuteScriptLine(result, row.line, record);
    }
}

// A failed run's error is shown after OnEnded, so that ESC reaches the error box.
TScriptPreview::TScriptPreview() {
    connect(&job_, &TNewestJob::Ended, this, [this] {
        escapeWatch_.reset();
        if (OnEnded) OnEnded();
    });
}

TScriptPreview::~TScriptPreview() = default;

void TScriptPreview::Start(const TQxDIB& picture, std::vector<ScriptCommandRow> rows, const std::string& fileName) {
    auto result = std::make_shared<TQxDIB>();
    result->MakeCopy(picture, true);
    if (!escapeWatch_) escapeWatch_ = std::make_unique<TEscapeWatch>([this] { Stop(); });
    job_.Start(
        [this, result, rows = std::move(rows), fileName] {
            rowsDone_ = 0;
            RunRows(*result, rows, fileName);
        },
        [this, result] {
            if (OnResult) OnResult(*result);
        });
}

// On the worker. Each row waits until its caption is shown, so that a stop asked meanwhile ends
// the run after that row.
void TScriptPreview::RunRows(TQxDIB& picture, const std::vector<ScriptCommandRow>& rows, const std::string& fileName) {
    PTFuntype record = StartScriptRun(fileName);
    for (const ScriptCommandRow& row : rows) {
        if (job_.StopToken().StopRequested()) return;
        ++rowsDone_;
        CallOnGuiThread([&] {
            if (OnRow) OnRow(row.caption);
        });
        if (row.checked) ExecuteScriptLine(picture, row.line, record);
    }
}

}  // namespace vantrel
