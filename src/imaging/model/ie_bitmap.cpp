/*
 * Implements TIEBitmap, whose rows live in one of three places chosen by location_ and
 * MemoryThreshold: an aligned memory block, a file buffer mapped a row at a time, or a platform
 * TBitmap. The geometry getters resync from the TBitmap first, because it can change outside.
 * Allocate and AllocateStorage set up storage, while FreeImage and MoveStorageTo release it or
 * hand it over. SetLocation moves the storage into a temporary, allocates afresh and copies the
 * pixels back. An alpha channel is a second ie8g TIEBitmap owned through alpha_ and created when
 * first asked for.
 */
#include "imaging/model/ie_bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_utils_bits.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// The threshold used when available memory cannot be read.
constexpr int32_t kUnknownMemoryThreshold = 32 * 1024 * 1024;
constexpr int kMemoryAlignment = 32;

// Raises EPictureTooLarge for a picture beyond the limits; empty pictures pass.
void CheckPictureLimits(int width, int height, TIEPixelFormat format) {
    if (width > 0 && height > 0 && format != ieNull) RequirePictureBytes(width, height, IEBitCountOf(format));
}

}  // namespace

// A default of -1 means half the available memory; e.g. 3,000,000,000 bytes is capped to INT32_MAX
// and gives 1,073,741,823.
int32_t IEInitialMemoryThreshold() {
    const int32_t threshold = IEDefaultMemoryThreshold();
    if (threshold != -1) return threshold;
    const uint32_t available = IEGetAvailablePhysicalMemory();
    if (available == 0) return kUnknownMemoryThreshold;
    return static_cast<int32_t>(std::min<uint32_t>(available, INT32_MAX) / 2);
}

TIEBitmap::TIEBitmap() : MemoryThreshold(IEInitialMemoryThreshold()) {}

TIEBitmap::TIEBitmap(int width, int height, TIEPixelFormat format) : TIEBitmap() {
    Allocate(width, height, format);
}

std::unique_ptr<TIEBitmap> TIEBitmap::CreateAsAlphaChannel(int width, int height, TIELocation location) {
    auto alpha = std::make_unique<TIEBitmap>();
    alpha->isAlphaChannel_ = true;
    // An alpha channel is never held in a TBitmap; it takes memory instead.
    alpha->location_ = location == ieTBitmap ? ieMemory : location;
    alpha->Allocate(width, height, ie8g);
    // A new alpha channel starts fully opaque.
    alpha->Fill(255);
    return alpha;
}

TIEBitmap::~TIEBitmap() {
    try {
        // FreeImage can throw while writing back a mapped row, and a destructor must not let that
        // through.
        FreeImage(true);
    } catch (const Error&) {
        // A row that cannot be written back is lost with the picture anyway.
    }
}

// ---- Geometry

int TIEBitmap::GetBitCount() {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    return bitCount_;
}

int TIEBitmap::GetHeight() {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    return height_;
}

int TIEBitmap::GetWidth() {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    return width_;
}

TIEPixelFormat TIEBitmap::GetPixelFormat() {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    return pixelFormat_;
}

int TIEBitmap::GetRowLen() {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    return rowLen_;
}

int TIEBitmap::GetChannelCount() {
    if (location_ == ieTBitmap) SyncFromTBitmap();
    return channelCount_;
}

void TIEBitmap::ComputeGeometry() {
    bitCount_ = IEBitCountOf(pixelFormat_);
    channelCount_ = IEChannelCountOf(pixelFormat_);
    rowLen_ = static_cast<int>(IEComputeRowLen(width_, bitCount_, rowAlign_));
}

// ---- Palette

void TIEBitmap::GetPaletteEntry(int index, TBGRPixel& color) {
    if (index >= 0 && index < GetPaletteLength()) color = palette_[index];
}

void TIEBitmap::SetPaletteEntry(int index, uint32_t color) {
    if (index >= 0 && index < GetPaletteLength()) palette_[index] = TBGRPixel::FromPacked(color);
}

void TIEBitmap::CopyPaletteFrom(TIEBitmap& source) {
    // Only the shorter palette's length is copied; e.g. an 8p source into a 24-bit picture copies
    // nothing.
    const size_t count = std::min(palette_.size(), source.palette_.size());
    std::copy_n(source.palette_.begin(), count, palette_.begin());
    SyncTBitmapPalette();
}

// ---- Storage

void TIEBitmap::Allocate(int width, int height, TIEPixelFormat format) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Same size and format keep the storage and pixels, unless reallocPending_ was set by Assign,
    // AssignImage, MoveStorageTo or SetLocation.
    if (!reallocPending_ && width == width_ && height == height_ && format == pixelFormat_) return;
    CheckPictureLimits(width, height, format);
    // Refused before anything changes: the picture must never claim a format its rows lack.
    if (location_ == ieTBitmap && !IECanStoreInTBitmap(format)) throw EInvalidArgument(IETBitmapFormatMessage(format));
    if (!TBitmapExternal()) FreeImage(true);  // an external TBitmap is reused
    // The old alpha is dropped; GetAlphaChannel makes a new one at the new size.
    alpha_.reset();
    width_ = width;
    height_ = height;
    pixelFormat_ = format;
    AllocateStorage();
    reallocPending_ = false;
}

void TIEBitmap::AllocateStorage() {
    // An empty picture or ieNull gets no storage, and ComputeGeometry is not run.
    if (width_ <= 0 || height_ <= 0 || pixelFormat_ == ieNull) return;
    CheckPictureLimits(width_, height_, pixelFormat_);
    palette_.assign(pixelFormat_ == ie8p ? 256 : 0, TBGRPixel{});
    ComputeGeometry();
    const int64_t size = int64_t{rowLen_} * height_;
    // A picture smaller than MemoryThreshold moves from file to memory, and a larger one from
    // memory to file; e.g. with a 32 MiB threshold, 3000 rows of 12000 bytes (36,000,000) go to a
    // file.
    if (location_ == ieFile && MemoryThreshold > size) location_ = ieMemory;
    else if (location_ == ieMemory && MemoryThreshold < size) location_ = ieFile;
    // A file that cannot be allocated falls back to memory.
    if (location_ == ieFile && !fileBuffer_->AllocateFile("IMG", size)) location_ = ieMemory;
    if (location_ == ieMemory) {
        // The extra bytes let the base move to the next 32-byte boundary; e.g. an address with
        // remainder 8 is moved up by 24, and an aligned one by 0.
        memoryBlock_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size + kMemoryAlignment));
        const auto address = reinterpret_cast<uintptr_t>(memoryBlock_.get());
        memoryBase_ = memoryBlock_.get() + (kMemoryAlignment - address % kMemoryAlignment) % kMemoryAlignment;
    }
    if (location_ == ieTBitmap) PrepareTBitmap();
    full_ = false;
}

void TIEBitmap::FreeImage(bool freeAlpha) {
    if (freeAlpha) alpha_.reset();
    palette_.clear();
    // The reset runs in a destructor, so every field is released even when UnmapAllRows throws.
    struct Release {
        TIEBitmap* bitmap;
        ~Release() {
            TIEBitmap& b = *bitmap;
            b.currentRow_ = nullptr;
            b.keptRows_.clear();
            b.fileBuffer_->DeallocateFile();
            b.memoryBlock_.reset();
            b.memoryBase_ = nullptr;
            b.ownedTBitmap_.reset();
            b.tbitmap_ = nullptr;
            b.tbitmapRows_.clear();
            b.width_ = b.height_ = b.rowLen_ = b.bitCount_ = b.channelCount_ = 0;
            b.full_ = false;
        }
    } release{this};
    UnmapAllRows();  // a failed write-back still releases everything
}

void TIEBitmap::MoveStorageTo(TIEBitmap& dest) {
    if (&dest == this) return;
    dest.FreeImage(true);
    dest.width_ = width_;
    dest.height_ = height_;
    dest.bitCount_ = bitCount_;
    dest.channelCount_ = channelCount_;
    dest.rowLen_ = rowLen_;
    dest.pixelFormat_ = pixelFormat_;
    dest.currentRow_ = std::exchange(currentRow_, nullptr);
    dest.palette_ = std::move(palette_);
    dest.alpha_ = std::move(alpha_);
    dest.isAlphaChannel_ = isAlphaChannel_;
    dest.memoryBase_ = std::exchange(memoryBase_, nullptr);
    dest.memoryBlock_ = std::move(memoryBlock_);
    dest.ownedTBitmap_ = std::move(ownedTBitmap_);
    dest.tbitmap_ = std::exchange(tbitmap_, nullptr);
    dest.tbitmapRows_ = std::move(tbitmapRows_);
    dest.location_ = location_;
    dest.full_ = full_;
    dest.DitherMethod = DitherMethod;
    dest.rowAlign_ = rowAlign_;
    // dest takes this buffer, and this picture gets a fresh empty one, so its later FreeImage
    // cannot touch dest's file.
    dest.fileBuffer_ = std::exchange(fileBuffer_, std::make_unique<TIEFileBuffer>());
    dest.keptRows_ = std::move(keptRows_);
    palette_.clear();
    tbitmapRows_.clear();
    keptRows_.clear();
    width_ = height_ = bitCount_ = channelCount_ = rowLen_ = 0;
    pixelFormat_ = ieNull;
    full_ = false;
    // Leaves this picture empty, with the next Allocate forced past its early return.
    reallocPending_ = true;
}

void TIEBitmap::SetLocation(TIELocation location) {
    if (location == location_) return;
    if (location == ieTBitmap && !IECanStoreInTBitmap(pixelFormat_)) {
        throw EInvalidArgument(IETBitmapFormatMessage(pixelFormat_));
    }
    // The pixels go to a temporary, storage is made again at the new location, then pixels,
    // palette and alpha are brought back.
    reallocPending_ = true;
    TIEBitmap old;
    MoveStorageTo(old);
    location_ = location;
    Allocate(old.width_, old.height_, old.pixelFormat_);
    CopyPixelsFrom(old);
    CopyPaletteFrom(old);
    isAlphaChannel_ = old.isAlphaChannel_;
    alpha_ = std::move(old.alpha_);
}

// ---- Rows

uint8_t* TIEBitmap::RowAt(int row) {
    switch (location_) {
        // Memory rows are stored bottom-up; e.g. with height 3, row 0 starts at 2 × rowLen.
        case ieMemory: return memoryBase_ + int64_t{rowLen_} * (height_ - 1 - row);
        case ieTBitmap: return tbitmapRows_[row];
        case ieFile: break;
    }
    // Only ieFile gets here, and both scan-line getters handle file rows before calling RowAt.
    return nullptr;
}

uint8_t* TIEBitmap::GetScanLine(int row) {
    if (location_ != ieFile) return RowAt(row);
    // File storage keeps one mapped view: the previous row is unmapped, so a pointer from an
    // earlier call must not be used after the next one.
    if (currentRow_) fileBuffer_->Unmap(std::exchange(currentRow_, nullptr));
    currentRow_ = fileBuffer_->Map(Access, int64_t{row} * rowLen_, rowLen_);
    return currentRow_;
}

uint8_t* TIEBitmap::GetScanLineKeep(int row) {
    if (location_ != ieFile) return RowAt(row);
    // A kept row stays mapped until ReleaseKeptScanLine or UnmapAllRows. Its index is its place in
    // the order of calls, and releasing one shifts later indices down by one.
    keptRows_.push_back(fileBuffer_->Map(Access, int64_t{row} * rowLen_, rowLen_));
    return keptRows_.back();
}

void TIEBitmap::ReleaseKeptScanLine(int index) {
    if (location_ != ieFile || index < 0 || index >= static_cast<int>(keptRows_.size())) return;
    uint8_t* view = keptRows_[index];
    keptRows_.erase(keptRows_.begin() + index);
    fileBuffer_->Unmap(view);
}

void TIEBitmap::UnmapAllRows() {
    if (currentRow_) fileBuffer_->Unmap(std::exchange(currentRow_, nullptr));
    while (!keptRows_.empty()) {
        uint8_t* view = keptRows_.back();
        keptRows_.pop_back();
        fileBuffer_->Unmap(view);
    }
}

// ---- Alpha channel

TIEBitmap* TIEBitmap::GetAlphaChannel() {
    // An alpha channel has no alpha of its own.
    if (isAlphaChannel_) return nullptr;
    // Made at the current size and location, fully opaque.
    if (!alpha_) alpha_ = CreateAsAlphaChannel(width_, height_, location_);
    return alpha_.get();
}

void TIEBitmap::RemoveAlphaChannel() {
    if (!isAlphaChannel_) alpha_.reset();
}

void TIEBitmap::FitAlphaToSize() {
    // A size mismatch reallocates the alpha and resets it to opaque, losing its old values.
    if (alpha_ && (alpha_->width_ != width_ || alpha_->height_ != height_)) {
        alpha_->Allocate(width_, height_, ie8g);
        alpha_->Fill(255);
    }
}

// ---- Copying

void TIEBitmap::CopyPixelsFrom(TIEBitmap& source) {
    // Both Access values are restored on every exit, including early return and exceptions.
    struct AccessRestore {
        TIEBitmap& bitmap;
        uint8_t access;
        ~AccessRestore() { bitmap.Access = access; }
    } restoreSource{source, source.Access}, restoreThis{*this, Access};
    source.Access = kViewRead;
    Access = kViewWrite;
    const int rows = std::min(height_, source.height_);
    // Two file-held pictures with equal row length and height copy the whole buffer at once.
    if (location_ == ieFile && source.location_ == ieFile && rowLen_ == source.rowLen_ && height_ == source.height_) {
        UnmapAllRows();
        source.UnmapAllRows();
        source.fileBuffer_->CopyTo(*fileBuffer_, 0, int64_t{rowLen_} * height_);
        return;
    }
    // From 16-bit grey to 8-bit grey, byte 2x+1 of each two-byte sample is kept.
    const bool highBytes = source.pixelFormat_ == ie16g && pixelFormat_ == ie8g;
    // Bytes past the shorter row, and rows past the shorter height, are left untouched.
    const int bytes = std::min(rowLen_, source.rowLen_);
    std::vector<uint8_t> row(static_cast<size_t>(source.rowLen_));
    for (int y = 0; y < rows; ++y) {
        std::memcpy(row.data(), source.GetScanLine(y), row.size());
        uint8_t* target = GetScanLine(y);
        if (highBytes) {
            for (int x = 0; x < width_; ++x) target[x] = row[2 * x + 1];
        } else {
            std::memcpy(target, row.data(), static_cast<size_t>(bytes));
        }
    }
    if (location_ == ieFile) UnmapAllRows();
}

void TIEBitmap::Assign(TIEBaseBitmap& base) {
    auto* sourcePointer = dynamic_cast<TIEBitmap*>(&base);
    reallocPending_ = true;
    // Even an ignored call marks reallocPending_.
    if (!sourcePointer || sourcePointer == this) return;
    TIEBitmap& source = *sourcePointer;
    if (source.location_ == ieTBitmap) source.SyncFromTBitmap();  // its TBitmap may have changed outside
    if (location_ == ieTBitmap) {
        // An empty source leaves a TBitmap-held picture as it was.
        if (source.IsEmpty()) return;
        if (!IECanStoreInTBitmap(source.pixelFormat_)) throw EInvalidArgument(IETBitmapFormatMessage(source.pixelFormat_));
        CheckPictureLimits(source.width_, source.height_, source.pixelFormat_);
        alpha_.reset();
        width_ = source.width_;
        height_ = source.height_;
        pixelFormat_ = source.pixelFormat_;
        rowAlign_ = source.rowAlign_;
        palette_.assign(pixelFormat_ == ie8p ? 256 : 0, TBGRPixel{});
        PrepareTBitmap();
    } else {
        CheckPictureLimits(source.width_, source.height_, source.pixelFormat_);
        // Alpha is freed here and rebuilt below from the source's.
        FreeImage(true);
        width_ = source.width_;
        height_ = source.height_;
        pixelFormat_ = source.pixelFormat_;
        rowAlign_ = source.rowAlign_;
        AllocateStorage();
    }
    full_ = source.full_;
    CopyPixelsFrom(source);
    // An alpha channel takes only pixels; otherwise the alpha mirrors the source's, and is removed
    // when the source has none.
    if (!isAlphaChannel_) {
        if (source.alpha_) {
            GetAlphaChannel()->Assign(*source.alpha_);
        } else {
            RemoveAlphaChannel();
        }
    }
    CopyPaletteFrom(source);
    DitherMethod = source.DitherMethod;
}

// Copies pixels and palette but keeps this picture's own alpha, resized to opaque by
// FitAlphaToSize when the size changes. An empty source changes nothing, and rowAlign_ and
// DitherMethod are not copied.
void TIEBitmap::AssignImage(TIEBitmap& source) {
    if (&source == this) return;
    if (source.location_ == ieTBitmap) source.SyncFromTBitmap();
    if (source.IsEmpty()) return;
    reallocPending_ = true;
    CheckPictureLimits(source.width_, source.height_, source.pixelFormat_);
    if (location_ == ieTBitmap) {
        if (!IECanStoreInTBitmap(source.pixelFormat_)) throw EInvalidArgument(IETBitmapFormatMessage(source.pixelFormat_));
        width_ = source.width_;
        height_ = source.height_;
        pixelFormat_ = source.pixelFormat_;
        palette_.assign(pixelFormat_ == ie8p ? 256 : 0, TBGRPixel{});
        PrepareTBitmap();
    } else {
        FreeImage(false);
        width_ = source.width_;
        height_ = source.height_;
        pixelFormat_ = source.pixelFormat_;
        AllocateStorage();
    }
    full_ = false;
    FitAlphaToSize();
    CopyPixelsFrom(source);
    CopyPaletteFrom(source);
}

}  // namespace vantrel
