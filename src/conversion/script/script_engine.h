#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "conversion/script/script_params.h"
#include "engine/fast_dib.h"

namespace vantrel {

// Parses a script line into the record and runs the command it names on the image. A line
// without "$", or naming no command, changes nothing in the image (but still sets the
// record's fields), and so does a line that an IF switched off. Errors of the operations, a
// number field of a command that runs holding anything else (EConvertError naming the command
// and the field) and a command this version lacks (EScriptCommandUnavailable) propagate.
void ExecuteScriptLine(TQxDIB& dib, std::string_view line, PTFuntype& params);

// Runs every line of a script file on the image, with a fresh record for the source file
// (no open IF, commands on). Lines that are no commands, such as the [Output] section, do
// nothing. Raises EFOpenError when the script cannot be read.
void RunScriptFile(TQxDIB& dib, const std::filesystem::path& scriptFile, const std::string& sourceFileName);

}  // namespace vantrel
