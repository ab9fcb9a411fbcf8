/*
 * Decodes a JPEG stream with libjpeg into a picture and its parameters, and offers segment walks
 * for the stream length and the embedded ICC profile. IEReadJPEGStream finds the JPEG start and
 * optionally gathers the ICC chunks. It then reads optional TIFF tables and the header through
 * TJpegDecompression, and chooses colour space, DCT method, resolution and scale. DecodeRows and
 * StoreRow fill the rows, and markers, IPTC, XMP and Exif are taken from the saved marker list
 * before the decompression ends. Every libjpeg call goes through Call, so a fatal library error
 * appears as a false answer with the abort flag set.
 */
#include "imaging/io/ie_jpeg_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "coding/jpeg_error_manager.h"
#include "coding/jpeg_stream_managers.h"
#include "imaging/io/ie_color_conversion.h"
#include "imaging/io/ie_content_tests.h"
#include "imaging/io/ie_jpeg_segments.h"
#include "imaging/io/ie_length_units.h"
#include "imaging/io/ie_upright_params.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_exif_block.h"
#include "imaging/model/ie_xmp.h"
#include "imaging/model/saturated_int.h"
#include "imaging/proc/ie_exif_orientation.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// The largest length libjpeg is asked to keep for COM and APPn markers, the 16-bit maximum, so no
// saved marker is cut short.
constexpr unsigned kMaxMarkerLength = 0xFFFF;
constexpr uint8_t kApp2 = 0xE2;
// ICC APP2 chunks begin with this 12-byte signature (its terminating zero included), then a
// one-based sequence number and the chunk count, which makes the 14-byte header before the profile
// bytes.
constexpr std::string_view kIccSignature{"ICC_PROFILE\0", 12};
constexpr size_t kIccChunkHeader = 14;
// JFIF density unit for dots per centimetre; units 0 (aspect ratio only) and 1 (dots per inch) are
// taken as they stand.
constexpr int kDotsPerCentimetre = 2;
// Exif ResolutionUnit value for centimetres.
constexpr int32_t kCentimetreUnit = 3;

// One decompressor with its error manager, sources and scan limit; every library call runs
// guarded, so a fatal error ends the call with the abort flag set.
class TJpegDecompression {
public:
    // The error manager is installed before jpeg_create_decompress so a failure during creation is
    // already caught; the scan limit and memory cap are set only once creation succeeded.
    explicit TJpegDecompression(bool* abortFlag) {
        info_.err = InitJpegErrorManager(errors_, abortFlag);
        created_ = Call([this] { jpeg_create_decompress(&info_); });
        if (!created_) return;
        LimitJpegScans(&info_, scanMonitor_);
        info_.mem->max_memory_to_use = static_cast<long>(CurrentPictureLimits().maxBytes);
    }
    // Destroys only a created decompression; this also releases the pool that holds the saved
    // markers.
    ~TJpegDecompression() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    TJpegDecompression(const TJpegDecompression&) = delete;
    TJpegDecompression& operator=(const TJpegDecompression&) = delete;

    bool Created() const { return created_; }
    jpeg_decompress_struct& Info() { return info_; }

    // Runs the lambda through the error manager and answers false when libjpeg reported a fatal
    // error during it.
    template <typename LibraryCall>
    bool Call(LibraryCall call) {
        return GuardedJpegCall(errors_, call);
    }

    // A tables-only stream read before the image's own header.
    bool ReadTables(TStream& tables) {
        // require_image FALSE lets libjpeg accept a stream holding only tables; the tables stay in
        // info_ for the image header read next.
        UseJpegStreamSource(&info_, tablesSource_, tables);
        return Call([this] { jpeg_read_header(&info_, FALSE); });
    }

    bool ReadHeader(TStream& stream) {
        UseJpegStreamSource(&info_, source_, stream);
        return Call([this] {
            // Markers must be registered for saving before jpeg_read_header; COM and all sixteen
            // APPn are kept whole for KeepMarkers and the metadata readers.
            jpeg_save_markers(&info_, JPEG_COM, kMaxMarkerLength);
            for (int app = 0; app < 16; ++app) jpeg_save_markers(&info_, JPEG_APP0 + app, kMaxMarkerLength);
            jpeg_read_header(&info_, TRUE);
        });
    }

    // Ends the decompression: finished when every row was read, abandoned otherwise. Errors
    // while ending no longer count.
    void End(bool allRowsRead) {
        // With the flag detached, a failing finish or abort no longer marks the whole read as
        // aborted.
        errors_.abortFlag = nullptr;
        // Abandoning is needed when rows remain, since libjpeg treats finishing before the last
        // scanline as an error.
        if (allRowsRead) {
            Call([this] { jpeg_finish_decompress(&info_); });
        } else {
            Call([this] { jpeg_abort_decompress(&info_); });
        }
    }

    int WarningCount() const { return static_cast<int>(errors_.pub.num_warnings); }
    int LastMessageCode() const { return errors_.pub.msg_code; }

private:
    jpeg_decompress_struct info_{};
    JpegErrorManager errors_;
    // Separate sources, so the tables stream and the image stream each keep their own reading
    // state.
    JpegStreamSource tablesSource_;
    JpegStreamSource source_;
    jpeg_progress_mgr scanMonitor_{};
    // Guards the destructor: false when creation failed, so nothing is destroyed.
    bool created_ = false;
};

// The output colour space and the parameters' description of the file's; false when the
// picture cannot hold its components.
bool ChooseColorSpace(jpeg_decompress_struct& info, TIOParamsVals& params, bool rawComponents) {
    // Only 8-bit samples are produced. With rawComponents the stored space is overridden before
    // the switch, so three components skip the YCbCr conversion and four skip YCCK's. Two
    // components succeed only when a native picture is wanted, as there is no 24-bit route for
    // them.
    params.BitsPerSample = 8;
    if (rawComponents && info.num_components == 3) info.jpeg_color_space = JCS_RGB;
    // Four components as stored pass through the CMYK route unconverted.
    if (rawComponents && info.num_components == 4) info.jpeg_color_space = JCS_CMYK;
    // Two (grey and an extra sample) pass through unconverted into a native picture only.
    if (rawComponents && info.num_components == 2) {
        info.jpeg_color_space = JCS_UNKNOWN;
        info.out_color_space = JCS_UNKNOWN;
        params.SamplesPerPixel = 2;
        return params.NativePixelFormat;
    }
    // Example: a three-component YCbCr file gives ioJPEG_YCbCr, 3 samples per pixel and BGR output
    // matching the ie24RGB row layout; any other stored space answers false and the read aborts.
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            params.JPEGColorSpace = ioJPEG_GRAYLEV;
            params.SamplesPerPixel = 1;
            info.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_RGB:
        case JCS_YCbCr:
            params.JPEGColorSpace = info.jpeg_color_space == JCS_RGB ? ioJPEG_RGB : ioJPEG_YCbCr;
            params.SamplesPerPixel = 3;
            info.out_color_space = JCS_EXT_BGR;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            params.JPEGColorSpace = info.jpeg_color_space == JCS_CMYK ? ioJPEG_CMYK : ioJPEG_YCbCrK;
            params.SamplesPerPixel = 4;
            info.out_color_space = JCS_CMYK;
            break;
        default:
            return false;
    }
    return true;
}

// Indexes 0, 1 and 2 pick slow integer, fast integer and floating point; any other value keeps the
// library's default.
void ChooseDctMethod(jpeg_decompress_struct& info, uint8_t method) {
    constexpr std::array<J_DCT_METHOD, 3> kMethods = {JDCT_ISLOW, JDCT_IFAST, JDCT_FLOAT};
    if (method < kMethods.size()) info.dct_method = kMethods[method];
}

// Units 0 and 1 are stored as they are, so a 1:1 aspect ratio gives DpiX = DpiY = 1, which
// ReadExif recognises later; unit 2 is converted to inches with saturating truncation; any other
// unit leaves the resolution untouched.
void ReadJfifResolution(const jpeg_decompress_struct& info, TIOParamsVals& params) {
    if (info.density_unit == 0 || info.density_unit == 1) {
        params.SetDpiX(info.X_density);
        params.SetDpiY(info.Y_density);
    } else if (info.density_unit == kDotsPerCentimetre) {
        params.SetDpiX(SaturatedTrunc(info.X_density * kCentimetresPerInch));
        params.SetDpiY(SaturatedTrunc(info.Y_density * kCentimetresPerInch));
    }
}

// The scale denominator: chosen by JPEGScale, or automatically the largest reduction that still
// covers the wanted size.
unsigned ScaleDenominator(const jpeg_decompress_struct& info, const TIOParamsVals& params) {
    constexpr std::array<unsigned, 5> kChosen = {0, 1, 2, 4, 8};
    // JPEGScale 1 to 4 picks 1/1, 1/2, 1/4 or 1/8.
    if (params.JPEGScale >= 1 && params.JPEGScale < kChosen.size()) return kChosen[params.JPEGScale];
    // Only 0 chooses automatically, and only with a wanted Width and Height; any other value gives
    // full size.
    if (params.JPEGScale != 0 || params.Width <= 0 || params.Height <= 0) return 1;
    // Example: a 4000 x 3000 image wanted at 800 x 600 fails at 8 (500 x 375) and takes 4 (1000 x
    // 750).
    for (unsigned denominator = 8; denominator > 1; denominator /= 2) {
        if (info.image_width / denominator >= unsigned(params.Width) &&
            info.image_height / denominator >= unsigned(params.Height)) {
            return denominator;
        }
    }
    return 1;
}

// Without NativePixelFormat every picture is ie24RGB, with greys replicated and CMYK converted by
// StoreRow.
TIEPixelFormat PictureFormat(const jpeg_decompress_struct& info, bool native) {
    if (!native) return ie24RGB;
    // Two components as stored ride in the two bytes of a 16-bit pixel.
    if (info.out_color_space == JCS_UNKNOWN) return ie16g;
    if (info.out_color_space == JCS_GRAYSCALE) return ie8g;
    return info.out_color_space == JCS_CMYK ? ieCMYK : ie24RGB;
}

// Writes one decoded scanline (in buffer, or already in the row) into the picture's row.
void StoreRow(const jpeg_decompress_struct& info, std::vector<uint8_t>& buffer, uint8_t* row, TIEPixelFormat format,
              bool invertCmyk, TIOParamsVals& params) {
    // Only two cases need work after decoding: grey samples spread over the three bytes of an RGB
    // pixel, and CMYK, which is complemented when asked and, unless the picture is ieCMYK,
    // converted from the buffer to BGR. Every other output was decoded straight into the row.
    const size_t width = info.output_width;
    if (info.out_color_space == JCS_GRAYSCALE && format == ie24RGB) {
        for (size_t x = 0; x < width; ++x) std::memset(row + 3 * x, buffer[x], 3);
    } else if (info.out_color_space == JCS_CMYK) {
        uint8_t* samples = format == ieCMYK ? row : buffer.data();
        if (invertCmyk) {
            for (size_t i = 0; i < 4 * width; ++i) samples[i] = static_cast<uint8_t>(255 - samples[i]);
        }
        if (format != ieCMYK) IEConvertColorFunction(samples, iecCMYK, row, iecBGR, static_cast<int64_t>(width), &params);
    }
}

// True when the library's output already has the picture's layout, so jpeg_read_scanlines writes
// into the row itself; this must agree with the cases StoreRow leaves alone.
bool DecodesStraightIntoRow(const jpeg_decompress_struct& info, TIEPixelFormat format) {
    return info.out_color_space == JCS_EXT_BGR || format == ie8g || format == ie16g || format == ieCMYK;
}

// Reads up to lines rows; answers the rows read.
int DecodeRows(TJpegDecompression& decoder, TIEBitmap& bitmap, int lines, TIOParamsVals& params,
               TIECodecProgress& progress, bool invertCmyk) {
    jpeg_decompress_struct& info = decoder.Info();
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // Four bytes per pixel covers the widest intermediate row, a CMYK one.
    std::vector<uint8_t> buffer(size_t{info.output_width} * 4);
    int rows = 0;
    // Stops at the requested count, at the image's last row or on abort; picture rows are filled
    // from the top, one scanline per library call.
    while (rows < lines && info.output_scanline < info.output_height && !progress.Aborted()) {
        uint8_t* row = bitmap.GetScanLine(rows);
        JSAMPROW target = DecodesStraightIntoRow(info, format) ? row : buffer.data();
        JDIMENSION got = 0;
        // A library error or a call that returned no row ends the loop, so the caller sees fewer
        // rows than asked.
        if (!decoder.Call([&] { got = jpeg_read_scanlines(&info, &target, 1); }) || got != 1) break;
        StoreRow(info, buffer, row, format, invertCmyk, params);
        ++rows;
        // Percent of the whole image in 64-bit arithmetic: row 50 of 200 reports 25.
        progress.Report(static_cast<int>(int64_t{rows} * 100 / info.output_height));
    }
    return rows;
}

void KeepMarkers(const jpeg_decompress_struct& info, TIOParamsVals& params) {
    // Rebuilds the list from the saved markers in file order; only the first APP0 is left out, and
    // any later APP0 is kept.
    params.JPEGMarkerList.Clear();
    bool firstApp0 = true;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker == JPEG_APP0 && firstApp0) {
            firstApp0 = false;
            continue;
        }
        params.JPEGMarkerList.AddMarker(marker->marker, marker->data, static_cast<uint16_t>(marker->data_length));
    }
}

// Exif from the first APP1 that holds Exif: its resolution stands when the JFIF one was only
// an aspect ratio (1 x 1), else the JFIF resolution is put back.
bool ReadExif(const jpeg_decompress_struct& info, TIOParamsVals& params) {
    // The resolution set by ReadJfifResolution, captured before the Exif reader can overwrite it.
    const int32_t jfifX = params.DpiX, jfifY = params.DpiY;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        const auto length = static_cast<int>(marker->data_length);
        // Only the first APP1 that IEIsExifBlock accepts is tried; if its load fails the answer is
        // false and no other block is examined.
        if (marker->marker != kJpegMarkerApp1 || !IEIsExifBlock(marker->data, length)) continue;
        if (!IELoadExifFromBuffer(marker->data, length, params)) return false;
        // Exif values in centimetres are converted to inches. A JFIF 1 x 1 means only an aspect
        // ratio was known, so Exif wins; otherwise the captured JFIF values are set back.
        const double factor = params.EXIFResolutionUnit == kCentimetreUnit ? kCentimetresPerInch : 1.0;
        if (jfifX == 1 && jfifY == 1) {
            params.SetDpiX(SaturatedTrunc(params.EXIFXResolution * factor));
            params.SetDpiY(SaturatedTrunc(params.EXIFYResolution * factor));
        } else {
            params.SetDpiX(jfifX);
            params.SetDpiY(jfifY);
        }
        return true;
    }
    return false;
}

// Answers whether an Exif block was read.
bool ReadMarkerMetadata(const jpeg_decompress_struct& info, TIOParamsVals& params) {
    // IPTC is loaded from every APP13 in turn; XMP only until one APP1 yields a packet, so later
    // APP1 blocks are not tried for XMP.
    bool xmpFound = false;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        const auto length = static_cast<int>(marker->data_length);
        if (marker->marker == kJpegMarkerApp13) params.IPTCInfoList.LoadFromBuffer(marker->data, length);
        if (marker->marker == kJpegMarkerApp1 && !xmpFound) xmpFound = IELoadXMPFromAPP1(marker->data, length, params);
    }
    return ReadExif(info, params);
}

// With JPEGGetExifThumbnail the Exif thumbnail stands for the picture: the metadata are read
// first (the stream is then put back where it was) and, when they hold a thumbnail, it becomes
// the picture, upright as the Exif block reader turned it. Answers whether the read is over.
bool ReadExifThumbnailInstead(TStream& stream, TStream* tablesStream, TIEBitmap& bitmap, TIOParamsVals& params,
                              TIECodecProgress& progress, const TIEJpegReadSwitches& switches) {
    if (!params.JPEGGetExifThumbnail) return false;
    params.GetEXIFThumbnail().FreeImage(true);
    // A copy asking only for parameters, metadata and the ICC profile over all rows, so the nested
    // read fills EXIFThumbnail without decoding pixels.
    TIEJpegReadSwitches metadataOnly = switches;
    metadataOnly.Preview = metadataOnly.ReadMetadata = metadataOnly.ReadICC = true;
    metadataOnly.LinesToRead = -1;
    // The nested read moves the stream; the saved start lets the real read begin at the same
    // place.
    const int64_t start = stream.Position();
    params.SetLoadThumbnail(false);
    IEReadJPEGStream(stream, tablesStream, bitmap, params, progress, metadataOnly);
    params.SetLoadThumbnail(true);
    stream.SetPosition(start);
    // An aborted nested read ends the whole read.
    if (progress.Aborted()) return true;
    TIEBitmap* thumbnail = params.EXIFThumbnail();
    if (thumbnail == nullptr || thumbnail->IsEmpty()) return false;
    // In preview the nested read already filled the parameters; otherwise the thumbnail replaces
    // the picture and its orientation is recorded.
    if (!switches.Preview) {
        bitmap.Assign(*thumbnail);
        IERecordTurnedUpright(params, params.EXIFOrientation);
    }
    return true;
}

}  // namespace

int64_t IEGetJPEGStreamLength(TStream& stream) {
    // A visitor that never stops, so the walk runs to EOI or the stream's end and its byte count
    // is the length.
    return IEWalkJPEGSegments(stream, [](uint8_t, const std::vector<uint8_t>&) { return true; });
}

void IEReadJPEGICCProfile(TStream& stream, TIOParamsVals& params) {
    // Chunks keyed by sequence number join in order whatever order the file stores them in; count
    // is fixed by the first accepted chunk.
    std::map<int, std::vector<uint8_t>> chunks;
    int count = 0;
    IEWalkJPEGSegments(stream, [&](uint8_t marker, const std::vector<uint8_t>& payload) {
        if (marker != kApp2 || payload.size() < kIccChunkHeader ||
            std::string_view(reinterpret_cast<const char*>(payload.data()), kIccSignature.size()) != kIccSignature) {
            return true;
        }
        const int sequence = payload[12];
        const int chunkCount = payload[13];
        // A chunk numbered 0, numbered past its count, or whose count differs from the first is
        // skipped; a duplicate number keeps the first chunk, since emplace does not replace.
        if (sequence == 0 || sequence > chunkCount || (count != 0 && chunkCount != count)) return true;
        count = chunkCount;
        chunks.emplace(sequence, std::vector<uint8_t>(payload.begin() + kIccChunkHeader, payload.end()));
        // Stops the walk once every chunk is in. Example: count 3 arriving as 2, 1, 3 stops after
        // the third and joins 1, 2, 3.
        return static_cast<int>(chunks.size()) < count;
    });
    // A missing chunk leaves the input profile untouched.
    if (count == 0 || static_cast<int>(chunks.size()) != count) return;
    std::vector<uint8_t> profile;
    for (const auto& [sequence, data] : chunks) profile.insert(profile.end(), data.begin(), data.end());
    if (!profile.empty()) params.GetInputICC().LoadFromBuffer(profile.data(), static_cast<int>(profile.size()));
}

void IEReadJPEGStream(TStream& stream, TStream* tablesStream, TIEBitmap& bitmap, TIOParamsVals& params,
                      TIECodecProgress& progress, const TIEJpegReadSwitches& switches) {
    if (ReadExifThumbnailInstead(stream, tablesStream, bitmap, params, progress, switches)) return;
    // Warning fields are reset here and set again only when the library reports any.
    params.JPEGWarningCount = 0;
    params.JPEGWarningCode = 0;
    const int64_t start = IEFindJPEGStart(stream);
    if (start < 0) return progress.Abort();
    stream.SetPosition(start);
    // The ICC walk restores the position, so the decoder still begins at the JPEG start.
    if (switches.ReadICC) IEReadJPEGICCProfile(stream, params);

    TJpegDecompression decoder(progress.Aborting);
    if (!decoder.Created()) return progress.Abort();
    jpeg_decompress_struct& info = decoder.Info();
    // A tables stream identical to the image stream is not read twice; a failing tables or header
    // read returns with the abort flag already set by the guarded call.
    if (tablesStream != nullptr && tablesStream != &stream && !decoder.ReadTables(*tablesStream)) return;
    if (!decoder.ReadHeader(stream)) return;
    // Colour space, DCT method and scale must be fixed after the header and before
    // jpeg_start_decompress, which derives the output size from them.
    const bool known = ChooseColorSpace(info, params, switches.RawYCbCr);
    ChooseDctMethod(info, params.JPEGDCTMethod);
    ReadJfifResolution(info, params);
    // JPEG has no palette, so a colour map left from an earlier read is cleared.
    params.ColorMap.clear();
    params.ColorMapCount = 0;
    params.JPEGProgressive = info.progressive_mode != 0;
    params.JPEGOriginalWidth = static_cast<int32_t>(info.image_width);
    params.JPEGOriginalHeight = static_cast<int32_t>(info.image_height);
    // Only 1/denominator scaling is used; JPEGScaleUsed reports the denominator chosen.
    info.scale_num = 1;
    info.scale_denom = ScaleDenominator(info, params);
    params.JPEGScaleUsed = static_cast<int32_t>(info.scale_denom);

    bool allRowsRead = false;
    // An unknown colour space aborts before starting, yet markers and metadata are still read
    // below.
    if (!known) {
        progress.Abort();
    } else if (decoder.Call([&] { jpeg_start_decompress(&info); })) {
        // Width and Height become the scaled output size, replacing the wanted size
        // ScaleDenominator used.
        params.Width = static_cast<int32_t>(info.output_width);
        params.Height = static_cast<int32_t>(info.output_height);
        // Preview still starts the decompression to learn the output size but allocates and
        // decodes nothing.
        if (!switches.Preview) {
            bitmap.Allocate(params.Width, params.Height, PictureFormat(info, params.NativePixelFormat));
            // A negative LinesToRead means all rows; a larger count is clamped to the height.
            const int lines = switches.LinesToRead < 0 ? params.Height : std::min(switches.LinesToRead, params.Height);
            const int rows = DecodeRows(decoder, bitmap, lines, params, progress, switches.InvertCMYK);
            // A short read aborts. Asking for fewer rows than the height leaves allRowsRead false,
            // so End abandons.
            if (rows < lines) progress.Abort();
            allRowsRead = rows == params.Height;
        }
    }
    // The saved markers live in the decompression's image pool: read them before it ends.
    KeepMarkers(info, params);
    // Orientation is applied only when an Exif block was read, adjustment is enabled and the
    // pixels were decoded.
    if (switches.ReadMetadata && ReadMarkerMetadata(info, params) && params.JPEGEnableAdjustOrientation &&
        !switches.Preview) {
        const int32_t orientation = params.EXIFOrientation;
        IEApplyExifOrientation(bitmap, orientation);
        IERecordTurnedUpright(params, orientation);
    }
    // Ending is skipped after an abort or in preview; the destructor then releases the
    // decompression.
    if (!progress.Aborted() && !switches.Preview) decoder.End(allRowsRead);
    if (decoder.WarningCount() > 0) {
        params.JPEGWarningCount = decoder.WarningCount();
        params.JPEGWarningCode = decoder.LastMessageCode();
    }
}

void IEJPEGCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&, bool preview) {
    // Default switches: metadata and ICC read, all rows, no tables stream.
    TIEJpegReadSwitches switches;
    switches.Preview = preview;
    IEReadJPEGStream(stream, nullptr, bitmap, params, progress, switches);
}

}  // namespace vantrel
