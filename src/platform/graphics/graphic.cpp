/*
 * Implements file loading, straight from a file stream, and file saving, which builds the picture
 * in memory before the file is touched.
 */
#include "platform/graphics/graphic.h"

#include <string_view>

#include "platform/atomic_file.h"
#include "platform/stream.h"

namespace vantrel {

void TGraphic::LoadFromFile(const std::filesystem::path& path) {
    TFileStream stream(path, FileMode::OpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::filesystem::path& path) const {
    // A throw from SaveToStream happens before any file is opened.
    TMemoryStream stream;
    SaveToStream(stream);
    const std::vector<uint8_t>& bytes = stream.Data();
    WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace vantrel
