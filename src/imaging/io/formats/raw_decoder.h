#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "imaging/io/formats/raw_data_stream.h"
#include "platform/stream.h"

namespace vantrel {

class TIELibRaw;

// How LibRaw develops the sensor data; the tone curve is applied by the caller.
struct TIERawOptions {
    bool HalfSize = false;
    bool FourColorRGB = false;
    bool UseAutoWB = false;
    bool UseCameraWB = false;
    // Multipliers of the white-balance factors of red and blue.
    float RedScale = 1.0f;
    float BlueScale = 1.0f;
};

// What identification tells about the file.
struct TIERawIdentity {
    std::string Make;
    std::string Model;
    std::string Model2;
    // The visible sensor area, before any halving.
    int Width = 0;
    int Height = 0;
    // The stored sensor area, which unpacking allocates.
    int RawWidth = 0;
    int RawHeight = 0;
    // The developed image LibRaw will allocate (halved for a mosaic sensor in half size).
    int ImageWidth = 0;
    int ImageHeight = 0;
    double PixelAspect = 1.0;
};

// The developed image: linear 16-bit R, G, B (and an unused fourth sample) per pixel, rows
// from the top; valid while the decoder lives.
struct TIERawImage {
    uint16_t (*Pixels)[4] = nullptr;
    int Width = 0;
    int Height = 0;
    // A colour filter pattern remains: the outermost pixels of the demosaicing are unreliable.
    bool Mosaic = false;
    // The sensor is stored turned by 45 degrees and needs un-rotating.
    bool Rotated45 = false;
};

// The boundary to LibRaw: identification and development of one camera raw stream. LibRaw's
// frames never see an exception; failures answer false (FailureText says why), and stream
// errors and exceptions of the progress callback are raised again once LibRaw has returned.
class TIERawDecoder {
public:
    // LibRaw reads stream from its current position.
    TIERawDecoder(TStream& stream, const TIERawOptions& options);
    ~TIERawDecoder();
    TIERawDecoder(const TIERawDecoder&) = delete;
    TIERawDecoder& operator=(const TIERawDecoder&) = delete;

    // True when LibRaw recognises a camera whose data it can decode.
    bool Identify();
    TIERawIdentity Identity() const;
    // Unpacks the sensor data and develops it (white balance, bilinear demosaicing, conversion
    // to linear sRGB). stageReached is called with 70 after the colour scaling; answering
    // true cancels. False on any LibRaw error or cancellation.
    bool Develop(const std::function<bool(int percent)>& stageReached);
    TIERawImage Image() const;

    // Why the last LibRaw call failed, in LibRaw's words; empty after a success or a
    // cancellation.
    std::string_view FailureText() const;

private:
    // Keeps the result of a LibRaw call; true for success.
    bool Succeeded(int result);
    // Raises what the stream or the callback raised during the last LibRaw call.
    void RethrowPending();

    TIERawDataStream stream_;
    std::unique_ptr<TIELibRaw> raw_;
    int lastResult_ = 0;  // LibRaw's result code, 0 for success
};

}  // namespace vantrel
