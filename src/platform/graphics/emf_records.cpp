/*
 * Decodes single enhanced-metafile records and hands their contents to a MetafilePlayer.
 * PlayEmfRecord passes over records that change nothing and stores placeholder objects for
 * palettes and pattern brushes. Otherwise it finds the type in kRecords, checks the record is long
 * enough for its fixed fields, and runs that row's reader on the bytes after the type and size.
 * Readers drive the player's drawing calls, its object table, its state or the mapping in that
 * state. Unknown types and many short or inconsistent records go to player.Skip().
 */
#include "platform/graphics/emf_records.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/bitmap_info.h"
#include "platform/errors.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/metafile_text.h"

namespace vantrel {

namespace {

constexpr uint32_t EMR_BITBLT = 76;
constexpr uint32_t EMR_STRETCHBLT = 77;
constexpr uint32_t EMR_ALPHABLEND = 114;
constexpr uint32_t ETO_OPAQUE = 0x0002;
// Set in a select index for a stock object; the rest of the index is the stock number.
constexpr uint32_t kStockObject = 0x80000000;
// Pen-type bit of an extended pen style; without it the pen is cosmetic.
constexpr uint32_t PS_GEOMETRIC = 0x00010000;
// Bytes of a record's type and size fields.
constexpr size_t kRecordHead = 8;

TPoint ReadPoint(ByteReader& body) {
    // Each value is read into a named variable first, since the order in which function arguments
    // are evaluated is unspecified.
    const int32_t x = body.I32("record");
    return TPoint{x, body.I32("record")};
}

TSize ReadSize(ByteReader& body) {
    const int32_t cx = body.I32("record");
    return TSize{cx, body.I32("record")};
}

TRect ReadRect(ByteReader& body) {
    const int32_t left = body.I32("record"), top = body.I32("record");
    const int32_t right = body.I32("record"), bottom = body.I32("record");
    return Rect(left, top, right, bottom);
}

// Keeps the low three bytes, red, green and blue; the top byte is dropped.
PlatformColor ReadColor(ByteReader& body) { return body.U32("colour") & 0xFFFFFF; }

// count points of 32 or 16 bits each coordinate; nothing when they pass the record.
std::optional<std::vector<TPoint>> ReadPoints(ByteReader& body, size_t count, bool shortPoints) {
    const size_t bytesPerPoint = shortPoints ? 4 : 8;
    // Checked before allocating, so a huge count in a short record allocates nothing: 20 bytes
    // left at 4 bytes a point allow 5 points.
    if (count > body.Remaining() / bytesPerPoint) return std::nullopt;
    std::vector<TPoint> points(count);
    for (TPoint& point : points) {
        // The 16-bit forms store signed short coordinates.
        point.X = shortPoints ? body.I16("points") : body.I32("points");
        point.Y = shortPoints ? body.I16("points") : body.I32("points");
    }
    return points;
}

enum class PolyKind { Polyline, Polygon, PolylineTo, Bezier, BezierTo };

// POLYLINE, POLYGON, POLYBEZIER and their "TO" and 16-bit forms: bounds, count, points.
void ReadPoly(ByteReader& body, MetafilePlayer& player, PolyKind kind, bool shortPoints) {
    ReadRect(body);  // bounds
    const auto points = ReadPoints(body, body.U32("points"), shortPoints);
    // A count that passes the end of the record skips the whole record.
    if (!points) return player.Skip();
    const int count = static_cast<int>(points->size());
    switch (kind) {
        case PolyKind::Polyline: return player.Polyline(*points);
        // A polygon goes to PolyPolygon as a single figure of all its points.
        case PolyKind::Polygon: return player.PolyPolygon(*points, std::span(&count, 1));
        case PolyKind::PolylineTo: return player.PolylineTo(*points);
        case PolyKind::Bezier: return player.PolyBezier(*points, false);
        case PolyKind::BezierTo: return player.PolyBezier(*points, true);
    }
}

// POLYPOLYLINE and POLYPOLYGON: bounds, figure count, point count, the counts, the points.
void ReadPolyPoly(ByteReader& body, MetafilePlayer& player, bool closed, bool shortPoints) {
    ReadRect(body);
    const size_t figures = body.U32("figures");
    const size_t total = body.U32("points");
    // The figure count is checked against the remaining bytes before the vector is made.
    if (figures > body.Remaining() / 4) return player.Skip();
    std::vector<int> counts(figures);
    uint64_t sum = 0;
    for (int& count : counts) {
        const uint32_t value = body.U32("figures");
        sum += value;
        // The sum is kept in 64 bits so large counts cannot wrap it; each count is clamped to fit
        // an int.
        count = static_cast<int>(std::min<uint32_t>(value, INT32_MAX));
    }
    const auto points = ReadPoints(body, total, shortPoints);
    // Figures needing more points than the record lists skip it; needing fewer is accepted.
    if (!points || sum > total) return player.Skip();
    if (closed) return player.PolyPolygon(*points, counts);
    player.PolyPolyline(*points, counts);
}

void ReadPen(ByteReader& body, MetafilePlayer& player) {
    const uint32_t index = body.U32("pen");
    LOGPEN pen;
    // Only the low four bits, the pen style, are kept.
    pen.Style = static_cast<int>(body.U32("pen") & 0x0F);
    // The width is stored as a point; only its x is used and the y is read past.
    pen.Width = body.I32("pen");
    body.I32("pen");
    pen.Color = ReadColor(body);
    player.Objects().Put(index, pen);
}

// EXTCREATEPEN: index, bitmap offsets and sizes, style, width, brush style, colour. Cosmetic
// pens are one pixel wide whatever their width says.
void ReadExtPen(ByteReader& body, MetafilePlayer& player) {
    const uint32_t index = body.U32("pen");
    // Offsets and sizes of a brush bitmap, not used.
    body.Skip(16, "pen");
    const uint32_t style = body.U32("pen");
    LOGPEN pen;
    pen.Style = static_cast<int>(style & 0x0F);
    const uint32_t width = body.U32("pen");
    // A geometric pen of width 3 keeps 3; a cosmetic one becomes 0 whatever its width says.
    pen.Width = (style & PS_GEOMETRIC) != 0 ? static_cast<int>(std::min<uint32_t>(width, INT32_MAX)) : 0;
    const uint32_t brushStyle = body.U32("pen");
    pen.Color = ReadColor(body);
    // A hollow brush makes the pen draw nothing.
    if (brushStyle == BS_NULL) pen.Style = PS_NULL;
    player.Objects().Put(index, pen);
}

void ReadBrush(ByteReader& body, MetafilePlayer& player) {
    const uint32_t index = body.U32("brush");
    LOGBRUSH brush;
    brush.Style = static_cast<int>(body.U32("brush"));
    brush.Color = ReadColor(body);
    brush.Hatch = static_cast<int>(body.U32("brush"));
    player.Objects().Put(index, brush);
}

// EXTCREATEFONTINDIRECTW: index and a LOGFONTW, its face name 32 UTF-16 units.
void ReadFont(ByteReader& body, MetafilePlayer& player) {
    const uint32_t index = body.U32("font");
    LOGFONT font;
    font.Height = body.I32("font");
    body.Skip(12, "font");  // width, escapement, orientation
    font.Weight = body.I32("font");
    font.Italic = body.U8("font") != 0;
    font.Underline = body.U8("font") != 0;
    font.StrikeOut = body.U8("font") != 0;
    body.Skip(5, "font");  // character set, precisions, quality, pitch
    // The face name is at most 64 bytes and shorter when the record ends first; the 32 parameter
    // bytes checked for this record end before it.
    font.FaceName = Utf16ToUtf8(body.Bytes(std::min<size_t>(body.Remaining(), 64), "font"));
    player.Objects().Put(index, font);
}

void ReadSelect(ByteReader& body, MetafilePlayer& player) {
    const uint32_t index = body.U32("object");
    if ((index & kStockObject) != 0) {
        // The stock object lives only until this call returns; SelectObject receives its address.
        const MetafileObject stock = StockObject(index & ~kStockObject);
        return player.SelectObject(&stock);
    }
    player.SelectObject(player.Objects().Find(index));
}

void ReadArc(ByteReader& body, MetafilePlayer& player, ArcKind kind) {
    const TRect box = ReadRect(body);
    const TPoint start = ReadPoint(body);
    player.ArcFigure(kind, box, start, ReadPoint(body));
}

// EXTTEXTOUTA and EXTTEXTOUTW: bounds, graphics mode, scales, then the reference point, the
// character count, the text's offset in the record, the options and the opaque rectangle.
void ReadText(std::span<const uint8_t> record, ByteReader& body, MetafilePlayer& player, bool wide) {
    // Bounds (16), then the graphics mode and the two scale floats (12).
    body.Skip(16 + 12, "text");
    const TPoint reference = ReadPoint(body);
    const uint64_t count = body.U32("text");
    // The offset counts from the record's start, type and size included, which is why the whole
    // record is passed in.
    const uint64_t offset = body.U32("text");
    const uint32_t options = body.U32("text");
    const TRect box = ReadRect(body);
    // Wide text takes two bytes a character; 64-bit arithmetic keeps offset + bytes from wrapping.
    const uint64_t bytes = count * (wide ? 2 : 1);
    if (offset + bytes > record.size()) return player.Skip();
    const std::span<const uint8_t> text = record.subspan(static_cast<size_t>(offset), static_cast<size_t>(bytes));
    // The opaque rectangle goes along only with ETO_OPAQUE.
    player.Text(reference, wide ? Utf16ToUtf8(text) : AnsiToUtf8(text),
                (options & ETO_OPAQUE) != 0 ? std::optional<TRect>(box) : std::nullopt);
}

MetafileMapping& Mapping(MetafilePlayer& player) { return player.State().mapping; }

// The bitmap part of a record: offsets and sizes of header and pixels within the record.
std::span<const uint8_t> RecordPart(std::span<const uint8_t> record, uint32_t offset, uint32_t size) {
    // Unlike most readers, a bad bitmap part raises EInvalidGraphic instead of skipping the
    // record; the sum is taken in 64 bits so it cannot wrap.
    if (uint64_t{offset} + size > record.size()) throw EInvalidGraphic("Metafile bitmap past the end of its record");
    return record.subspan(offset, size);
}

struct BlitFields {
    TRect dest;
    StoredSource source;
    uint32_t rop = 0;
    uint32_t usage = DIB_RGB_COLORS;
    // Offsets count from the record's start.
    uint32_t bmiOffset = 0, bmiSize = 0, bitsOffset = 0, bitsSize = 0;
};

void ReadBitmapParts(ByteReader& reader, BlitFields& fields) {
    fields.bmiOffset = reader.U32("bitmap record");
    fields.bmiSize = reader.U32("bitmap record");
    fields.bitsOffset = reader.U32("bitmap record");
    fields.bitsSize = reader.U32("bitmap record");
}

BlitFields ReadStretchDibits(ByteReader& reader) {
    BlitFields fields;
    // The destination origin comes first and its size last, after usage and raster operation: 14
    // fields after the bounds, 72 bytes with them.
    const int32_t x = reader.I32("bitmap record"), y = reader.I32("bitmap record");
    fields.source.x = reader.I32("bitmap record");
    fields.source.y = reader.I32("bitmap record");
    fields.source.width = reader.I32("bitmap record");
    fields.source.height = reader.I32("bitmap record");
    ReadBitmapParts(reader, fields);
    fields.usage = reader.U32("bitmap record");
    fields.rop = reader.U32("bitmap record");
    const int32_t width = reader.I32("bitmap record"), height = reader.I32("bitmap record");
    fields.dest = CheckedRect(x, y, width, height);
    return fields;
}

BlitFields ReadBlt(ByteReader& reader, uint32_t type) {
    BlitFields fields;
    const int32_t x = reader.I32("bitmap record"), y = reader.I32("bitmap record");
    const int32_t width = reader.I32("bitmap record"), height = reader.I32("bitmap record");
    fields.dest = CheckedRect(x, y, width, height);
    fields.rop = reader.U32("bitmap record");
    fields.source.x = reader.I32("bitmap record");
    fields.source.y = reader.I32("bitmap record");
    reader.Skip(28, "bitmap record");  // world transform, background colour
    fields.usage = reader.U32("bitmap record");
    ReadBitmapParts(reader, fields);
    // BitBlt draws the source at the destination's size; StretchBlt and AlphaBlend store their own
    // source size, 8 bytes more (100 against 92).
    const bool sourceSize = type != EMR_BITBLT;
    fields.source.width = sourceSize ? reader.I32("bitmap record") : width;
    fields.source.height = sourceSize ? reader.I32("bitmap record") : height;
    return fields;
}

// StretchDIBits, StretchBlt, BitBlt and AlphaBlend (laid out as StretchBlt, its blend function
// where the others keep their raster operation); the blits without a source bitmap paint the
// brush.
void ReadBitmap(uint32_t type, std::span<const uint8_t> record, ByteReader& reader, MetafilePlayer& player) {
    ReadRect(reader);  // bounds
    const BlitFields fields = type == EMR_STRETCHDIBITS ? ReadStretchDibits(reader) : ReadBlt(reader, type);
    const bool blend = type == EMR_ALPHABLEND;
    // With no bitmap, BitBlt and StretchBlt fill the destination through PatBlt with their raster
    // operation; StretchDIBits and AlphaBlend are skipped on the next line.
    if (fields.bmiSize == 0 && type != EMR_STRETCHDIBITS && !blend) return player.PatBlt(fields.dest, fields.rop);
    // Only RGB colour tables are drawn; every other usage is skipped.
    if (fields.bmiSize == 0 || fields.usage != DIB_RGB_COLORS) return player.Skip();
    // For AlphaBlend the raster-operation field holds the blend function, passed on as the
    // record's last member.
    player.Bitmap(BitmapRecord{fields.dest, fields.source, RecordPart(record, fields.bmiOffset, fields.bmiSize),
                               RecordPart(record, fields.bitsOffset, fields.bitsSize),
                               blend ? std::optional(fields.rop) : std::nullopt});
}

using RecordReader = void (*)(std::span<const uint8_t> record, ByteReader& body, MetafilePlayer& player);

struct EmfRecordRow {
    uint32_t type;
    size_t parameterBytes;  // the least the record needs after its type and size
    RecordReader read;
};

// Records that change nothing on a picture here: brush origin, mapper flags, raster operation,
// stretch mode, colour adjustment, region offsets, meta regions and excluded rectangles, palettes, miter limit, path brackets, comments,
// escapes, colour management, layout and text justification; flattening and widening paths.
constexpr uint32_t kPassedOver[] = {13, 16, 20, 21, 23, 26, 28, 29, 48, 50, 51, 52, 58, 65, 66, 70,
                                    98, 99, 100, 101, 104, 105, 106, 109, 110, 111, 112, 113, 115, 119, 120,
                                    121, 122};

// Objects that take their slot but select to no effect: palettes and pattern brushes.
constexpr uint32_t kInertObjects[] = {49, 93, 94};

// The 32 bits hold a float; bit_cast reinterprets them.
double ReadFloat(ByteReader& body) { return std::bit_cast<float>(body.U32("transform")); }

XFORM ReadTransform(ByteReader& body) {
    XFORM transform;
    // Read in the order m11, m12, m21, m22, dx, dy: 24 bytes.
    for (double* value : {&transform.m11, &transform.m12, &transform.m21, &transform.m22, &transform.dx, &transform.dy}) {
        *value = ReadFloat(body);
    }
    return transform;
}

// EXTSELECTCLIPRGN: region size, mode, then the region's header with its bounds in device
// units. Clipping is kept as a rectangle: the bounds replace or narrow it; a region that would
// widen it, and an empty copy, remove it.
void ReadClipRegion(ByteReader& body, MetafilePlayer& player) {
    constexpr int32_t RGN_AND = 1, RGN_DIFF = 4, RGN_COPY = 5;
    constexpr uint32_t kRegionHeader = 32;
    const uint32_t size = body.U32("region");
    const int32_t mode = body.I32("region");
    // A difference is ignored, and the clip stays as it is.
    if (mode == RGN_DIFF) return;
    // Modes other than AND and COPY, or a region without its full 32-byte header, remove clipping.
    if (size < kRegionHeader || body.Remaining() < kRegionHeader || (mode != RGN_AND && mode != RGN_COPY)) {
        return player.ResetClip();
    }
    // Passes the region header's size, type, count and data-size fields to reach its bounds.
    body.Skip(16, "region");
    // AND narrows the current clip; COPY replaces it.
    player.SetDeviceClip(ReadRect(body), mode == RGN_AND);
}

void ReadScale(ByteReader& body, MetafilePlayer& player, bool window) {
    // Numerator then denominator for x, then the same for y.
    const int32_t xNum = body.I32("scale"), xDenom = body.I32("scale");
    const int32_t yNum = body.I32("scale"), yDenom = body.I32("scale");
    if (window) return Mapping(player).ScaleWindowExt(xNum, xDenom, yNum, yDenom);
    Mapping(player).ScaleViewportExt(xNum, xDenom, yNum, yDenom);
}

// Rows of type, least parameter bytes and reader, found by a linear search on type. The reader's
// first argument is the whole record, which only the text and bitmap readers use.
const EmfRecordRow kRecords[] = {
    {9, 8, [](auto, ByteReader& b, MetafilePlayer& p) { Mapping(p).SetWindowExt(ReadSize(b)); }},
    {10, 8, [](auto, ByteReader& b, MetafilePlayer& p) { Mapping(p).SetWindowOrg(ReadPoint(b)); }},
    {11, 8, [](auto, ByteReader& b, MetafilePlayer& p) { Mapping(p).SetViewportExt(ReadSize(b)); }},
    {12, 8, [](auto, ByteReader& b, MetafilePlayer& p) { Mapping(p).SetViewportOrg(ReadPoint(b)); }},
    {31, 16, [](auto, ByteReader& b, MetafilePlayer& p) { ReadScale(b, p, false); }},
    {32, 16, [](auto, ByteReader& b, MetafilePlayer& p) { ReadScale(b, p, true); }},
    {17, 4, [](auto, ByteReader& b, MetafilePlayer& p) { Mapping(p).SetMapMode(b.I32("mode")); }},
    {18, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.State().text.BackMode = b.I32("mode"); }},
    {19, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.State().polyFillMode = b.I32("mode"); }},
    {22, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.State().text.Align = b.U32("mode"); }},
    {24, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.State().text.TextColor = ReadColor(b); }},
    {25, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.State().text.BackColor = ReadColor(b); }},
    {27, 8, [](auto, ByteReader& b, MetafilePlayer& p) { p.MoveTo(ReadPoint(b)); }},
    {33, 0, [](auto, ByteReader&, MetafilePlayer& p) { p.SaveDC(); }},
    {30, 16, [](auto, ByteReader& b, MetafilePlayer& p) { p.IntersectClipRect(ReadRect(b)); }},
    {75, 8, [](auto, ByteReader& b, MetafilePlayer& p) { ReadClipRegion(b, p); }},
    {35, 24, [](auto, ByteReader& b, MetafilePlayer& p) { Mapping(p).SetWorldTransform(ReadTransform(b)); }},
    {36, 28, [](auto, ByteReader& b, MetafilePlayer& p) {
         // The transform comes before its mode: 24 + 4 = 28 parameter bytes.
         const XFORM transform = ReadTransform(b);
         Mapping(p).ModifyWorldTransform(transform, b.I32("mode"));
     }},
    {59, 0, [](auto, ByteReader&, MetafilePlayer& p) { p.BeginPath(); }},
    {60, 0, [](auto, ByteReader&, MetafilePlayer& p) { p.EndPath(); }},
    {61, 0, [](auto, ByteReader&, MetafilePlayer& p) { p.CloseFigure(); }},
    {62, 16, [](auto, ByteReader&, MetafilePlayer& p) { p.DrawPath(true, false); }},
    {63, 16, [](auto, ByteReader&, MetafilePlayer& p) { p.DrawPath(true, true); }},
    {64, 16, [](auto, ByteReader&, MetafilePlayer& p) { p.DrawPath(false, true); }},
    {67, 0, [](auto, ByteReader&, MetafilePlayer& p) { p.AbortPath(); }},  // a clip path: clipping is not kept
    {68, 0, [](auto, ByteReader&, MetafilePlayer& p) { p.AbortPath(); }},
    {34, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.RestoreDC(b.I32("level")); }},
    {37, 4, [](auto, ByteReader& b, MetafilePlayer& p) { ReadSelect(b, p); }},
    {38, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPen(b, p); }},
    {95, 40, [](auto, ByteReader& b, MetafilePlayer& p) { ReadExtPen(b, p); }},
    {39, 16, [](auto, ByteReader& b, MetafilePlayer& p) { ReadBrush(b, p); }},
    {82, 32, [](auto, ByteReader& b, MetafilePlayer& p) { ReadFont(b, p); }},
    {40, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.Objects().Remove(b.U32("object")); }},
    {57, 4, [](auto, ByteReader& b, MetafilePlayer& p) { p.State().clockwise = b.U32("direction") == 2; }},
    {54, 8, [](auto, ByteReader& b, MetafilePlayer& p) { p.LineTo(ReadPoint(b)); }},
    {2, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::Bezier, false); }},
    {3, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::Polygon, false); }},
    {4, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::Polyline, false); }},
    {5, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::BezierTo, false); }},
    {6, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::PolylineTo, false); }},
    {85, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::Bezier, true); }},
    {86, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::Polygon, true); }},
    {87, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::Polyline, true); }},
    {88, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::BezierTo, true); }},
    {89, 20, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPoly(b, p, PolyKind::PolylineTo, true); }},
    {7, 24, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPolyPoly(b, p, false, false); }},
    {8, 24, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPolyPoly(b, p, true, false); }},
    {90, 24, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPolyPoly(b, p, false, true); }},
    {91, 24, [](auto, ByteReader& b, MetafilePlayer& p) { ReadPolyPoly(b, p, true, true); }},
    {42, 16, [](auto, ByteReader& b, MetafilePlayer& p) { p.Ellipse(ReadRect(b)); }},
    {43, 16, [](auto, ByteReader& b, MetafilePlayer& p) { p.Rectangle(ReadRect(b)); }},
    {44, 24, [](auto, ByteReader& b, MetafilePlayer& p) { const TRect box = ReadRect(b); p.RoundRect(box, ReadSize(b)); }},
    {45, 32, [](auto, ByteReader& b, MetafilePlayer& p) { ReadArc(b, p, ArcKind::Arc); }},
    {46, 32, [](auto, ByteReader& b, MetafilePlayer& p) { ReadArc(b, p, ArcKind::Chord); }},
    {47, 32, [](auto, ByteReader& b, MetafilePlayer& p) { ReadArc(b, p, ArcKind::Pie); }},
    {15, 12, [](auto, ByteReader& b, MetafilePlayer& p) { const TPoint at = ReadPoint(b); p.SetPixel(at, ReadColor(b)); }},
    {83, 60, [](std::span<const uint8_t> r, ByteReader& b, MetafilePlayer& p) { ReadText(r, b, p, false); }},
    {84, 60, [](std::span<const uint8_t> r, ByteReader& b, MetafilePlayer& p) { ReadText(r, b, p, true); }},
    {EMR_BITBLT, 92, [](std::span<const uint8_t> r, ByteReader& b, MetafilePlayer& p) { ReadBitmap(EMR_BITBLT, r, b, p); }},
    {EMR_STRETCHBLT, 100,
     [](std::span<const uint8_t> r, ByteReader& b, MetafilePlayer& p) { ReadBitmap(EMR_STRETCHBLT, r, b, p); }},
    {EMR_ALPHABLEND, 100,
     [](std::span<const uint8_t> r, ByteReader& b, MetafilePlayer& p) { ReadBitmap(EMR_ALPHABLEND, r, b, p); }},
    {EMR_STRETCHDIBITS, 72,
     [](std::span<const uint8_t> r, ByteReader& b, MetafilePlayer& p) { ReadBitmap(EMR_STRETCHDIBITS, r, b, p); }},
};

}  // namespace

void PlayEmfRecord(uint32_t type, std::span<const uint8_t> record, MetafilePlayer& player) {
    // Passed-over types return without touching the player, not even through Skip.
    if (std::find(std::begin(kPassedOver), std::end(kPassedOver), type) != std::end(kPassedOver)) return;
    if (std::find(std::begin(kInertObjects), std::end(kInertObjects), type) != std::end(kInertObjects)) {
        // An inert object still takes its index, so later selects and deletes find it.
        if (record.size() < kRecordHead + 4) return player.Skip();
        ByteReader body(record.subspan(kRecordHead));
        return player.Objects().Put(body.U32("object"), InertObject{});
    }
    const auto row = std::find_if(std::begin(kRecords), std::end(kRecords),
                                  [type](const EmfRecordRow& r) { return r.type == type; });
    // Unknown types, and records shorter than the 8-byte head plus the row's fixed fields, are
    // skipped.
    if (row == std::end(kRecords) || record.size() < kRecordHead + row->parameterBytes) return player.Skip();
    // The body reader sees only the parameters, while the record, head included, goes along for
    // offsets.
    ByteReader body(record.subspan(kRecordHead));
    row->read(record, body, player);
}

}  // namespace vantrel
