#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "export/pdf_clock.h"
#include "export/pdf_object_writer.h"
#include "export/pending_file.h"

namespace vantrel {

// A PDF 1.4 document written one page at a time, each page one JPEG image at one unit per
// pixel. Call BeginDoc with the final page count, AddImagePage that many times, then EndDoc.
// The document is written under a temporary name and only EndDoc puts it in place: an object
// destroyed before a successful EndDoc leaves no file and keeps an existing one.
class TQXPDF {
public:
    // Raises EFCreateError when the file cannot be created.
    explicit TQXPDF(const std::filesystem::path& fileName, PdfClock clock = LocalTimeNow);

    // Info strings, written escaped.
    std::string TITLE = "Vantrel PDF Image.";
    std::string Author;
    std::string Creator = "Vantrel";
    std::string Keywords;
    std::string Subject;
    std::string Producer;
    // The page count given to BeginDoc.
    int32_t PageNumber = 0;

    // Writes the header, Info, Catalog (full-screen page mode when asked) and the Pages object
    // naming pageCount pages. Raises EInvalidArgument for a negative count or a second call.
    void BeginDoc(int32_t pageCount, bool fullScreen);
    // Writes the next page: the JPEG data unchanged, at (x, y), scaled to width by height.
    // Raises EInvalidArgument before BeginDoc, after EndDoc, or for a size below 1.
    void AddImagePage(int32_t x, int32_t y, std::span<const uint8_t> jpeg, int32_t width, int32_t height);
    // Writes the cross-reference table and the trailer and puts the file in place. Raises
    // EInvalidArgument, writing nothing, when the pages added differ from BeginDoc's count.
    void EndDoc();

private:
    void RequireOpenDocument() const;

    PdfClock clock_;
    std::optional<PendingFile> file_;
    std::optional<PdfObjectWriter> writer_;
};

}  // namespace vantrel
