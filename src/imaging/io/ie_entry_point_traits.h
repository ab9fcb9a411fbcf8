#pragma once
#include <cstdint>
#include <string_view>

namespace vantrel {

struct TIOParamsVals;

// How the loads of TZozozUdIO by file name, file type and content reach a built-in format.
enum class TIELoadRoute : uint8_t {
    Codec,      // the format's reader through the load skeleton
    WriteOnly,  // loads by file name fail, loads from streams abort
    GIFFrames,  // LoadGIFFromFile / LoadGIFFromStream compose the frames
    Metafile,   // files are imported (ImportMetafile); loads from streams abort
    CameraRaw,  // LoadRAWFromFile / LoadRAWFromStream, which yield to a format that took "RAW"
};

// How a format's stream entry points treat the 12-byte stream header on loading.
enum class TIEHeaderRule : uint8_t {
    None,
    Required,  // with StreamHeaders the header must be there (TIFF)
    Probed,    // taken when present, whatever StreamHeaders says (JPEG)
    PCX,       // with StreamHeaders "PCX2", or the legacy four-byte "PCX" header
};

// The pixel formats a format's writer takes as they are; others are written from an ie24RGB copy.
enum class TIESaveFormats : uint8_t {
    Any,
    RGB24OrBilevel,
    RGB24OrBilevelOrFileRGB48,  // ieRGB48 only on saves to files; streams get the copy
};

// What the entry points of TZozozUdIO do around a built-in format's codec.
struct TIEEntryPointTraits {
    TIELoadRoute Load = TIELoadRoute::Codec;
    const char* HeaderTag = nullptr;  // on streams with StreamHeaders, or null
    TIEHeaderRule LoadHeader = TIEHeaderRule::None;
    TIESaveFormats SaveFormats = TIESaveFormats::Any;
    bool AlphaToWriter = false;  // the writer receives the alpha channel as a mask
    // Loads fix a missing resolution and square the pixels (AutoAdjustDPI); headerless pixel
    // data has no resolution of its own.
    bool ResolutionHandling = true;
    // With a view attached, loads may make the file's layers the view's (PSDLoadLayers), and
    // saves write the view's layers over all of them drawn together.
    bool ViewLayers = false;
    // A save to a stream writes a one-page container in place of what the stream held; adding
    // a page to a container is IEInsertDCXPage's work.
    bool SaveReplacesStream = false;
    void (*PrepareSave)(TIOParamsVals& params) = nullptr;  // before every save
    // The extensions SaveToFile writes the format under, upper case, separated by ";"; empty:
    // the registry's extensions, when the format has a writer.
    std::string_view SaveExtensions = {};
};

}  // namespace vantrel
