#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/graphic.h"

namespace vantrel {

class TBitmap;

class TStream;

// Makes an empty picture of one graphic class.
using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

// A graphic class as the picture registries know it: one instance per class, for the life of the
// program, compared by address.
struct TGraphicClass {
    std::string_view Name;
    GraphicFactory Create;
    // The content test of a class that recognises its files by their bytes: true when the bytes
    // from the stream's position are of its format; the position is left as it was. None for
    // classes that load by extension only.
    bool (*AcceptsStream)(TStream& stream) = nullptr;
};

// The platform's own graphic classes.
const TGraphicClass& BitmapGraphicClass();
const TGraphicClass& IconGraphicClass();
const TGraphicClass& MetafileGraphicClass();

// A holder of one graphic of any registered class. Files load through the class registered for
// their extension; BMP, ICO, WMF and EMF are registered from the start.
class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Registers a graphic class for an extension (with or without its dot, any case); a later
    // registration of the same extension takes it over. An empty extension is ignored.
    static void RegisterFileFormat(std::string_view extension, std::string_view description, GraphicFactory factory);
    // As above for a graphic class, which UnregisterGraphicClass can take back.
    static void RegisterFileFormat(std::string_view extension, std::string_view description,
                                   const TGraphicClass& graphicClass);
    // Takes back every registration of the class; an extension that an earlier registration
    // named goes back to that registration's class.
    static void UnregisterGraphicClass(const TGraphicClass& graphicClass);
    // The factory registered for an extension (with or without its dot, any case), or none.
    static GraphicFactory FileFormatFor(std::string_view extension);

    // None while the picture is empty.
    TGraphic* Graphic() const { return graphic_.get(); }
    // Stores a copy of the graphic (none empties the picture).
    void SetGraphic(const TGraphic* graphic);
    void Assign(const TPicture& source) { SetGraphic(source.Graphic()); }
    // The picture's graphic as a bitmap; any other graphic is first replaced by an empty bitmap.
    TBitmap& Bitmap();

    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Loads through the class registered for the file's extension, compared without regard to
    // case. An extension without a class raises EInvalidGraphic; on any failure the picture
    // stays as it was.
    void LoadFromFile(const std::filesystem::path& path);
    // Raises EInvalidGraphicOperation when the picture is empty.
    void SaveToFile(const std::filesystem::path& path) const;

private:
    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vantrel
