#pragma once
// What a print form previews and prints when annotations are printed: a copy of the picture
// with the annotation marks of its parameters drawn in, in a view of its own whose component
// carries the source's resolution and print filter. The source picture never changes.
#include <memory>

namespace vantrel {

class TZozozUdIO;
class TZozozUdVect;

class TAnnotatedPrintSource {
public:
    // Draws the marks when asked to and the source's parameters hold any; otherwise Source() is
    // the source itself.
    TAnnotatedPrintSource(TZozozUdIO& source, bool drawAnnotations);
    ~TAnnotatedPrintSource();
    TAnnotatedPrintSource(const TAnnotatedPrintSource&) = delete;
    TAnnotatedPrintSource& operator=(const TAnnotatedPrintSource&) = delete;

    TZozozUdIO& Source();

private:
    TZozozUdIO& source_;
    std::unique_ptr<TZozozUdVect> view_;
};

}  // namespace vantrel
