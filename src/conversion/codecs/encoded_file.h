#pragma once
#include <filesystem>
#include <functional>

#include "platform/stream.h"

namespace vantrel {

// Encodes into memory and, only when encode answers true, replaces the file with the bytes
// through WriteFileAtomically: a failed encoding or write leaves an existing file as it was
// and no partial file behind. Answers encode's result; raises the write errors
// (EFCreateError, EWriteError) with the system's reason.
bool WriteEncodedFile(const std::filesystem::path& fileName, const std::function<bool(TStream&)>& encode);

}  // namespace vantrel
