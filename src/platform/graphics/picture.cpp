/*
 * Keeps a process-wide registry of graphic factories by file extension, and lets TPicture hold,
 * copy, load and save one graphic through it. Each extension maps to a list of registrations in
 * the order they were added, and lookups take the last one. Removing a class's registrations
 * therefore brings back the earlier ones. A mutex guards the map. Loading builds a fresh graphic
 * from the factory and replaces the held one only after it has loaded.
 */
#include "platform/graphics/picture.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

struct FileFormat {
    std::string description;
    GraphicFactory factory;
    const TGraphicClass* graphicClass;  // none for a registration by factory alone
};

template <class Graphic>
const TGraphicClass& GraphicClassOf(std::string_view name) {
    // One static instance per Graphic type, made on the first call, so each accessor returns the
    // same address every time, which Remove compares against.
    static const TGraphicClass graphicClass{name, [] { return std::make_unique<Graphic>(); }};
    return graphicClass;
}

// Registrations per extension, oldest first: the last one is in force.
class FileFormatRegistry {
public:
    FileFormatRegistry() {
        // The constructor runs on the first Registry call; these come first, so any later
        // registration of these extensions takes over.
        Add("bmp", "Bitmaps", BitmapGraphicClass().Create, &BitmapGraphicClass());
        Add("ico", "Icons", IconGraphicClass().Create, &IconGraphicClass());
        Add("emf", "Enhanced Metafiles", MetafileGraphicClass().Create, &MetafileGraphicClass());
        // WMF and EMF share one class, so a single UnregisterGraphicClass call removes both.
        Add("wmf", "Metafiles", MetafileGraphicClass().Create, &MetafileGraphicClass());
    }

    void Add(std::string_view extension, std::string_view description, GraphicFactory factory,
             const TGraphicClass* graphicClass) {
        const std::string key = Key(extension);
        // A registration with an empty extension or no factory is dropped. Key is computed before
        // locking because it touches no shared state.
        if (key.empty() || !factory) return;
        std::lock_guard lock(mutex_);
        formats_[key].push_back(FileFormat{std::string(description), std::move(factory), graphicClass});
    }

    void Remove(const TGraphicClass& graphicClass) {
        std::lock_guard lock(mutex_);
        for (auto entry = formats_.begin(); entry != formats_.end();) {
            std::erase_if(entry->second, [&](const FileFormat& f) { return f.graphicClass == &graphicClass; });
            // An extension left with no registrations is erased, so Find never meets an empty list
            // and back() has an element.
            entry = entry->second.empty() ? formats_.erase(entry) : std::next(entry);
        }
    }

    GraphicFactory Find(std::string_view extension) {
        std::lock_guard lock(mutex_);
        const auto found = formats_.find(Key(extension));
        // Returns the factory by value, so it stays usable after the lock is released or the entry
        // is removed.
        return found == formats_.end() ? GraphicFactory{} : found->second.back().factory;
    }

private:
    static std::string Key(std::string_view extension) {
        // Example: ".BMP" and "bmp" both give the key "bmp".
        if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
        return LowerCase(extension);
    }

    std::mutex mutex_;
    std::map<std::string, std::vector<FileFormat>> formats_;
};

FileFormatRegistry& Registry() {
    static FileFormatRegistry registry;
    return registry;
}

}  // namespace

const TGraphicClass& BitmapGraphicClass() { return GraphicClassOf<TBitmap>("TBitmap"); }
const TGraphicClass& IconGraphicClass() { return GraphicClassOf<TIcon>("TIcon"); }
const TGraphicClass& MetafileGraphicClass() { return GraphicClassOf<TMetafile>("TMetafile"); }

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(std::string_view extension, std::string_view description, GraphicFactory factory) {
    Registry().Add(extension, description, std::move(factory), nullptr);
}

void TPicture::RegisterFileFormat(std::string_view extension, std::string_view description,
                                  const TGraphicClass& graphicClass) {
    Registry().Add(extension, description, graphicClass.Create, &graphicClass);
}

void TPicture::UnregisterGraphicClass(const TGraphicClass& graphicClass) { Registry().Remove(graphicClass); }

GraphicFactory TPicture::FileFormatFor(std::string_view extension) { return Registry().Find(extension); }

void TPicture::SetGraphic(const TGraphic* graphic) { graphic_ = graphic ? graphic->Clone() : nullptr; }

TBitmap& TPicture::Bitmap() {
    // A graphic of any other class is discarded here, along with its content.
    if (dynamic_cast<TBitmap*>(graphic_.get()) == nullptr) graphic_ = std::make_unique<TBitmap>();
    return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    const GraphicFactory factory = FileFormatFor(extension);
    if (!factory) throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");
    // If loading throws, the new graphic is destroyed and graphic_ keeps the one it had.
    std::unique_ptr<TGraphic> graphic = factory();
    graphic->LoadFromFile(path);
    graphic_ = std::move(graphic);
}

void TPicture::SaveToFile(const std::filesystem::path& path) const {
    if (!graphic_) throw EInvalidGraphicOperation("Cannot save an empty picture");
    graphic_->SaveToFile(path);
}

}  // namespace vantrel
