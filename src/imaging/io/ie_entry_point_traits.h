#pragma once
#include <cstdint>

#include "imaging/io/ie_file_type.h"

namespace vantrel {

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
    RGB24OrBilevelOrRGB48,
};

// What the per-format entry points of TZozozUdIO do around the format's codec.
struct TIEEntryPointTraits {
    TIOFileType FileType;
    const char* HeaderTag;  // on streams with StreamHeaders, or null
    TIEHeaderRule LoadHeader;
    TIESaveFormats SaveFormats;
    bool AlphaToWriter;  // the writer receives the alpha channel as a mask
    // Loads fix a missing resolution and square the pixels (AutoAdjustDPI); headerless pixel
    // data has no resolution of its own.
    bool ResolutionHandling = true;
};

}  // namespace vantrel
