/*
 * Decodes TIFF JPEG strips or tiles with the JPEG library: DecodeInit builds a JpegState and loads
 * any shared JPEGTables, each Decode then points the library at one strip, reads its header,
 * checks the frame against the TIFF properties, picks colour spaces and copies scanlines into
 * dest, and DecodeEnd frees the state. Library calls go through JpegState::Call so that a fatal
 * library error becomes an exception. Neither pointer moves.
 */
#include "formats/decoders/tiff_jpeg_decoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "coding/jpeg_error_manager.h"
#include "coding/jpeg_stream_managers.h"
#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "platform/stream.h"

namespace vantrel {

namespace {

constexpr const char* kBogusTables = "Bogus JPEG tables field.";
constexpr const char* kImproperSize = "Improper JPEG strip/tile size.";
constexpr const char* kImproperComponents = "Improper JPEG component count.";
constexpr const char* kImproperPrecision = "Improper JPEG data precision.";
constexpr const char* kImproperSampling = "Improper JPEG sampling factors.";
constexpr const char* kFractionalScanline = "Fractional JPEG scanline unsupported.";

// A divisor of 0 returns the value; otherwise 101 over 2 gives 51.
uint32_t DivideRoundingUp(uint32_t value, uint32_t divisor) { return divisor == 0 ? value : (value + divisor - 1) / divisor; }

}  // namespace

// The library's objects, kept off the stack of the calls that a fatal error leaves by a jump.
struct TTIFFJPEGDecoder::JpegState {
    jpeg_decompress_struct info{};
    JpegErrorManager errors;
    jpeg_progress_mgr monitor{};
    JpegStreamSource source;
    // Set only after creation succeeds, so the destructor never destroys an uncreated object.
    bool created = false;
    uint8_t horizontalSampling = 1;
    uint8_t verticalSampling = 1;
    std::unique_ptr<TReadOnlyMemoryStream> tables;
    std::unique_ptr<TReadOnlyMemoryStream> strip;

    ~JpegState() {
        if (created) jpeg_destroy_decompress(&info);
    }

    // Runs a library call; a fatal error of the library raises "JPEG error #n".
    template <typename LibraryCall>
    void Call(LibraryCall call) {
        if (!GuardedJpegCall(errors, call)) {
            RaiseInvalidGraphicFmt(kJpegError, {std::to_string(errors.pub.msg_code)});
        }
    }
};

TTIFFJPEGDecoder::TTIFFJPEGDecoder(const TImageProperties& properties) : properties_(properties) {}

TTIFFJPEGDecoder::~TTIFFJPEGDecoder() = default;

void TTIFFJPEGDecoder::DecodeInit() {
    // Each call replaces any earlier state with a fresh one.
    state_ = std::make_unique<JpegState>();
    JpegState& state = *state_;
    state.info.err = InitJpegErrorManager(state.errors, nullptr);
    state.Call([&] { jpeg_create_decompress(&state.info); });
    state.created = true;
    LimitJpegScans(&state.info, state.monitor);
    // Sampling stays 1 by 1 unless at least two subsampling values are given.
    if (properties_.YCbCrSubsampling.size() >= 2) {
        state.horizontalSampling = properties_.YCbCrSubsampling[0];
        state.verticalSampling = properties_.YCbCrSubsampling[1];
    }
    if (properties_.JPEGTables.empty()) return;
    state.tables = std::make_unique<TReadOnlyMemoryStream>(properties_.JPEGTables.data(),
                                                           static_cast<int64_t>(properties_.JPEGTables.size()));
    UseJpegStreamSource(&state.info, state.source, *state.tables);
    int result = 0;
    // FALSE lets the header read accept a tables-only datastream; anything else in the tables
    // field raises.
    state.Call([&] { result = jpeg_read_header(&state.info, FALSE); });
    if (result != JPEG_HEADER_TABLES_ONLY) RaiseCompressionError(kBogusTables);
}

void TTIFFJPEGDecoder::DecodeEnd() { state_.reset(); }

void TTIFFJPEGDecoder::CheckFrame() const {
    const jpeg_decompress_struct& info = state_->info;
    const TImageProperties& p = properties_;
    const bool contiguous = p.PlanarConfiguration != 2;
    uint32_t width = p.Width;
    // Expected rows are those left from CurrentRow, at most RowsPerStrip[0]: height 100, current
    // row 96 and 16 rows per strip give 4.
    uint32_t rows = p.Height > p.CurrentRow ? p.Height - p.CurrentRow : 0;
    if (!p.RowsPerStrip.empty()) rows = std::min(rows, p.RowsPerStrip[0]);
    // For planar data, when CurrentStrip equals StripCount the expected size is divided by the
    // sampling factors, rounding up.
    if (!contiguous && p.CurrentStrip == p.StripCount) {
        width = DivideRoundingUp(width, state_->horizontalSampling);
        rows = DivideRoundingUp(rows, state_->verticalSampling);
    }
    if (info.image_width != width || info.image_height != rows) RaiseCompressionError(kImproperSize);
    if (info.num_components != (contiguous ? p.SamplesPerPixel : 1)) RaiseCompressionError(kImproperComponents);
    if (info.data_precision != p.BitsPerSample) RaiseCompressionError(kImproperPrecision);
    const jpeg_component_info* components = info.comp_info;
    const int firstHorizontal = contiguous ? state_->horizontalSampling : 1;
    const int firstVertical = contiguous ? state_->verticalSampling : 1;
    // With contiguous data only the first component carries the TIFF subsampling, such as 2 by 2,
    // and every other must be 1 by 1; planar components are all 1 by 1.
    bool sampled = components[0].h_samp_factor == firstHorizontal && components[0].v_samp_factor == firstVertical;
    for (int c = 1; c < info.num_components; ++c) {
        sampled = sampled && components[c].h_samp_factor == 1 && components[c].v_samp_factor == 1;
    }
    if (!sampled) RaiseCompressionError(kImproperSampling);
}

void TTIFFJPEGDecoder::ChooseColorSpaces() {
    jpeg_decompress_struct& info = state_->info;
    switch (info.num_components) {
        case 1:
            info.jpeg_color_space = JCS_GRAYSCALE;
            info.out_color_space = JCS_GRAYSCALE;
            break;
        case 3:
            info.jpeg_color_space = properties_.Scheme == schYCbCr ? JCS_YCbCr : JCS_RGB;
            // Three components come out in BGR order whatever the stored space.
            info.out_color_space = JCS_EXT_BGR;
            break;
        default:
            // Four components come out as CMYK, also when stored as YCCK.
            info.out_color_space = info.jpeg_color_space == JCS_YCCK ? JCS_CMYK : info.jpeg_color_space;
            break;
    }
    // Scanlines are read colour-converted rather than as raw downsampled planes.
    info.raw_data_out = FALSE;
}

void TTIFFJPEGDecoder::ReadLines(uint8_t* dest, int32_t unpackedSize) {
    jpeg_decompress_struct& info = state_->info;
    const uint32_t bytesPerLine = properties_.BytesPerLine;
    // unpackedSize must hold whole lines: 900 bytes at 300 per line gives 3 lines, 950 raises.
    if (unpackedSize < 0 || bytesPerLine == 0 || static_cast<uint32_t>(unpackedSize) % bytesPerLine != 0) {
        RaiseCompressionError(kFractionalScanline);
    }
    const size_t stride = size_t{info.output_width} * static_cast<size_t>(info.output_components);
    std::vector<JSAMPLE> line(stride);
    JSAMPROW row = line.data();
    const uint32_t lines = static_cast<uint32_t>(unpackedSize) / bytesPerLine;
    for (uint32_t i = 0; i < lines; ++i) {
        JDIMENSION read = 0;
        state_->Call([&] { read = jpeg_read_scanlines(&info, &row, 1); });
        if (read == 0) break;
        // Only as many bytes as both the decoded line and the TIFF line hold are copied; when the
        // library returns no line, later lines are left as they were.
        std::copy_n(line.begin(), std::min<size_t>(stride, bytesPerLine), dest + size_t{i} * bytesPerLine);
    }
}

void TTIFFJPEGDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    if (!state_) DecodeInit();
    JpegState& state = *state_;
    // Aborting before each strip resets the decompressor for a new datastream while the loaded
    // tables stay.
    jpeg_abort_decompress(&state.info);  // keeps the tables
    // The strip stream lives in the state, replacing the previous strip's.
    state.strip = std::make_unique<TReadOnlyMemoryStream>(source, std::max<int64_t>(packedSize, 0));
    UseJpegStreamSource(&state.info, state.source, *state.strip);
    // The decompression ends with the strip, also when it fails.
    struct AbortAtExit {
        jpeg_decompress_struct& info;
        ~AbortAtExit() { jpeg_abort_decompress(&info); }
    } abortAtExit{state.info};
    state.Call([&] { jpeg_read_header(&state.info, TRUE); });
    CheckFrame();
    ChooseColorSpaces();
    // Colour spaces must be set between reading the header and starting decompression.
    state.Call([&] { jpeg_start_decompress(&state.info); });
    ReadLines(dest, unpackedSize);
    NoteJpegWarnings(state.errors.pub.num_warnings);
}

}  // namespace vantrel
