// Object snapshots: the "IEV" block (header, shared pictures as PNG, deflated object records)
// and the bounded undo list built from it.
#include <array>
#include <cstring>
#include <type_traits>

#include "coding/zlib_stream.h"
#include "imaging/io/zozozud_io.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

// Written as one byte right after the three-byte "IEV" tag.
constexpr uint8_t kIevVersion = 75;

// Little-endian field writer over a stream.
class FieldWriter {
public:
    // Keeps a reference, so the stream must outlive the writer.
    explicit FieldWriter(TStream& stream) : stream_(stream) {}
    template <typename T>
        requires std::is_arithmetic_v<T>
    void Value(T value) {
        // Writes sizeof(T) raw bytes, so the type chosen at the call decides the field width. For
        // example, Value<uint8_t>(flag) writes 1 byte and Value(margin) writes a double's 8 bytes.
        stream_.WriteBuffer(&value, sizeof value);
    }
    void Bytes(const void* data, size_t size) {
        // Zero-length data is skipped, so an empty buffer's pointer never reaches WriteBuffer.
        if (size > 0) stream_.WriteBuffer(data, static_cast<int64_t>(size));
    }
    void Text(const std::string& text) {
        // The text goes out as an int32 byte count followed by the bytes, with no terminator.
        // Example: "abc" takes 4 + 3 = 7 bytes.
        Value(static_cast<int32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Font(const TIEVObjectRecord& record) {
        // A one-byte flag comes first. The raw Font bytes follow only when the flag is 1.
        Value<uint8_t>(record.HasFont ? 1 : 0);
        if (record.HasFont) Bytes(&record.Font, sizeof record.Font);
    }
    // Writes x then y as int32 pairs with no count. Callers that need a count write it themselves.
    void Points(const QPoint* points, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            Value<int32_t>(points[i].x());
            Value<int32_t>(points[i].y());
        }
    }

private:
    TStream& stream_;
};

void WriteMemoFields(FieldWriter& out, const TIEVObjectRecord& r) {
    out.Text(r.Text);
    out.Font(r);
    // A per-character index is written only when there is exactly one index per byte of Text. The
    // flag byte is always written. Example: Text "abc" with 3 indices gives flag 1 and three int32
    // values; with 2 indices it gives flag 0 and nothing more.
    const bool indexed = !r.CharFormatIndex.empty() && r.CharFormatIndex.size() == r.Text.size();
    out.Value<uint8_t>(indexed);
    if (indexed) {
        for (const int32_t index : r.CharFormatIndex) out.Value(index);
    }
    out.Value<int32_t>(static_cast<int32_t>(r.CharFormats.size()));
    for (const TIEVCharFormat& format : r.CharFormats) {
        std::array<uint8_t, kCharFormatSize> bytes;
        // Each format is written as a fixed block of kCharFormatSize bytes.
        format.WriteTo(bytes);
        out.Bytes(bytes.data(), bytes.size());
    }
    out.Value<uint8_t>(r.FixedFont);
    out.Value<uint8_t>(r.AutoSize);
    out.Value<int32_t>(r.LineSpacing);
    out.Value<int32_t>(static_cast<int32_t>(r.BorderColor));
    out.Value<uint8_t>(r.BorderStyle);
    out.Value<uint8_t>(r.TextAlign);
    out.Value<int32_t>(r.FixedLineHeight);
    out.Value<uint8_t>(r.BackgroundBitmap);
    if (r.BackgroundBitmap) {
        out.Value<int32_t>(r.BitmapIndex);
        out.Value<uint8_t>(r.BitmapBorder);
    }
    for (const double margin : {r.MarginLeft, r.MarginTop, r.MarginRight, r.MarginBottom}) out.Value(margin);
}

// Fields shared by every kind come first, then kind blocks in a fixed order. A labelled line
// therefore writes its label block, then its line block, then its text block.
void WriteRecord(FieldWriter& out, int hobj, const TIEVObjectRecord& r) {
    out.Value<int32_t>(hobj);
    for (const int32_t corner : {r.X1, r.Y1, r.X2, r.Y2}) out.Value(corner);
    out.Value<uint8_t>(r.Kind);
    out.Value<uint8_t>(r.SoftShadow.Enabled);
    out.Value(r.SoftShadow.Radius);
    out.Value<int32_t>(r.SoftShadow.OffsetX);
    out.Value<int32_t>(r.SoftShadow.OffsetY);
    out.Text(r.Name);
    out.Value<int32_t>(r.Tag);
    out.Value<int32_t>(static_cast<int32_t>(r.PenColor));
    out.Value<uint8_t>(r.PenStyle);
    out.Value<int32_t>(r.PenWidth);
    out.Value<int32_t>(static_cast<int32_t>(r.BrushColor));
    out.Value<uint8_t>(r.BrushStyle);
    out.Value<uint8_t>(r.Flags);
    out.Value<int32_t>(r.Transparency);
    out.Value<uint8_t>(r.Highlight);
    out.Value<int32_t>(static_cast<int32_t>(r.UserData.size()));
    out.Bytes(r.UserData.data(), r.UserData.size());
    if (r.Kind == ievkLabelledLine) {
        out.Value<int32_t>(static_cast<int32_t>(r.LabelBrushColor));
        out.Value<uint8_t>(r.LabelBrushStyle);
        out.Value<uint8_t>(r.LabelPosition);
    }
    if (r.Kind == ievkLine || r.Kind == ievkLabelledLine) {
        out.Value<uint8_t>(r.BeginShape);
        out.Value<uint8_t>(r.EndShape);
        out.Value<int32_t>(r.ShapeWidth);
        out.Value<int32_t>(r.ShapeLength);
    }
    if (r.Kind == ievkArc) {
        out.Value(r.ArcStart);
        out.Value(r.ArcEnd);
    }
    if (r.Kind == ievkBitmap) {
        out.Value<int32_t>(r.BitmapIndex);
        out.Value<uint8_t>(r.BitmapBorder);
        out.Text(r.Text);
    }
    if (r.Kind == ievkText || r.Kind == ievkLabelledLine) {
        out.Value<uint8_t>(r.TextAlign);
        out.Value<uint8_t>(r.AutoSize);
        out.Text(r.Text);
        out.Font(r);
        out.Value<int32_t>(static_cast<int32_t>(r.Curve.size()));
        // The curve count is always written. Curve points and CurveAngle follow only when the
        // curve has points.
        if (!r.Curve.empty()) {
            for (const TIEVCurvePoint& point : r.Curve) {
                out.Value(point.X);
                out.Value(point.Y);
            }
            out.Value<int32_t>(r.CurveAngle);
        }
    }
    if (r.Kind == ievkMemo) WriteMemoFields(out, r);
    // Written for every kind, between the memo block and the ruler block.
    out.Value<uint8_t>(r.Editable);
    if (r.Kind == ievkRuler) {
        out.Value<uint8_t>(r.RulerUnit);
        out.Value<uint8_t>(r.RulerType);
        out.Font(r);
    }
    if (r.Kind == ievkPolyline) {
        out.Value<int32_t>(static_cast<int32_t>(r.PolyPoints.size()));
        out.Points(r.PolyPoints.data(), r.PolyPoints.size());
        for (const int32_t bound : {r.PolyMinX, r.PolyMinY, r.PolyMaxX, r.PolyMaxY}) out.Value(bound);
        out.Value<uint8_t>(r.PolyClosed);
    }
    if (r.Kind == ievkAngle) {
        out.Points(r.AnglePoints.data(), r.AnglePoints.size());
        out.Font(r);
    }
}

}  // namespace

// Layout: "IEV", the version byte, an int32 length placeholder, measureScale_, the bitmap count,
// then each bitmap's use count with a PNG when the count is positive, then the deflated records in
// z-order.
void TZozozUdVect::SaveObjectsToStream(TStream& stream) {
    PackSharedBitmaps();
    const int64_t start = stream.Position();
    FieldWriter out(stream);
    out.Bytes("IEV", 3);
    out.Value(kIevVersion);
    out.Value<int32_t>(0);  // length, filled in below
    out.Value(measureScale_);
    out.Value<int32_t>(static_cast<int32_t>(sharedBitmaps_.size()));
    TZozozUdIO io;
    for (size_t i = 0; i < sharedBitmaps_.size(); ++i) {
        // The template's own reference does not count. Example: a bitmap with Count 3 that the
        // template also uses is written with count 2, and one used only by the template gets count
        // 0 and no PNG.
        const int count = sharedBitmaps_[i].Count - (static_cast<int>(i) == template_.BitmapIndex ? 1 : 0);
        out.Value<int32_t>(count);
        if (count <= 0) continue;
        io.SetAttachedBitmap(sharedBitmaps_[i].Bitmap.get());
        io.SavePNGToStream(stream);
    }
    // Detached afterwards so io no longer points at the shared bitmap.
    io.SetAttachedBitmap(nullptr);
    {
        TCompressionStream deflated(TCompressionLevel::clDefault, stream);
        FieldWriter objects(deflated);
        objects.Value<int32_t>(static_cast<int32_t>(zOrder_.size()));
        for (const int hobj : zOrder_) WriteRecord(objects, hobj, records_[static_cast<size_t>(hobj)]);
        // Finishing inside the block writes all compressed bytes before the end position is read.
        deflated.Finish();
    }
    const int64_t end = stream.Position();
    // Offset 4 skips the 3 tag bytes and the version byte. The length counts from the tag to the
    // end of the compressed data.
    stream.SetPosition(start + 4);
    out.Value<int32_t>(static_cast<int32_t>(end - start));
    // Moves back to the end so later writes follow the block.
    stream.SetPosition(end);
}

std::unique_ptr<TMemoryStream> TZozozUdVect::TakeSnapshot() {
    auto snapshot = std::make_unique<TMemoryStream>();
    SaveObjectsToStream(*snapshot);
    return snapshot;
}

void TZozozUdVect::SaveUndo() { PushUndo(TakeSnapshot()); }

// Keeps the snapshot taken at the press only if something changed since then. Either way
// pressSnapshot_ is empty afterwards.
void TZozozUdVect::KeepPressSnapshot() {
    if (changedSincePress_ && pressSnapshot_) PushUndo(std::move(pressSnapshot_));
    pressSnapshot_.reset();
}

void TZozozUdVect::PushUndo(std::unique_ptr<TMemoryStream> snapshot) {
    while (!undoList_.empty() && static_cast<int>(undoList_.size()) >= ObjUndoLimit) undoList_.erase(undoList_.begin());
    // With a limit below 1, the loop empties the list and the snapshot is not stored.
    if (ObjUndoLimit >= 1) undoList_.push_back(std::move(snapshot));
}

void TZozozUdVect::DropLastUndo() {
    // Removes the newest snapshot, if there is one.
    if (!undoList_.empty()) undoList_.pop_back();
}

void TZozozUdVect::ClearUndo() { undoList_.clear(); }

}  // namespace vantrel
