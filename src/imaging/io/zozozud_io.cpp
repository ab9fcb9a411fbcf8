/*
 * Keeps the component's picture, its parameters and an optional attached view consistent, and
 * carries its event and resampling helpers. bitmap_ points at the component's own picture, at a
 * caller's picture (with ownBitmap_ released), or at an attached view's picture. A registered
 * listener tracks that picture and falls back to a fresh own picture when the view is destroyed.
 * Progress and finish events from an I/O thread are posted to the view instead of being called
 * directly. The parameters get the component as their owner, so they reach the picture and pass
 * resolutions to the view.
 */
#include "imaging/io/zozozud_io.h"

#include <algorithm>
#include <limits>

#include "imaging/io/formats/ie_avi_reader.h"
#include "imaging/io/ie_direct_show.h"
#include "imaging/io/ie_twain_params.h"
#include "imaging/io/ie_wia.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/proc/ie_resample.h"
#include "platform/picture_limits.h"

namespace vantrel {

// bitmap_ is initialised from ownBitmap_, which relies on ownBitmap_ being declared before it.
TZozozUdIO::TZozozUdIO()
    : ownBitmap_(std::make_unique<TIEBitmap>()),
      bitmap_(ownBitmap_.get()),
      params_(std::make_unique<TIOParamsVals>(static_cast<TIOParamsOwner*>(this))),
      twainParams_(std::make_unique<TIETWainParams>()) {}

// Threads may still run operations on this component, so they are joined before the listener is
// removed and the members go.
TZozozUdIO::~TZozozUdIO() {
    ioThreads_.WaitThreads();
    DetachView();
}

bool TZozozUdIO::StartedInIOThread(std::function<void()> operation) {
    // Only a component working on an attached picture goes asynchronous, and never from inside an
    // I/O thread. The thread's abort callback raises Aborting.
    if (ownBitmap_ || !AsyncMode || IsInsideIOThread()) return false;
    TIEIOThread::Start(ioThreads_, std::move(operation), [this] { Aborting = true; });
    return true;
}

void TZozozUdIO::SetAttachedBitmap(TIEBitmap* bitmap) {
    // bitmap_ may become null here, and later operations then find no picture.
    if (!bitmap && view_) return;
    DetachView();
    ownBitmap_.reset();
    bitmap_ = bitmap;
}

void TZozozUdIO::SetAttachedZozozUd(TIEIOView* view) {
    DetachView();
    if (!view) {
        ownBitmap_ = std::make_unique<TIEBitmap>();
        bitmap_ = ownBitmap_.get();
        return;
    }
    ownBitmap_.reset();
    view_ = view;
    bitmap_ = view->Picture();
    // The handle is kept so that DetachView can unregister exactly this listener.
    viewListener_ = view->RegisterBitmapChange([this](bool destroying) { BitmapChangeHandler(destroying); });
}

void TZozozUdIO::DetachView() {
    if (view_) view_->UnregisterBitmapChange(viewListener_);
    view_ = nullptr;
    viewListener_ = -1;
}

void TZozozUdIO::BitmapChangeHandler(bool destroying) {
    if (!view_) return;
    if (destroying) {
        // The view's picture goes with it.
        view_ = nullptr;
        viewListener_ = -1;
        ownBitmap_ = std::make_unique<TIEBitmap>();
        bitmap_ = ownBitmap_.get();
        return;
    }
    // The view may have replaced its picture, so the pointer is fetched again, along with the
    // view's resolution.
    bitmap_ = view_->Picture();
    params_->SetDpiX(view_->DpiX());
    params_->SetDpiY(view_->DpiY());
}

void TZozozUdIO::PassDpiXToView(int32_t value) {
    if (view_) view_->SetDpiX(value);
}

void TZozozUdIO::PassDpiYToView(int32_t value) {
    if (view_) view_->SetDpiY(value);
}

PlatformColor TZozozUdIO::Background() const { return view_ ? view_->Background() : background_; }

void TZozozUdIO::SetBackground(PlatformColor color) {
    // While a view is attached, the view owns the colour and a set is ignored.
    if (!view_) background_ = color;
}

TBitmap* TZozozUdIO::GetTBitmap() {
    if (!bitmap_ || bitmap_->Location() != ieTBitmap) return nullptr;
    return bitmap_->GetTBitmap();
}

bool TZozozUdIO::NativePixelFormat() const { return params_->NativePixelFormat; }

void TZozozUdIO::SetNativePixelFormat(bool value) { params_->NativePixelFormat = value; }

// From an I/O thread the view is not touched: its own events are posted to its thread.
void TZozozUdIO::DoProgress(int percent) {
    if (!OnProgress) return;
    if (view_ && IsInsideIOThread()) view_->PostProgress(percent);
    else OnProgress(*this, percent);
}

void TZozozUdIO::DoFinishWork() {
    DoProgress(100);
    if (!OnFinishWork) return;
    if (view_ && IsInsideIOThread()) view_->PostFinishWork();
    else OnFinishWork(*this);
}

void TZozozUdIO::Update() {
    if (bitmap_ && bitmap_->Location() == ieTBitmap) bitmap_->RemoveAlphaChannel();
    if (view_) view_->ForgetLayersCanvas();
    RepaintView();
}

void TZozozUdIO::RepaintView() {
    if (view_) view_->ImageChanged(IsInsideIOThread());
}

bool TZozozUdIO::MakeConsistentBitmap(const TIEPixelFormatSet& allowed) {
    if (!bitmap_) return false;
    // An empty set accepts any pixel format.
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), bitmap_->GetPixelFormat()) != allowed.end();
}

void TZozozUdIO::FixDPI() {
    if (params_->DpiX < 2) params_->SetDpiX(IEDefaultResolution().X);
    if (params_->DpiY < 2) params_->SetDpiY(IEDefaultResolution().Y);
}

void TZozozUdIO::AdjustDPI() {
    if (!MakeConsistentBitmap({})) return;
    TIOParamsVals& params = *params_;
    const int dpiX = params.DpiX, dpiY = params.DpiY;
    const int width = bitmap_->GetWidth(), height = bitmap_->GetHeight();
    if (dpiX == dpiY || dpiX <= 0 || dpiY <= 0 || width <= 0 || height <= 0) return;
    // The smaller side is stretched. A 300 x 400 picture at 100 x 200 dpi stretches its width to
    // 300 / 100 * 200 = 600 and takes DpiX 200.
    const bool stretchHeight = height < width;
    const double stretched = stretchHeight ? static_cast<double>(height) / dpiY * dpiX
                                           : static_cast<double>(width) / dpiX * dpiY;
    // A ratio of resolutions that would make the picture too large leaves it as it is.
    if (stretched >= static_cast<double>(std::numeric_limits<int>::max())) return;
    const int newWidth = stretchHeight ? width : std::max(static_cast<int>(stretched), 1);
    const int newHeight = stretchHeight ? std::max(static_cast<int>(stretched), 1) : height;
    // A size that PictureBytes refuses leaves the picture and the parameters unchanged, since
    // nothing has been set yet.
    if (!PictureBytes(newWidth, newHeight, bitmap_->GetBitCount())) return;
    // The resolution fields are written directly: the Exif resolution keeps what the file said.
    if (stretchHeight) params.DpiY = dpiX;
    else params.DpiX = dpiY;
    params.Width = newWidth;
    params.Height = newHeight;

    std::unique_ptr<TIEBitmap> alpha;
    // The alpha channel is copied before the picture is replaced, then resampled nearest-neighbour
    // into the picture's alpha channel.
    if (bitmap_->HasAlphaChannel()) {
        alpha = std::make_unique<TIEBitmap>();
        alpha->Assign(*bitmap_->GetAlphaChannel());
    }
    TIEBitmap resized;
    if (FilteredAdjustDPI) {
        // The filtered path converts the picture itself to ie24RGB, so its pixel format changes;
        // the nearest path keeps the format.
        bitmap_->SetPixelFormat(ie24RGB);
        resized.Allocate(newWidth, newHeight, ie24RGB);
        IEResampleFiltered(*bitmap_, resized, rfFastLinear);
    } else {
        resized.Allocate(newWidth, newHeight, bitmap_->GetPixelFormat());
        IEResampleNearest(*bitmap_, resized);
    }
    bitmap_->Assign(resized);
    if (alpha) IEResampleNearest(*alpha, *bitmap_->GetAlphaChannel());
}

TIECodecProgress TZozozUdIO::MakeProgress(bool withCallback) {
    TIECodecProgress progress;
    if (withCallback) {
        progress.Callback = [](TZozozUdIO* sender, int percent) { sender->DoProgress(percent); };
        progress.Sender = this;
    }
    // Codecs raise the component's own Aborting through this pointer. Without the callback, they
    // report no progress.
    progress.Aborting = &Aborting;
    return progress;
}

void TZozozUdIO::Fail() {
    Aborting = true;
    DoFinishWork();
}

}  // namespace vantrel
