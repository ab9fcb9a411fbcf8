#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/model/ie_pixel_format.h"
#include "imaging/proc/ie_bilevel.h"
#include "imaging/proc/ie_resample.h"
#include "platform/clipboard.h"

namespace vantrel {

class TIEBitmap;
class TIEMask;

// What a processor needs of the image view it is attached to: the picture, the selection and
// a refresh after a change.
class TIEProcView {
public:
    virtual ~TIEProcView() = default;
    virtual TIEBitmap* Picture() = 0;
    // The selection plane; nullptr or an empty mask when nothing is selected.
    virtual TIEMask* SelectionMask() = 0;
    // The selection as the view stores it, and back.
    virtual std::vector<uint8_t> SaveSelection() = 0;
    virtual void LoadSelection(const std::vector<uint8_t>& selection) = 0;
    // The picture changed: repaint and tell the view's listeners.
    virtual void ImageChanged() = 0;
    // The layer whose picture Picture() is, by an id no other layer ever takes, and the picture
    // of the layer with an id (nullptr once that layer is gone).
    virtual uint64_t PictureLayer() = 0;
    virtual TIEBitmap* LayerPicture(uint64_t layer) = 0;
};

// A set of pixel formats; empty accepts every format.
using TIEPixelFormatSet = std::vector<TIEPixelFormat>;

// Applies image operations to one picture (its own, a view's or the caller's) inside a common
// frame: a pixel-format gate that can convert first, an undo snapshot with a caption, the view's
// selection, progress and a finish notification, and the view's refresh afterwards.
class TZozozUdProc {
public:
    enum TUndoSource { kUndoImage = 1, kUndoSelection = 2 };

    TZozozUdProc();
    ~TZozozUdProc();
    TZozozUdProc(const TZozozUdProc&) = delete;
    TZozozUdProc& operator=(const TZozozUdProc&) = delete;

    // ---- Attachment
    // Works on the view's picture (nullptr: on a new picture of its own).
    void SetAttachedView(TIEProcView* view);
    TIEProcView* AttachedView() const { return view_; }
    // The view's picture was replaced (or, with destroying, the view is going away).
    void OnViewBitmapChange(bool destroying);
    // Works on the caller's picture, which must outlive the processor or be replaced first;
    // nullptr while a view is attached changes nothing.
    void SetAttachedBitmap(TIEBitmap* bitmap);
    TIEBitmap* IEBitmap() const { return bitmap_; }

    // ---- Frame
    // Whether the picture's format is allowed, converting it to an allowed one first when
    // AutoConvertFormat.
    bool CheckPixelFormat(const TIEPixelFormatSet& allowed);
    bool PrepareBitmap(const TIEPixelFormatSet& allowed);
    // The picture's rectangle, or the selection's box (exclusive right and bottom); the view's
    // mask. True when a view is attached.
    bool GetSelectionInfo(int& x1, int& y1, int& x2, int& y2, TIEMask*& mask);
    // Undo snapshot, format gate and selection. With a selection boxCopy receives a copy of the
    // selection's box and the rectangle becomes relative to it; the operation works on
    // ProcBitmap(boxCopy).
    bool BeginProcessing(const TIEPixelFormatSet& allowed, int& x1, int& y1, int& x2, int& y2, const std::string& caption,
                         std::unique_ptr<TIEBitmap>& boxCopy, TIEMask*& mask);
    TIEBitmap& ProcBitmap(const std::unique_ptr<TIEBitmap>& boxCopy) { return boxCopy ? *boxCopy : *bitmap_; }
    // Copies the selected pixels of a box copy back; then Update.
    void EndProcessing(std::unique_ptr<TIEBitmap> boxCopy, TIEMask* mask);
    void Update();
    virtual void DoFinishWork();

    // ---- Undo and redo (index 0 the newest entry). An image snapshot taken from a view goes back
    // to the layer it was taken from, whichever layer is current; one whose layer is gone is
    // dropped instead.
    void SaveUndo(TUndoSource source = kUndoImage);
    void SaveUndoCaptioned(const std::string& caption, TUndoSource source = kUndoImage);
    void Undo() { UndoAt(0); }
    void UndoAt(int index);
    void SaveRedo(TUndoSource source = kUndoImage);
    void Redo() { RedoAt(0); }
    void RedoAt(int index);
    void ClearLastRedo();
    void ClearAllUndo();
    void ClearAllRedo();
    int UndoCount() const { return static_cast<int>(undo_.size()); }
    int RedoCount() const { return static_cast<int>(redo_.size()); }
    // Oldest first, as stored.
    const std::string& UndoCaption(int storedIndex) const;
    const std::string& RedoCaption(int storedIndex) const;
    int UndoLimit() const { return undoLimit_; }
    void SetUndoLimit(int limit) { undoLimit_ = std::max(1, limit); }

    // ---- Operations
    // Dest receives the picture resampled to newWidth × newHeight (-1 keeps the aspect, 0 the
    // size, others their absolute value); both negative does nothing.
    void ResampleTo(TIEBitmap& dest, int newWidth, int newHeight, TResampleFilter filter);
    void Resample(int newWidth, int newHeight, TResampleFilter filter);
    // Reduces an ie24RGB picture to nColors colours, or to ie1g below 3 (ordered dither for
    // ditherMethod 0, else the mean-colour threshold); counts above 1024 change nothing.
    void ConvertTo(int nColors, uint8_t ditherMethod);
    // As ConvertTo, the colours used going to palette (black and white for bilevel).
    void ConvertToPalette(int nColors, std::vector<TBGRPixel>& palette, uint8_t ditherMethod);
    // The selection (or the picture) of an ie24RGB picture becomes grey.
    void ConvertToGray();

    // ---- Settings
    bool AutoUndo = true;
    bool AutoConvertFormat = true;
    TIELocation UndoLocation = ieFile;
    uint32_t Background = 0;
    std::function<void(TZozozUdProc&, int percent)> OnProgress;
    std::function<void(TZozozUdProc&)> OnFinishWork;

private:
    struct UndoEntry {
        std::unique_ptr<TIEBitmap> image;
        std::optional<uint64_t> layer;  // the view's layer the image was taken from
        std::vector<uint8_t> selection;
        std::string caption;
    };
    using UndoStack = std::vector<UndoEntry>;

    bool Push(UndoStack& stack, TUndoSource source);
    void Restore(UndoStack& stack, int index);
    // Where an image snapshot goes back to; nullptr when its layer is gone.
    TIEBitmap* SnapshotTarget(const UndoEntry& entry);
    void OwnNewBitmap();
    // OnProgress for the kernels, or none.
    TIEProgress Progress();
    bool Snapshottable();
    void ReduceColours(int nColors, uint8_t ditherMethod, std::vector<TBGRPixel>* palette, const std::string& caption);

    TIEProcView* view_ = nullptr;
    TIEBitmap* bitmap_ = nullptr;
    std::unique_ptr<TIEBitmap> ownBitmap_;
    UndoStack undo_;
    UndoStack redo_;
    int undoLimit_ = 1;
};

// The private clipboard format of raw imaging pictures, registered on first use.
TClipboardFormat IERawImageClipboardFormat();

}  // namespace vantrel
