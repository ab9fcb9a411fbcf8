// The image processor: operation frame, attachment and undo.
#include "imaging/proc/zozoz_ud_proc.h"

#include <algorithm>
#include <array>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/proc/ie_bilevel.h"

namespace vantrel {

namespace {

bool Allows(const TIEPixelFormatSet& allowed, TIEPixelFormat format) {
    return std::find(allowed.begin(), allowed.end(), format) != allowed.end();
}

// The formats a picture of each format is converted to first, in order of preference.
const std::vector<TIEPixelFormat>& PreferredConversions(TIEPixelFormat format) {
    // Indexed directly by the format value, so the rows must stay in the enumeration's order; an
    // empty row means no preferences, and CheckPixelFormat goes straight to kFallbackOrder.
    static const std::array<std::vector<TIEPixelFormat>, kPixelFormatCount> kRows = {{
        {},
        {ie8g, ie16g, ie32f, ie24RGB},
        {ie24RGB, ieCMYK, ieRGB48, ieCIELab},
        {ie16g, ie32f, ie24RGB, ieCMYK, ieRGB48},
        {ie32f, ie8g, ieRGB48, ie24RGB, ieCMYK},
        {ieCMYK, ieCIELab, ieRGB48, ie8p, ie16g, ie8g},
        {ie16g, ie8g, ie24RGB, ieRGB48, ieCIELab},
        {ie24RGB, ieRGB48, ieCIELab, ie8g},
        {ie24RGB, ieCMYK, ieCIELab, ie16g},
        {ie24RGB, ieCMYK, ieRGB48, ie8g},
    }};
    return kRows[format < kPixelFormatCount ? format : ieNull];
}

// Tried in this order only when none of the format's preferred conversions is allowed; the first
// allowed entry wins.
constexpr std::array<TIEPixelFormat, 9> kFallbackOrder = {ieCIELab, ieRGB48, ieCMYK, ie32f, ie24RGB,
                                                          ie16g,    ie8g,    ie8p,   ie1g};

// -1 derives the extent from the other side's new extent and the picture's aspect, in 64-bit with
// the divisor at least 1. 0 keeps the size, and any other value gives its absolute value; the
// result is at least 1. Example: requested -1, other 150, size 400, otherSize 300 gives 150 * 400
// / 300 = 200.
int NewExtent(int requested, int other, int size, int otherSize) {
    int extent = requested == -1 ? static_cast<int>(int64_t{other} * size / std::max(otherSize, 1))
                 : requested == 0 ? size
                                  : std::abs(requested);
    return std::max(extent, 1);
}

}  // namespace

TClipboardFormat IERawImageClipboardFormat() {
    static const TClipboardFormat format = RegisterClipboardFormat("Vantrel raw image");
    return format;
}

TZozozUdProc::TZozozUdProc() {
    // Registers the format before any clipboard use, then starts on a default-constructed picture
    // of its own, so bitmap_ is set from construction.
    IERawImageClipboardFormat();
    OwnNewBitmap();
}

TZozozUdProc::~TZozozUdProc() = default;

void TZozozUdProc::OwnNewBitmap() {
    ownBitmap_ = std::make_unique<TIEBitmap>();
    bitmap_ = ownBitmap_.get();
}

void TZozozUdProc::SetAttachedView(TIEProcView* view) {
    // Detaching creates a fresh owned picture instead of keeping the view's; attaching releases
    // the owned picture and borrows the view's.
    view_ = view;
    if (!view) {
        OwnNewBitmap();
        return;
    }
    ownBitmap_.reset();
    bitmap_ = view->Picture();
}

void TZozozUdProc::OnViewBitmapChange(bool destroying) {
    // With destroying, the view is forgotten and a fresh owned picture takes its place. Otherwise
    // the pointer is re-read because the view may now hold a different picture object.
    if (destroying) {
        view_ = nullptr;
        OwnNewBitmap();
        return;
    }
    if (view_) bitmap_ = view_->Picture();
}

void TZozozUdProc::SetAttachedBitmap(TIEBitmap* bitmap) {
    // nullptr is ignored while a view is attached. With no view it leaves no picture at all, and
    // PrepareBitmap then refuses every operation. A non-null picture detaches any view.
    if (!bitmap && view_) return;
    ownBitmap_.reset();
    bitmap_ = bitmap;
    if (bitmap) view_ = nullptr;
}

bool TZozozUdProc::CheckPixelFormat(const TIEPixelFormatSet& allowed) {
    if (allowed.empty()) return true;
    const TIEPixelFormat format = bitmap_->GetPixelFormat();
    if (Allows(allowed, format)) return true;
    if (!AutoConvertFormat) return false;
    // The picture is converted in place to the first allowed entry of its format's row. Example:
    // with allowed {ie24RGB}, a format whose row lists ie24RGB converts to it; otherwise the
    // fallback loop reaches ie24RGB as its fifth entry.
    for (const TIEPixelFormat candidate : PreferredConversions(format)) {
        if (Allows(allowed, candidate)) {
            bitmap_->SetPixelFormat(candidate);
            return true;
        }
    }
    for (const TIEPixelFormat candidate : kFallbackOrder) {
        if (Allows(allowed, candidate)) {
            bitmap_->SetPixelFormat(candidate);
            return true;
        }
    }
    return false;
}

bool TZozozUdProc::PrepareBitmap(const TIEPixelFormatSet& allowed) {
    if (!bitmap_) return false;
    return CheckPixelFormat(allowed);
}

bool TZozozUdProc::GetSelectionInfo(int& x1, int& y1, int& x2, int& y2, TIEMask*& mask) {
    x1 = y1 = 0;
    x2 = bitmap_ ? bitmap_->GetWidth() : 0;
    y2 = bitmap_ ? bitmap_->GetHeight() : 0;
    mask = nullptr;
    if (!view_) return false;
    mask = view_->SelectionMask();
    if (mask && !mask->IsEmpty()) {
        x1 = mask->X1;
        y1 = mask->Y1;
        // The mask's X2 and Y2 are inclusive, so one is added: a mask over columns 10..19 gives x1
        // 10 and x2 20, a width of 10.
        x2 = mask->X2 + 1;
        y2 = mask->Y2 + 1;
    }
    return true;
}

bool TZozozUdProc::BeginProcessing(const TIEPixelFormatSet& allowed, int& x1, int& y1, int& x2, int& y2,
                                   const std::string& caption, std::unique_ptr<TIEBitmap>& boxCopy, TIEMask*& mask) {
    // The snapshot is taken before the format gate, so undo brings back the picture in its
    // original format; the entry is pushed even if the gate then fails.
    if (AutoUndo) SaveUndoCaptioned(caption, kUndoImage);
    if (!PrepareBitmap(allowed)) return false;
    GetSelectionInfo(x1, y1, x2, y2, mask);
    boxCopy.reset();
    if (!mask || mask->IsEmpty()) return true;
    const int width = x2 - x1, height = y2 - y1;
    boxCopy = std::make_unique<TIEBitmap>(width, height, bitmap_->GetPixelFormat());
    bitmap_->CopyRectTo(*boxCopy, x1, y1, 0, 0, width, height);
    if (bitmap_->HasAlphaChannel()) bitmap_->GetAlphaChannel()->CopyRectTo(*boxCopy->GetAlphaChannel(), x1, y1, 0, 0, width, height);
    x1 = y1 = 0;
    x2 = width;
    y2 = height;
    return true;
}

void TZozozUdProc::EndProcessing(std::unique_ptr<TIEBitmap> boxCopy, TIEMask* mask) {
    if (boxCopy && mask) {
        // Only a box copy has to go back through the mask; the whole-picture path was edited in
        // place and goes straight to Update.
        mask->CopyMaskedPixels(*bitmap_, *boxCopy, false, true, false);
        // Alpha is put back only when the copy's alpha is not full, and the picture's alpha is
        // then marked not full.
        if (boxCopy->HasAlphaChannel() && !boxCopy->GetAlphaChannel()->Full()) {
            mask->CopyMaskedAlpha(*bitmap_, *boxCopy, false, true);
            bitmap_->GetAlphaChannel()->SetFull(false);
        }
    }
    Update();
}

void TZozozUdProc::Update() {
    if (view_) view_->ImageChanged();
}

TIEProgress TZozozUdProc::Progress() {
    // Without a handler, a value-initialised TIEProgress is returned. The lambda captures this, so
    // it must not be kept past the processor's life.
    if (!OnProgress) return {};
    return [this](int percent) { OnProgress(*this, percent); };
}

void TZozozUdProc::DoFinishWork() {
    if (OnProgress) OnProgress(*this, 100);
    if (OnFinishWork) OnFinishWork(*this);
}

// ---- Undo and redo

bool TZozozUdProc::Snapshottable() {
    return PrepareBitmap({}) && bitmap_->GetWidth() >= 2 && bitmap_->GetHeight() >= 2;
}

bool TZozozUdProc::Push(UndoStack& stack, TUndoSource source) {
    UndoEntry entry;
    if (source == kUndoImage) {
        if (!Snapshottable()) return false;
        entry.image = std::make_unique<TIEBitmap>();
        entry.image->MemoryThreshold = 0;
        entry.image->SetLocation(UndoLocation);
        entry.image->Assign(*bitmap_);
        // The layer id lets Restore write back into the layer the snapshot came from, even after
        // another layer becomes current.
        if (view_) entry.layer = view_->PictureLayer();
    } else if (source == kUndoSelection && view_) {
        entry.selection = view_->SaveSelection();
    } else {
        return false;
    }
    while (static_cast<int>(stack.size()) >= undoLimit_) stack.erase(stack.begin());
    stack.push_back(std::move(entry));
    return true;
}

void TZozozUdProc::SaveUndo(TUndoSource source) { Push(undo_, source); }
void TZozozUdProc::SaveRedo(TUndoSource source) { Push(redo_, source); }

void TZozozUdProc::SaveUndoCaptioned(const std::string& caption, TUndoSource source) {
    if (Push(undo_, source)) undo_.back().caption = caption;
}

void TZozozUdProc::Restore(UndoStack& stack, int index) {
    if (!PrepareBitmap({}) || index < 0 || index >= static_cast<int>(stack.size())) return;
    // Index 0 is the newest entry at the back, so with three entries index 2 is the first element.
    // A restored entry stays on the stack.
    const auto position = stack.end() - 1 - index;
    if (position->image) {
        TIEBitmap* target = SnapshotTarget(*position);
        if (!target) {
            stack.erase(position);
            return;
        }
        target->Assign(*position->image);
        Update();
    } else if (view_) {
        view_->LoadSelection(position->selection);
    }
}

TIEBitmap* TZozozUdProc::SnapshotTarget(const UndoEntry& entry) {
    // Snapshots taken without a view carry no layer and go to the current picture; one with a
    // layer needs the view still attached.
    if (!entry.layer) return bitmap_;
    return view_ ? view_->LayerPicture(*entry.layer) : nullptr;
}

void TZozozUdProc::UndoAt(int index) { Restore(undo_, index); }
void TZozozUdProc::RedoAt(int index) { Restore(redo_, index); }

void TZozozUdProc::ClearLastRedo() {
    if (!redo_.empty()) redo_.pop_back();
}

void TZozozUdProc::ClearAllUndo() { undo_.clear(); }
void TZozozUdProc::ClearAllRedo() { redo_.clear(); }

const std::string& TZozozUdProc::UndoCaption(int storedIndex) const { return undo_.at(static_cast<size_t>(storedIndex)).caption; }
const std::string& TZozozUdProc::RedoCaption(int storedIndex) const { return redo_.at(static_cast<size_t>(storedIndex)).caption; }

// ---- Operations

void TZozozUdProc::ResampleTo(TIEBitmap& dest, int newWidth, int newHeight, TResampleFilter filter) {
    if (!PrepareBitmap({}) || bitmap_->IsEmpty()) return;
    if (AutoUndo) SaveUndoCaptioned("Resample " + std::to_string(newWidth) + "," + std::to_string(newHeight));
    if (newWidth < 0 && newHeight < 0) return;
    const int width = bitmap_->GetWidth(), height = bitmap_->GetHeight();
    // Example for a 400 x 300 picture: newWidth -1 with newHeight 150 gives w = 150 * 400 / 300 =
    // 200 and h = 150. newWidth 200 with newHeight -1 gives h = 200 * 300 / 400 = 150.
    const int w = NewExtent(newWidth, newHeight, width, height);
    const int h = newHeight == -1 ? std::max(static_cast<int>(int64_t{w} * height / width), 1) : NewExtent(newHeight, w, height, width);
    dest.Allocate(w, h, bitmap_->GetPixelFormat());
    IEResampleBitmap(*bitmap_, dest, filter);
    DoFinishWork();
}

void TZozozUdProc::Resample(int newWidth, int newHeight, TResampleFilter filter) {
    if (!bitmap_ || bitmap_->IsEmpty() || (newWidth < 0 && newHeight < 0)) return;
    TIEBitmap resampled;
    // Resampling into a temporary keeps bitmap_ intact as the source; an empty result, left when
    // ResampleTo returned early, leaves the picture unchanged.
    ResampleTo(resampled, newWidth, newHeight, filter);
    if (resampled.IsEmpty()) return;
    bitmap_->Assign(resampled);
    Update();
    DoFinishWork();
}

void TZozozUdProc::ReduceColours(int nColors, uint8_t ditherMethod, std::vector<TBGRPixel>* palette, const std::string& caption) {
    // The snapshot is taken after the gate, so undo restores the ie24RGB picture, not the format
    // it had before.
    if (!PrepareBitmap({ie24RGB})) return;
    if (AutoUndo) SaveUndoCaptioned(caption);
    // Below 3 colours, including zero and negative counts, the picture becomes bilevel; only the
    // first two palette entries are written.
    if (nColors < 3) {
        if (ditherMethod != 0) IEConvertToBWThreshold(*bitmap_, kThresholdMeanColor, Progress());
        else IEConvertToBWOrdered(*bitmap_, Progress());
        if (palette && palette->size() >= 2) {
            (*palette)[0] = TBGRPixel{};
            (*palette)[1] = TBGRPixel{255, 255, 255};
        }
    } else if (nColors <= 1024) {
        // The palette grows to min(nColors, 256) entries when shorter and is never shrunk: 1000
        // colours gives 256 entries. Counts above 1024 skip both branches but still refresh and
        // notify.
        if (palette && palette->size() < static_cast<size_t>(std::min(nColors, 256))) palette->resize(static_cast<size_t>(std::min(nColors, 256)));
        IEQuantizeInPlace(*bitmap_, nColors, palette ? std::span<TBGRPixel>(*palette) : std::span<TBGRPixel>{}, Progress());
    }
    Update();
    DoFinishWork();
}

void TZozozUdProc::ConvertTo(int nColors, uint8_t ditherMethod) {
    ReduceColours(nColors, ditherMethod, nullptr, "ConvertTo " + std::to_string(nColors));
}

void TZozozUdProc::ConvertToPalette(int nColors, std::vector<TBGRPixel>& palette, uint8_t ditherMethod) {
    if (nColors == 0) return;
    ReduceColours(nColors, ditherMethod, &palette, "ConvertToPalette");
}

void TZozozUdProc::ConvertToGray() {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::unique_ptr<TIEBitmap> boxCopy;
    TIEMask* mask = nullptr;
    // Every format passes this gate. With a selection, the kernel works on the box copy with a
    // rectangle relative to it, and EndProcessing puts the copy back.
    if (!BeginProcessing({}, x1, y1, x2, y2, "ConvertToGray", boxCopy, mask)) return;
    IEConvertToGrayRect(ProcBitmap(boxCopy), x1, y1, x2, y2, Progress());
    EndProcessing(std::move(boxCopy), mask);
    DoFinishWork();
}

}  // namespace vantrel
