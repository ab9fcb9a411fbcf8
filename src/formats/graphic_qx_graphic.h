#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "formats/color_manager.h"
#include "formats/image_properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/stream.h"

namespace vantrel {

// Base of the picture readers: a platform bitmap that loads one file format, recognises that
// format by content, and owns a colour manager for its rows. Each reader class is made known to
// the registries through ReaderClassOf.
class TGraphicQxGraphic : public TBitmap {
public:
    TGraphicQxGraphic();
    ~TGraphicQxGraphic() override;

    // The content test; a reader hides it with its own. The base knows no format.
    static bool AcceptsStream(TStream& stream);

    // Reads the header at the stream's position into the image properties; true when it is of
    // this reader's format. The base clears the properties and knows no format.
    virtual bool ReadImageInfo(TStream& stream, uint32_t imageIndex);

    const TImageProperties& ImageProperties() const { return imageProperties_; }
    TColorManager& ColorManager() { return *colorManager_; }

    // Takes the other reader's image properties, then its pixels, format and colours.
    using TBitmap::Assign;
    void Assign(const TGraphicQxGraphic& source);

protected:
    // Reports a load's progress: the start message at construction, a running step per row
    // moving the band down, the end when it goes out of scope, also when an exception passes.
    class LoadProgress {
    public:
        LoadProgress(TGraphicQxGraphic& graphic, std::string_view message);
        // Rows of the given width, for a picture whose properties were not read from a file.
        LoadProgress(TGraphicQxGraphic& graphic, std::string_view message, int32_t width);
        ~LoadProgress();
        LoadProgress(const LoadProgress&) = delete;
        LoadProgress& operator=(const LoadProgress&) = delete;

        // After row (counted from 0) of height rows.
        void RowDone(uint32_t row, uint32_t height);

    private:
        TGraphicQxGraphic& graphic_;
        TRect band_;
    };

    // Empties the picture and notes where the load starts.
    void BeginLoad(TStream& stream);
    // Sizes the bitmap for the colour manager's target, after checking the picture limits.
    void SizeForTarget(uint32_t width, uint32_t height);
    // Gives the bitmap the palette's colours.
    void SetPalette(const TLogicalPalette& palette);

    TImageProperties imageProperties_;
    // Where the load began; file offsets count from here.
    int64_t streamBase_ = 0;
    // The stream being loaded, for readers that read from routines of their own.
    TStream* loadStream_ = nullptr;

private:
    std::unique_ptr<TColorManager> colorManager_;
};

// Opens the file read-only and answers the class's content test on it; a class without one
// answers false. An error opening the file raises.
bool AcceptsFile(const TGraphicClass& graphicClass, const std::filesystem::path& fileName);

// The class object of a reader, with its factory and content test.
template <class Reader>
const TGraphicClass& ReaderClassOf(std::string_view name) {
    static const TGraphicClass readerClass{name, [] { return std::make_unique<Reader>(); }, &Reader::AcceptsStream};
    return readerClass;
}

}  // namespace vantrel
