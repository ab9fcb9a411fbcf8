#pragma once
#include <cstdint>

namespace vantrel {

struct TIOParamsVals;

// Sample layouts of the rows the TIFF and JPEG codecs convert.
enum TIEColorKind : uint8_t {
    iecRGB,         // 3 bytes R, G, B
    iecBGR,         // TBGRPixel
    iecCMYK,        // 4 bytes C, M, Y, K, complemented (255 = no ink)
    iecCMYK6Ink,    // 6-byte pixels: 4 ink bytes (255 = full ink), then 2 bytes passed over
    iecCIELab,      // TIECIELab
    iecGray8,       // 1 byte
    iecRGB48,       // 3 little-endian 16-bit words R, G, B
    iecRGB48BigEndian,
};

// Converts count pixels from source to dest. With IEColorManagement on and params holding a
// valid input profile, the ICC transform to the output profile is tried first. Pairs without a
// conversion (any destination but BGR, except BGR to CMYK, CIELab and grey) leave dest untouched.
// The source is never changed.
void IEConvertColorFormat(const void* source, TIEColorKind sourceKind, void* dest, TIEColorKind destKind,
                          int64_t count, TIOParamsVals* params);

// The routine the codecs call for colour-space changes; IEConvertColorFormat unless replaced.
using TIEConvertColorFunction = void (*)(const void* source, TIEColorKind sourceKind, void* dest,
                                         TIEColorKind destKind, int64_t count, TIOParamsVals* params);
inline TIEConvertColorFunction IEConvertColorFunction = IEConvertColorFormat;

// Whether the conversion tries the parameters' ICC profiles first; off unless the program turns
// it on.
inline bool IEColorManagement = false;

}  // namespace vantrel
