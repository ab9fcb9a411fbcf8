/*
 * Writes a PDF 1.4 file object by object. Each BeginObject records the object's byte offset and
 * numbers it by call order, and the cross-reference table is later built from those offsets. The
 * numbers are fixed by that order: WriteHeader, then WriteInfo (object 1), WriteCatalog (2) and
 * WritePages (3). Each WriteImagePage writes three objects (content, page, image), and
 * WriteCrossReferenceAndTrailer comes last. WritePages lists the page objects before they exist,
 * so its count must match the pages written afterwards.
 */
#include "export/pdf_object_writer.h"

#include "export/pdf_jpeg_color.h"
#include "export/pdf_text_string.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

constexpr int32_t kInfoObject = 1;
constexpr int32_t kCatalogObject = 2;
constexpr int32_t kPagesObject = 3;
constexpr int32_t kFirstPageObject = 4;
// Page i has its content at 4 + 3i, its page object at 5 + 3i and its image at 6 + 3i.
constexpr int32_t kObjectsPerPage = 3;

// Every object is written as generation 0.
std::string Reference(int32_t object) { return std::to_string(object) + " 0 R"; }

// The XObject name of the image object: Im60 for object 6, Im90 for object 9, ...
std::string ImageName(int32_t imageObject) { return "/Im" + std::to_string(imageObject * 10); }

}  // namespace

void RequirePdfPageSize(int32_t width, int32_t height) {
    if (width < 1 || height < 1) {
        throw EInvalidArgument("A PDF page cannot be " + std::to_string(width) + " x " + std::to_string(height));
    }
}

std::string FormatXrefOffset(std::string_view text) {
    // Example: "1234" becomes "0000001234"; text of 10 or more characters is left as it is.
    std::string padded(text.size() < 10 ? 10 - text.size() : 0, '0');
    return padded.append(text);
}

void WritePdfLine(TStream& stream, std::string_view text) {
    std::string line(text);
    line.append("\r\n");
    stream.WriteBuffer(line.data(), static_cast<int64_t>(line.size()));
}

void PdfObjectWriter::WriteBytes(std::string_view bytes) {
    stream_.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

int32_t PdfObjectWriter::BeginObject() {
    // The offset is taken before "N 0 obj" is written, where the cross-reference must point.
    offsets_.push_back(stream_.Position());
    const auto number = static_cast<int32_t>(offsets_.size());
    WriteLine(std::to_string(number) + " 0 obj");
    return number;
}

void PdfObjectWriter::WriteHeader() {
    offsets_.clear();
    pagesWritten_ = 0;
    WriteLine("%PDF-1.4");
}

void PdfObjectWriter::WriteInfo(std::span<const PdfInfoEntry> entries) {
    BeginObject();
    WriteLine("<<");
    for (const auto& [key, text] : entries) {
        std::string line = "/";
        // PdfTextString turns the text into a PDF string literal.
        line.append(key).append(" ").append(PdfTextString(text));
        WriteLine(line);
    }
    WriteLine(">>");
    EndObject();
}

void PdfObjectWriter::WriteCatalog(bool fullScreen) {
    BeginObject();
    WriteLine("<< /Type /Catalog");
    WriteLine("/Pages " + Reference(kPagesObject));
    WriteLine("/PageLayout /SinglePage");
    if (fullScreen) WriteLine("/PageMode /FullScreen");
    WriteLine(">>");
    EndObject();
}

void PdfObjectWriter::WritePages(int32_t pageCount) {
    BeginObject();
    WriteLine("<< /Type /Pages");
    WriteLine("/Count " + std::to_string(pageCount));
    WriteLine("/Kids [");
    // Example: two pages list "5 0 R" and "8 0 R", the page objects, not the content streams.
    for (int32_t i = 0; i < pageCount; ++i) WriteLine(Reference(kFirstPageObject + 1 + kObjectsPerPage * i));
    WriteLine("]");
    WriteLine("/Resources <</ProcSet [/PDF /ImageC]>>");
    WriteLine(">>");
    EndObject();
}

void PdfObjectWriter::WriteImagePage(int32_t x, int32_t y, std::span<const uint8_t> jpeg, int32_t width,
                                     int32_t height) {
    const int32_t contentObject = BeginObject();
    // The page object comes between them, so the image is always two numbers on.
    const int32_t imageObject = contentObject + 2;
    // The /Length counts the content from "q" through "Q", without the line break before
    // "endstream".
    const std::string content = "q\r\n" + std::to_string(width) + " 0 0 " + std::to_string(height) + " " +
                                std::to_string(x) + " " + std::to_string(y) + " cm\r\n" + ImageName(imageObject) +
                                " Do\r\nQ";
    // The length is exactly the content text; the CR-LF WriteLine adds is not counted.
    WriteLine("<< /Length " + std::to_string(content.size()) + " >>");
    WriteLine("stream");
    WriteLine(content);
    WriteLine("endstream");
    EndObject();

    BeginObject();
    WriteLine("<< /Type /Page");
    WriteLine("/Parent " + Reference(kPagesObject));
    WriteLine("/MediaBox [ 0 0 " + std::to_string(width) + " " + std::to_string(height) + "]");
    WriteLine("/Contents " + Reference(contentObject));
    WriteLine("/Resources <</ProcSet [/PDF /ImageC] /XObject <<" + ImageName(imageObject) + " " +
              Reference(imageObject) + ">>>>");
    WriteLine(">>");
    EndObject();

    const PdfJpegColor color = PdfColorOfJpeg(jpeg);
    BeginObject();
    WriteLine("<< /Type /XObject");
    WriteLine("/Subtype /Image");
    WriteLine("/Width " + std::to_string(width));
    WriteLine("/Height " + std::to_string(height));
    WriteLine("/ColorSpace /" + std::string(color.ColorSpace));
    // Four pairs of 1 0 invert each of the four complemented components.
    if (color.InvertedCmyk) WriteLine("/Decode [1 0 1 0 1 0 1 0]");
    WriteLine("/BitsPerComponent 8");
    WriteLine("/Filter [/DCTDecode]");
    // The length counts only the JPEG bytes; the CR-LF before "endstream" lies outside it.
    WriteLine("/Length " + std::to_string(jpeg.size()));
    WriteLine("/Name " + ImageName(imageObject));
    WriteLine(">>");
    WriteLine("stream");
    WriteBytes(std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
    WriteLine("\r\nendstream");
    EndObject();
    ++pagesWritten_;
}

void PdfObjectWriter::WriteCrossReferenceAndTrailer() {
    // This is the offset of the "xref" line, which "startxref" must name.
    const int64_t crossReference = stream_.Position();
    // One more than the objects, for the free entry 0.
    const std::string size = std::to_string(offsets_.size() + 1);
    WriteLine("xref");
    WriteLine("0 " + size);
    WriteLine("0000000000 65535 f");
    // Each entry is 10 + 1 + 5 + 1 + 1 + 2 = 20 bytes with the CR-LF, the fixed entry width of a
    // cross-reference table.
    for (const int64_t offset : offsets_) WriteLine(FormatXrefOffset(std::to_string(offset)) + " 00000 n");
    WriteLine("trailer");
    WriteLine("<< /Size " + size + " /Root " + Reference(kCatalogObject) + " /Info " + Reference(kInfoObject) + ">>");
    WriteLine("startxref");
    WriteLine(std::to_string(crossReference));
    WriteLine("%%EOF");
}

}  // namespace vantrel
