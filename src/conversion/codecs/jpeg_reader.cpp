#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "conversion/codecs/exif_block.h"
#include "conversion/codecs/jpeg_codec.h"
#include "coding/jpeg_error_manager.h"
#include "coding/jpeg_stream_managers.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

constexpr unsigned kMaxMarkerLength = 0xFFFF;
constexpr uint8_t kUndecodedGrey = 0x80;
constexpr uint8_t kJfifSignature[5] = {'J', 'F', 'I', 'F', 0};

// One decompressor with its managers, destroyed with the session.
class JpegDecoder {
public:
    explicit JpegDecoder(TStream& stream) {
        info_.err = InitJpegErrorManager(errors_, &aborted_);
        created_ = GuardedJpegCall(errors_, [this] { jpeg_create_decompress(&info_); });
        if (!created_) return;
        UseJpegStreamSource(&info_, source_, stream);
        LimitJpegScans(&info_, scanMonitor_);
        info_.mem->max_memory_to_use = static_cast<long>(CurrentPictureLimits().maxBytes);
    }
    ~JpegDecoder() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    jpeg_decompress_struct& Info() { return info_; }
    bool Created() const { return created_; }
    bool Aborted() const { return aborted_; }

    template <typename LibraryCall>
    bool Call(LibraryCall call) {
        return GuardedJpegCall(errors_, call);
    }

    // Finishing may still raise; such errors no longer count.
    void FinishQuietly() {
        errors_.abortFlag = nullptr;
        GuardedJpegCall(errors_, [this] { jpeg_finish_decompress(&info_); });
    }

private:
    jpeg_decompress_struct info_{};
    JpegErrorManager errors_;
    JpegStreamSource source_;
    jpeg_progress_mgr scanMonitor_{};
    bool aborted_ = false;
    bool created_ = false;
};

bool IsCmykLike(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Chooses the output colour space: blue-green-red rows for grey, RGB and YCbCr files, CMYK
// for CMYK and YCCK files; records the file's space in params.
void ChooseOutputSpace(jpeg_decompress_struct& info, TIParams* params) {
    static constexpr struct {
        J_COLOR_SPACE file;
        uint8_t paramsSpace;
    } kSpaces[] = {{JCS_RGB, 0}, {JCS_GRAYSCALE, 1}, {JCS_YCbCr, 2}, {JCS_CMYK, 3}, {JCS_YCCK, 4}};
    for (const auto& space : kSpaces) {
        if (info.jpeg_color_space != space.file) continue;
        info.out_color_space = IsCmykLike(space.file) ? JCS_CMYK : JCS_EXT_BGR;
        if (params != nullptr) params->JpegColorSpace = space.paramsSpace;
    }
}

void ChooseDctMethod(jpeg_decompress_struct& info, uint8_t method) {
    static constexpr J_DCT_METHOD kMethods[] = {JDCT_ISLOW, JDCT_IFAST, JDCT_FLOAT};
    if (method < 3) info.dct_method = kMethods[method];
}

void ReadJfifResolution(const jpeg_decompress_struct& info, TIParams& params) {
    if (info.density_unit <= 1) {
        params.DpiX = info.X_density;
        params.DpiY = info.Y_density;
    } else if (info.density_unit == 2) {
        params.DpiX = static_cast<int32_t>(std::trunc(info.X_density * 2.54));
        params.DpiY = static_cast<int32_t>(std::trunc(info.Y_density * 2.54));
    }
}

// Denominator of the decoding scale: fixed by JpegScale 1..4, or for 0 the one whose picture
// area lies nearest the requested Width x Height (the larger picture on a tie).
unsigned ScaleDenominator(const jpeg_decompress_struct& info, const TIParams& params) {
    static constexpr unsigned kDenominators[] = {1, 2, 4, 8};
    if (params.JpegScale >= 1 && params.JpegScale <= 4) return kDenominators[params.JpegScale - 1];
    const int64_t wanted = int64_t{params.Width} * params.Height;
    if (params.JpegScale != 0 || wanted == 0) return 1;
    unsigned best = 1;
    int64_t bestDifference = -1;
    for (const unsigned d : kDenominators) {
        const int64_t area = int64_t{info.image_width / d} * (info.image_height / d);
        const int64_t difference = area > wanted ? area - wanted : wanted - area;
        if (bestDifference < 0 || difference < bestDifference) {
            best = d;
            bestDifference = difference;
        }
    }
    return best;
}

bool MarkerStartsWith(const jpeg_saved_marker_ptr marker, const uint8_t* signature, size_t size) {
    return marker->data_length >= size && std::memcmp(marker->data, signature, size) == 0;
}

// Moves the markers the library kept into params, leaving out the JFIF header (the writer makes
// its own), and reads the IPTC records and the Exif block among them.
void CaptureMarkers(jpeg_decompress_struct& info, TIParams& params) {
    params.Markers.Clear();
    params.ResetExif();
    params.MakerNote.Stream().Clear();
    params.MakerNote.ReadTags();
    bool jfifSkipped = false;
    bool iptcRead = false;
    bool exifRead = false;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        const std::span<const uint8_t> data(marker->data, marker->data_length);
        if (marker->marker == JPEG_APP0 && !jfifSkipped && MarkerStartsWith(marker, kJfifSignature, sizeof kJfifSignature)) {
            jfifSkipped = true;
            continue;
        }
        params.Markers.AddMarker(marker->marker, data.data(), static_cast<int>(data.size()));
        if (marker->marker == JPEG_APP0 + 13 && !iptcRead) {
            params.IptcInfo.LoadFromBuffer(data.data(), static_cast<int>(data.size()));
            iptcRead = true;
        }
        if (marker->marker == JPEG_APP0 + 1 && !exifRead) exifRead = ParseExifApp1(data, params);
    }
    if (exifRead && params.DpiX == 1 && params.DpiY == 1 && params.ExifXResolution > 0 && params.ExifYResolution > 0) {
        const double factor = params.ExifResolutionUnit == 3 ? 2.54 : 1.0;
        // A file may declare any resolution: hold it to what a dots-per-inch field can carry.
        const auto toDpi = [factor](double resolution) {
            return static_cast<int32_t>(std::trunc(std::min(resolution * factor, 2147483647.0)));
        };
        params.DpiX = toDpi(params.ExifXResolution);
        params.DpiY = toDpi(params.ExifYResolution);
    }
}

// True when the chosen output space gives the samples a row of the bitmap takes; a colour
// space of the file that has none (such as two components) is noted as the refusal.
bool DecodesToPixels(const jpeg_decompress_struct& info) {
    if (info.output_components == (info.out_color_space == JCS_CMYK ? 4 : 3)) return true;
    NoteReadRefusal("a colour space of " + std::to_string(info.num_components) + " components is not read");
    return false;
}

// IsJpegStream for a stream about to be read: a stream without the start markers is noted as
// the refusal.
bool IsJpegSource(TStream& stream) {
    if (IsJpegStream(stream)) return true;
    NoteReadRefusal("not a JPEG file: no start-of-image marker");
    return false;
}

// Whether a 24-bit picture of the file's size is within the picture limits; a size beyond them
// is noted as the refusal.
bool FitsPictureLimits(const jpeg_decompress_struct& info) {
    return GuardedRead([&] {
        RequirePictureBytes(info.image_width, info.image_height, 24);
        return true;
    });
}

// Sizes bitmap to 24 bits at the output size; false when the platform refuses the size.
bool PrepareBitmap(TBitmap& bitmap, int width, int height) {
    return GuardedRead([&] {
        bitmap.SetSize(1, 1);
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(width, height);
        return true;
    });
}

void CmykRowToBgr(const std::vector<uint8_t>& cmyk, uint8_t* bgr, size_t width) {
    for (size_t x = 0; x < width; ++x) CmykToBgr(&cmyk[4 * x], bgr + 3 * x);
}

// Reads the rows top-down; answers the number decoded. Rows after a failure are filled.
int DecodeRows(JpegDecoder& decoder, TBitmap& bitmap) {
    jpeg_decompress_struct& info = decoder.Info();
    const bool cmyk = info.out_color_space == JCS_CMYK;
    std::vector<uint8_t> cmykRow(cmyk ? size_t{info.output_width} * 4 : 0);
    int decoded = 0;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = bitmap.ScanLine(decoded);
        JSAMPROW target = cmyk ? cmykRow.data() : row;
        JDIMENSION got = 0;
        if (!decoder.Call([&] { got = jpeg_read_scanlines(&info, &target, 1); }) || got != 1) break;
        if (cmyk) CmykRowToBgr(cmykRow, row, info.output_width);
        ++decoded;
    }
    const size_t rowBytes = size_t{info.output_width} * 3;
    if (decoded < bitmap.Height()) NoteReadCutShort();
    for (int y = decoded; y < bitmap.Height(); ++y) std::memset(bitmap.ScanLine(y), kUndecodedGrey, rowBytes);
    return decoded;
}

// What the shared reading steps found.
struct ReadOutcome {
    bool decodingStarted = false;
    int decodedRows = 0;
    int32_t orientation = 1;
};

// The orientation of the first Exif block among the saved markers; 1 without one or for a
// value outside 1..8.
int32_t ExifOrientationOfMarkers(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        TIParams exif;
        if (marker->marker != JPEG_APP0 + 1 || !ParseExifApp1({marker->data, marker->data_length}, exif)) continue;
        return exif.ExifOrientation >= 1 && exif.ExifOrientation <= 8 ? exif.ExifOrientation : 1;
    }
    return 1;
}

// The reading steps shared by both readers; params null reads without metadata at full scale.
ReadOutcome ReadJpeg(TStream& stream, TBitmap& bitmap, TIParams* params, bool infoOnly) {
    ReadOutcome outcome;
    JpegDecoder decoder(stream);
    if (!decoder.Created()) return outcome;
    jpeg_decompress_struct& info = decoder.Info();
    const bool headerRead = decoder.Call([&] {
        if (params != nullptr) {
            jpeg_save_markers(&info, JPEG_COM, kMaxMarkerLength);
            for (int app = 0; app < 16; ++app) jpeg_save_markers(&info, JPEG_APP0 + app, kMaxMarkerLength);
        } else {
            jpeg_save_markers(&info, JPEG_APP0 + 1, kMaxMarkerLength);
        }
        jpeg_read_header(&info, TRUE);
    });
    if (headerRead) {
        ChooseOutputSpace(info, params);
        if (params != nullptr) {
            ChooseDctMethod(info, params->JpegDctMethod);
            ReadJfifResolution(info, *params);
            params->BitsPerSample = 8;
            params->SamplesPerPixel = 3;
            params->ClearPalette();
            params->JpegProgressive = info.progressive_mode;
            info.scale_num = 1;
            info.scale_denom = ScaleDenominator(info, *params);
        }
        outcome.decodingStarted = FitsPictureLimits(info) && decoder.Call([&] { jpeg_start_decompress(&info); }) &&
                                  DecodesToPixels(info);
    }
    if (outcome.decodingStarted && params != nullptr) {
        params->Width = static_cast<int32_t>(info.output_width);
        params->Height = static_cast<int32_t>(info.output_height);
    }
    if (outcome.decodingStarted && !infoOnly) {
        outcome.decodingStarted = PrepareBitmap(bitmap, static_cast<int>(info.output_width),
                                                static_cast<int>(info.output_height));
        if (outcome.decodingStarted) outcome.decodedRows = DecodeRows(decoder, bitmap);
    }
    if (params != nullptr) {
        CaptureMarkers(info, *params);
    } else if (headerRead) {
        outcome.orientation = ExifOrientationOfMarkers(info);
    }
    if (outcome.decodingStarted && !infoOnly && !decoder.Aborted()) decoder.FinishQuietly();
    return outcome;
}

}  // namespace

bool IsJpegStream(TStream& stream) {
    uint8_t start[3] = {};
    const int64_t position = stream.Position();
    const int64_t got = stream.Read(start, sizeof start);
    stream.SetPosition(position);
    return got == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
}

bool ReadJpegStream(TStream& stream, TBitmap& bitmap, TIParams& params, bool infoOnly) {
    if (!IsJpegSource(stream)) return false;
    return ReadJpeg(stream, bitmap, &params, infoOnly).decodingStarted && !infoOnly;
}

bool ReadJpegStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly, int32_t* orientation) {
    if (!IsJpegSource(stream)) return false;
    const ReadOutcome outcome = ReadJpeg(stream, bitmap, nullptr, infoOnly);
    if (orientation != nullptr) *orientation = outcome.orientation;
    return !infoOnly && outcome.decodedRows > 0;
}

}  // namespace vantrel
