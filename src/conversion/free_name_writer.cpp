#include "conversion/free_name_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_names.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/temporary_file.h"

namespace vantrel {

namespace {

// Gives the finished temporary file the name unless something holds it: false when a file holds
// it (passed over at once) or a folder of the name refuses the move.
bool TakeNameIfFree(TTemporaryFile& temporary, const std::string& name) {
    if (FileExists(name)) return false;
    if (temporary.MoveToNewName(name)) return true;
    if (errno != EEXIST) throw EWriteError("Cannot write file \"" + name + "\": " + std::strerror(errno));
    return false;
}

// Refuses a name that something other than a file (or a link to one) held before the output was
// written: no policy keeps or replaces it as it does an earlier output, so the output fails, saying
// what holds the name.
void RequireNoOtherKindOfFileHolds(const std::string& name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) return;
    if (S_ISLNK(status.st_mode) && ::stat(name.c_str(), &status) != 0) {
        throw EWriteError(FormatText(LanguageMessages.MsgOutputNameIsBrokenLink, {name}));
    }
    if (S_ISDIR(status.st_mode)) throw EWriteError(FormatText(LanguageMessages.MsgOutputNameIsFolder, {name}));
    if (!S_ISREG(status.st_mode)) throw EWriteError(FormatText(LanguageMessages.MsgOutputNameNotRegular, {name}));
}

}  // namespace

std::optional<std::string> WriteUnderFreeName(const std::string& fileName, std::string_view separator,
                                              const std::function<bool(const std::string& path)>& write) {
    TTemporaryFile temporary(ExtractFilePath(fileName), fileName);
    if (!temporary.Close() || !write(temporary.Path())) return std::nullopt;
    for (int64_t n = 1;; ++n) {
        const std::string candidate = NumberedFileName(fileName, separator, n);
        if (TakeNameIfFree(temporary, candidate)) return candidate;
    }
}

TNewFileResult WriteAsNewFile(const std::string& fileName, const std::function<bool(const std::string& path)>& write) {
    RequireNoOtherKindOfFileHolds(fileName);
    TTemporaryFile temporary(ExtractFilePath(fileName), fileName);
    if (!temporary.Close() || !write(temporary.Path())) return TNewFileResult::NotWritten;
    return TakeNameIfFree(temporary, fileName) ? TNewFileResult::Written : TNewFileResult::NameTaken;
}

}  // namespace vantrel
