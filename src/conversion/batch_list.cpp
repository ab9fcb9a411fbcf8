/*
 * Builds batch list rows from file paths and turns rows back into full paths.
 */
#include "conversion/batch_list.h"

#include "conversion/common_helpers.h"
#include "conversion/message_format.h"
#include "platform/file_paths.h"
#include "platform/string_list.h"

namespace vantrel {

void AddFileToBatchList(const std::string& fileName, TBatchList& list) {
    // A file that does not exist is skipped without any report.
    if (!FileExists(fileName)) return;
    list.push_back({ExtractFileName(fileName), FormatText("%s KB", {GetFileSizeText(fileName, true)}),
                    ExtractFilePath(fileName)});
}

void BatchListToStrings(const TBatchList& list, TStringList& paths) {
    // Folder + Caption gives back the path the row was made from.
    for (const TBatchListRow& row : list) paths.Add(row.Folder + row.Caption);
}

}  // namespace vantrel
