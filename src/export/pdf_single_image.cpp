/*
 * Writes a complete one-page document straight into the caller's stream with a local
 * PdfObjectWriter. The calls run in the same order as in TQXPDF, but the Info text is fixed and
 * there is no temporary file or page-count bookkeeping.
 */
#include "export/pdf_single_image.h"

#include <array>
#include <string>

#include "export/pdf_object_writer.h"

namespace vantrel {

void WriteSingleImagePdf(TStream& stream, std::span<const uint8_t> jpeg, int32_t width, int32_t height,
                         bool fullScreen, const PdfClock& clock) {
    // The size is checked before any byte is written, so a bad size leaves the stream as it was.
    RequirePdfPageSize(width, height);
    const std::array<PdfInfoEntry, 6> info = {{{"Producer", ""},
                                               {"Author", ""},
                                               {"CreationDate", "D:" + FormatPdfDate(clock())},
                                               {"Creator", "Vantrel"},
                                               {"Title", "Vantrel PDF Image."},
                                               {"ModDate", ""}}};
    PdfObjectWriter writer(stream);
    writer.WriteHeader();
    writer.WriteInfo(info);
    writer.WriteCatalog(fullScreen);
    writer.WritePages(1);
    writer.WriteImagePage(0, 0, jpeg, width, height);
    writer.WriteCrossReferenceAndTrailer();
}

}  // namespace vantrel
