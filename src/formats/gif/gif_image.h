#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/quantize/logical_palette.h"
#include "formats/gif/gif_header.h"
#include "formats/gif/gif_painter_clock.h"
#include "formats/gif/gif_sub_image.h"
#include "platform/clipboard.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace vantrel {

class TGIFPainter;
class TGIFProgress;

// Paint options of a GIF image.
enum TGIFPaintOption : uint16_t {
    goAsyncPaint = 0x0001,
    goTransparent = 0x0002,
    goAnimate = 0x0004,
    goLoop = 0x0008,
    goLoopContinously = 0x0010,
    goValidateCanvas = 0x0020,
    goDirectDraw = 0x0040,
    goClearOnLoop = 0x0080,
    goTile = 0x0100,
    goDither = 0x0200,
    goAutoDither = 0x0400,
};

// Options of CompactAnimation.
enum TGIFCompactOption : uint8_t {
    ooCrop = 1,
    ooMerge = 2,
    ooCleanup = 4,
    ooColorMap = 8,
    ooReduceColors = 16,
};

// Warning severity of the GIF classes.
constexpr int kGIFWarningSeverity = 1;
// BackgroundOverride meaning "use the image's own background colour".
constexpr PlatformColor kGIFNoBackground = 0x1FFFFFFF;
// The colour painters fall back on when the image has no global colour table.
constexpr PlatformColor kGIFWindowColor = 0xFFFFFF;

// The screen has at most 8 bits per pixel, which makes AutoDither dither. False here (true
// colour); tests set it to cover dithered rendering.
inline bool GIFScreenIsPaletted = false;

using TGIFWarningEvent = std::function<void(const void* sender, int severity, const std::string& message)>;
using TGIFPainterEvent = std::function<void(TGIFPainter& painter)>;

// A GIF stream as objects: the header and the frames with their extensions. Loads and saves
// GIF87a and GIF89a, makes frames from other pictures, draws the first frame or plays the
// animation through painters, and compacts animations.
class TGIFImage : public TGraphic {
public:
    TGIFImage();
    ~TGIFImage() override;
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    int Width() const override { return header_.Width; }
    int Height() const override { return header_.Height; }
    bool Empty() const override { return frames_.empty(); }
    bool Transparent() const override;
    // A value below a frame's right (bottom) edge raises "Image width too small for contained
    // frames" ("Image height ...") and changes nothing.
    void SetWidth(int width);
    void SetHeight(int height);

    // Reads one GIF stream up to its trailer. On failure the frames read so far stay, the
    // stream is put back where it was and the error passes on.
    void LoadFromStream(TStream& stream) override;
    // Raises "Unsupported GIF version" for an image without frames.
    void SaveToStream(TStream& stream) const override;
    // The first frame, or the animation played by a painter (see PaintOptions).
    void Draw(TCanvas& canvas, const TRect& rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    TGIFHeader& Header() { return header_; }
    const TGIFHeader& Header() const { return header_; }
    std::vector<std::unique_ptr<TGIFSubImage>>& Images() { return frames_; }
    const std::vector<std::unique_ptr<TGIFSubImage>>& Images() const { return frames_; }
    TGIFSubImage& Image(size_t index) const { return *frames_.at(index); }
    size_t Count() const { return frames_.size(); }

    // Appends the frame; answers its index.
    int AddFrame(std::unique_ptr<TGIFSubImage> frame);
    // Appends a frame made from a picture; answers its index.
    int AddFrame(const TGraphic& source);
    void RemoveFrame(size_t index);
    // Stops the painters and empties the image (0 x 0, no frames, no global colours).
    void ResetImage();

    // The image at logical-screen size with frame 0 drawn; none for an empty image.
    TBitmap* ScreenBitmap() const;
    void DropScreenBitmap() const;
    bool DitherActive() const;
    TGIFVersion RequiredVersion() const;
    // The most bits of the global and every local colour table, and that less one.
    int ColorBits() const;
    int ColorResolution() const;
    TLogicalPalette Palette() const;
    // The colour of the header's background index, or the override, or the window colour.
    PlatformColor BackgroundColor() const;

    // Copies another GIF image (not its reduction bits, compression or speed); a picture of
    // another kind becomes the one frame.
    void Assign(const TGIFImage& source);
    void Assign(const TGraphic& source);
    void AssignTo(TBitmap& target);

    // A bitmap (CF_DIB) and the whole stream ("GIF Image"); nothing for an empty image.
    void SaveToClipboardFormat(Clipboard& clipboard) const;
    // "GIF Image" data when the clipboard has it, else a bitmap; otherwise raises
    // "Unsupported clipboard format".
    void LoadFromClipboardFormat(const Clipboard& clipboard);

    // Rewrites the frames to make the stream smaller (TGIFCompactOption bits).
    void CompactAnimation(uint8_t options, uint8_t reduction, int colorBits, int dithering);

    // Sends a warning to OnReportWarning, when set.
    virtual void ReportWarning(const void* sender, int severity, const std::string& message) const;

    // Counts the pixels of a frame about to be read; the frames of one image together may hold
    // no more bytes than the picture limit allows one picture (EPictureTooLarge).
    void ReserveFramePixels(int64_t pixels);

    // Sends the picture progress event (the image's frames report through it too).
    void SendProgress(TProgressStage stage, uint8_t percentDone, bool redrawNow, const std::string& message) const;

    // Stops every painter of the image.
    void StopPainters() const;
    // The painters now running (asynchronous ones wait on the clock's timer).
    size_t PainterCount() const { return painters_.size(); }

    uint16_t PaintOptions = goAsyncPaint | goTransparent | goAnimate | goLoop | goDither | goAutoDither;
    uint8_t ReductionKind = 6;
    int32_t ReductionColorBits = 8;
    uint8_t DitherKind = 0;
    uint8_t CompressionKind = 0;
    int32_t SpeedPercent = 100;
    PlatformColor BackgroundOverride = kGIFNoBackground;
    TGIFWarningEvent OnReportWarning;
    // A painter drew a frame (into the screen bitmap, which the owner then shows).
    std::function<void()> OnChange;
    TGIFPainterEvent OnPaintStart, OnFrameStart, OnFrameDone, OnLoopStart, OnPaintEnd;
    // Time and timer of the painters: NewGIFPainterClock at creation unless replaced.
    std::shared_ptr<TGIFPainterClock> Clock;

private:
    friend class TGIFPainter;
    // Runs a painter without AsyncPaint to its end; keeps and answers an asynchronous one.
    TGIFPainter* StartPainter(TCanvas& canvas, uint16_t options, const TRect& rect) const;
    void PainterEnded(const TGIFPainter& painter) const;
    void StopDrawPainter() const;
    TBitmap& NewScreenBitmap() const;
    void DrawScreenBitmap(TCanvas& canvas, const TRect& rect) const;
    void ReadFrames(TStream& stream, const TGIFProgress& progress);
    void SetScreenSide(uint16_t& side, int value, int (*frameEnd)(const TGIFSubImage&), const char* tooSmall);
    void RunCompactionSteps(uint8_t options, const TGIFProgress& progress);

    TGIFHeader header_;
    std::vector<std::unique_ptr<TGIFSubImage>> frames_;
    mutable std::unique_ptr<TBitmap> screenBitmap_;
    int64_t framePixels_ = 0;
    mutable bool drawing_ = false;
    mutable std::vector<std::unique_ptr<TGIFPainter>> painters_;
    mutable TGIFPainter* drawPainter_ = nullptr;
};

// The clipboard format "GIF Image".
TClipboardFormat GIFClipboardFormat();

}  // namespace vantrel
