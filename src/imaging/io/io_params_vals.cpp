/*
 * Holds the parameters of one image file as a plain-field base, TIOParamsFields with its
 * TIOExifFields block, plus an owner and four objects created on demand. Bulk resets and copies
 * assign whole base sub-objects, then restore the few fields that must survive and re-run the
 * setters that keep linked fields together. Resolution setters mirror the value into the Exif
 * resolution and pass it to the owner's view. Orientation, image-index and image-count setters
 * write every field of their group. Readers call ResetForLoad before filling the parameters;
 * Assign copies another set, including the owned objects.
 */
#include "imaging/io/io_params_vals.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {

namespace {

// Today's local date as a day count from 1899-12-30 (the date-time numbers of the Targa
// extension area).
double TodayAsDateTime() {
    using namespace std::chrono;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm, so no shared static buffer is involved.
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, hence the two offsets.
    const year_month_day today{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)}, day{unsigned(local.tm_mday)}};
    // Example: a local date of 1900-01-01 yields 2.
    return double((sys_days{today} - sys_days{1899y / December / 30}).count());
}

bool IsExifMarker(const TIEMarkerList& markers, int index) {
    // sizeof counts the terminating zero, so a marker needs at least five bytes, "Exif" followed
    // by a zero byte, to match.
    static constexpr char kExifSignature[] = "Exif";  // with its zero byte
    return markers.GetMarkerType(index) == kJpegMarkerApp1 &&
           markers.GetMarkerLength(index) >= static_cast<int>(sizeof(kExifSignature)) &&
           std::memcmp(markers.GetMarkerData(index), kExifSignature, sizeof(kExifSignature)) == 0;
}

// The value truncated toward zero, held to the int32 range (0 for not-a-number), as files may
// carry any rational.
int32_t TruncatedResolution(double value) {
    // Not-a-number is answered first, because it is not ordered and the clamp and cast would give
    // no meaningful result.
    if (std::isnan(value)) return 0;
    // Clamped before the cast because converting an out-of-range double to int32 is undefined; for
    // example 299.9 gives 299, -1.5 gives -1 and 1e12 gives INT32_MAX.
    return static_cast<int32_t>(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

template <class Value, size_t N>
void SetItem(std::array<Value, N>& items, int index, Value value) {
    // An index outside 0..N-1 is dropped silently; for example index 2 of the two-element ISO
    // array changes nothing.
    if (index >= 0 && static_cast<size_t>(index) < N) items[static_cast<size_t>(index)] = value;
}

template <class Value, size_t N>
Value GetItem(const std::array<Value, N>& items, int index) {
    // Out-of-range reads answer a value-initialised element, 0 for the numeric arrays used here.
    return index >= 0 && static_cast<size_t>(index) < N ? items[static_cast<size_t>(index)] : Value{};
}

}  // namespace

// All defaults come from SetDefaultParams, so construction and a later reset reach the same state.
TIOParamsVals::TIOParamsVals(TIOParamsOwner* owner) : Owner(owner) { SetDefaultParams(); }

TIOParamsVals::~TIOParamsVals() = default;

void TIOParamsVals::SetDefaultParams() {
    // Saved before the block reset, which would otherwise clear them along with everything else.
    const int32_t keptWidth = Width, keptHeight = Height, keptDpiX = DpiX, keptDpiY = DpiY;
    const int32_t keptWarningCount = JPEGWarningCount, keptWarningCode = JPEGWarningCode;
    // Resets every field of TIOParamsFields and its TIOExifFields base in one step; Owner and the
    // owned objects are not part of that block.
    static_cast<TIOParamsFields&>(*this) = TIOParamsFields{};
    Width = keptWidth;
    Height = keptHeight;
    DpiX = keptDpiX;
    DpiY = keptDpiY;
    JPEGWarningCount = keptWarningCount;
    JPEGWarningCode = keptWarningCode;
    // With an owner, the size follows its picture when it has one and the resolution follows
    // IEDefaultResolution, passed to the view through the setters.
    if (Owner != nullptr) {
        if (TIEBitmap* picture = Owner->ParamsOwnerPicture()) {
            Width = picture->GetWidth();
            Height = picture->GetHeight();
        }
        SetDpiX(IEDefaultResolution().X);
        SetDpiY(IEDefaultResolution().Y);
    }
    // The field defaults of the LZW hooks are null, so the hooks are installed after the reset.
    GIFLZWDecompress = GifLzwDecodeHook;
    GIFLZWCompress = GifLzwEncodeHook;
    TIFFLZWDecompress = TiffLzwDecodeHook;
    TIFFLZWCompress = TiffLzwEncodeHook;
    // The Targa date is today's rather than a fixed default, so it is computed on each reset.
    TGADate = TodayAsDateTime();
    ResetEXIF();
    // Owned objects are dropped rather than cleared; the getters create them again on next use.
    imagingAnnot_.reset();
    inputICC_.reset();
    outputICC_.reset();
}

void TIOParamsVals::ResetEXIF() {
    EXIFHasData = false;
    exifThumbnail_.reset();
    static_cast<TIOExifFields&>(*this) = TIOExifFields{};
    // Only the first Exif APP1 marker is removed; any further one stays in the list.
    DeleteFirstExifMarker();
}

void TIOParamsVals::DeleteFirstExifMarker() {
    // The loop returns at the first match, so the index shift caused by DeleteMarker never affects
    // the search.
    for (int i = 0; i < JPEGMarkerList.GetCount(); ++i)
        if (IsExifMarker(JPEGMarkerList, i)) {
            JPEGMarkerList.DeleteMarker(i);
            return;
        }
}

void TIOParamsVals::ResetForLoad() {
    IPTCInfoList.Clear();
    imagingAnnot_.reset();
    JPEGMarkerList.Clear();
    ResetEXIF();
    // A file that states no orientation stands upright; the previous file's must not be saved.
    SetTIFFOrientation(1);
    GIFComments.Clear();
    PNGTextKeys.Clear();
    PNGTextValues.Clear();
    TIFFDocumentName.clear();
    TIFFImageDescription.clear();
    TIFFPageName.clear();
    TGAImageID.clear();
    TGAAuthor.clear();
    TGAJobName.clear();
    PnmComments.Clear();
    XMPPacket.clear();
    inputICC_.reset();
}

void TIOParamsVals::Assign(const TIOParamsVals& source) {
    // Self-assignment returns early; otherwise the owned objects would be assigned from
    // themselves.
    if (&source == this) return;
    const bool keptNative = NativePixelFormat;
    const int32_t keptWarningCount = JPEGWarningCount, keptWarningCode = JPEGWarningCode;
    // Copies all base fields at once, the Exif block included; the three kept values are put back
    // right after.
    static_cast<TIOParamsFields&>(*this) = source;
    NativePixelFormat = keptNative;
    JPEGWarningCount = keptWarningCount;
    JPEGWarningCode = keptWarningCode;
    IPTCInfoList.Changed = true;
    // Re-running the group setters leaves each linked group equal to the source's lead value.
    SetLoadThumbnail(source.JPEGGetExifThumbnail);
    SetImageIndex(source.ImageIndex);
    // The block copy bypassed SetDpiX and SetDpiY, so the owner's view is told of the new
    // resolutions here.
    if (Owner != nullptr) {
        Owner->PassDpiXToView(DpiX);
        Owner->PassDpiYToView(DpiY);
    }
    // The getter creates the target object when it is missing, and that object's Assign then takes
    // the source's contents.
    if (source.imagingAnnot_) GetImagingAnnot().Assign(*source.imagingAnnot_); else imagingAnnot_.reset();
    if (source.inputICC_) GetInputICC().Assign(*source.inputICC_); else inputICC_.reset();
    if (source.outputICC_) GetOutputICC().Assign(*source.outputICC_); else outputICC_.reset();
    if (source.EXIFThumbnail() != nullptr) GetEXIFThumbnail().Assign(*source.exifThumbnail_);
}

void TIOParamsVals::SetDpiX(int32_t value) {
    // DpiX and EXIFXResolution are written together so that both hold the same resolution.
    DpiX = value;
    EXIFXResolution = value;
    if (Owner != nullptr) Owner->PassDpiXToView(value);
}

void TIOParamsVals::SetDpiY(int32_t value) {
    DpiY = value;
    EXIFYResolution = value;
    if (Owner != nullptr) Owner->PassDpiYToView(value);
}

// Example: 72.5 is stored as 72 in both DpiX and EXIFXResolution.
void TIOParamsVals::SetEXIFXResolution(double value) { SetDpiX(TruncatedResolution(value)); }

void TIOParamsVals::SetEXIFYResolution(double value) { SetDpiY(TruncatedResolution(value)); }

void TIOParamsVals::SetImageIndex(int32_t value) {
    // Chained assignment: all six format-specific indexes take the same value.
    ImageIndex = TIFFImageIndex = DcxImageIndex = GIFImageIndex = IcoImageIndex = CurImageIndex = value;
}

void TIOParamsVals::SetImageCount(int32_t value) { ImageCount = TIFFImageCount = GIFImageCount = AVIFrameCount = value; }

void TIOParamsVals::SetLoadThumbnail(bool value) { GetThumbnail = JPEGGetExifThumbnail = value; }

void TIOParamsVals::SetTIFFOrientation(int32_t value) { TIFFOrientation = EXIFOrientation = value; }

void TIOParamsVals::SetEXIFOrientation(int32_t value) { SetTIFFOrientation(value); }

void TIOParamsVals::SetEXIFISOSpeedRatings(int index, int32_t value) { SetItem(EXIFISOSpeedRatings, index, value); }
int32_t TIOParamsVals::GetEXIFISOSpeedRatings(int index) const { return GetItem(EXIFISOSpeedRatings, index); }
void TIOParamsVals::SetEXIFWhitePoint(int index, double value) { SetItem(EXIFWhitePoint, index, value); }
double TIOParamsVals::GetEXIFWhitePoint(int index) const { return GetItem(EXIFWhitePoint, index); }
void TIOParamsVals::SetEXIFPrimaryChromaticities(int index, double value) {
    SetItem(EXIFPrimaryChromaticities, index, value);
}
double TIOParamsVals::GetEXIFPrimaryChromaticities(int index) const { return GetItem(EXIFPrimaryChromaticities, index); }
void TIOParamsVals::SetEXIFYCbCrCoefficients(int index, double value) { SetItem(EXIFYCbCrCoefficients, index, value); }
double TIOParamsVals::GetEXIFYCbCrCoefficients(int index) const { return GetItem(EXIFYCbCrCoefficients, index); }
void TIOParamsVals::SetEXIFReferenceBlackWhite(int index, double value) {
    SetItem(EXIFReferenceBlackWhite, index, value);
}
double TIOParamsVals::GetEXIFReferenceBlackWhite(int index) const { return GetItem(EXIFReferenceBlackWhite, index); }

TIEICC& TIOParamsVals::GetInputICC() {
    if (!inputICC_) inputICC_ = std::make_unique<TIEICC>();
    return *inputICC_;
}

TIEICC& TIOParamsVals::GetOutputICC() {
    // The sRGB profile is loaded only when the object is first created; an existing profile is
    // returned as it is, even after it has been changed.
    if (!outputICC_) {
        outputICC_ = std::make_unique<TIEICC>();
        outputICC_->LoadSystemSRGB();
    }
    return *outputICC_;
}

TIEImagingAnnot& TIOParamsVals::GetImagingAnnot() {
    if (!imagingAnnot_) imagingAnnot_ = std::make_unique<TIEImagingAnnot>();
    return *imagingAnnot_;
}

TIEBitmap& TIOParamsVals::GetEXIFThumbnail() {
    if (!exifThumbnail_) exifThumbnail_ = std::make_unique<TIEBitmap>();
    return *exifThumbnail_;
}

void TIOParamsVals::FreeEXIFThumbnail() { exifThumbnail_.reset(); }

}  // namespace vantrel
