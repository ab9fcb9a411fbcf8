/*
 * Reads, replays and writes enhanced metafiles. ReadEmf turns the header into a pixel size and
 * frame, sends every record to a player from ScanningPlayer over the content, and keeps a copy of
 * the file. PlayEmf re-reads that copy and maps the frame onto the caller's rectangle for a
 * drawing player. WriteEmf emits a 108-byte header for a 96 pixels-per-inch reference device, one
 * StretchDIBits record per raster and an end record, then patches the total size into the header.
 */
#include "platform/graphics/emf_file.h"

#include <limits>

#include "platform/bitmap_info.h"
#include "platform/errors.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/byte_writer.h"
#include "platform/graphics/dib_encoder.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/metafile_scan.h"

namespace vantrel {

namespace {

constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_EOF = 14;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t kHeaderSize = 108;
// Fixed part of a StretchDIBits record: type, size, bounds and 14 fields; the packed header and
// then the bits follow it.
constexpr uint32_t kStretchDibitsSize = 80;
// Reference device written: 1920 x 1440 pixels on 508 x 381 mm, 96 pixels per inch.
constexpr TSize kDevicePixels{1920, 1440};
constexpr TSize kDeviceMillimeters{508, 381};

// value x numerator / denominator rounded to the nearest integer; EInvalidGraphic when the
// result does not fit 32 bits.
int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    if (denominator == 0) throw EInvalidGraphic("Enhanced metafile without a size");
    const long double scaled = static_cast<long double>(value) * numerator / denominator;
    if (scaled < INT32_MIN || scaled > INT32_MAX) throw EInvalidGraphic("Enhanced metafile size out of range");
    // Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. A frame 2540 hundredths of a
    // millimetre wide, on 1920 pixels over 508 mm, gives 2540 * 1920 / 50800 = 96 pixels.
    return static_cast<int32_t>(scaled < 0 ? scaled - 0.5L : scaled + 0.5L);
}

TRect ReadRect(ByteReader& reader, const char* what) {
    TRect rect;
    rect.Left = reader.I32(what);
    rect.Top = reader.I32(what);
    rect.Right = reader.I32(what);
    rect.Bottom = reader.I32(what);
    return rect;
}

// Size and frame in pixels: the frame (hundredths of millimetres) through the reference
// device, or the inclusive bounds when the device is not given.
void ReadHeader(ByteReader& reader, MetafileContent& content) {
    // The header record must come first.
    if (reader.U32("metafile header") != EMR_HEADER) throw EInvalidGraphic("Not an enhanced metafile");
    const uint32_t size = reader.U32("metafile header");
    const TRect bounds = ReadRect(reader, "metafile header");
    const TRect frame = ReadRect(reader, "metafile header");
    // The signature follows the two rectangles; a size below 88 or not a multiple of four is
    // rejected.
    if (reader.U32("metafile header") != kSignature || size < 88 || size % 4 != 0) {
        throw EInvalidGraphic("Not an enhanced metafile");
    }
    reader.Skip(28, "metafile header");  // version, bytes, records, handles, description, palette
    TSize device{reader.I32("metafile header"), reader.I32("metafile header")};
    TSize millimeters{reader.I32("metafile header"), reader.I32("metafile header")};
    // The device is used as a scale only when all four of its fields are positive.
    if (device.cx > 0 && device.cy > 0 && millimeters.cx > 0 && millimeters.cy > 0) {
        content.devicePixelsPerMillimetreX = static_cast<double>(device.cx) / millimeters.cx;
        content.devicePixelsPerMillimetreY = static_cast<double>(device.cy) / millimeters.cy;
        // Frame units are hundredths of a millimetre, hence the factor 100.
        const int64_t xDenominator = int64_t{millimeters.cx} * 100, yDenominator = int64_t{millimeters.cy} * 100;
        const int32_t left = Scale(frame.Left, device.cx, xDenominator);
        const int32_t top = Scale(frame.Top, device.cy, yDenominator);
        // Extents are taken in 64 bits, so differences of extreme coordinates cannot overflow
        // before Scale checks the range.
        content.width = Scale(int64_t{frame.Right} - frame.Left, device.cx, xDenominator);
        content.height = Scale(int64_t{frame.Bottom} - frame.Top, device.cy, yDenominator);
        content.frame = CheckedRect(left, top, content.width, content.height);
    } else {
        // Bounds are inclusive, so the width is right - left + 1: bounds 0..99 give 100 pixels.
        content.frame = CheckedRect(bounds.Left, bounds.Top, int64_t{bounds.Right} - bounds.Left + 1,
                                    int64_t{bounds.Bottom} - bounds.Top + 1);
        content.width = content.frame.Width();
        content.height = content.frame.Height();
    }
    if (content.width <= 0 || content.height <= 0) throw EInvalidGraphic("Metafile without a size");
    // Seeking to the header's declared size passes over any fields after the reference device.
    reader.Seek(size, "metafile header");
}

// Calls visit(type, record) for each record after the header up to the end record.
template <class Visit>
void ForEachRecord(std::span<const uint8_t> data, ByteReader& reader, Visit visit) {
    // Bytes after the end record are never looked at; without an end record, reading goes on until
    // the data is used up.
    while (!reader.AtEnd()) {
        const size_t start = reader.Position();
        const uint32_t type = reader.U32("metafile record");
        const uint32_t size = reader.U32("metafile record");
        // A size of at least 8 makes each record advance the reader; start never exceeds
        // data.size(), so the subtraction cannot wrap.
        if (size < 8 || size % 4 != 0 || size > data.size() - start) {
            throw EInvalidGraphic("Metafile record size out of range");
        }
        if (type == EMR_EOF) break;
        // The visitor sees the whole record, type and size included, since offsets inside records
        // count from its start.
        visit(type, data.subspan(start, size));
        reader.Seek(start + size, "metafile record");
    }
}

}  // namespace

bool LooksLikeEmf(std::span<const uint8_t> data) {
    // 44 bytes reach the signature at offset 40, after type, size, bounds and frame.
    if (data.size() < 44) return false;
    ByteReader reader(data);
    const bool header = reader.U32("metafile header") == EMR_HEADER;
    reader.Seek(40, "metafile header");
    return header && reader.U32("metafile header") == kSignature;
}

MetafileContent ReadEmf(std::span<const uint8_t> data) {
    MetafileContent content;
    ByteReader reader(data);
    ReadHeader(reader, content);
    MetafilePlayer scan = ScanningPlayer(content);
    ForEachRecord(data, reader, [&](uint32_t type, std::span<const uint8_t> record) { PlayEmfRecord(type, record, scan); });
    // The shared copy lets PlayEmf replay the file without the caller's buffer.
    content.file = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
    return content;
}

MetafilePlayCounts PlayEmf(const MetafileContent& content, DeviceContext& target, const TRect& rect) {
    const TRect& frame = content.frame;
    // Frame (0, 0, 200, 100) drawn into rect (10, 10, 110, 60) gives scales 0.5 and offsets 10, so
    // frame point (200, 100) lands at (110, 60).
    const double scaleX = static_cast<double>(rect.Width()) / frame.Width();
    const double scaleY = static_cast<double>(rect.Height()) / frame.Height();
    const DevicePlacement placement{scaleX, scaleY, rect.Left - frame.Left * scaleX, rect.Top - frame.Top * scaleY};
    MetafilePlayer player = DrawingPlayer(
        content, target, MetafileMapping(placement, content.devicePixelsPerMillimetreX, content.devicePixelsPerMillimetreY));
    ByteReader reader(*content.file);
    // The header is parsed again into a throwaway content only to leave the reader at the first
    // record.
    MetafileContent header;
    ReadHeader(reader, header);
    ForEachRecord(*content.file, reader,
                  [&](uint32_t type, std::span<const uint8_t> record) { PlayEmfRecord(type, record, player); });
    return player.Counts();
}

namespace {

void WriteRect(ByteWriter& out, const TRect& rect) {
    out.I32(rect.Left);
    out.I32(rect.Top);
    out.I32(rect.Right);
    out.I32(rect.Bottom);
}

// The raster's destination in pixels of the picture.
TRect PictureRect(const MetafileContent& content, const TRect& dest) {
    const TRect& frame = content.frame;
    // Maps frame coordinates to picture pixels by their offset from the frame and the ratio of
    // pixel size to frame extent; Scale raises on a zero frame extent.
    const auto x = [&](int64_t v) { return Scale(v - frame.Left, content.width, frame.Width()); };
    const auto y = [&](int64_t v) { return Scale(v - frame.Top, content.height, frame.Height()); };
    return Rect(x(dest.Left), y(dest.Top), x(dest.Right), y(dest.Bottom));
}

void WriteStretchDibits(ByteWriter& out, const MetafileContent& content, const MetafileRaster& raster) {
    const DibSection& bitmap = *raster.bitmap;
    const TRect dest = PictureRect(content, raster.dest);
    const StoredSource source = StoredSourceOf(raster);
    const uint32_t bmiSize = PackedDibHeaderSize(bitmap);
    const uint32_t bitsSize = PackedDibBitsSize(bitmap);
    out.U32(EMR_STRETCHDIBITS);
    out.U32(kStretchDibitsSize + bmiSize + bitsSize);
    // The bounds are inclusive, hence the - 1.
    WriteRect(out, Rect(dest.Left, dest.Top, dest.Right - 1, dest.Bottom - 1));
    // The destination origin, then the source rectangle within the bitmap.
    for (const int32_t value : {dest.Left, dest.Top, source.x, source.y, source.width, source.height}) out.I32(value);
    out.U32(kStretchDibitsSize);
    out.U32(bmiSize);
    // The header sits right after the fixed part, and the bits right after the header.
    out.U32(kStretchDibitsSize + bmiSize);
    out.U32(bitsSize);
    out.U32(DIB_RGB_COLORS);
    out.U32(SRCCOPY);
    out.I32(dest.Width());
    out.I32(dest.Height());
    WriteDibHeader(out, bitmap);
    WriteDibBits(out, bitmap);
}

void WriteHeader(ByteWriter& out, const MetafileContent& content) {
    out.U32(EMR_HEADER);
    out.U32(kHeaderSize);
    // Bounds in pixels, inclusive.
    WriteRect(out, Rect(0, 0, content.width - 1, content.height - 1));
    const int64_t hundredthsPerInch = 2540;
    // 1920 * 2540 / 50800 = 96 pixels per inch, so the frame is width * 2540 / 96 hundredths of a
    // millimetre: 96 pixels give 2540.
    const int64_t pixelsPerInch = int64_t{kDevicePixels.cx} * hundredthsPerInch / (int64_t{kDeviceMillimeters.cx} * 100);
    WriteRect(out, Rect(0, 0, Scale(content.width, hundredthsPerInch, pixelsPerInch),
                        Scale(content.height, hundredthsPerInch, pixelsPerInch)));
    out.U32(kSignature);
    out.U32(0x10000);
    out.U32(0);  // total bytes, patched
    // Record count: one per raster plus the header and end records.
    out.U32(static_cast<uint32_t>(content.rasters.size() + 2));
    out.U16(1);  // handles
    out.U16(0);
    for (int i = 0; i < 3; ++i) out.U32(0);  // description, palette
    for (const int32_t value : {kDevicePixels.cx, kDevicePixels.cy, kDeviceMillimeters.cx, kDeviceMillimeters.cy}) {
        out.I32(value);
    }
    for (int i = 0; i < 3; ++i) out.U32(0);  // pixel format, OpenGL
    // Reference size in micrometres, closing the 108-byte header.
    out.I32(kDeviceMillimeters.cx * 1000);
    out.I32(kDeviceMillimeters.cy * 1000);
}

}  // namespace

void WriteEmf(TStream& stream, const MetafileContent& content) {
    ByteWriter out;
    WriteHeader(out, content);
    for (const MetafileRaster& raster : content.rasters) WriteStretchDibits(out, content, raster);
    // End record: no palette entries, palette offset 16, and its own size 20 repeated last.
    out.U32(EMR_EOF);
    out.U32(20);
    out.U32(0);
    out.U32(16);
    out.U32(20);
    // Sizes in the file are 32-bit, so the whole output must fit before patching.
    if (out.Size() > std::numeric_limits<uint32_t>::max()) throw EInvalidGraphic("Picture too large for an enhanced metafile");
    // Offset 48 is the header's byte-count field, after type and size, two 16-byte rectangles, the
    // signature and the version.
    out.PatchU32(48, static_cast<uint32_t>(out.Size()));
    out.WriteTo(stream);
}

}  // namespace vantrel
