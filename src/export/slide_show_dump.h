#pragma once
#include <filesystem>
#include <iosfwd>

namespace vantrel {

class TSlideShowPayload;

// Prints every settings field as "Field=value" (decimal) and "Slides=N", then writes each slide
// decoded as "slide-001.bmp", "slide-002.bmp" ... into the folder (created when missing).
// Raises ESlideShowDamaged at the first slide that does not decode, stream errors when a file
// cannot be written.
void DumpSlideShow(const TSlideShowPayload& payload, const std::filesystem::path& folder, std::ostream& out);

}  // namespace vantrel
