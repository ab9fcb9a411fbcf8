/*
 * Deletes the history text files from the history folder, then removes the per-user temporary list
 * file, ignoring any error from that removal.
 */
#include "options/history_clearing.h"

#include "conversion/history_log.h"
#include "platform/user_folder.h"

namespace vantrel {

namespace {
constexpr const char* kTempListFileName = "~templist.tmp";
}

void ClearHistory() {
    DeleteHistoryFiles((HistoryFolder() / "*.txt").string());
    std::error_code ignored;
    std::filesystem::remove(UserFile(kTempListFileName), ignored);
}

}  // namespace vantrel
