/*
 * Converts runs of pixels between the sample layouts of TIEColorKind. With colour management on
 * and both profiles valid, the ICC transform is tried first. When that transform is skipped or
 * fails, built-in conversions take over, and these go only from BGR to another layout or from
 * another layout to BGR. ForEachPixel walks the source and destination in steps of their pixel
 * sizes and hands each pair to a per-pixel routine.
 */
#include "imaging/io/ie_color_conversion.h"

#include <cstring>

#include "coding/cmyk_pixels.h"
#include "imaging/model/cielab.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {
namespace {

// Runs convert(sourcePixel, destPixel) over count pixels of the given byte sizes.
template <typename Convert>
void ForEachPixel(const void* source, int sourceSize, void* dest, int destSize, int64_t count, Convert convert) {
    auto in = static_cast<const uint8_t*>(source);
    auto out = static_cast<uint8_t*>(dest);
    for (int64_t i = 0; i < count; ++i, in += sourceSize, out += destSize) convert(in, out);
}

void FromBGR(const void* source, TIEColorKind destKind, void* dest, int64_t count) {
    switch (destKind) {
        case iecBGR:
            // Same layout, so a plain copy; memmove keeps an overlapping source and destination
            // correct.
            std::memmove(dest, source, static_cast<size_t>(count) * 3);
            break;
        case iecCMYK:
            ForEachPixel(source, 3, dest, 4, count, BgrToCmyk);
            break;
        case iecCIELab:
            ForEachPixel(source, 3, dest, 3, count, [](const uint8_t* bgr, uint8_t* lab) {
                // Blue goes into the low byte, green into bits 8 to 15 and red into bits 16 to 23.
                // Only the first three bytes of the result are stored.
                const TIECIELab value = IERGBToCIELab(uint32_t{bgr[0]} | uint32_t{bgr[1]} << 8 | uint32_t{bgr[2]} << 16);
                std::memcpy(lab, &value, 3);
            });
            break;
        case iecGray8:
            ForEachPixel(source, 3, dest, 1, count,
                         [](const uint8_t* bgr, uint8_t* grey) { *grey = static_cast<uint8_t>(IEGray8(bgr[2], bgr[1], bgr[0])); });
            break;
        // Other destinations leave dest untouched.
        default:
            break;
    }
}

void ToBGR(const void* source, TIEColorKind sourceKind, void* dest, int64_t count) {
    switch (sourceKind) {
        case iecRGB:
            ForEachPixel(source, 3, dest, 3, count, [](const uint8_t* rgb, uint8_t* bgr) {
                bgr[0] = rgb[2];
                bgr[1] = rgb[1];
                bgr[2] = rgb[0];
            });
            break;
        case iecCMYK:
            ForEachPixel(source, 4, dest, 3, count, CmykToBgr);
            break;
        case iecCMYK6Ink:
            ForEachPixel(source, 6, dest, 3, count, [](const uint8_t* ink, uint8_t* bgr) {
                // The six-ink layout stores 255 for full ink, while iecCMYK stores 255 for no ink.
                // The four ink bytes are therefore complemented before CmykToBgr, and bytes 4 and
                // 5 are skipped.
                const uint8_t cmyk[4] = {static_cast<uint8_t>(255 - ink[0]), static_cast<uint8_t>(255 - ink[1]),
                                         static_cast<uint8_t>(255 - ink[2]), static_cast<uint8_t>(255 - ink[3])};
                CmykToBgr(cmyk, bgr);
            });
            break;
        case iecCIELab:
            ForEachPixel(source, 3, dest, 3, count, [](const uint8_t* lab, uint8_t* bgr) {
                TIECIELab value;
                std::memcpy(&value, lab, 3);
                const TBGRPixel pixel = IECIELabToRGB(value);
                std::memcpy(bgr, &pixel, 3);
            });
            break;
        case iecRGB48:
            // The high byte of each little-endian word.
            ForEachPixel(source, 6, dest, 3, count, [](const uint8_t* rgb, uint8_t* bgr) {
                // R occupies bytes 0-1, G bytes 2-3 and B bytes 4-5, so blue's high byte is byte
                // 5; each sample keeps only its top 8 bits.
                bgr[0] = rgb[5];
                bgr[1] = rgb[3];
                bgr[2] = rgb[1];
            });
            break;
        case iecRGB48BigEndian:
            ForEachPixel(source, 6, dest, 3, count, [](const uint8_t* rgb, uint8_t* bgr) {
                // Big-endian words put the high byte first, at the even offsets.
                bgr[0] = rgb[4];
                bgr[1] = rgb[2];
                bgr[2] = rgb[0];
            });
            break;
        default:
            break;
    }
}

}  // namespace

void IEConvertColorFormat(const void* source, TIEColorKind sourceKind, void* dest, TIEColorKind destKind,
                          int64_t count, TIOParamsVals* params) {
    // Nothing to convert, so the profile transform is not attempted either.
    if (count <= 0) return;
    // Each condition guards the next. Missing params, a missing or invalid input profile, an
    // invalid output profile or Transform answering false all fall through to the built-in
    // conversions.
    if (IEColorManagement && params && params->InputICC() && params->InputICC()->IsValid() &&
        params->GetOutputICC().IsValid() &&
        params->InputICC()->Transform(params->GetOutputICC(), sourceKind, destKind, 0, 0, source, dest,
                                      static_cast<int32_t>(count)))
        return;
    // A BGR source goes to FromBGR even for a BGR destination, where it is copied. A pair with
    // neither side BGR converts nothing.
    if (sourceKind == iecBGR)
        FromBGR(source, destKind, dest, count);
    else if (destKind == iecBGR)
        ToBGR(source, sourceKind, dest, count);
}

}  // namespace vantrel
