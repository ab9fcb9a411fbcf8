#include "platform/graphics/graphic.h"

#include "platform/stream.h"

namespace vantrel {

void TGraphic::LoadFromFile(const std::filesystem::path& path) {
    TFileStream stream(path, FileMode::OpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::filesystem::path& path) const {
    TFileStream stream(path, FileMode::Create);
    SaveToStream(stream);
    stream.Flush();
}

}  // namespace vantrel
