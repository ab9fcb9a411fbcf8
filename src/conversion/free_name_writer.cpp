#include "conversion/free_name_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "conversion/output_names.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/temporary_file.h"

namespace vantrel {

std::optional<std::string> WriteUnderFreeName(const std::string& fileName, std::string_view separator,
                                              const std::function<bool(const std::string& path)>& write) {
    TTemporaryFile temporary(ExtractFilePath(fileName), fileName);
    if (!temporary.Close() || !write(temporary.Path())) return std::nullopt;
    for (int64_t n = 1;; ++n) {
        const std::string candidate = NumberedFileName(fileName, separator, n);
        // Names held by a file are passed over at once; a folder of the name refuses the move.
        if (FileExists(candidate)) continue;
        if (temporary.MoveToNewName(candidate)) return candidate;
        if (errno != EEXIST) throw EWriteError("Cannot write file \"" + candidate + "\": " + std::strerror(errno));
    }
}

}  // namespace vantrel
