#pragma once

namespace vantrel {

// The annotation marks of one TIFF image (private tag 32932). This holder is what the I/O
// parameters own; the marks and the tag's coding join it with the TIFF annotation support.
class TIEImagingAnnot {
public:
    // Cleared after loading, set by edits.
    bool Changed = false;

    void Assign(const TIEImagingAnnot& source) { Changed = source.Changed; }
};

}  // namespace vantrel
