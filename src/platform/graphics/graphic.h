#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

class TCanvas;
class TStream;

// An operation a graphic cannot carry out in its present state (a scan line outside the
// picture, saving a format that has no writer).
class EInvalidGraphicOperation : public Error { using Error::Error; };

class TGraphic;

// Where a long picture operation (a load) stands when it reports progress.
enum class TProgressStage : uint8_t { psStarting, psRunning, psEnding };

// The picture progress event: stage, percent done, whether the changed band should be drawn now,
// that band and a message for the user.
using TProgressEvent = std::function<void(TGraphic& sender, TProgressStage stage, uint8_t percentDone,
                                          bool redrawNow, const TRect& rect, const std::string& message)>;

// Base of the picture classes: a picture with a size that loads from and saves to streams and
// files and draws itself onto a canvas.
class TGraphic {
public:
    // Called by the picture classes that report the progress of their loads.
    TProgressEvent OnProgress;

    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    // Drawn with some pixels left out (icons through their masks).
    virtual bool Transparent() const { return false; }

    // Loading replaces the picture only on success; bad data raises EInvalidGraphic.
    virtual void LoadFromStream(TStream& stream) = 0;
    // A failed or short write raises EWriteError.
    virtual void SaveToStream(TStream& stream) const = 0;
    // Opens the file and loads it with LoadFromStream; a class that needs the file's name (for
    // files beside it) overrides this.
    virtual void LoadFromFile(const std::filesystem::path& path);
    // Replaces the file only when the whole picture was written: a failure leaves an existing
    // file as it was and no partial file behind.
    void SaveToFile(const std::filesystem::path& path) const;

    // Draws the picture stretched into the rectangle of the canvas.
    virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

protected:
    // Sends the progress event when one is set.
    void Progress(TProgressStage stage, uint8_t percentDone, bool redrawNow, const TRect& rect,
                  const std::string& message) {
        if (OnProgress) OnProgress(*this, stage, percentDone, redrawNow, rect, message);
    }
};

}  // namespace vantrel
