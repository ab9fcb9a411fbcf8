#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Writes a new file under the first free name of fileName's numbered names (NumberedFileName
// with separator: fileName, then stem + separator + 2 + extension, ...), never replacing a file,
// not even one that another program makes meanwhile: write fills a hidden temporary file in the
// name's folder, which then takes the first name that nothing holds at that moment. Answers the
// name the file got, or nothing when write answered false (no file is then left). Raises what
// write raises, EFCreateError when the folder refuses the file and EWriteError when it cannot
// be named.
std::optional<std::string> WriteUnderFreeName(const std::string& fileName, std::string_view separator,
                                              const std::function<bool(const std::string& path)>& write);

// What WriteAsNewFile did.
enum class TNewFileResult { Written, NameTaken, NotWritten };

// Writes a new file under fileName alone, as WriteUnderFreeName does: NameTaken when a file holds
// the name by the time the file is finished, which is then left as it is; NotWritten when write
// answered false. No temporary file is left in either case. Raises as WriteUnderFreeName does, and
// EWriteError saying what holds the name, before anything is written, when a folder, a symbolic
// link that leads to no file, a named pipe, a device or a socket holds it.
TNewFileResult WriteAsNewFile(const std::string& fileName, const std::function<bool(const std::string& path)>& write);

}  // namespace vantrel
