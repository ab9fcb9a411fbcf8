/*
 * Builds a PDF that shows each added bitmap on its own page, scaled to fit the paper.
 * IEPDFCreateDocument numbers the catalog 1 and the shared resources 2. Each IEPDFAddPage then
 * appends an image XObject, a content stream that draws it and a page dictionary, and names the
 * image /lmN in the shared XObject dictionary. IEPDFFinishDocument adds the page tree and the
 * information dictionary, then writes the header, the objects in number order while recording
 * their offsets, and an xref table built from those offsets. IEWritePDFStream runs these steps for
 * one picture and writes nothing if adding the page aborted.
 */
#include "imaging/io/formats/ie_pdf_writer.h"

#include <ctime>

#include "imaging/io/formats/ie_document_image_data.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_stream_encoders.h"
#include "imaging/model/ie_stream_text.h"
#include "imaging/model/ie_utils_geometry.h"

namespace vantrel {

namespace {

// Values of params.PDFCompression; EffectiveCompression narrows a request to what the picture kind
// supports.
enum TPDFCompression : uint8_t { pdfNone = 0, pdfRunLength = 1, pdfGroup4 = 2, pdfGroup3 = 3, pdfJPEG = 4, pdfLZW = 5 };

std::shared_ptr<TIEPDFArrayObject> MakeArray(std::vector<TIEPDFObjectPtr> items) {
    auto array = std::make_shared<TIEPDFArrayObject>();
    array->Items = std::move(items);
    return array;
}

// K -1 selects pure two-dimensional Group 4 and K 1 mixed Group 3, matching the coding chosen in
// BilevelImage; BlackIs1 makes set bits print black.
std::shared_ptr<TIEPDFDictionaryObject> FaxDecodeParms(TIEBitmap& bitmap, bool group4) {
    auto parms = std::make_shared<TIEPDFDictionaryObject>();
    parms->Set("K", IEPDFNumber(group4 ? -1 : 1));
    parms->Set("BlackIs1", std::make_shared<TIEPDFBooleanObject>(true));
    parms->Set("Columns", IEPDFNumber(bitmap.GetWidth()));
    parms->Set("Rows", IEPDFNumber(bitmap.GetHeight()));
    parms->Set("EndOfLine", std::make_shared<TIEPDFBooleanObject>(false));
    parms->Set("Uncompressed", std::make_shared<TIEPDFBooleanObject>(true));
    parms->Set("EncodedByteAlign", std::make_shared<TIEPDFBooleanObject>(false));
    parms->Set("EndOfBlock", std::make_shared<TIEPDFBooleanObject>(false));
    return parms;
}

// Without the LZW encoder hook the data go uncompressed, as in the TIFF writer.
uint8_t EffectiveCompression(const TIOParamsVals& params, bool bilevel) {
    // In order: LZW without the hook gives none for both kinds, bilevel JPEG becomes Group 3, and
    // colour keeps only JPEG and LZW. For example a colour picture asking for run-length (1) is
    // written uncompressed.
    uint8_t compression = params.PDFCompression;
    if (compression == pdfLZW && params.TIFFLZWCompress == nullptr) return pdfNone;
    if (bilevel && compression == pdfJPEG) return pdfGroup3;
    if (!bilevel && compression != pdfJPEG && compression != pdfLZW) return pdfNone;
    return compression;
}

std::shared_ptr<TIEPDFStreamObject> BilevelImage(TIEBitmap& bitmap, TIOParamsVals& params,
                                                 const TIECodecProgress& progress) {
    auto image = std::make_shared<TIEPDFStreamObject>();
    auto& dictionary = *image->Dictionary;
    switch (EffectiveCompression(params, true)) {
        case pdfRunLength: {
            IEPackBitsEncode(IEBilevelRows(bitmap, progress), image->Data);
            dictionary.Set("Filter", MakeArray({IEPDFName("RunLengthDecode")}));
            break;
        }
        case pdfGroup4:
        case pdfGroup3: {
            // Recomputed to tell the two fax cases apart; it equals the switch value.
            const bool group4 = EffectiveCompression(params, true) == pdfGroup4;
            image->Data = IEFaxEncodePicture(bitmap, group4 ? TCcittCoding::Group4 : TCcittCoding::Group3TwoD, progress);
            dictionary.Set("Filter", IEPDFName("CCITTFaxDecode"));
            dictionary.Set("DecodeParms", FaxDecodeParms(bitmap, group4));
            break;
        }
        case pdfLZW:
            image->Data = IELZWEncodePicture(bitmap, params.TIFFLZWCompress, progress);
            dictionary.Set("Filter", IEPDFName("LZWDecode"));
            break;
        default: image->Data = IEBilevelRows(bitmap, progress);
    }
    dictionary.Set("ColorSpace", IEPDFName("DeviceGray"));
    dictionary.Set("BitsPerComponent", IEPDFNumber(1));
    return image;
}

const char* DeviceSpace(int components) {
    switch (components) {
        case 1: return "DeviceGray";
        case 4: return "DeviceCMYK";
        default: return "DeviceRGB";
    }
}

// components stays 3 (DeviceRGB) except for JPEG, where the parameters' component count selects
// grey, CMYK or RGB.
std::shared_ptr<TIEPDFStreamObject> ColourImage(TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    auto image = std::make_shared<TIEPDFStreamObject>();
    auto& dictionary = *image->Dictionary;
    int components = 3;
    switch (EffectiveCompression(params, false)) {
        case pdfLZW:
            image->Data = IELZWEncodePicture(bitmap, params.TIFFLZWCompress, progress);
            dictionary.Set("Filter", IEPDFName("LZWDecode"));
            break;
        case pdfJPEG:
            image->Data = IEJPEGEncodePicture(bitmap, params, progress, false);
            components = IEJPEGComponents(params);
            dictionary.Set("Filter", IEPDFName("DCTDecode"));
            break;
        default:
            // Uncompressed RGB rows top to bottom; the height is positive because IEPDFAddPage
            // rejects empty pictures first.
            for (int y = 0; y < bitmap.GetHeight(); ++y) {
                const std::vector<uint8_t> rgb = IERGBRow(bitmap, y);
                image->Data.insert(image->Data.end(), rgb.begin(), rgb.end());
                progress.Report(y * 100 / bitmap.GetHeight());
            }
    }
    dictionary.Set("ColorSpace", IEPDFName(DeviceSpace(components)));
    // JPEG CMYK is stored with 255 = no ink.
    if (components == 4) {
        // Each of the four components is decoded from 1 to 0, inverting the stored values.
        dictionary.Set("Decode", MakeArray({IEPDFNumber(1), IEPDFNumber(0), IEPDFNumber(1), IEPDFNumber(0),
                                            IEPDFNumber(1), IEPDFNumber(0), IEPDFNumber(1), IEPDFNumber(0)}));
    }
    dictionary.Set("BitsPerComponent", IEPDFNumber(8));
    return image;
}

std::string Number(int value) { return std::to_string(value); }

// The cm matrix scales the unit square to the fitted size and lifts it by paper height minus
// fitted height, so the image's top meets the page top, PDF y running upward. For example a fitted
// height of 297 on 842-high paper gives a y offset of 545. The q and Q pair keeps the transform
// local.
std::shared_ptr<TIEPDFStreamObject> PlacementStream(TIEBitmap& bitmap, const TIOParamsVals& params, size_t imageIndex) {
    int width = 0;
    int height = 0;
    IEFitSizeKeepAspect(bitmap.GetWidth(), bitmap.GetHeight(), params.PDFPaperWidth, params.PDFPaperHeight, width,
                        height);
    const std::string text = "q\n" + Number(width) + " 0 0 " + Number(height) + " 0 " +
                             Number(params.PDFPaperHeight - height) + " cm\n/lm" + std::to_string(imageIndex) +
                             " Do\nQ";
    return std::make_shared<TIEPDFStreamObject>(std::vector<uint8_t>(text.begin(), text.end()));
}

// Parent is added later by IEPDFCreatePages, which must therefore run after the last page is
// added.
void IEPDFCreatePage(TPDFDocument& document, int32_t contentsNumber, const TIOParamsVals& params) {
    auto page = std::make_shared<TIEPDFDictionaryObject>();
    page->Set("Type", IEPDFName("Page"));
    page->Set("Resources", IEPDFRef(document.Resources->ObjectNumber));
    page->Set("MediaBox", MakeArray({IEPDFNumber(0), IEPDFNumber(0), IEPDFNumber(params.PDFPaperWidth),
                                     IEPDFNumber(params.PDFPaperHeight)}));
    page->Set("Contents", IEPDFRef(contentsNumber));
    IEPDFAddObject(document.Objects, page);
    document.Pages.push_back(page);
}

// The tree is numbered after every page; each page gets its Parent here and Count is the number of
// pages collected.
void IEPDFCreatePages(TPDFDocument& document) {
    auto tree = std::make_shared<TIEPDFDictionaryObject>();
    IEPDFAddObject(document.Objects, tree);
    auto kids = std::make_shared<TIEPDFArrayObject>();
    for (const auto& page : document.Pages) {
        kids->Items.push_back(IEPDFRef(page->ObjectNumber));
        page->Set("Parent", IEPDFRef(tree->ObjectNumber));
    }
    tree->Set("Type", IEPDFName("Pages"));
    tree->Set("Kids", kids);
    tree->Set("Count", IEPDFNumber(static_cast<double>(document.Pages.size())));
    document.Catalog->Set("Pages", IEPDFRef(tree->ObjectNumber));
}

// strftime returns 0 when the text does not fit the buffer, which gives an empty string; the date
// format used below yields 14 digits.
std::string LocalTimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

// Only non-empty texts get an entry; CreationDate is set unconditionally, in the "D:" form.
std::shared_ptr<TIEPDFDictionaryObject> InformationDictionary(const TIOParamsVals& params) {
    auto info = std::make_shared<TIEPDFDictionaryObject>();
    const std::pair<const char*, const std::string*> texts[] = {
        {"Title", &params.PDFTitle},     {"Author", &params.PDFAuthor},   {"Subject", &params.PDFSubject},
        {"Keywords", &params.PDFKeywords}, {"Creator", &params.PDFCreator}, {"Producer", &params.PDFProducer}};
    for (const auto& [key, text] : texts) {
        if (!text->empty()) info->Set(key, std::make_shared<TIEPDFStringObject>(*text));
    }
    info->Set("CreationDate", std::make_shared<TIEPDFStringObject>("D:" + LocalTimeText("%Y%m%d%H%M%S")));
    return info;
}

void IEPDFWriteHeader(TStream& stream) {
    IEWriteLineLF(stream, "%PDF-1.4");
    IEWriteLineLF(stream, "%\xC8\xD2\xF0\xFE");
}

// Offset is the position of "N 0 obj", captured before writing; the xref step reads it, so objects
// are written first.
void IEPDFWriteObjects(TStream& stream, const std::vector<TIEPDFObjectPtr>& objects) {
    for (const auto& object : objects) {
        const auto start = static_cast<int32_t>(stream.Position());
        IEWriteLineLF(stream, std::to_string(object->ObjectNumber) + " 0 obj");
        object->WriteToStream(stream);
        IEWriteTextToStream(stream, "\n");
        IEWriteLineLF(stream, "endobj");
        object->Offset = start;
    }
}

// Size is objects plus the free entry 0; since numbers equal index + 1, vector order matches
// object order. Each entry, 10 offset digits, generation, type and a trailing space, plus LF makes
// 20 bytes. /Root 1 relies on the catalog being added first.
void IEPDFWriteXrefAndTrailer(TStream& stream, const std::vector<TIEPDFObjectPtr>& objects, int32_t infoNumber) {
    const int64_t xref = stream.Position();
    const std::string size = std::to_string(objects.size() + 1);
    IEWriteLineLF(stream, "xref");
    IEWriteLineLF(stream, "0 " + size);
    IEWriteLineLF(stream, "0000000000 65535 f ");
    for (const auto& object : objects) IEWriteLineLF(stream, IEPadLeft(std::to_string(object->Offset), 10, '0') + " 00000 n ");
    IEWriteLineLF(stream, "trailer");
    IEWriteLineLF(stream, "<< /Size " + size);
    IEWriteLineLF(stream, "/Root 1 0 R");
    IEWriteLineLF(stream, "/Info " + std::to_string(infoNumber) + " 0 R");
    IEWriteLineLF(stream, ">>");
    IEWriteLineLF(stream, "startxref");
    IEWriteLineLF(stream, std::to_string(xref));
    IEWriteLineLF(stream, "%%EOF");
}

}  // namespace

// The number is the new vector size, so the first object is 1.
void IEPDFAddObject(std::vector<TIEPDFObjectPtr>& objects, const TIEPDFObjectPtr& object) {
    objects.push_back(object);
    object->ObjectNumber = static_cast<int32_t>(objects.size());
}

// The catalog must be added first for the trailer's /Root 1; the XObject dictionary starts empty.
std::unique_ptr<TPDFDocument> IEPDFCreateDocument() {
    auto document = std::make_unique<TPDFDocument>();
    document->Catalog = std::make_shared<TIEPDFDictionaryObject>();
    document->Catalog->Set("Type", IEPDFName("Catalog"));
    IEPDFAddObject(document->Objects, document->Catalog);
    document->Resources = std::make_shared<TIEPDFDictionaryObject>();
    document->Resources->Set("ProcSet", MakeArray({IEPDFName("PDF"), IEPDFName("ImageB")}));
    document->Resources->Set("XObject", std::make_shared<TIEPDFDictionaryObject>());
    IEPDFAddObject(document->Objects, document->Resources);
    return document;
}

void IEPDFAddPage(TPDFDocument& document, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) {
        progress.Abort();
        return;
    }
    // Only ie1g takes the bilevel path; every other format is written as 8-bit colour.
    const bool bilevel = bitmap.GetPixelFormat() == ie1g;
    params.BitsPerSample = bilevel ? 1 : 8;
    params.SamplesPerPixel = bilevel ? 1 : 3;
    auto image = bilevel ? BilevelImage(bitmap, params, progress) : ColourImage(bitmap, params, progress);
    // Nothing has been added to the document yet, so an aborted encoding leaves it unchanged.
    if (progress.Aborted()) return;
    image->Dictionary->Insert(0, "Type", IEPDFName("XObject"));
    image->Dictionary->Insert(1, "Subtype", IEPDFName("Image"));
    image->Dictionary->Set("Width", IEPDFNumber(bitmap.GetWidth()));
    image->Dictionary->Set("Height", IEPDFNumber(bitmap.GetHeight()));
    IEPDFAddObject(document.Objects, image);
    document.Images.push_back(image);
    // Images.size() after the push is the 1-based index, so the first image is /lm1 both here and
    // in the XObject key below.
    auto contents = PlacementStream(bitmap, params, document.Images.size());
    IEPDFAddObject(document.Objects, contents);
    document.Contents.push_back(contents);
    // The cast relies on the XObject dictionary created in IEPDFCreateDocument.
    auto xobjects = std::static_pointer_cast<TIEPDFDictionaryObject>(document.Resources->Find("XObject"));
    xobjects->Set("lm" + std::to_string(document.Images.size()), IEPDFRef(image->ObjectNumber));
    IEPDFCreatePage(document, contents->ObjectNumber, params);
}

// Page tree and information dictionary must be numbered before writing; the information
// dictionary, added last, gets the highest number.
void IEPDFFinishDocument(std::unique_ptr<TPDFDocument> document, TStream& stream, const TIOParamsVals& params) {
    if (!document) return;
    IEPDFCreatePages(*document);
    auto info = InformationDictionary(params);
    IEPDFAddObject(document->Objects, info);
    IEPDFWriteHeader(stream);
    IEPDFWriteObjects(stream, document->Objects);
    IEPDFWriteXrefAndTrailer(stream, document->Objects, info->ObjectNumber);
}

void IEWritePDFStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    auto document = IEPDFCreateDocument();
    IEPDFAddPage(*document, bitmap, params, progress);
    if (progress.Aborted()) return;
    IEPDFFinishDocument(std::move(document), stream, params);
}

// Text already at length or longer returns unchanged; "1234" to 10 with '0' gives "0000001234".
std::string IEPadLeft(const std::string& text, size_t length, char padChar) {
    return text.size() >= length ? text : std::string(length - text.size(), padChar) + text;
}

void IEPDFCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    IEWritePDFStream(stream, bitmap, params, progress);
}

}  // namespace vantrel
