/*
 * Encodes into memory first; the file is written only after encode answers true, so a failed
 * encoding never reaches the disk.
 */
#include "conversion/codecs/encoded_file.h"

#include <string_view>

#include "platform/atomic_file.h"

namespace vantrel {

bool WriteEncodedFile(const std::filesystem::path& fileName, const std::function<bool(TStream&)>& encode) {
    TMemoryStream memory;
    if (!encode(memory)) return false;
    WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(memory.Memory()),
                                                   static_cast<size_t>(memory.Size())));
    return true;
}

}  // namespace vantrel
