/*
 * Reads, plays and writes Windows metafiles. Reading passes the optional placeable header and the
 * metafile header. It then hands each record to NoteWindow, which remembers the last window origin
 * and extent, and to a scanning player that fills the content's rasters. SetSize then fixes the
 * frame, width and height, and the whole file is kept in the content. Playing parses that kept
 * file again from its headers and sends each record to a drawing player, whose mapping takes the
 * frame onto the target rectangle. Writing builds a placeable file in memory and patches the
 * header's size fields once every record is out.
 */
#include "platform/graphics/wmf_file.h"

#include <algorithm>
#include <optional>

#include "platform/bitmap_info.h"
#include "platform/errors.h"
#include "platform/gdi/shapes.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/byte_writer.h"
#include "platform/graphics/dib_encoder.h"
#include "platform/graphics/metafile_scan.h"
#include "platform/graphics/wmf_records.h"

namespace vantrel {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kUnitsPerInch = 96;
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_SETWINDOWORG = 0x020B;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint32_t SRCCOPY = 0x00CC0020;
// Bytes of a record's size and function fields.
constexpr size_t kRecordHead = 6;

// One read's state. placeableBounds and windowExtent stay empty when the file has no placeable
// header or no window-extent record, and that choice steers SetSize.
struct WmfState {
    std::optional<TRect> placeableBounds;
    int inch = 0;
    TPoint windowOrigin;
    std::optional<TSize> windowExtent;
    MetafileContent content;
};

// Reads the 18 bytes after the key. The bounds are stored left, top, right, bottom, not reversed
// like record parameters; then come the units per inch and 6 bytes that are passed over.
void ReadPlaceableHeader(ByteReader& reader, WmfState& state) {
    reader.U16("placeable header");  // handle
    const int left = reader.I16("placeable header");
    const int top = reader.I16("placeable header");
    const int right = reader.I16("placeable header");
    const int bottom = reader.I16("placeable header");
    state.placeableBounds = Rect(left, top, right, bottom);
    state.inch = reader.U16("placeable header");
    reader.Skip(6, "placeable header");  // reserved, checksum
    // A zero units per inch would make SetSize divide by zero, and an empty or inverted rectangle
    // gives the picture no size.
    if (state.inch == 0 || right <= left || bottom <= top) throw EInvalidGraphic("Invalid placeable metafile header");
}

// Only type 1 or 2 with a 9-word header is accepted. The 14 bytes left (version, size, object
// count, largest record, unused word) are skipped so the reader lands on the first record.
void ReadMetaHeader(ByteReader& reader) {
    const uint16_t type = reader.U16("metafile header");
    const uint16_t headerWords = reader.U16("metafile header");
    if ((type != 1 && type != 2) || headerWords != 9) throw EInvalidGraphic("Not a Windows metafile");
    reader.Skip(14, "metafile header");
}

// Calls visit(function, parameters) for each record up to the end record.
template <class Visit>
void ForEachRecord(std::span<const uint8_t> data, ByteReader& reader, Visit visit) {
    while (!reader.AtEnd()) {
        const size_t start = reader.Position();
        // The size counts 16-bit words including the 6-byte head, and doubling in 64 bits keeps a
        // huge count from wrapping. Example: a size of 5 gives 10 bytes, which leaves a 4-byte
        // body.
        const uint64_t bytes = uint64_t{reader.U32("metafile record")} * 2;
        const uint16_t function = reader.U16("metafile record");
        // This runs before the end-record test, so a malformed end record is rejected too. A body
        // longer than what is left would overrun the subspan below.
        if (bytes < kRecordHead || bytes - kRecordHead > reader.Remaining()) {
            throw EInvalidGraphic("Metafile record size out of range");
        }
        if (function == META_EOF) break;
        // The body is a separate reader over just the parameters, so a handler cannot read into
        // the next record. The outer reader then moves on by the stored size, not by what the
        // handler consumed.
        ByteReader body(data.subspan(start + kRecordHead, static_cast<size_t>(bytes) - kRecordHead));
        visit(function, body);
        reader.Seek(start + static_cast<size_t>(bytes), "metafile record");
    }
}

// The reader past the headers.
ByteReader RecordsOf(std::span<const uint8_t> data, WmfState& state) {
    ByteReader reader(data);
    // Without the placeable key, those four bytes belong to the metafile header, so the reader
    // returns to 0 before reading it.
    if (reader.U32("metafile header") == kPlaceableKey) {
        ReadPlaceableHeader(reader, state);
    } else {
        reader.Seek(0, "metafile header");
    }
    ReadMetaHeader(reader);
    return reader;
}

// The last window the records set, which sizes a metafile without placeable header.
void NoteWindow(uint16_t function, ByteReader body, WmfState& state) {
    // Both values are stored y first. Any record of at least 4 bytes is read here, but only the
    // two window functions keep the values.
    if (body.Remaining() < 4) return;
    const int y = body.I16("window");
    const int x = body.I16("window");
    if (function == META_SETWINDOWORG) state.windowOrigin = TPoint{x, y};
    if (function == META_SETWINDOWEXT) state.windowExtent = TSize{x, y};
}

// Precondition: rasters is not empty, since front() is taken. Each destination widens the frame
// edge by edge.
TRect UnionOfDestinations(const std::vector<MetafileRaster>& rasters) {
    TRect frame = rasters.front().dest;
    for (const MetafileRaster& raster : rasters) {
        frame = Rect(std::min(frame.Left, raster.dest.Left), std::min(frame.Top, raster.dest.Top),
                     std::max(frame.Right, raster.dest.Right), std::max(frame.Bottom, raster.dest.Bottom));
    }
    return frame;
}

// The picture's size: the placeable bounds at their units per inch, else the window extent,
// else the rectangle that the bitmaps cover.
void SetSize(WmfState& state) {
    MetafileContent& content = state.content;
    // The window extent wins for the frame, but width and height come from the placeable bounds
    // whenever they exist. Example: bounds 1920 wide at 1920 units per inch give MulDiv(1920, 96,
    // 1920) = 96.
    if (state.windowExtent) {
        content.frame = Rect(state.windowOrigin.X, state.windowOrigin.Y, state.windowOrigin.X + state.windowExtent->cx,
                             state.windowOrigin.Y + state.windowExtent->cy);
    } else if (state.placeableBounds) {
        content.frame = *state.placeableBounds;
    } else if (!content.rasters.empty()) {
        content.frame = UnionOfDestinations(content.rasters);
    }
    if (state.placeableBounds) {
        content.width = MulDiv(state.placeableBounds->Width(), kUnitsPerInch, state.inch);
        content.height = MulDiv(state.placeableBounds->Height(), kUnitsPerInch, state.inch);
    } else {
        // A negative window extent leaves the frame flipped for the mapping, while abs keeps the
        // picture size positive.
        content.width = std::abs(content.frame.Width());
        content.height = std::abs(content.frame.Height());
    }
    // In PlayWmf, a zero width or height would divide the placement scale by zero, and a zero
    // frame side would give the mapping a zero window extent.
    if (content.width <= 0 || content.height <= 0 || content.frame.Width() == 0 || content.frame.Height() == 0) {
        throw EInvalidGraphic("Metafile without a size");
    }
}

}  // namespace

// The size test comes first, so short data answers false instead of throwing. The placeable key
// alone is accepted; a plain header must show type 1 or 2 and 9 header words.
bool LooksLikeWmf(std::span<const uint8_t> data) {
    ByteReader reader(data);
    if (data.size() < 4) return false;
    if (reader.U32("metafile header") == kPlaceableKey) return true;
    reader.Seek(0, "metafile header");
    const uint16_t type = reader.U16("metafile header");
    return (type == 1 || type == 2) && reader.U16("metafile header") == 9;
}

MetafileContent ReadWmf(std::span<const uint8_t> data) {
    WmfState state;
    ByteReader reader = RecordsOf(data, state);
    // The scanning player fills state.content directly. NoteWindow takes the body by value, so it
    // reads its own copy before PlayWmfRecord consumes the body.
    MetafilePlayer scan = ScanningPlayer(state.content);
    ForEachRecord(data, reader, [&](uint16_t function, ByteReader& body) {
        NoteWindow(function, body, state);
        PlayWmfRecord(function, body, scan);
    });
    SetSize(state);
    // The whole input is kept because PlayWmf parses the records again; copies of the content
    // share this one buffer.
    state.content.file = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
    return std::move(state.content);
}

MetafilePlayCounts PlayWmf(const MetafileContent& content, DeviceContext& target, const TRect& rect) {
    // The scale is the target size over the picture size, and the offset is the rect's top-left.
    // Example: a 200 by 100 picture in a 400 by 300 rect gives scales of 2 and 3.
    const DevicePlacement placement{static_cast<double>(rect.Width()) / content.width,
                                    static_cast<double>(rect.Height()) / content.height, static_cast<double>(rect.Left),
                                    static_cast<double>(rect.Top)};
    MetafileMapping mapping(placement, content.devicePixelsPerMillimetreX, content.devicePixelsPerMillimetreY);
    // The window the picture's frame, the viewport the whole picture at its own size.
    const TRect& frame = content.frame;
    mapping.SetMapMode(MM_ANISOTROPIC);
    mapping.SetWindowOrg(TPoint{frame.Left, frame.Top});
    mapping.SetWindowExt(TSize{frame.Width(), frame.Height()});
    mapping.SetViewportExt(TSize{content.width, content.height});
    MetafilePlayer player = DrawingPlayer(content, target, mapping);
    // The headers are read again only to reach the first record, and this state is then discarded.
    WmfState state;
    ByteReader reader = RecordsOf(*content.file, state);
    ForEachRecord(*content.file, reader, [&](uint16_t function, ByteReader& body) { PlayWmfRecord(function, body, player); });
    return player.Counts();
}

namespace {

bool FitsInt16(int64_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

void RequireInt16(std::initializer_list<int64_t> values) {
    for (const int64_t value : values) {
        if (!FitsInt16(value)) throw EInvalidGraphic("Picture too large for a Windows metafile");
    }
}

void WritePlaceableHeader(ByteWriter& out, const MetafileContent& content) {
    const TRect& frame = content.frame;
    // Units per inch are chosen so the frame spans the content's width at 96 per inch. Example: a
    // frame 2000 wide for a 200-pixel picture gives 960.
    const int inch = MulDiv(frame.Width(), kUnitsPerInch, content.width);
    RequireInt16({frame.Left, frame.Top, frame.Right, frame.Bottom, inch});
    // The words are kPlaceableKey's low then high half, handle 0, the frame, units per inch and
    // two reserved words. The checksum is the XOR of all ten, completing the 22 bytes
    // ReadPlaceableHeader reads.
    const uint16_t words[] = {0xCDD7, 0x9AC6, 0, static_cast<uint16_t>(frame.Left), static_cast<uint16_t>(frame.Top),
                              static_cast<uint16_t>(frame.Right), static_cast<uint16_t>(frame.Bottom),
                              static_cast<uint16_t>(inch), 0, 0};
    uint16_t checksum = 0;
    for (const uint16_t word : words) {
        out.U16(word);
        checksum ^= word;
    }
    out.U16(checksum);
}

// Five words: a 4-byte size, the function, then y before x, as ReadPoint expects.
void WritePointRecord(ByteWriter& out, uint16_t function, int x, int y) {
    out.U32(5);
    out.U16(function);
    out.I16(static_cast<int16_t>(y));
    out.I16(static_cast<int16_t>(x));
}

void WriteStretchDib(ByteWriter& out, const MetafileRaster& raster) {
    const DibSection& bitmap = *raster.bitmap;
    const StoredSource source = StoredSourceOf(raster);
    const TRect& dest = raster.dest;
    RequireInt16({source.x, source.y, source.width, source.height, dest.Left, dest.Top, dest.Width(), dest.Height()});
    // This covers the 6-byte head, raster operation, colour usage and eight 16-bit values (28
    // bytes), plus the packed bitmap.
    const uint64_t bytes = kRecordHead + 4 + 2 + 16 + uint64_t{PackedDibHeaderSize(bitmap)} + PackedDibBitsSize(bitmap);
    out.U32(static_cast<uint32_t>(bytes / 2));
    out.U16(META_STRETCHDIB);
    out.U32(SRCCOPY);
    out.U16(DIB_RGB_COLORS);
    // The values are reversed to match ReadBitmap's stretch branch: source height, width, y, x,
    // then destination height, width, top, left.
    for (const int value : {source.height, source.width, source.y, source.x, dest.Height(), dest.Width(), dest.Top,
                            dest.Left}) {
        out.I16(static_cast<int16_t>(value));
    }
    WriteDibHeader(out, bitmap);
    WriteDibBits(out, bitmap);
}

}  // namespace

void WriteWmf(TStream& stream, const MetafileContent& content) {
    // Everything is built in memory first, so an EInvalidGraphic from RequireInt16 leaves the
    // stream untouched.
    ByteWriter out;
    WritePlaceableHeader(out, content);
    // The nine-word header is type, header size, version, total size, object count, largest record
    // and an unused word. Offsets 6 and 12 from here are the two fields patched at the end.
    const size_t headerStart = out.Size();
    out.U16(1);  // in memory
    out.U16(9);
    out.U16(0x0300);
    out.U32(0);  // size in words, patched below
    out.U16(0);  // objects
    out.U32(0);  // largest record in words, patched below
    out.U16(0);
    // The window records are 5 words each, so 5 is the smallest the largest record can be.
    uint32_t largestRecord = 5;
    const TRect& frame = content.frame;
    WritePointRecord(out, META_SETWINDOWORG, frame.Left, frame.Top);
    WritePointRecord(out, META_SETWINDOWEXT, frame.Width(), frame.Height());
    for (const MetafileRaster& raster : content.rasters) {
        const size_t start = out.Size();
        WriteStretchDib(out, raster);
        largestRecord = std::max(largestRecord, static_cast<uint32_t>((out.Size() - start) / 2));
    }
    // The end record is 3 words: size and function, with no parameters.
    out.U32(3);
    out.U16(META_EOF);
    // The total counts words from the metafile header through the end record, leaving out the
    // placeable header.
    out.PatchU32(headerStart + 6, static_cast<uint32_t>((out.Size() - headerStart) / 2));
    out.PatchU32(headerStart + 12, largestRecord);
    out.WriteTo(stream);
}

}  // namespace vantrel
