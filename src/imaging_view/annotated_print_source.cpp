/*
 * Prepares what gets printed. When annotations are asked for and present, a private vector view
 * gets a copy of the picture, draws the annotation objects into its pixels and then deletes them,
 * and its IO takes over the source's resolution and print filter. Source() answers that IO, or the
 * source itself when no view was built.
 */
#include "imaging_view/annotated_print_source.h"

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_imaging_annot.h"
#include "imaging_view/ie_imaging_annot_vect.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

TAnnotatedPrintSource::TAnnotatedPrintSource(TZozozUdIO& source, bool drawAnnotations) : source_(source) {
    const TIEImagingAnnot* annot = source.Params().ImagingAnnot();
    if (!drawAnnotations || !annot || annot->GetCount() <= 0 || !source.IEBitmap()) return;
    view_ = std::make_unique<TZozozUdVect>();
    view_->IEBitmap->Assign(*source.IEBitmap());
    CopyToTZozozUdVect(*annot, *view_);
    view_->IEBitmap->ConvertToPixelFormat(ie24RGB);
    view_->DrawObjectsIntoImage(false);
    view_->DeleteAllObjects();
    TZozozUdIO& io = view_->GetAttachedIO();
    io.Params().SetDpiX(source.Params().DpiX);
    io.Params().SetDpiY(source.Params().DpiY);
    io.PrintFilter = source.PrintFilter;
}

TAnnotatedPrintSource::~TAnnotatedPrintSource() = default;

TZozozUdIO& TAnnotatedPrintSource::Source() { return view_ ? view_->GetAttachedIO() : source_; }

}  // namespace vantrel
