/*
 * Builds the picture masks and filters from fixed extension lists. Where called for, it appends
 * the camera raw extensions from the codec table, and it always appends the output formats'
 * extensions through WithOutputExtensions. Mask and AppendMask join "*.ext" pieces with a
 * separator: ';' for the browser mask, and ' ' inside the dialogs' parenthesised filters. Each
 * public function composes these in a fixed order: the fixed extensions first, then camera raw,
 * then the output formats.
 */
#include "app/desktop/picture_file_masks.h"

#include <algorithm>

#include "conversion/output_format_lists.h"

namespace vantrel {

namespace {

// Every picture the browser offers but camera raw files.
constexpr std::string_view kBrowserPictures[] = {
    "bmp", "ico", "wmf", "emf", "jfif", "jpg", "jpe", "jpeg", "rle", "dib", "win", "vst", "vda", "tga",
    "icb", "tiff", "tif", "fax", "pcx", "pcc", "scr", "rpf", "rla", "sgi", "rgb", "bw", "psd", "pdd",
    "ppm", "pgm", "pbm", "cel", "pic", "pcd", "gif", "cut", "psp", "png", "wbmp", "eps"};
// The "Common Image Files" of the open dialogs.
constexpr std::string_view kCommonPictures[] = {
    "bmp", "ico", "wmf", "emf", "jpg", "jpe", "jpeg", "tga", "tiff", "tif", "pcx", "pcc", "rgb",
    "bw", "psd", "pdd", "ppm", "pgm", "pbm", "pic", "pcd", "gif", "psp", "png", "wbmp", "eps"};
// The per-family rows of the open dialog, separated by ";;" as Qt name filters are; the Targa and
// TrueVision rows share some extensions.
constexpr std::string_view kPictureFamilies =
    "BMP (*.bmp *.rle *.dib);;JPEG (*.jpg *.jpeg *.jpe *.jfif);;CompuServe GIF (*.gif);;PNG (*.png);;"
    "TIFF (*.tiff *.tif);;Photoshop images (*.psd *.pdd);;Paint Shop Pro images (*.psp);;Photo CD (*.pcd);;"
    "PCX (*.pcx *.pcc);;EPS (*.eps);;Targa (*.tga *.vst *.icb *.vda *.win);;ICON (*.ico);;WMF EMF (*.wmf *.emf);;"
    "Autodesk Images (*.pic *.cel);;Silicon Graphics Images (*.rgb *.sgi *.bw);;"
    "TrueVision images (*.vda *.icb *.win);;Portable Bitmap,Pixelmap,Greymap (*.ppm *.pgm *.pbm);;"
    "WireLess Bitmap (*.wbmp)";
constexpr std::string_view kAllFiles = "All Files (*)";

// The separator goes only between entries: appending "png" to "*.bmp" with ';' gives
// "*.bmp;*.png", while an empty mask gets no leading separator.
void AppendMask(std::string& mask, std::string_view extension, char separator) {
    if (!mask.empty()) mask += separator;
    mask.append("*.").append(extension);
}

std::string Mask(std::span<const std::string_view> extensions, char separator) {
    std::string mask;
    for (const std::string_view extension : extensions) AppendMask(mask, extension, separator);
    return mask;
}

// The camera raw row's extensions appended to the mask.
std::string WithCameraRaw(std::string mask, char separator) {
    const std::span<const TCodecRow> codecs = CodecTable();
    // Finds the row by its TypeName through a projection.
    const auto raw = std::ranges::find(codecs, std::string_view("Camera raw"), &TCodecRow::TypeName);
    // The table's read extensions carry a leading dot, which substr(1) drops, because AppendMask
    // adds its own: ".ext" becomes "*.ext".
    for (const std::string_view extension : raw->ReadExtensions) AppendMask(mask, extension.substr(1), separator);
    return mask;
}

}  // namespace

std::string ImageFileMask(std::span<const TCodecRow> formats) {
    return WithOutputExtensions(WithCameraRaw(Mask(kBrowserPictures, ';'), ';'), formats, ';');
}

// The common mask is space-separated because it sits inside a filter's parentheses, where Qt
// splits extensions on spaces.
std::string PictureOpenFilter(std::span<const TCodecRow> formats) {
    return "Common Image Files (" + WithOutputExtensions(Mask(kCommonPictures, ' '), formats, ' ') + ");;" +
           std::string(kPictureFamilies) + ";;" + std::string(kAllFiles);
}

std::string SlideShowPictureFilter(std::span<const TCodecRow> formats) {
    return "Common Image Files (" + WithOutputExtensions(WithCameraRaw(Mask(kCommonPictures, ' '), ' '), formats, ' ') +
           ");;" + std::string(kAllFiles);
}

std::string AsciiPictureFilter(std::span<const TCodecRow> formats) {
    // The browser's pictures and SGI's "rgba".
    std::string mask;
    for (const std::string_view extension : kBrowserPictures) {
        // Inserts "rgba" just before "rgb", so the two are listed side by side.
        if (extension == "rgb") AppendMask(mask, "rgba", ' ');
        AppendMask(mask, extension, ' ');
    }
    return "All Images (" + WithOutputExtensions(mask, formats, ' ') + ")";
}

}  // namespace vantrel
