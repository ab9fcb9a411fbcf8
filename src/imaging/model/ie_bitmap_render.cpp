// Rendering of TIEBitmap into 24-bit pictures, platform bitmaps and canvases.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_combine_pixel.h"
#include "imaging/model/ie_file_buffer.h"
#include "imaging/model/ie_pixel_reader.h"
#include "imaging/model/ie_render.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_dib_transfer.h"
#include "imaging/proc/ie_helpers.h"
#include "platform/bitmap_info.h"
#include "platform/errors.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace vantrel {

namespace {

// One unit of scale in 14-bit fixed point (1 << 14). StretchRectTo shifts by 14 to undo it.
constexpr int kUnitStep = 16384;

int Trunc(double value) { return static_cast<int>(IETruncToInt(value)); }

// Clips the rectangles to the destination and clamps them to both pictures; false when nothing
// remains to draw. rx and ry receive the zoom ratios of the rectangles as given.
bool ClipRects(TIERenderRects& g, int destWidth, int destHeight, int width, int height, double& rx, double& ry) {
    // rx and ry are taken before clipping, so source skips follow the requested zoom. Example:
    // DxSrc 200 and DxDst 100 give rx 2.
    if (g.DxDst == 0 || g.DyDst == 0 || g.DxSrc == 0 || g.DySrc == 0) return false;
    if (g.YDst > destHeight - 1 || g.XDst > destWidth - 1) return false;
    ry = static_cast<double>(g.DySrc) / g.DyDst;
    rx = static_cast<double>(g.DxSrc) / g.DxDst;
    // Example with rx 2: XDst -10 skips Trunc(20) source columns, so XSrc grows by 20, DxSrc drops
    // by 20, DxDst becomes 90 and XDst 0.
    auto clipStart = [](int& dst, int& src, int& dstExtent, int& srcExtent, double ratio) {
        if (dst >= 0) return;
        const int skipped = Trunc(-dst * ratio);
        src += skipped;
        srcExtent -= skipped;
        dstExtent += dst;
        dst = 0;
    };
    // Continuing the example with destWidth 50: 40 columns overhang, so DxSrc drops by 80 and
    // DxDst becomes 50.
    auto clipEnd = [](int dst, int& dstExtent, int& srcExtent, int size, double ratio) {
        if (int64_t{dst} + dstExtent <= size) return;
        srcExtent -= Trunc((int64_t{dst} + dstExtent - size) * ratio);
        dstExtent = size - dst;
    };
    clipStart(g.YDst, g.YSrc, g.DyDst, g.DySrc, ry);
    clipStart(g.XDst, g.XSrc, g.DxDst, g.DxSrc, rx);
    clipEnd(g.YDst, g.DyDst, g.DySrc, destHeight, ry);
    clipEnd(g.XDst, g.DxDst, g.DxSrc, destWidth, rx);
    // The final clamps keep both rectangles inside their pictures even when truncation in the
    // steps above left them slightly off.
    g.XDst = std::clamp(g.XDst, 0, destWidth - 1);
    g.YDst = std::clamp(g.YDst, 0, destHeight - 1);
    g.DxDst = std::clamp(g.DxDst, 0, destWidth);
    g.DyDst = std::clamp(g.DyDst, 0, destHeight);
    g.XSrc = std::clamp(g.XSrc, 0, width - 1);
    g.YSrc = std::clamp(g.YSrc, 0, height - 1);
    g.DxSrc = std::clamp(g.DxSrc, 0, width);
    g.DySrc = std::clamp(g.DySrc, 0, height);
    return g.DxDst > 0 && g.DyDst > 0 && g.DxSrc > 0 && g.DySrc > 0;
}

// The pixels a source shows: its colours through the display range (grey formats), the
// channel offsets and contrast with a blend operation (ie24RGB and ieRGB48).
class DisplayedPixels {
public:
    // Channel adjustment and blending apply only to ie24RGB and ieRGB48. range_ requires max above
    // min, so Ranged never divides by zero.
    DisplayedPixels(TIEBitmap& source, uint8_t operation)
        : format_(source.GetPixelFormat()), reader_(source), operation_(operation),
          range_(source.DisplayMax > source.DisplayMin), min_(source.DisplayMin), max_(source.DisplayMax) {
        adjusted_ = (format_ == ie24RGB || format_ == ieRGB48) &&
                    (source.ChannelOffsetsActive || source.Contrast != 0 || operation != 0);
        if (source.ChannelOffsetsActive) offsets_ = {source.ChannelOffsetR, source.ChannelOffsetG, source.ChannelOffsetB};
        // Negative contrast c gives 1 - sqrt(-c)/10 (c = -25 gives 0.5), and positive c gives c/10
        // + 1 (c = 10 gives 2). contrastFixed_ is that factor in 16.16 fixed point, e.g. 2 gives
        // 131072.
        contrast_ = source.Contrast < 0 ? 1 - std::sqrt(-static_cast<double>(source.Contrast)) / 10 : source.Contrast / 10.0 + 1;
        contrastFixed_ = Trunc(contrast_ * 65536);
    }

    bool Adjusted() const { return adjusted_; }
    void SetRow(const uint8_t* row) {
        row_ = row;
        reader_.SetRow(row);
    }

    // under is the destination pixel; the blend operation combines the adjusted source pixel into
    // a copy of it.
    TBGRPixel Value(int c, TBGRPixel under) const {
        switch (format_) {
            case ie8g: return range_ ? Grey(Ranged(row_[c])) : reader_.RGB(c);
            case ie16g: return range_ ? Grey(Ranged(reader_.Grey16(c))) : reader_.RGB(c);
            case ie32f: return range_ ? Grey(RangedFloat(reader_.GreyF(c))) : reader_.RGB(c);
            case ie24RGB: return adjusted_ ? Combined(AdjustedColour(reader_.RGB(c)), under) : reader_.RGB(c);
            case ieRGB48: return adjusted_ ? Combined(AdjustedWide(reader_.RGB48(c)), under) : reader_.RGB(c);
            default: return reader_.RGB(c);
        }
    }

private:
    static TBGRPixel Grey(int v) {
        const auto level = static_cast<uint8_t>(v);
        return TBGRPixel{level, level, level};
    }
    int Ranged(int v) const {
        const int low = Trunc(min_), high = Trunc(max_);
        // Example: min 100 and max 200 map v = 150 to Trunc(50 / 100 * 255) = 127. Values outside
        // the range are clamped first.
        return Trunc((std::min(std::max(v, low), high) - low) / (max_ - min_) * 255);
    }
    int RangedFloat(double v) const { return Trunc((std::min(std::max(v, min_), max_) - min_) / (max_ - min_) * 255); }
    TBGRPixel Combined(TBGRPixel s, TBGRPixel under) const {
        IECombinePixel(s, under, operation_);
        return under;
    }
    TBGRPixel AdjustedColour(TBGRPixel p) const {
        auto channel = [&](int v, int offset) {
            // Each channel is offset, stretched around 128 by the contrast and clamped to a byte.
            // Example: contrast 2, v 150 and offset 0 give 22 * 2 + 128 = 172.
            return static_cast<uint8_t>(IEClampByte(static_cast<int>((int64_t{v + offset - 128} * contrastFixed_) / 65536 + 128)));
        };
        // offsets_ is ordered R, G, B while the pixel is built B, G, R.
        return TBGRPixel{channel(p.b, offsets_[2]), channel(p.g, offsets_[1]), channel(p.r, offsets_[0])};
    }
    TBGRPixel AdjustedWide(TRGB48 p) const {
        auto channel = [&](int v, int offset) {
            // The 16-bit channel is stretched around 32768, then divided by 256 and floored to
            // reach 8 bits.
            const double scaled = static_cast<double>(Trunc((v + offset - 32768) * contrast_ + 32768));
            return static_cast<uint8_t>(IEClampByte(static_cast<int>(std::floor(scaled / 256))));
        };
        return TBGRPixel{channel(p.b, offsets_[2]), channel(p.g, offsets_[1]), channel(p.r, offsets_[0])};
    }

    TIEPixelFormat format_;
    TIEPixelReader reader_;
    uint8_t operation_;
    bool range_;
    double min_, max_;
    bool adjusted_ = false;
    std::array<int, 3> offsets_{};
    double contrast_ = 1;
    int contrastFixed_ = 65536;
    const uint8_t* row_ = nullptr;
};

// d moves towards s by a / 256; an opaque pixel (a = 255) shows s itself.
void BlendInto(TBGRPixel& d, TBGRPixel s, int a) {
    if (a == 255) {
        d = s;
        return;
    }
    auto channel = [a](uint8_t dv, uint8_t sv) { return static_cast<uint8_t>(dv + (((sv - dv) * a) >> 8)); };
    d = TBGRPixel{channel(d.b, s.b), channel(d.g, s.g), channel(d.r, s.r)};
}

// The table of source positions for destination positions first..last.
std::vector<int> PositionTable(int first, int last, int dst, double ratio, int src) {
    std::vector<int> table;
    for (int p = first; p <= last; ++p) table.push_back(Trunc((p - dst) * ratio + src));
    return table;
}

// Restores the saved Access value when the render returns by any path.
struct AccessRestore {
    TIEBaseBitmap& bitmap;
    uint8_t saved;
    ~AccessRestore() { bitmap.Access = saved; }
};

bool IsProjection(TResampleFilter filter) { return filter == rfProjectBW || filter == rfProjectWB; }

// The options of the plain render calls: no clip, alpha used, tables of their own.
TIERenderOptions PlainOptions(uint8_t transparency, TResampleFilter filter, uint8_t operation) {
    TIERenderOptions options;
    options.Transparency = transparency;
    options.Filter = filter;
    options.Operation = operation;
    return options;
}

}  // namespace

void TIEBitmap::RenderToTIEBitmap(TIEBitmap& dest, const TIERenderRects& rects, uint8_t transparency,
                                  TResampleFilter filter, uint8_t operation) {
    RenderToTIEBitmapEx(dest, rects, PlainOptions(transparency, filter, operation));
}

void TIEBitmap::RenderToTBitmapEx(TBitmap& dest, const TIERenderRects& rects, const TIERenderOptions& options) {
    // Only 24-bit platform bitmaps are drawn into. They are wrapped in a TIEBitmap so the common
    // render runs on them.
    if (dest.PixelFormat() != pf24bit) return;
    TIEBitmap wrapper;
    wrapper.EncapsulateTBitmap(&dest, false);
    RenderToTIEBitmapEx(wrapper, rects, options);
}

void TIEBitmap::RenderToTBitmap(TBitmap& dest, const TIERenderRects& rects, uint8_t transparency, TResampleFilter filter,
                                uint8_t operation) {
    RenderToTBitmapEx(dest, rects, PlainOptions(transparency, filter, operation));
}

void TIEBitmap::RenderToTIEBitmapEx(TIEBitmap& dest, const TIERenderRects& requested, const TIERenderOptions& options) {
    // Drawing into itself and non-ie24RGB destinations are refused. Access is switched to
    // kViewRead for the call and restored by the guard.
    if (&dest == this || dest.GetPixelFormat() != ie24RGB || IsEmpty()) return;
    const AccessRestore restore{*this, Access};
    Access = kViewRead;
    TIERenderRects g = requested;
    double rx = 1, ry = 1;
    const int destWidth = dest.GetWidth(), destHeight = dest.GetHeight();
    if (!ClipRects(g, destWidth, destHeight, width_, height_, rx, ry)) return;
    const TIEPixelFormat format = GetPixelFormat();
    const bool scaled = g.DxSrc != g.DxDst || g.DySrc != g.DyDst;
    // A filtered, scaled render of ie1g or ie24RGB first resamples the source rectangle to the
    // destination size, then draws that result 1:1. A 1-bit shrink without alpha and without a
    // projection filter uses IEShrinkBWToGray instead.
    if (options.Filter != rfNone && scaled && (format == ie1g || format == ie24RGB)) {
        std::unique_ptr<TIEBitmap> resampled;
        const bool useAlpha = options.EnableAlpha && alpha_ != nullptr;
        if (g.DxSrc < g.DxDst || format != ie1g || useAlpha || IsProjection(options.Filter)) {
            resampled = ResampledRect(g, options.Filter, useAlpha);
        } else {
            resampled = std::make_unique<TIEBitmap>(g.DxDst, g.DyDst, ie24RGB);
            IEShrinkBWToGray(*this, g.XSrc, g.YSrc, g.XSrc + g.DxSrc - 1, g.YSrc + g.DySrc - 1, *resampled);
        }
        if (!resampled) return;
        TIERenderOptions direct = options;
        direct.Filter = rfNone;
        // The resampled picture has other rectangles, so the caller's cached position tables are
        // neither used nor overwritten by this draw.
        direct.Tables = nullptr;
        resampled->RenderToTIEBitmapEx(dest, TIERenderRects{g.XDst, g.YDst, g.DxDst, g.DyDst, 0, 0, g.DxDst, g.DyDst}, direct);
        return;
    }
    try {
        RenderDirect(dest, g, rx, ry, options);
    } catch (const Error&) {
        // a row that cannot be read ends the drawing; what was drawn stays
    }
    dest.UnmapAllRows();
    UnmapAllRows();
}

// The source rectangle, and its alpha when asked, is copied into a part and resampled to DxDst by
// DyDst. The result is 1-bit only for projection filters on 1-bit sources, otherwise ie24RGB. The
// display settings are copied so the 1:1 draw shows the same adjustments.
std::unique_ptr<TIEBitmap> TIEBitmap::ResampledRect(const TIERenderRects& g, TResampleFilter filter, bool withAlpha) {
    const TIEPixelFormat format = GetPixelFormat();
    if (format == ie1g && (g.DxSrc < 1 || g.DySrc < 1)) return nullptr;
    TIEBitmap part(g.DxSrc, g.DySrc, format);
    CopyRectTo(part, g.XSrc, g.YSrc, 0, 0, g.DxSrc, g.DySrc);
    if (withAlpha) {
        alpha_->CopyRectTo(*part.GetAlphaChannel(), g.XSrc, g.YSrc, 0, 0, g.DxSrc, g.DySrc);
        part.GetAlphaChannel()->SetFull(alpha_->Full());
    }
    const TIEPixelFormat target = format == ie1g && IsProjection(filter) ? ie1g : ie24RGB;
    auto resampled = std::make_unique<TIEBitmap>(g.DxDst, g.DyDst, target);
    if (format == ie1g) IEResampleBWFiltered(part, *resampled, filter);
    else IEResampleFiltered(part, *resampled, filter);
    if (withAlpha) {
        IEResampleGrayFiltered(*part.GetAlphaChannel(), *resampled->GetAlphaChannel(), filter);
        resampled->GetAlphaChannel()->SetFull(part.GetAlphaChannel()->Full());
    }
    resampled->DisplayMin = DisplayMin;
    resampled->DisplayMax = DisplayMax;
    resampled->ChannelOffsetR = ChannelOffsetR;
    resampled->ChannelOffsetG = ChannelOffsetG;
    resampled->ChannelOffsetB = ChannelOffsetB;
    resampled->ChannelOffsetsActive = ChannelOffsetsActive;
    resampled->Contrast = Contrast;
    return resampled;
}

void TIEBitmap::RenderDirect(TIEBitmap& dest, const TIERenderRects& g, double rx, double ry, const TIERenderOptions& options) {
    const TIEPixelFormat format = GetPixelFormat();
    if (format == ie8p && palette_.empty()) return;
    const TIEClipRect clip = options.Clip ? *options.Clip : TIEClipRect{};
    const int destWidth = dest.GetWidth(), destHeight = dest.GetHeight();
    // The drawn area is the intersection of the clip, the destination rectangle and the
    // destination picture.
    const int xStart = std::clamp(std::max(clip.X1, g.XDst), 0, destWidth - 1);
    const int yStart = std::clamp(std::max(clip.Y1, g.YDst), 0, destHeight - 1);
    int xEnd = std::clamp(std::min({clip.X2, g.XDst + g.DxDst - 1, destWidth - 1}), 0, destWidth - 1);
    int yEnd = std::clamp(std::min({clip.Y2, g.YDst + g.DyDst - 1, destHeight - 1}), 0, destHeight - 1);
    if (xEnd < xStart || yEnd < yStart) return;
    // An alpha channel marked full is skipped, since every pixel would be opaque.
    const bool useAlpha = options.EnableAlpha && alpha_ && !alpha_->Full();
    const bool blend = useAlpha || options.Transparency < 255;
    DisplayedPixels pixels(*this, options.Operation);
    // Ratios that truncate to exactly one unit of 16384 count as 1:1. Then unadjusted, unblended
    // ie24RGB rows are copied with memcpy.
    const bool unitScale = Trunc(static_cast<double>(g.DySrc) / g.DyDst * kUnitStep) == kUnitStep &&
                           Trunc(static_cast<double>(g.DxSrc) / g.DxDst * kUnitStep) == kUnitStep;
    if (unitScale && format == ie24RGB && !blend && !pixels.Adjusted()) {
        for (int y = yStart; y <= yEnd; ++y) {
            const uint8_t* row = GetScanLine(y + g.YSrc - g.YDst) + 3 * int64_t{xStart + g.XSrc - g.XDst};
            std::memcpy(dest.GetScanLine(y) + 3 * int64_t{xStart}, row, 3 * static_cast<size_t>(xEnd - xStart + 1));
        }
        return;
    }
    TIERenderTables own;
    TIERenderTables& tables = options.Tables ? *options.Tables : own;
    // The tables are rebuilt only when one of these values changes. Tables passed in options are
    // therefore reused across calls with the same geometry.
    const std::vector<int> key = {xStart, xEnd, yStart, yEnd, g.XDst, g.YDst, g.XSrc, g.YSrc, g.DxSrc, g.DySrc, g.DxDst, g.DyDst};
    if (tables.Key != key) {
        tables.Columns = PositionTable(xStart, xEnd, g.XDst, rx, g.XSrc);
        tables.Rows = PositionTable(yStart, yEnd, g.YDst, ry, g.YSrc);
        tables.Key = key;
    }
    while (xEnd >= xStart && tables.Columns[xEnd - xStart] >= width_) --xEnd;
    while (yEnd >= yStart && tables.Rows[yEnd - yStart] >= height_) --yEnd;
    // When consecutive destination rows map to the same source row, the previous output row is
    // copied instead of recomputed.
    const bool reuse = options.ReuseRows && (format == ie24RGB || format == ie1g);
    std::vector<TBGRPixel> previous;
    int previousRow = -1;
    for (int y = yStart; y <= yEnd; ++y) {
        const int r = tables.Rows[y - yStart];
        auto* out = reinterpret_cast<TBGRPixel*>(dest.GetScanLine(y));
        if (reuse && r == previousRow) {
            std::copy(previous.begin(), previous.end(), out + xStart);
            continue;
        }
        pixels.SetRow(GetScanLine(r));
        const uint8_t* alphaRow = useAlpha ? alpha_->GetScanLine(r) : nullptr;
        for (int x = xStart; x <= xEnd; ++x) {
            const int c = tables.Columns[x - xStart];
            const TBGRPixel value = pixels.Value(c, out[x]);
            if (!blend) {
                out[x] = value;
                continue;
            }
            // The effective opacity is the smaller of the global transparency and the pixel's
            // alpha.
            BlendInto(out[x], value, std::min<int>(options.Transparency, alphaRow ? alphaRow[c] : 255));
        }
        if (reuse) {
            previous.assign(out + xStart, out + xEnd + 1);
            previousRow = r;
        }
    }
}

// Unlike RenderToTIEBitmapEx, this writes opacity into the destination's alpha channel rather than
// blending colours. That opacity is min(transparency, source alpha), or transparency alone when
// there is no partial alpha.
void TIEBitmap::StretchRectTo(TIEBitmap& dest, const TIERenderRects& g, TResampleFilter filter, uint8_t transparency) {
    if (&dest == this || dest.GetPixelFormat() != ie24RGB || IsEmpty() || dest.IsAlphaChannel()) return;
    const TIEPixelFormat format = GetPixelFormat();
    if (filter != rfNone && (g.DxSrc != g.DxDst || g.DySrc != g.DyDst) && (format == ie1g || format == ie24RGB)) {
        if (g.DxDst < 1 || g.DyDst < 1 || g.DxSrc < 1 || g.DySrc < 1) return;
        std::unique_ptr<TIEBitmap> resampled = ResampledRect(g, filter, alpha_ != nullptr);
        if (resampled) resampled->StretchRectTo(dest, TIERenderRects{g.XDst, g.YDst, g.DxDst, g.DyDst, 0, 0, g.DxDst, g.DyDst}, rfNone, transparency);
        return;
    }
    if (g.DxDst <= 0 || g.DyDst <= 0) return;
    // Steps are fixed point with 14 fraction bits. Example: ratio 0.5 gives xStep 8192, and
    // destination offset 5 maps to source column (5 * 8192) >> 14 = 2.
    const int64_t xStep = Trunc(static_cast<double>(g.DxSrc) / g.DxDst * kUnitStep);
    const int64_t yStep = Trunc(static_cast<double>(g.DySrc) / g.DyDst * kUnitStep);
    const int x0 = std::max(g.XDst, 0), x1 = std::min(g.XDst + g.DxDst - 1, dest.GetWidth() - 1);
    const int y0 = std::max(g.YDst, 0), y1 = std::min(g.YDst + g.DyDst - 1, dest.GetHeight() - 1);
    if (x1 < x0 || y1 < y0) return;
    const bool useAlpha = alpha_ && !alpha_->Full();
    TIEBitmap& destAlpha = *dest.GetAlphaChannel();
    if (!useAlpha) destAlpha.FillRect(x0, y0, x1, y1, transparency);
    std::vector<int> columns;
    for (int x = x0; x <= x1; ++x) columns.push_back(std::clamp<int>(static_cast<int>(g.XSrc + (((x - g.XDst) * xStep) >> 14)), 0, width_ - 1));
    for (int y = y0; y <= y1; ++y) {
        const int r = std::clamp<int>(static_cast<int>(g.YSrc + ((yStep * (y - g.YDst)) >> 14)), 0, height_ - 1);
        if (useAlpha) {
            const uint8_t* in = alpha_->GetScanLine(r);
            uint8_t* out = destAlpha.GetScanLine(y);
            for (int x = x0; x <= x1; ++x) out[x] = std::min<uint8_t>(transparency, in[columns[x - x0]]);
        }
        // Formats other than ie1g and ie24RGB get only their alpha written here.
        if (format != ie1g && format != ie24RGB) continue;
        const uint8_t* in = GetScanLine(r);
        auto* out = reinterpret_cast<TBGRPixel*>(dest.GetScanLine(y));
        for (int x = x0; x <= x1; ++x) {
            const int c = columns[x - x0];
            out[x] = format == ie1g ? (IEGetBit(in, c) ? TBGRPixel{255, 255, 255} : TBGRPixel{})
                                    : reinterpret_cast<const TBGRPixel*>(in)[c];
        }
    }
    // The destination alpha is marked not full without checking what was written.
    destAlpha.SetFull(false);
    dest.UnmapAllRows();
    destAlpha.UnmapAllRows();
}

void TIEBitmap::DrawToCanvas(TCanvas& canvas, int xDst, int yDst, int dstWidth, int dstHeight, TResampleFilter filter,
                             double gamma) {
    if (IsEmpty() || dstWidth <= 0 || dstHeight <= 0) return;
    // Without a filter or gamma (0 or 1), the whole picture is packed as a DIB and stretched by
    // the platform.
    if (filter == rfNone && (gamma == 1 || gamma == 0)) {
        const std::vector<uint8_t> dib = IEBitmapToPackedDIB(*this, 0, 0, 0, 0);
        IEDrawDIBHandle(canvas, dib, 0, 0, width_, height_, xDst, yDst, dstWidth, dstHeight);
        return;
    }
    const TIEPixelFormat format = GetPixelFormat();
    TIEBitmap scaled;
    // Nearest-neighbour scaling is used when there is no filter or the format has no filtered
    // path.
    if (filter == rfNone || (format != ie1g && format != ie24RGB)) {
        scaled.Allocate(dstWidth, dstHeight, format);
        IEResampleNearest(*this, scaled);
    } else {
        scaled.Allocate(dstWidth, dstHeight, format == ie1g && IsProjection(filter) ? ie1g : ie24RGB);
        if (format == ie1g) IEResampleBWFiltered(*this, scaled, filter);
        else IEResampleFiltered(*this, scaled, filter);
    }
    // Gamma is applied only to 24-bit results and only for positive values other than 1.
    if (scaled.GetPixelFormat() == ie24RGB && gamma > 0 && gamma != 1) {
        const std::array<uint8_t, 256> table = IEGammaTable(gamma);
        for (int y = 0; y < dstHeight; ++y) {
            uint8_t* row = scaled.GetScanLine(y);
            for (int64_t i = 0; i < int64_t{dstWidth} * 3; ++i) row[i] = table[row[i]];
        }
        scaled.UnmapAllRows();
    }
    const int64_t rowBytes = IEComputeRowLen(dstWidth, 24, 32);
    // Bands hold about MemoryThreshold bytes of rows each, at least one row and at most the whole
    // height.
    const int band = static_cast<int>(std::clamp<int64_t>(MemoryThreshold / rowBytes, 1, dstHeight));
    for (int top = 0; top < dstHeight; top += band) {
        IEDrawBitmapBand(canvas, xDst, yDst + top, scaled, 0, top, dstWidth, std::min(band, dstHeight - top));
    }
}

// Entry i is IEPower(i/255, 1/gamma) scaled by 255, rounded and clamped to a byte.
std::array<uint8_t, 256> IEGammaTable(double gamma) {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<uint8_t>(IEClampByte(static_cast<int>(std::nearbyint(static_cast<double>(IEPower(i / 255.0L, 1.0L / gamma)) * 255))));
    }
    return table;
}

// The packed DIB is a BITMAPINFOHEADER, then a colour table of 2^bits four-byte entries for 8 bits
// or fewer (1024 bytes at 8 bits), then the pixels. A buffer too short for these draws nothing.
void IEDrawDIBHandle(TCanvas& canvas, std::span<const uint8_t> dib, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     int xDst, int yDst, int dstWidth, int dstHeight) {
    BITMAPINFO info{};
    if (dib.size() < sizeof(BITMAPINFOHEADER)) return;
    std::memcpy(&info.bmiHeader, dib.data(), sizeof(BITMAPINFOHEADER));
    const int bits = info.bmiHeader.biBitCount;
    const size_t tableBytes = bits <= 8 ? (size_t{1} << bits) * 4 : 0;
    const size_t offset = sizeof(BITMAPINFOHEADER) + tableBytes;
    if (dib.size() < offset) return;
    std::memcpy(info.bmiColors, dib.data() + sizeof(BITMAPINFOHEADER), tableBytes);
    StretchDIBits(canvas.Handle(), xDst, yDst, dstWidth, dstHeight, xSrc, ySrc, srcWidth, srcHeight, dib.subspan(offset), info);
}

// The band is packed into its own DIB and drawn at 1:1 size.
void IEDrawBitmapBand(TCanvas& canvas, int xDst, int yDst, TIEBitmap& bitmap, int xSrc, int ySrc, int width, int height) {
    const std::vector<uint8_t> dib = IEBitmapToPackedDIB(bitmap, xSrc, ySrc, xSrc + width, ySrc + height);
    IEDrawDIBHandle(canvas, dib, 0, 0, width, height, xDst, yDst, width, height);
}

}  // namespace vantrel
