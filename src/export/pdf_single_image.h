#pragma once
#include <cstdint>
#include <span>

#include "export/pdf_clock.h"
#include "platform/stream.h"

namespace vantrel {

// Writes a whole one-page PDF 1.4 document into stream (open and empty): the JPEG data
// unchanged as the page's image, width by height units at the origin, with the program's fixed
// Info entries. Raises EInvalidArgument for a size below 1; stream errors reach the caller.
void WriteSingleImagePdf(TStream& stream, std::span<const uint8_t> jpeg, int32_t width, int32_t height,
                         bool fullScreen, const PdfClock& clock = LocalTimeNow);

}  // namespace vantrel
