/*
 * Writes the bitmap as a binary anymap. The variant is picked from BitsPerSample, SamplesPerPixel
 * and the pixel format, and a header carrying the saved comments is built. Each row is then
 * converted into one byte buffer, which goes to the stream in a single write. Pictures are first
 * converted into a held ie1g or ie24RGB copy; an ieRGB48 picture written as P6 16 is read from its
 * own samples.
 */
#include <memory>
#include <string>
#include <vector>

#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_pnm_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {
namespace {

enum class TPnmVariant { Bitmap, Greymap, Pixmap8, Pixmap16 };

TPnmVariant ChooseVariant(const TIOParamsVals& params, TIEBitmap& bitmap) {
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // The checks run in order, so an ie1g picture always becomes P4. An ie24RGB picture with 16
    // bits and one sample matches none of the first three checks and falls through to Pixmap8.
    if ((params.BitsPerSample == 1 && params.SamplesPerPixel == 1) || format == ie1g) return TPnmVariant::Bitmap;
    if (params.BitsPerSample == 8 && params.SamplesPerPixel == 1) return TPnmVariant::Greymap;
    if ((params.BitsPerSample == 16 && params.SamplesPerPixel == 3) || format == ieRGB48) return TPnmVariant::Pixmap16;
    return TPnmVariant::Pixmap8;
}

std::string Header(TPnmVariant variant, const TIOParamsVals& params, int width, int height) {
    // Indexed by the enum's order, so the two must change together; both pixmap variants share
    // "P6".
    static constexpr const char* kMagic[] = {"P4 ", "P5 ", "P6 ", "P6 "};
    std::string text = kMagic[static_cast<int>(variant)];
    for (int i = 0; i < params.PnmComments.Count(); ++i) text += "\n# " + params.PnmComments[i] + "\n";
    text += std::to_string(width) + " " + std::to_string(height);
    // P4 carries no maximum.
    if (variant == TPnmVariant::Greymap || variant == TPnmVariant::Pixmap8) text += " 255";
    if (variant == TPnmVariant::Pixmap16) text += " 65535";
    return text + "\n";
}

// 16-bit anymap samples are most significant byte first.
void AppendBig16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

}  // namespace

void IEWritePNMStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    const TPnmVariant variant = ChooseVariant(params, bitmap);
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    const std::string header = Header(variant, params, width, height);
    std::vector<uint8_t> out(header.begin(), header.end());
    // Owns any converted copy, keeping picture valid until all rows are written.
    std::unique_ptr<TIEBitmap> holder;
    // A Pixmap16 picture in any format other than ieRGB48 goes through ie24RGB and is widened
    // below.
    const bool deep = variant == TPnmVariant::Pixmap16 && bitmap.GetPixelFormat() == ieRGB48;
    TIEBitmap& picture = variant == TPnmVariant::Bitmap ? IEPictureIn(bitmap, ie1g, holder)
                         : deep                         ? bitmap
                                                        : IEPictureIn(bitmap, ie24RGB, holder);
    IEForEachRow(height, progress, [&](int y) {
        const uint8_t* row = picture.GetScanLine(y);
        if (variant == TPnmVariant::Bitmap) {
            // ie1g marks white with 1 and P4 marks black with 1, so each byte is inverted, padding
            // bits included.
            for (int i = 0; i < (width + 7) / 8; ++i) out.push_back(static_cast<uint8_t>(~row[i]));
            return;
        }
        for (int x = 0; x < width; ++x) {
            if (deep) {
                const TRGB48 p = reinterpret_cast<const TRGB48*>(row)[x];
                for (uint16_t v : {p.r, p.g, p.b}) AppendBig16(out, v);
                continue;
            }
            const TBGRPixel p = reinterpret_cast<const TBGRPixel*>(row)[x];
            if (variant == TPnmVariant::Greymap) {
                out.push_back(static_cast<uint8_t>(IEGray8(p.r, p.g, p.b)));
            } else if (variant == TPnmVariant::Pixmap16) {
                // Multiplying by 257 maps 0..255 onto 0..65535: 255 gives 65535 and 128 gives
                // 32896.
                for (uint8_t v : {p.r, p.g, p.b}) AppendBig16(out, static_cast<uint16_t>(v * 257));
            } else {
                // TBGRPixel holds blue first; the file wants red first.
                out.insert(out.end(), {p.r, p.g, p.b});
            }
        }
    });
    IEWriteBytes(stream, out, progress);
}

void IEPNMCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    IEWritePNMStream(stream, bitmap, params, progress);
}

}  // namespace vantrel
