#pragma once
#include <optional>
#include <string>
#include <vector>

#include "conversion/savers.h"

namespace vantrel {

class TBitmap;
class TIParams;

// Runs the script file's command lines on the loaded bitmap and writes it to target in the
// script's output type ([Output] Type: 0 the format of sourceExt, 1..11 the output formats).
// False for an empty bitmap, an unknown type, a failing command or a failed write.
bool ApplyScriptAndSave(TBitmap& bitmap, const std::string& source, const std::string& target,
                        const std::string& scriptFile, const std::string& sourceExt, TIParams& params);
// As ApplyScriptAndSave, but raises what went wrong instead of answering false: the error of a
// command or of the writer, EInvalidArgument for an unknown type. False only for a writer that
// failed without saying why.
bool ApplyScriptAndWrite(TBitmap& bitmap, const std::string& source, const std::string& target,
                         const std::string& scriptFile, const std::string& sourceExt, TIParams& params);
// Loads source, runs the script and saves through the savers (existing-file policy of params):
// type 0 in the source's own format, else in the type's format, to target or, with
// useSourceName, beside the source. A source that does not load fails with an information box,
// a command or write that raises with an error box holding its message (outside a batch run).
TSaveResult RunScriptOnFile(const std::string& source, const std::string& target, const std::string& scriptFile,
                            TIParams& params, bool useSourceName);
// The script's [Output] Type, 0 when it names none.
int32_t ScriptOutputType(const std::string& scriptFile);
// The output format of a script type 1..11; none for 0, the source's own format. Raises
// EInvalidArgument for any other type.
std::optional<TOutputFormat> ScriptOutputFormat(int32_t type);
// The names (after "Qx_", as written, as a message shows them: ShownText) of the script's
// command lines that name no command of this version, each once, in order; running the script
// passes over them. Raises EFOpenError when the script cannot be read.
std::vector<std::string> UnknownScriptCommands(const std::string& scriptFile);
// Whether the file holds a script line: a command line ("$Qx_" + name + "$...", known or not)
// or the [Output] section. A file without one is no script (a picture given in its place, say).
// Raises EFOpenError when it cannot be read.
bool HoldsScriptLine(const std::string& scriptFile);

}  // namespace vantrel
