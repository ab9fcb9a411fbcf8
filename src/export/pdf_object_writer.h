#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// Writes the text and CR LF.
void WritePdfLine(TStream& stream, std::string_view text);

// One line of the Info dictionary: its key without the slash, and its text unescaped.
using PdfInfoEntry = std::pair<std::string_view, std::string>;

// Writes the objects of a PDF 1.4 document whose pages are each one JPEG image, in the fixed
// layout the program's documents have: 1 Info, 2 Catalog, 3 Pages, then per page i its
// content stream (4 + 3i), page (5 + 3i) and image (6 + 3i), then the cross-reference table
// and the trailer. Every line ends with CR LF. The writer keeps each object's byte offset
// for the cross-reference table; stream errors reach the caller.
class PdfObjectWriter {
public:
    explicit PdfObjectWriter(TStream& stream) : stream_(stream) {}

    void WriteHeader();
    // Each entry's text as a PDF text string (PdfTextString).
    void WriteInfo(std::span<const PdfInfoEntry> entries);
    void WriteCatalog(bool fullScreen);
    void WritePages(int32_t pageCount);
    // The content, page and image objects of the next page: the JPEG data unchanged, placed at
    // (x, y) and scaled to width by height units.
    void WriteImagePage(int32_t x, int32_t y, std::span<const uint8_t> jpeg, int32_t width, int32_t height);
    void WriteCrossReferenceAndTrailer();

    int32_t PagesWritten() const { return pagesWritten_; }

private:
    void WriteLine(std::string_view text) { WritePdfLine(stream_, text); }
    void WriteBytes(std::string_view bytes);
    // Writes "n 0 obj" for the next object number and records its offset.
    int32_t BeginObject();
    void EndObject() { WriteLine("endobj"); }

    TStream& stream_;
    std::vector<int64_t> offsets_;  // entry i: the offset of object i + 1
    int32_t pagesWritten_ = 0;
};

// Raises EInvalidArgument unless both sides are at least 1: a page needs an area.
void RequirePdfPageSize(int32_t width, int32_t height);

// The decimal text left-padded with "0" to 10 characters, as a cross-reference entry starts.
std::string FormatXrefOffset(std::string_view text);

}  // namespace vantrel
