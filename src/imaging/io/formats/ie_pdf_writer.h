#pragma once
#include <memory>
#include <string>
#include <vector>

#include "imaging/io/formats/ie_pdf_objects.h"
#include "imaging/io/ie_codec_progress.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// A PDF document being built: every indirect object in number order (number = index + 1),
// and the lists the finishing step needs.
struct TPDFDocument {
    std::vector<TIEPDFObjectPtr> Objects;
    std::vector<std::shared_ptr<TIEPDFDictionaryObject>> Pages;
    std::vector<std::shared_ptr<TIEPDFStreamObject>> Images;
    std::vector<std::shared_ptr<TIEPDFStreamObject>> Contents;
    std::shared_ptr<TIEPDFDictionaryObject> Resources;
    std::shared_ptr<TIEPDFDictionaryObject> Catalog;
};

// Appends the object and numbers it.
void IEPDFAddObject(std::vector<TIEPDFObjectPtr>& objects, const TIEPDFObjectPtr& object);

// Object 1 the catalog, object 2 the shared resource dictionary.
std::unique_ptr<TPDFDocument> IEPDFCreateDocument();

// Adds the picture (ie1g or ie24RGB) as an image, a content stream placing it at the top left
// of the page scaled to fit the paper, and the page. An empty picture sets Aborting.
void IEPDFAddPage(TPDFDocument& document, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

// Writes the document with its page tree and information dictionary; nothing for null.
void IEPDFFinishDocument(std::unique_ptr<TPDFDocument> document, TStream& stream, const TIOParamsVals& params);

// The picture as a PDF document of one page.
void IEWritePDFStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

// The text padded on the left with padChar up to length characters.
std::string IEPadLeft(const std::string& text, size_t length, char padChar);

// The PDF writer row of the codec table.
void IEPDFCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
