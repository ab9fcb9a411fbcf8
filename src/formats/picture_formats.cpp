/*
 * Registers every picture format the program reads with the file-format list, and creates a reader
 * for a file by its content. A table pairs each extension with its descriptions, kinds and a class
 * accessor. RegisterPictureFormats walks that table in order exactly once. CreateReaderForFile
 * then asks the list for the first registered class whose content test accepts the file and makes
 * an empty instance of it. The class objects come from ReaderClassOf, which creates one per reader
 * type the first time it is asked.
 */
#include "formats/picture_formats.h"

#include <mutex>
#include <string_view>

#include "formats/file_format_list.h"
#include "formats/readers/autodesk_graphic.h"
#include "formats/readers/cut_graphic.h"
#include "formats/readers/eps_graphic.h"
#include "formats/readers/gif_graphic.h"
#include "formats/readers/pcd_graphic.h"
#include "formats/readers/pcx_graphic.h"
#include "formats/readers/png_graphic.h"
#include "formats/readers/ppm_graphic.h"
#include "formats/readers/psd_graphic.h"
#include "formats/readers/psp_graphic.h"
#include "formats/readers/rla_graphic.h"
#include "formats/readers/sgi_graphic.h"
#include "formats/readers/targa_graphic.h"
#include "formats/readers/tiff_graphic.h"

namespace vantrel {

namespace {

// Each accessor returns the same static class object on every call. Several rows can share one
// accessor, for example the five rows from "win" to "icb", and they then register one class.
const TGraphicClass& TargaGraphicClass() { return ReaderClassOf<TTargaGraphic>("TTargaGraphic"); }
const TGraphicClass& TIFFGraphicClass() { return ReaderClassOf<TTIFFGraphic>("TTIFFGraphic"); }
const TGraphicClass& EPSGraphicClass() { return ReaderClassOf<TEPSGraphic>("TEPSGraphic"); }
const TGraphicClass& PCXGraphicClass() { return ReaderClassOf<TPCXGraphic>("TPCXGraphic"); }
const TGraphicClass& RLAGraphicClass() { return ReaderClassOf<TRLAGraphic>("TRLAGraphic"); }
const TGraphicClass& SGIGraphicClass() { return ReaderClassOf<TSGIGraphic>("TSGIGraphic"); }
const TGraphicClass& PSDGraphicClass() { return ReaderClassOf<TPSDGraphic>("TPSDGraphic"); }
const TGraphicClass& PPMGraphicClass() { return ReaderClassOf<TPPMGraphic>("TPPMGraphic"); }
const TGraphicClass& AutodeskGraphicClass() { return ReaderClassOf<TAutodeskGraphic>("TAutodeskGraphic"); }
const TGraphicClass& PCDGraphicClass() { return ReaderClassOf<TPCDGraphic>("TPCDGraphic"); }
const TGraphicClass& GIFGraphicClass() { return ReaderClassOf<TGIFGraphic>("TGIFGraphic"); }
const TGraphicClass& CUTGraphicClass() { return ReaderClassOf<TCUTGraphic>("TCUTGraphic"); }
const TGraphicClass& PSPGraphicClass() { return ReaderClassOf<TPSPGraphic>("TPSPGraphic"); }
const TGraphicClass& PNGGraphicClass() { return ReaderClassOf<TPNGGraphic>("TPNGGraphic"); }

// The row holds the class accessor, a function pointer, rather than the class object, because the
// class objects are statics created at run time, while a constexpr table can only hold constant
// values such as function addresses.
struct TPictureFormatRow {
    std::string_view Extension;
    // Common is the description shared by a group of extensions, and Individual is the description
    // of this one extension.
    std::string_view Common;
    std::string_view Individual;
    // The kinds combine flags, for example multi-image with raster for the TIFF rows.
    TFormatKinds Kinds;
    const TGraphicClass& (*GraphicClass)();
};

// The class order that follows from these rows is the order of the content tests.
constexpr TPictureFormatRow kPictureFormats[] = {
    {"bmp", "Windows bitmaps", "", fkRaster, BitmapGraphicClass},
    {"ico", "Windows icons", "", fkRaster, IconGraphicClass},
    {"wmf", "Windows metafiles", "", fkVector, MetafileGraphicClass},
    {"emf", "Windows metafiles", "Windows enhanced meta files", fkVector, MetafileGraphicClass},
    {"rle", "Windows bitmaps", "Run length encoded Windows bitmaps", fkRaster, BitmapGraphicClass},
    {"dib", "", "Device independant Windows bitmaps", fkRaster, BitmapGraphicClass},
    {"win", "Truevision images", "", fkRaster, TargaGraphicClass},
    {"vst", "", "", fkRaster, TargaGraphicClass},
    {"vda", "", "", fkRaster, TargaGraphicClass},
    {"tga", "", "", fkRaster, TargaGraphicClass},
    {"icb", "", "", fkRaster, TargaGraphicClass},
    {"tiff", "Tagged image file format images", "Macintosh TIFF images", fkMultiImage | fkRaster, TIFFGraphicClass},
    {"tif", "", "PC TIF images", fkMultiImage | fkRaster, TIFFGraphicClass},
    {"fax", "", "GFI fax images", fkMultiImage | fkRaster, TIFFGraphicClass},
    {"eps", "Encapsulated Postscript images", "", fkRaster, EPSGraphicClass},
    {"pcx", "ZSoft Paintbrush images", "", fkRaster, PCXGraphicClass},
    {"pcc", "", "", fkRaster, PCXGraphicClass},
    {"scr", "", "Word 5.x screen capture images", fkRaster, PCXGraphicClass},
    {"rpf", "Alias/Wavefront images", "", fkRaster, RLAGraphicClass},
    {"rla", "", "", fkRaster, RLAGraphicClass},
    {"sgi", "SGI images", "SGI true color images", fkRaster, SGIGraphicClass},
    {"rgba", "", "SGI true color images with alpha", fkRaster, SGIGraphicClass},
    {"rgb", "", "SGI true color images", fkRaster, SGIGraphicClass},
    {"bw", "", "SGI black/white images", fkRaster, SGIGraphicClass},
    {"psd", "Photoshop images", "", fkLayered | fkRaster, PSDGraphicClass},
    {"pdd", "", "", fkLayered | fkRaster, PSDGraphicClass},
    {"ppm", "Portable map images", "Portable pixel map images", fkRaster, PPMGraphicClass},
    {"pgm", "", "Portable gray map images", fkRaster, PPMGraphicClass},
    {"pbm", "", "Portable bitmap images", fkRaster, PPMGraphicClass},
    {"cel", "Autodesk images", "", fkRaster, AutodeskGraphicClass},
    {"pic", "Autodesk images", "", fkRaster, AutodeskGraphicClass},
    {"pcd", "Kodak Photo-CD images", "", fkRaster, PCDGraphicClass},
    {"gif", "CompuServe images", "", fkAnimation | fkMultiImage | fkRaster, GIFGraphicClass},
    {"cut", "Dr. Halo images", "", fkRaster, CUTGraphicClass},
    {"psp", "Paintshop Pro images", "", fkRaster | fkVector, PSPGraphicClass},
    {"png", "Portable network graphic images", "", fkRaster, PNGGraphicClass},
};

}  // namespace

// The once flag makes a second call, even a concurrent one, wait for the first to finish and then
// do nothing, so no extension is added twice.
void RegisterPictureFormats() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        for (const TPictureFormatRow& row : kPictureFormats) {
            // Rows are added in table order, and that order is the order in which the content
            // tests run. Moving a row earlier gives its class priority when several tests would
            // accept the same file. Calling GraphicClass here creates the reader's class object if
            // it does not exist yet.
            FileFormats().AddFormat(row.Extension, row.Common, row.Individual, row.Kinds, false, row.GraphicClass());
        }
    });
}

std::unique_ptr<TGraphic> CreateReaderForFile(const std::string& fileName) {
    // FindReaderForFile answers null when no content test accepts the file. That null is passed on
    // to the caller, and otherwise the class factory makes a new empty picture.
    const TGraphicClass* reader = FileFormats().FindReaderForFile(fileName);
    return reader != nullptr ? reader->Create() : nullptr;
}

}  // namespace vantrel
