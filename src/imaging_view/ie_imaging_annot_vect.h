#pragma once
// Turning the annotation marks of a TIFF image into vector objects of a view.

namespace vantrel {

class TIEImagingAnnot;
class TZozozUdVect;

// Adds one object per drawable mark to the view, in mark order, each made from the view's
// new-object template: pictures, lines, freehand polylines, hollow and filled boxes (highlighted
// marks as highlighters or half transparent) and texts as memos. Marks of other types add
// nothing; a line mark without its two points lies along its bounds.
void CopyToTZozozUdVect(const TIEImagingAnnot& annot, TZozozUdVect& vect);

}  // namespace vantrel
