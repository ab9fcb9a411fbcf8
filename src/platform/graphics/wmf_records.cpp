/*
 * Turns one metafile record's parameter bytes into calls on a MetafilePlayer. PlayWmfRecord sends
 * the three bitmap records to ReadBitmap, drops records that change nothing and reserves a table
 * slot for inert objects. Any other record is looked up in kRecords; its body must hold the row's
 * minimum of bytes before the row's reader runs. Parameters are 16-bit fields mostly stored in
 * reverse, which ReadPoint, ReadSize and ReadRect undo. Readers that take counts or lengths from
 * the record check them against what remains, and call player.Skip instead of drawing when they
 * don't fit.
 */
#include "platform/graphics/wmf_records.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/bitmap_info.h"
#include "platform/graphics/metafile_text.h"

namespace vantrel {

namespace {

constexpr uint16_t ETO_OPAQUE = 0x0002;
constexpr uint16_t ETO_CLIPPED = 0x0004;
// The smallest packed bitmap: its header.
constexpr size_t kDibHeaderBytes = 40;

// Parameters are stored in reverse: y before x, bottom-right before top-left.
TPoint ReadPoint(ByteReader& body) {
    const int y = body.I16("record");
    // Elements of a braced list are evaluated left to right, so x is always read after y.
    return TPoint{body.I16("record"), y};
}

TSize ReadSize(ByteReader& body) {
    const int cy = body.I16("record");
    return TSize{body.I16("record"), cy};
}

TRect ReadRect(ByteReader& body) {
    const int bottom = body.I16("record"), right = body.I16("record");
    const int top = body.I16("record"), left = body.I16("record");
    return Rect(left, top, right, bottom);
}

// Points stored x then y; nothing when the count passes the record.
std::optional<std::vector<TPoint>> ReadPoints(ByteReader& body, size_t count) {
    // Each point takes 4 bytes, so with 10 bytes left at most 2 points fit. Dividing rather than
    // multiplying keeps a large count from overflowing.
    if (count > body.Remaining() / 4) return std::nullopt;
    std::vector<TPoint> points(count);
    for (TPoint& point : points) {
        point.X = body.I16("points");
        point.Y = body.I16("points");
    }
    return points;
}

// Only the low 24 bits are kept; the stored top byte is dropped.
PlatformColor ReadColor(ByteReader& body) { return body.U32("colour") & 0xFFFFFF; }

void ReadPen(ByteReader& body, MetafilePlayer& player) {
    LOGPEN pen;
    // Style keeps its low 4 bits. The width is a point whose y is read and discarded, then comes
    // the colour: 10 bytes in all, as the row requires.
    pen.Style = body.U16("pen") & 0x0F;
    pen.Width = body.I16("pen");
    body.I16("pen");
    pen.Color = ReadColor(body);
    // Each create record fills the first free slot, and later select and delete records refer to
    // these slot numbers.
    player.Objects().AddAtFirstFree(pen);
}

void ReadBrush(ByteReader& body, MetafilePlayer& player) {
    LOGBRUSH brush;
    brush.Style = body.U16("brush");
    brush.Color = ReadColor(body);
    brush.Hatch = body.U16("brush");
    player.Objects().AddAtFirstFree(brush);
}

void ReadFont(ByteReader& body, MetafilePlayer& player) {
    LOGFONT font;
    font.Height = body.I16("font");
    body.Skip(6, "font");  // width, escapement, orientation
    font.Weight = body.I16("font");
    font.Italic = body.U8("font") != 0;
    font.Underline = body.U8("font") != 0;
    font.StrikeOut = body.U8("font") != 0;
    body.Skip(5, "font");  // character set, precisions, quality, pitch
    // The face name takes what follows the 18 fixed bytes, up to 32 bytes, so a record ending
    // there gives an empty name.
    font.FaceName = AnsiToUtf8(body.Bytes(std::min<size_t>(body.Remaining(), 32), "font"));
    player.Objects().AddAtFirstFree(font);
}

void ReadPolygon(ByteReader& body, MetafilePlayer& player, bool closed) {
    // A point count, then x, y pairs. A closed figure becomes one polygon whose count is all its
    // points.
    const auto points = ReadPoints(body, body.U16("points"));
    if (!points) return player.Skip();
    if (closed) {
        const int count = static_cast<int>(points->size());
        player.PolyPolygon(*points, std::span(&count, 1));
    } else {
        player.Polyline(*points);
    }
}

void ReadPolyPolygon(ByteReader& body, MetafilePlayer& player) {
    const size_t polygons = body.U16("polygons");
    // Each polygon count takes 2 bytes, so more counts than the body can hold marks a broken
    // record. ReadPoints then checks the summed count against the bytes that follow.
    if (polygons > body.Remaining() / 2) return player.Skip();
    std::vector<int> counts(polygons);
    size_t total = 0;
    for (int& count : counts) total += count = body.U16("polygons");
    const auto points = ReadPoints(body, total);
    if (!points) return player.Skip();
    player.PolyPolygon(*points, counts);
}

void ReadArc(ByteReader& body, MetafilePlayer& player, ArcKind kind) {
    // Stored reversed: end point, start point, then the bounding rectangle.
    const TPoint end = ReadPoint(body);
    const TPoint start = ReadPoint(body);
    player.ArcFigure(kind, ReadRect(body), start, end);
}

void ReadTextOut(ByteReader& body, MetafilePlayer& player) {
    const size_t length = body.U16("text");
    // The string is padded to an even length before the 4-byte point. Example: a 5-byte string
    // needs 5 + 1 + 4 = 10 bytes.
    if (length + length % 2 + 4 > body.Remaining()) return player.Skip();
    const std::string text = AnsiToUtf8(body.Bytes(length, "text"));
    body.Skip(length % 2, "text");
    player.Text(ReadPoint(body), text, std::nullopt);
}

void ReadExtTextOut(ByteReader& body, MetafilePlayer& player) {
    // Unlike TextOut, the point comes first, and the rectangle is stored left, top, right, bottom.
    // The rectangle is read for either option but kept only for ETO_OPAQUE, and bytes after the
    // text are not read.
    const TPoint point = ReadPoint(body);
    const size_t length = body.U16("text");
    const uint16_t options = body.U16("text");
    std::optional<TRect> box;
    if ((options & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
        if (body.Remaining() < 8) return player.Skip();
        const int left = body.I16("text"), top = body.I16("text");
        const int right = body.I16("text"), bottom = body.I16("text");
        if ((options & ETO_OPAQUE) != 0) box = Rect(left, top, right, bottom);
    }
    if (length > body.Remaining()) return player.Skip();
    player.Text(point, AnsiToUtf8(body.Bytes(length, "text")), box);
}

constexpr uint16_t META_DIBBITBLT = 0x0940;
constexpr uint16_t META_DIBSTRETCHBLT = 0x0B41;

// Bytes of a record's parameters before its bitmap.
size_t BitmapParameterBytes(uint16_t function) {
    // DIBBITBLT has a raster operation plus six 16-bit values and DIBSTRETCHBLT has eight;
    // STRETCHDIB adds a 2-byte colour usage.
    switch (function) {
        case META_DIBBITBLT: return 4 + 12;
        case META_DIBSTRETCHBLT: return 4 + 16;
        default: return 4 + 2 + 16;
    }
}

// The rectangle is the body's last 8 bytes (height, width, y, x), whatever precedes it. This lets
// bitmap records without a bitmap share this reader with PATBLT, passing over their source fields.
void ReadPatternBlit(ByteReader& body, MetafilePlayer& player) {
    const uint32_t rop = body.U32("blit");
    if (body.Remaining() < 8) return player.Skip();
    // Seek counts from the start of the body, not from the current position.
    body.Seek(body.Data().size() - 8, "blit");
    const TSize size = ReadSize(body);
    const TPoint at = ReadPoint(body);
    player.PatBlt(Rect(at.X, at.Y, at.X + size.cx, at.Y + size.cy), rop);
}

// The three bitmap records; without a bitmap they paint the brush into their destination,
// whose height, width, y and x end their parameters.
void ReadBitmap(uint16_t function, ByteReader& body, MetafilePlayer& player) {
    // A body too short for the parameters plus a 40-byte bitmap header holds no bitmap. STRETCHDIB
    // is then skipped, and the other two paint the brush through ReadPatternBlit.
    if (body.Remaining() < BitmapParameterBytes(function) + kDibHeaderBytes) {
        if (function == META_STRETCHDIB) return player.Skip();
        return ReadPatternBlit(body, player);
    }
    body.U32("bitmap record");  // raster operation
    // Only STRETCHDIB stores a colour usage, and any value other than RGB colours is skipped.
    if (function == META_STRETCHDIB && body.U16("bitmap record") != DIB_RGB_COLORS) return player.Skip();
    StoredSource source;
    TSize destSize;
    // DIBBITBLT stores its source origin before its size and has no destination size, so the
    // source size is reused.
    if (function == META_DIBBITBLT) {
        source.y = body.I16("bitmap record");
        source.x = body.I16("bitmap record");
        source.height = destSize.cy = body.I16("bitmap record");
        source.width = destSize.cx = body.I16("bitmap record");
    } else {
        source.height = body.I16("bitmap record");
        source.width = body.I16("bitmap record");
        source.y = body.I16("bitmap record");
        source.x = body.I16("bitmap record");
        destSize = ReadSize(body);
    }
    const TPoint dest = ReadPoint(body);
    // The bitmap is a span from here to the record's end, pointing into the record's own bytes.
    player.Bitmap(BitmapRecord{Rect(dest.X, dest.Y, dest.X + destSize.cx, dest.Y + destSize.cy), source,
                               body.Data().subspan(body.Position()), std::nullopt});
}

using RecordReader = void (*)(ByteReader& body, MetafilePlayer& player);

// PlayWmfRecord checks parameterBytes before read runs, so readers of fixed-size records need no
// checks of their own.
struct WmfRecordRow {
    uint16_t function;
    size_t parameterBytes;  // the least the record needs
    RecordReader read;
};

MetafileMapping& Mapping(MetafilePlayer& player) { return player.State().mapping; }

// Records that change nothing on a picture here: palettes, clipping regions and excluded
// rectangles, escapes and modes of no effect.
constexpr uint16_t kPassedOver[] = {
    0x0104 /* SETROP2 */,       0x0107 /* SETSTRETCHBLTMODE */, 0x0108 /* SETTEXTCHAREXTRA */,
    0x020A /* SETTEXTJUSTIFICATION */, 0x0415 /* EXCLUDECLIPRECT */, 0x0220 /* OFFSETCLIPRGN */,
    0x012C /* SELECTCLIPREGION */, 0x0231 /* SETMAPPERFLAGS */, 0x0626 /* ESCAPE */,
    0x0234 /* SELECTPALETTE */, 0x0035 /* REALIZEPALETTE */,   0x0436 /* ANIMATEPALETTE */,
    0x0037 /* SETPALENTRIES */, 0x0139 /* RESIZEPALETTE */,    0x0105 /* SETRELABS */,
    0x0149 /* SETLAYOUT */};

// Objects that take a slot of the table but select to no effect.
constexpr uint16_t kInertObjects[] = {0x00F7 /* CREATEPALETTE */, 0x01F9 /* CREATEPATTERNBRUSH */,
                                      0x0142 /* DIBCREATEPATTERNBRUSH */, 0x06FF /* CREATEREGION */};

// FindRow searches this table linearly. RoundRect stores the corner size before the rectangle, and
// SetPixel stores the colour before the point.
const WmfRecordRow kRecords[] = {
    {0x0201, 4, [](ByteReader& b, MetafilePlayer& p) { p.State().text.BackColor = ReadColor(b); }},
    {0x0209, 4, [](ByteReader& b, MetafilePlayer& p) { p.State().text.TextColor = ReadColor(b); }},
    {0x0102, 2, [](ByteReader& b, MetafilePlayer& p) { p.State().text.BackMode = b.U16("mode"); }},
    {0x0106, 2, [](ByteReader& b, MetafilePlayer& p) { p.State().polyFillMode = b.U16("mode"); }},
    {0x012E, 2, [](ByteReader& b, MetafilePlayer& p) { p.State().text.Align = b.U16("mode"); }},
    {0x0103, 2, [](ByteReader& b, MetafilePlayer& p) { Mapping(p).SetMapMode(b.U16("mode")); }},
    {0x020B, 4, [](ByteReader& b, MetafilePlayer& p) { Mapping(p).SetWindowOrg(ReadPoint(b)); }},
    {0x020C, 4, [](ByteReader& b, MetafilePlayer& p) { Mapping(p).SetWindowExt(ReadSize(b)); }},
    {0x020D, 4, [](ByteReader& b, MetafilePlayer& p) { Mapping(p).SetViewportOrg(ReadPoint(b)); }},
    {0x020E, 4, [](ByteReader& b, MetafilePlayer& p) { Mapping(p).SetViewportExt(ReadSize(b)); }},
    {0x020F, 4, [](ByteReader& b, MetafilePlayer& p) { const TPoint d = ReadPoint(b); Mapping(p).OffsetWindowOrg(d.X, d.Y); }},
    {0x0211, 4, [](ByteReader& b, MetafilePlayer& p) { const TPoint d = ReadPoint(b); Mapping(p).OffsetViewportOrg(d.X, d.Y); }},
    {0x0410, 8, [](ByteReader& b, MetafilePlayer& p) {
         // Reversed like all parameters. Example: stored 1, 2, 3, 4 scales x by 4/3 and y by 2/1.
         const int yDenom = b.I16("scale"), yNum = b.I16("scale"), xDenom = b.I16("scale"), xNum = b.I16("scale");
         Mapping(p).ScaleWindowExt(xNum, xDenom, yNum, yDenom);
     }},
    {0x0412, 8, [](ByteReader& b, MetafilePlayer& p) {
         const int yDenom = b.I16("scale"), yNum = b.I16("scale"), xDenom = b.I16("scale"), xNum = b.I16("scale");
         Mapping(p).ScaleViewportExt(xNum, xDenom, yNum, yDenom);
     }},
    {0x001E, 0, [](ByteReader&, MetafilePlayer& p) { p.SaveDC(); }},
    {0x0127, 2, [](ByteReader& b, MetafilePlayer& p) { p.RestoreDC(b.I16("level")); }},
    {0x02FA, 10, ReadPen},
    {0x02FC, 8, ReadBrush},
    {0x02FB, 18, ReadFont},
    {0x012D, 2, [](ByteReader& b, MetafilePlayer& p) { p.SelectObject(p.Objects().Find(b.U16("object"))); }},
    {0x01F0, 2, [](ByteReader& b, MetafilePlayer& p) { p.Objects().Remove(b.U16("object")); }},
    {0x0214, 4, [](ByteReader& b, MetafilePlayer& p) { p.MoveTo(ReadPoint(b)); }},
    {0x0213, 4, [](ByteReader& b, MetafilePlayer& p) { p.LineTo(ReadPoint(b)); }},
    {0x0325, 2, [](ByteReader& b, MetafilePlayer& p) { ReadPolygon(b, p, false); }},
    {0x0324, 2, [](ByteReader& b, MetafilePlayer& p) { ReadPolygon(b, p, true); }},
    {0x0538, 2, ReadPolyPolygon},
    {0x0416, 8, [](ByteReader& b, MetafilePlayer& p) { p.IntersectClipRect(ReadRect(b)); }},
    {0x041B, 8, [](ByteReader& b, MetafilePlayer& p) { p.Rectangle(ReadRect(b)); }},
    {0x0418, 8, [](ByteReader& b, MetafilePlayer& p) { p.Ellipse(ReadRect(b)); }},
    {0x061C, 12, [](ByteReader& b, MetafilePlayer& p) { const TSize corner = ReadSize(b); p.RoundRect(ReadRect(b), corner); }},
    {0x0817, 16, [](ByteReader& b, MetafilePlayer& p) { ReadArc(b, p, ArcKind::Arc); }},
    {0x0830, 16, [](ByteReader& b, MetafilePlayer& p) { ReadArc(b, p, ArcKind::Chord); }},
    {0x081A, 16, [](ByteReader& b, MetafilePlayer& p) { ReadArc(b, p, ArcKind::Pie); }},
    {0x041F, 8, [](ByteReader& b, MetafilePlayer& p) { const PlatformColor c = ReadColor(b); p.SetPixel(ReadPoint(b), c); }},
    {0x0521, 2, ReadTextOut},
    {0x0A32, 8, ReadExtTextOut},
    {0x061D, 12, ReadPatternBlit},
};

// Returns nullptr for a function that is not in the table.
const WmfRecordRow* FindRow(uint16_t function) {
    for (const WmfRecordRow& row : kRecords) {
        if (row.function == function) return &row;
    }
    return nullptr;
}

}  // namespace

void PlayWmfRecord(uint16_t function, ByteReader& body, MetafilePlayer& player) {
    // Bitmap records come first because they have no row and make their own length checks.
    if (function == META_DIBBITBLT || function == META_DIBSTRETCHBLT || function == META_STRETCHDIB) {
        return ReadBitmap(function, body, player);
    }
    // These return without player.Skip, so they are not counted as skipped.
    if (std::find(std::begin(kPassedOver), std::end(kPassedOver), function) != std::end(kPassedOver)) return;
    if (std::find(std::begin(kInertObjects), std::end(kInertObjects), function) != std::end(kInertObjects)) {
        // The slot must still be taken. Objects fill the first free slot, so without it later
        // objects would land in other slots than the file's select and delete records name.
        return player.Objects().AddAtFirstFree(InertObject{});
    }
    const WmfRecordRow* row = FindRow(function);
    // Unknown functions and bodies shorter than the row's minimum are both counted as skipped.
    if (row == nullptr || body.Remaining() < row->parameterBytes) return player.Skip();
    row->read(body, player);
}

}  // namespace vantrel
