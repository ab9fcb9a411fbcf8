#include "platform/graphics/picture.h"

#include <map>
#include <mutex>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

struct FileFormat {
    std::string description;
    GraphicFactory factory;
};

template <class Graphic>
GraphicFactory FactoryOf() {
    return [] { return std::make_unique<Graphic>(); };
}

class FileFormatRegistry {
public:
    FileFormatRegistry() {
        Add("bmp", "Bitmaps", FactoryOf<TBitmap>());
        Add("ico", "Icons", FactoryOf<TIcon>());
        Add("emf", "Enhanced Metafiles", FactoryOf<TMetafile>());
        Add("wmf", "Metafiles", FactoryOf<TMetafile>());
    }

    void Add(std::string_view extension, std::string_view description, GraphicFactory factory) {
        const std::string key = Key(extension);
        if (key.empty() || !factory) return;
        std::lock_guard lock(mutex_);
        formats_[key] = FileFormat{std::string(description), std::move(factory)};
    }

    GraphicFactory Find(std::string_view extension) {
        std::lock_guard lock(mutex_);
        const auto found = formats_.find(Key(extension));
        return found == formats_.end() ? GraphicFactory{} : found->second.factory;
    }

private:
    static std::string Key(std::string_view extension) {
        if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
        return LowerCase(extension);
    }

    std::mutex mutex_;
    std::map<std::string, FileFormat> formats_;
};

FileFormatRegistry& Registry() {
    static FileFormatRegistry registry;
    return registry;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(std::string_view extension, std::string_view description, GraphicFactory factory) {
    Registry().Add(extension, description, std::move(factory));
}

GraphicFactory TPicture::FileFormatFor(std::string_view extension) { return Registry().Find(extension); }

void TPicture::SetGraphic(const TGraphic* graphic) { graphic_ = graphic ? graphic->Clone() : nullptr; }

TBitmap& TPicture::Bitmap() {
    if (dynamic_cast<TBitmap*>(graphic_.get()) == nullptr) graphic_ = std::make_unique<TBitmap>();
    return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    const GraphicFactory factory = FileFormatFor(extension);
    if (!factory) throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");
    std::unique_ptr<TGraphic> graphic = factory();
    graphic->LoadFromFile(path);
    graphic_ = std::move(graphic);
}

void TPicture::SaveToFile(const std::filesystem::path& path) const {
    if (!graphic_) throw EInvalidGraphicOperation("Cannot save an empty picture");
    graphic_->SaveToFile(path);
}

}  // namespace vantrel
