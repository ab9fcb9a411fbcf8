#pragma once
#include <string>
#include <vector>

namespace vantrel {

class TStringList;

// One row of the batch list: the file's name, its size text and its folder.
struct TBatchListRow {
    std::string Caption;   // the file name without folder
    std::string SizeText;  // "<kilobytes> KB"
    std::string Folder;    // with its trailing "/"
};

using TBatchList = std::vector<TBatchListRow>;

// Adds a row for the file when it exists.
void AddFileToBatchList(const std::string& fileName, TBatchList& list);
// Appends the full path of every row, in order.
void BatchListToStrings(const TBatchList& list, TStringList& paths);

}  // namespace vantrel
