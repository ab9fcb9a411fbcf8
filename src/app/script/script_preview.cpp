#include "app/script/script_preview.h"

#include <exception>

#include "app/desktop/escape_watch.h"
#include "conversion/script/script_engine.h"
#include "qt_support/handler_guard.h"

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

TScriptPreview::TScriptPreview() {
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(0);
    connect(&stepTimer_, &QTimer::timeout, this, [this] { Step(); });
}

TScriptPreview::~TScriptPreview() = default;

void TScriptPreview::Start(const TQxDIB& picture, std::vector<ScriptCommandRow> rows, const std::string& fileName) {
    if (running_) Finish(false);
    work_.MakeCopy(picture, true);
    record_ = StartScriptRun(fileName);
    rows_ = std::move(rows);
    next_ = 0;
    stopRequested_ = false;
    running_ = true;
    escapeWatch_ = std::make_unique<TEscapeWatch>([this] { stopRequested_ = true; });
    stepTimer_.start();
}

void TScriptPreview::Step() {
    if (stopRequested_ || next_ >= static_cast<int>(rows_.size())) return Finish(true);
    const ScriptCommandRow& row = rows_[static_cast<size_t>(next_++)];
    if (OnRow) OnRow(row.caption);
    std::exception_ptr failure;
    try {
        if (row.checked) ExecuteScriptLine(work_, row.line, record_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) return stepTimer_.start();
    // The run ends before the error is shown, so that ESC reaches the error box.
    Finish(false);
    RunGuarded([&] { std::rethrow_exception(failure); });
}

void TScriptPreview::Finish(bool showResult) {
    stepTimer_.stop();
    escapeWatch_.reset();
    running_ = false;
    stopRequested_ = true;
    if (showResult && OnResult) OnResult(work_);
    if (OnEnded) OnEnded();
}

}  // namespace vantrel
