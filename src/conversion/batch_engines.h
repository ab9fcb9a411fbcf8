#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "conversion/batch_list.h"
#include "conversion/batch_report.h"

namespace vantrel {

class TIParams;
class TStringList;

// The batch engines report in the progress window and go on after a failed file. Each file is
// loaded afresh with its own copy of params, so no picture or metadata of one file reaches
// another's output. An empty list does nothing. The stop token ends a run early: the window's
// Stop and Close raise it, and so may whoever started the run.

// Converts every file to the output format of the batch type 0..10 (another type fails every
// file), named by BuildOutputFileName.
TBatchTotals BatchConvert(int32_t outputType, const TStringList& files, TIParams& params,
                          std::shared_ptr<TStopToken> stop = std::make_shared<TStopToken>());
// Runs the script on every file and writes each in the script's output type.
TBatchTotals BatchScriptConvert(const std::string& scriptFile, const TStringList& files, TIParams& params,
                                std::shared_ptr<TStopToken> stop = std::make_shared<TStopToken>());
// Renames every file of the list by the pattern (MakeRenamedName from start), never over an
// existing file; afterwards the list holds the renamed files. templateLabel is the caption
// the report shows before the pattern.
TBatchTotals BatchRename(TBatchList& list, const std::string& pattern, int32_t start,
                         const std::string& templateLabel = "Template:",
                         std::shared_ptr<TStopToken> stop = std::make_shared<TStopToken>());

}  // namespace vantrel
