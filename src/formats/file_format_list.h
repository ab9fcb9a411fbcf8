#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/picture.h"
#include "platform/stream.h"

namespace vantrel {

// What kind of pictures a format holds (stored with each extension, for the record).
using TFormatKinds = uint8_t;
inline constexpr TFormatKinds fkAnimation = 1;
inline constexpr TFormatKinds fkLayered = 2;
inline constexpr TFormatKinds fkMultiImage = 4;
inline constexpr TFormatKinds fkRaster = 8;
inline constexpr TFormatKinds fkVector = 16;

// A graphic class with the description its extensions share and their number.
struct TClassEntry {
    const TGraphicClass* GraphicClass = nullptr;
    std::string Description;
    uint32_t Count = 0;
};

// An extension (without the dot), its own description and kinds, and its class.
struct TExtensionEntry {
    std::string Extension;
    std::string Description;
    TFormatKinds FormatKinds = 0;
    TClassEntry* ClassEntry = nullptr;
};

// The registry of picture formats: which extension belongs to which graphic class. Every
// registration is passed on to TPicture, and the classes' content tests find the reader of a
// file whatever its name.
class TFileFormatList {
public:
    TFileFormatList();
    // Clears, so the classes leave TPicture too.
    ~TFileFormatList();
    TFileFormatList(const TFileFormatList&) = delete;
    TFileFormatList& operator=(const TFileFormatList&) = delete;

    // Unregisters every class from TPicture and forgets all entries.
    void Clear();

    // The entry of the extension (without regard to case), -1 when none or empty.
    int IndexOfExtension(std::string_view extension) const;
    // The entry of exactly that class, -1 when none.
    int IndexOfClass(const TGraphicClass& graphicClass) const;

    // Registers the extension for the class here and with TPicture. An empty extension does
    // nothing; a known one raises EInvalidGraphic unless replace is set, which moves it to the
    // class and keeps its description and kinds. A non-empty common description becomes the
    // class's.
    void AddFormat(std::string_view extension, std::string_view common, std::string_view individual,
                   TFormatKinds formatKinds, bool replace, const TGraphicClass& graphicClass);
    // Removes the extension; the class leaves TPicture with its last extension. With an empty
    // extension, removes every extension of the class and the class.
    void RemoveFormat(std::string_view extension, const TGraphicClass& graphicClass);

    // The first class in registration order whose content test accepts the stream; none when
    // none does. Classes without a content test are passed over.
    const TGraphicClass* FindReaderForStream(TStream& stream) const;
    // As above on the file, opened read-only; an error opening it raises.
    const TGraphicClass* FindReaderForFile(const std::filesystem::path& fileName) const;

    // The description TPicture gets for an extension: its own, else its class's.
    std::string DescriptionOf(int extensionIndex) const;

    int ClassCount() const { return static_cast<int>(classes_.size()); }
    const TClassEntry& ClassAt(int index) const { return *classes_[static_cast<size_t>(index)]; }
    int ExtensionCount() const { return static_cast<int>(extensions_.size()); }
    const TExtensionEntry& ExtensionAt(int index) const { return *extensions_[static_cast<size_t>(index)]; }

private:
    TClassEntry& EntryOfClass(const TGraphicClass& graphicClass, std::string_view common);
    void ReleaseClassEntry(TClassEntry& entry);

    std::vector<std::unique_ptr<TClassEntry>> classes_;
    std::vector<std::unique_ptr<TExtensionEntry>> extensions_;
};

// The program's registry, filled at start-up by RegisterPictureFormats.
TFileFormatList& FileFormats();

}  // namespace vantrel
