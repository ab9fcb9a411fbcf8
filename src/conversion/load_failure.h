#pragma once
#include <optional>
#include <string>

namespace vantrel {

struct TReadWarnings;

// Why the named file cannot be read at all: it is a folder, there is no such file, it is not a
// regular file (a named pipe or a device, whose data may never end), or the system refuses to
// open it for reading (with the system's reason); none when it can be read.
std::optional<std::string> MissingFileReason(const std::string& fileName);

// Why the file did not load, given the warnings of its load, in words for the user: the
// picture limits' refusal when its size was beyond them, a folder given for a file, else the
// reader's refusal (NotValidFileMessage).
std::string LoadFailureReason(const std::string& fileName, const TReadWarnings& warnings);

// Why the file cannot be read at all (MissingFileReason) when that is so; else "\"file\" is not
// a valid file." followed by the reason the reader gave, in brackets, when it gave one.
std::string NotValidFileMessage(const std::string& fileName, const TReadWarnings& warnings);

// The warning a load leaves about the file it read: that the file was cut short and the
// missing part of the picture filled in; empty when there is none.
std::string LoadWarning(const std::string& fileName, const TReadWarnings& warnings);

}  // namespace vantrel
