#pragma once
#include <filesystem>
#include <string>

namespace vantrel {

// The folder of the history logs, "History" in the per-user folder.
std::filesystem::path HistoryFolder();
// Appends the progress window's report and the end banner to the day's history log
// (History/<yyyy-mm-dd>.txt), after an empty line when the log exists; creates the folder.
// Failures are ignored: the history never stops a run.
void AppendHistoryLog();
// Deletes from the history folder every file whose name a search with mask (a folder and a
// wildcard name, such as ".../History/*.txt") finds.
void DeleteHistoryFiles(const std::string& mask);

}  // namespace vantrel
