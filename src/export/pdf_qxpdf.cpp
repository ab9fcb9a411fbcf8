/*
 * Builds a multi-page image PDF through one PdfObjectWriter that sits on a PendingFile's stream.
 * The constructor opens the pending file. BeginDoc creates the writer and writes everything up to
 * the Pages object. Each AddImagePage appends one page's objects, and EndDoc checks the page
 * count, writes the trailer and commits. While the writer exists, the document is open. Once
 * EndDoc has reset the file, BeginDoc, AddImagePage and EndDoc all refuse to run.
 */
#include "export/pdf_qxpdf.h"

#include <array>

#include "platform/errors.h"

namespace vantrel {

TQXPDF::TQXPDF(const std::filesystem::path& fileName, PdfClock clock) : clock_(std::move(clock)) {
    file_.emplace(fileName);
}

void TQXPDF::RequireOpenDocument() const {
    if (!writer_ || !file_) throw EInvalidArgument("The PDF document is not open for pages");
}

void TQXPDF::BeginDoc(int32_t pageCount, bool fullScreen) {
    // A present writer means BeginDoc has already run, and an absent file means EndDoc has already
    // committed, so both cases refuse to start again.
    if (writer_ || !file_) throw EInvalidArgument("The PDF document has already begun");
    if (pageCount < 0) throw EInvalidArgument("A PDF document cannot have " + std::to_string(pageCount) + " pages");
    PageNumber = pageCount;
    writer_.emplace(file_->Stream());
    const std::array<PdfInfoEntry, 8> info = {{{"Producer", Producer},
                                               {"Author", Author},
                                               {"CreationDate", "D:" + FormatPdfDate(clock_())},
                                               {"Creator", Creator},
                                               {"Keywords", Keywords},
                                               {"Subject", Subject},
                                               {"Title", TITLE},
                                               {"ModDate", ""}}};
    writer_->WriteHeader();
    writer_->WriteInfo(info);
    writer_->WriteCatalog(fullScreen);
    writer_->WritePages(pageCount);
}

void TQXPDF::AddImagePage(int32_t x, int32_t y, std::span<const uint8_t> jpeg, int32_t width, int32_t height) {
    RequireOpenDocument();
    RequirePdfPageSize(width, height);
    writer_->WriteImagePage(x, y, jpeg, width, height);
}

void TQXPDF::EndDoc() {
    RequireOpenDocument();
    // The Pages object already named PageNumber pages, so the trailer is written only when exactly
    // that many were added.
    if (writer_->PagesWritten() != PageNumber) {
        throw EInvalidArgument("The PDF document names " + std::to_string(PageNumber) + " pages but " +
                               std::to_string(writer_->PagesWritten()) + " were added");
    }
    writer_->WriteCrossReferenceAndTrailer();
    // The writer holds a reference to the stream that Commit closes, so the writer is dropped
    // first.
    writer_.reset();
    file_->Commit();
    // With file_ gone, every later call fails its open-document check.
    file_.reset();
}

}  // namespace vantrel
