#pragma once
#include <string>

#include "platform/string_list.h"

namespace vantrel {

// The pictures a list file names, one a line, as the batch switches read them: lines of blanks
// only are no files, and a relative path is taken relative to the list file's folder. Raises
// EFOpenError when the list cannot be read.
TStringList LoadBatchListFile(const std::string& listFile);

// The folder a batch over the files writes into: that of the first listed file that exists
// (with its trailing "/"), else that of the first file. Empty for an empty list.
std::string BatchOutputFolder(const TStringList& files);

}  // namespace vantrel
