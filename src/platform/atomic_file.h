#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Replaces the file's contents with bytes so that a failure at any point leaves the old file
// untouched: the bytes go to a temporary file in the same folder (TTemporaryFile: short, hidden,
// removed by a forced stop), which is renamed over the target once every write and the close
// have succeeded. (No fsync: settings writes come in
// hundreds, and the file systems in use report a full disk at write time.) A symbolic link is followed, so the file it names is replaced.
// Raises EFCreateError when the temporary file cannot be made and EWriteError when writing or
// renaming fails.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing when it cannot be opened or read. Raises EReadError for a file
// larger than maxBytes, so that a hostile file cannot exhaust memory.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, uintmax_t maxBytes);

}  // namespace vantrel
