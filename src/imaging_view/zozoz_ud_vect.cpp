/*
 * Keeps vector object records over an image view: a template record that each new object starts
 * from, a record array indexed by handle, a z-order list of handles and a selection list. Setters
 * find a record through GetObjectRecord, change it, and repaint unless the template itself was
 * changed. Pictures of bitmap objects and memo backgrounds live in a reference-counted table of
 * shared bitmaps, and records hold only a slot index, so assigning, copying, releasing and packing
 * must keep counts and indexes in step. Measures are turned into units per pixel from the chosen
 * unit, the view's dpi and the measure scale, recomputed whenever any of these changes.
 */
#include "imaging_view/zozoz_ud_vect.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "imaging/proc/ie_flip.h"
#include "imaging_view/ie_bitmap_qimage.h"

namespace vantrel {

namespace {

// Side of the square template icon; the disc below leaves a 4-pixel margin (4 + 56 = 60) and the
// cross is centred on 32.
constexpr int kTemplateIconSide = 64;

// The template's picture: a red disc with a white cross, the look of an error icon.
QImage ErrorIconImage() {
    QImage image(kTemplateIconSide, kTemplateIconSide, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 0, 0));
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(22, 22), QPointF(42, 42));
    painter.drawLine(QPointF(42, 22), QPointF(22, 42));
    return image;
}

// Kinds whose records always carry text, so creating or copying them sets HasText.
bool KindHasText(TIEVKind kind) { return kind == ievkText || kind == ievkLabelledLine; }
// Kinds that need a font; SetObjectKind gives such a record the template's font when it has none
// yet.
bool KindHasFont(TIEVKind kind) { return KindHasText(kind) || kind == ievkRuler || kind == ievkAngle || kind == ievkMemo; }
// Kinds whose X1,Y1 and X2,Y2 are ordered end points, so copying must not swap them into a
// normalized box.
bool KindKeepsCorners(TIEVKind kind) {
    return kind == ievkLine || kind == ievkRuler || kind == ievkPolyline || kind == ievkLabelledLine;
}
// Records whose BitmapIndex holds a slot in the shared bitmap table.
bool UsesPicture(const TIEVObjectRecord& record) {
    return record.Kind == ievkBitmap || (record.Kind == ievkMemo && record.BackgroundBitmap);
}

// The standard icon shown for a system icon id.
std::optional<QStyle::StandardPixmap> StandardIcon(int iconId) {
    switch (iconId) {
    case 32512: return QStyle::SP_DesktopIcon;
    case 32513: return QStyle::SP_MessageBoxCritical;
    case 32514: return QStyle::SP_MessageBoxQuestion;
    case 32515: return QStyle::SP_MessageBoxWarning;
    case 32516: return QStyle::SP_MessageBoxInformation;
    case 32517: return QStyle::SP_ComputerIcon;
    case 32518: return QStyle::SP_VistaShield;
    // Any other id yields no icon, and SetObjectBitmapFromIcon then changes nothing.
    default: return std::nullopt;
    }
}

}  // namespace

TZozozUdVect::TZozozUdVect(QWidget* parent) : TZozozUdView(parent) {
    setObjectName("TZozozUdVect");
    // Units per pixel must be set before any ruler or measure text is drawn.
    ComputeUnitsPerPixel(UnitsPerPixelX, UnitsPerPixelY, mUnit_);
    ResetTemplateFont();
    // The template starts with a picture, so a new bitmap object shows this icon until it is given
    // another.
    AssignTemplateIcon();
}

TZozozUdVect::~TZozozUdVect() = default;

void TZozozUdVect::ResetTemplateFont() {
    // Starts from the widget's own font but forces the face name, keeping its other settings.
    template_.Font = IEVLogFontFromQFont(font());
    template_.Font.SetFaceName("Arial");
    template_.HasFont = true;
}

void TZozozUdVect::AssignTemplateIcon() {
    // AssignObjectBitmap copies the picture or counts a shared equal one, so the temporary can be
    // freed on return.
    const auto icon = IEBitmapFromQImage(ErrorIconImage());
    AssignObjectBitmap(kIEVTemplate, icon.get());
}

// Only real records pass; the negative special handles never do.
bool TZozozUdVect::IsObject(int hobj) const { return hobj >= 0 && hobj < static_cast<int>(records_.size()); }

TIEVObjectRecord* TZozozUdVect::GetObjectRecord(int hobj) {
    if (hobj == kIEVTemplate) return &template_;
    // An empty view has no last record, so the caller gets nullptr and does nothing.
    if (hobj == kIEVLastObject) return records_.empty() ? nullptr : &records_.back();
    return IsObject(hobj) ? &records_[static_cast<size_t>(hobj)] : nullptr;
}

void TZozozUdVect::ChangedRecord(int hobj) {
    // Template edits skip the repaint; every other change redraws the view.
    if (hobj != kIEVTemplate) Update();
}

// ---- Setters

namespace {
// Shared body of the simple setters: the member pointer names the field and the value is converted
// to its type, e.g. an int into PenWidth.
template <typename Field, typename Value>
void StoreField(TZozozUdVect& view, int hobj, Field TIEVObjectRecord::*field, Value value) {
    if (TIEVObjectRecord* record = view.GetObjectRecord(hobj)) {
        record->*field = static_cast<Field>(value);
        if (hobj != kIEVTemplate) view.Update();
    }
}
}  // namespace

void TZozozUdVect::SetObjectKind(int hobj, TIEVKind kind) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    record->Kind = kind;
    // A font already set on the record is kept; only a record without one inherits the template's.
    if (KindHasFont(kind) && !record->HasFont) {
        record->Font = template_.Font;
        record->HasFont = true;
    }
    if (KindHasText(kind)) record->HasText = true;
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectRect(int hobj, const QRect& rect) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    // QRect's right() and bottom() are inclusive, so QRect(10, 10, 5, 5) stores X2 = 14 and Y2 =
    // 14.
    record->X1 = rect.left();
    record->Y1 = rect.top();
    record->X2 = rect.right();
    record->Y2 = rect.bottom();
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectPenColor(int hobj, TColor value) { StoreField(*this, hobj, &TIEVObjectRecord::PenColor, value); }
void TZozozUdVect::SetObjectPenStyle(int hobj, TIEVPenStyle value) { StoreField(*this, hobj, &TIEVObjectRecord::PenStyle, value); }
void TZozozUdVect::SetObjectPenWidth(int hobj, int value) { StoreField(*this, hobj, &TIEVObjectRecord::PenWidth, value); }
void TZozozUdVect::SetObjectBrushColor(int hobj, TColor value) { StoreField(*this, hobj, &TIEVObjectRecord::BrushColor, value); }
void TZozozUdVect::SetObjectBrushStyle(int hobj, TIEVBrushStyle value) {
    StoreField(*this, hobj, &TIEVObjectRecord::BrushStyle, value);
}
void TZozozUdVect::SetObjectTransparency(int hobj, int value) {
    // Out-of-range values are pinned: 300 becomes 255 and -5 becomes 0.
    StoreField(*this, hobj, &TIEVObjectRecord::Transparency, std::clamp(value, 0, 255));
}
void TZozozUdVect::SetObjectHighlight(int hobj, bool value) { StoreField(*this, hobj, &TIEVObjectRecord::Highlight, value); }
void TZozozUdVect::SetObjectBeginShape(int hobj, int value) { StoreField(*this, hobj, &TIEVObjectRecord::BeginShape, value); }
void TZozozUdVect::SetObjectEndShape(int hobj, int value) { StoreField(*this, hobj, &TIEVObjectRecord::EndShape, value); }
void TZozozUdVect::SetObjectTextAlign(int hobj, int value) { StoreField(*this, hobj, &TIEVObjectRecord::TextAlign, value); }

void TZozozUdVect::SetObjectMemoBorderStyle(int hobj, TIEVPenStyle value) {
    StoreField(*this, hobj, &TIEVObjectRecord::BorderStyle, value);
}
void TZozozUdVect::SetObjectFixedFont(int hobj, bool value) { StoreField(*this, hobj, &TIEVObjectRecord::FixedFont, value); }

void TZozozUdVect::SetObjectBitmapFromIcon(int hobj, int iconId, int width, int height) {
    const std::optional<QStyle::StandardPixmap> standard = StandardIcon(iconId);
    // Unknown ids and non-positive sizes leave the object untouched.
    if (!standard || width <= 0 || height <= 0) return;
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // pixmap() may return a smaller size than asked, so the result is scaled to fill width x
        // height exactly.
        painter.drawPixmap(0, 0, QApplication::style()->standardIcon(*standard).pixmap(width, height).scaled(width, height));
    }
    const auto picture = IEBitmapFromQImage(image);
    AssignObjectBitmap(hobj, picture.get());
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectVisible(int hobj, bool value) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    // Only the visibility bit changes; the other flag bits are kept.
    record->Flags = value ? (record->Flags | ievfVisible) : (record->Flags & ~ievfVisible);
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectFontHeight(int hobj, int value) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    // Records without a font are left alone rather than given one here; the same holds for the
    // name and style setters below.
    if (!record || !record->HasFont) return;
    record->Font.Height = value;
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectFontName(int hobj, const std::string& name) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record || !record->HasFont) return;
    record->Font.SetFaceName(name);
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectFontStyle(int hobj, int style) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record || !record->HasFont) return;
    // Bit 1 picks weight 700 or 400; style 5 gives a bold, underlined, upright font without
    // strike-out.
    record->Font.Weight = (style & 1) ? 700 : 400;
    record->Font.Italic = (style & 2) ? 1 : 0;
    record->Font.Underline = (style & 4) ? 1 : 0;
    record->Font.StrikeOut = (style & 8) ? 1 : 0;
    ChangedRecord(hobj);
}

int TZozozUdVect::GetObjectFontStyle(int hobj) {
    const TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record || !record->HasFont) return 0;
    const TIEVLogFont& font = record->Font;
    // Any weight of 700 or more counts as bold, so a 700 italic font returns 1 | 2 = 3.
    return (font.Weight >= 700 ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0) | (font.StrikeOut ? 8 : 0);
}

void TZozozUdVect::SetObjectFont(int hobj, const QFont& font, TColor color) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    record->Font = IEVLogFontFromQFont(font);
    record->HasFont = true;
    // The pen colour doubles as the text colour.
    record->PenColor = color;
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectText(int hobj, const std::string& text) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    // Replacing the text drops any per-character formatting, whose indexes would no longer match.
    record->Text.clear();
    record->CharFormatIndex.clear();
    record->CharFormats.clear();
    // Carriage returns are dropped, so "a\r\nb" is stored as "a\nb".
    std::copy_if(text.begin(), text.end(), std::back_inserter(record->Text), [](char c) { return c != '\r'; });
    record->HasText = true;
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectBitmap(int hobj, TIEBitmap* bitmap) {
    AssignObjectBitmap(hobj, bitmap);
    ChangedRecord(hobj);
}

void TZozozUdVect::SetObjectPolyline(int hobj, const std::vector<QPoint>& points) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    record->PolyPoints.clear();
    // The box starts inverted (1000000 against -1000000), so the first added point sets both of
    // its corners.
    record->PolyMinX = record->PolyMinY = record->PolyMaxX = record->PolyMaxY = 0;
    record->X1 = record->Y1 = 1000000;
    record->X2 = record->Y2 = -1000000;
    for (const QPoint& point : points) AddPolylinePoint(hobj, point.x(), point.y());
    // AddPolylinePoint does not repaint, so the whole list is drawn once here.
    Update();
}

void TZozozUdVect::AddPolylinePoint(int hobj, int x, int y) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    auto& points = record->PolyPoints;
    // A point equal to the previous one is ignored, so repeated clicks on one pixel add no
    // zero-length segment.
    if (!points.empty() && points.back() == QPoint(x, y)) return;
    // On the first point the polyline extent is reset to it, so the zeros left by clearing do not
    // widen it.
    if (points.empty()) {
        record->PolyMinX = record->PolyMaxX = x;
        record->PolyMinY = record->PolyMaxY = y;
    }
    points.emplace_back(x, y);
    // Both the object box and the polyline extent grow to include the new point.
    record->X1 = std::min(record->X1, x);
    record->Y1 = std::min(record->Y1, y);
    record->X2 = std::max(record->X2, x);
    record->Y2 = std::max(record->Y2, y);
    record->PolyMinX = std::min(record->PolyMinX, x);
    record->PolyMinY = std::min(record->PolyMinY, y);
    record->PolyMaxX = std::max(record->PolyMaxX, x);
    record->PolyMaxY = std::max(record->PolyMaxY, y);
}

// ---- Creation and removal

int TZozozUdVect::AddNewObject() {
    // New objects are copies of the template, including its font and, for pictures, a share of its
    // bitmap.
    const int hobj = AddObjectCopy(template_);
    Update();
    return hobj;
}

// Appends a copy of the record and returns its handle, which is the array size before the append.
int TZozozUdVect::AddObjectCopy(const TIEVObjectRecord& source) {
    TIEVObjectRecord record = source;
    // The copy must not claim a slot before ShareObjectBitmap adds its count, or a release would
    // drop another record's picture.
    record.BitmapIndex = -1;
    record.ScreenPoints.clear();
    record.UserData.clear();
    // Kinds without text, other than memos, lose any text and curve the source carried.
    if (!KindHasText(source.Kind) && source.Kind != ievkMemo) {
        record.Text.clear();
        record.HasText = false;
        record.Curve.clear();
    }
    if (KindHasText(source.Kind)) record.HasText = true;
    if (!KindHasFont(source.Kind)) record.HasFont = false;
    // Box kinds are normalized: X1 = 50, X2 = 10 becomes X1 = 10, X2 = 50.
    if (!KindKeepsCorners(source.Kind)) {
        if (record.X1 > record.X2) std::swap(record.X1, record.X2);
        if (record.Y1 > record.Y2) std::swap(record.Y1, record.Y2);
    }
    if (source.Kind != ievkPolyline) {
        record.PolyPoints.clear();
        record.PolyMinX = record.PolyMinY = record.PolyMaxX = record.PolyMaxY = 0;
    }
    const int hobj = static_cast<int>(records_.size());
    records_.push_back(std::move(record));
    zOrder_.push_back(hobj);
    // The source's BitmapIndex is read in this view's table, so the source must belong to this
    // view or carry -1.
    if (UsesPicture(source)) ShareObjectBitmap(hobj, source.BitmapIndex);
    return hobj;
}

void TZozozUdVect::DeleteAllObjects() {
    // Interaction ends before the undo snapshot, so an open text editor's text is stored first.
    ResetInteraction();
    if (ObjAutoUndo) SaveUndo();
    records_.clear();
    zOrder_.clear();
    selected_.clear();
    // The template's picture is taken out before the table is cleared and put back into a fresh
    // slot, keeping the template usable.
    std::unique_ptr<TIEBitmap> templatePicture;
    if (template_.BitmapIndex >= 0 && template_.BitmapIndex < static_cast<int>(sharedBitmaps_.size())) {
        templatePicture = std::move(sharedBitmaps_[static_cast<size_t>(template_.BitmapIndex)].Bitmap);
    }
    sharedBitmaps_.clear();
    template_.BitmapIndex = -1;
    if (templatePicture) AssignObjectBitmap(kIEVTemplate, templatePicture.get());
    // Listeners hear of the change before the repaint.
    DoVectorialChanged();
    Update();
}

int TZozozUdVect::CopyObjectTo(int hobj, TZozozUdVect& dest) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return kIEVNoObject;
    TIEVObjectRecord copy = *record;
    // The copy's index belongs to this view's table, so it is cleared and the picture handed over
    // separately below.
    copy.BitmapIndex = -1;
    const int result = dest.AddObjectCopy(copy);
    if (UsesPicture(*record)) {
        TIEBitmap* picture = GetSharedBitmap(record->BitmapIndex);
        if (picture) {
            const bool share = dest.ShareBitmaps;
            // Sharing is turned off for this one call, so the destination receives its own copy of
            // the picture; the owner's setting is then restored.
            dest.ShareBitmaps = false;
            dest.AssignObjectBitmap(result, picture);
            dest.ShareBitmaps = share;
        }
    }
    return result;
}

void TZozozUdVect::CopyObjectsTo(TZozozUdVect& dest) {
    // Objects are copied back to front, so the destination keeps the same stacking with new
    // handles.
    for (const int hobj : zOrder_) CopyObjectTo(hobj, dest);
    dest.Update();
}

void TZozozUdVect::Assign(TZozozUdVect& source) {
    // The base picture and settings are copied first; copying from itself then stops before its
    // objects are deleted.
    TZozozUdView::Assign(source);
    if (&source == this) return;
    DeleteAllObjects();
    source.CopyObjectsTo(*this);
    SetMeasureScale(source.MeasureScale());
    DoVectorialChanged();
    Update();
}

void TZozozUdVect::DoVectorialChanged() {
    // Marks the current press as having changed something, so its snapshot joins the undo list.
    changedSincePress_ = true;
    if (OnVectorialChanged) OnVectorialChanged(*this);
}

// ---- Selection

void TZozozUdVect::AddSelectedObject(int hobj) {
    // The last-object handle resolves to the newest record before the checks.
    if (hobj == kIEVLastObject) hobj = static_cast<int>(records_.size()) - 1;
    // Unknown handles and records that cannot be selected are ignored.
    if (!IsObject(hobj) || !records_[static_cast<size_t>(hobj)].Selectable()) return;
    selected_.push_back(hobj);
    if (OnSelectObject) OnSelectObject(*this);
}

bool TZozozUdVect::IsObjectSelected(int hobj) const {
    return std::find(selected_.begin(), selected_.end(), hobj) != selected_.end();
}

void TZozozUdVect::DeselectObject(int hobj) {
    const auto found = std::find(selected_.begin(), selected_.end(), hobj);
    if (found == selected_.end()) return;
    selected_.erase(found);
    if (OnSelectObject) OnSelectObject(*this);
}

void TZozozUdVect::DeselectAllObjects() {
    selected_.clear();
    if (OnSelectObject) OnSelectObject(*this);
    Update();
}

void TZozozUdVect::SelectObjectsInRect(int hobj, const QRect& rect) {
    for (const int candidate : zOrder_) {
        // With kIEVAllObjects every object is tested; otherwise only the given handle.
        if (hobj != kIEVAllObjects && candidate != hobj) continue;
        const TIEVObjectRecord& record = records_[static_cast<size_t>(candidate)];
        // The box is normalized so that line kinds with reversed end points are tested the same
        // way.
        const QRect box = QRect(QPoint(record.X1, record.Y1), QPoint(record.X2, record.Y2)).normalized();
        // An object is taken only when its whole box lies inside the rectangle.
        if (rect.normalized().contains(box) && !IsObjectSelected(candidate) && record.Selectable()) {
            selected_.push_back(candidate);
        }
    }
}

// ---- Shared pictures

TIEBitmap* TZozozUdVect::GetSharedBitmap(int index) {
    // Out-of-range indexes, including -1, give nullptr.
    if (index < 0 || index >= static_cast<int>(sharedBitmaps_.size())) return nullptr;
    return sharedBitmaps_[static_cast<size_t>(index)].Bitmap.get();
}

int TZozozUdVect::AllocSharedBitmapSlot() {
    // An emptied slot is reused first, so other records' indexes never shift.
    for (size_t i = 0; i < sharedBitmaps_.size(); ++i) {
        if (!sharedBitmaps_[i].Bitmap) return static_cast<int>(i);
    }
    sharedBitmaps_.emplace_back();
    return static_cast<int>(sharedBitmaps_.size()) - 1;
}

int TZozozUdVect::FindSharedBitmap(TIEBitmap& bitmap) {
    // Searching from the end finds the most recently added equal picture.
    for (int i = static_cast<int>(sharedBitmaps_.size()) - 1; i >= 0; --i) {
        TIEBitmap* entry = sharedBitmaps_[static_cast<size_t>(i)].Bitmap.get();
        if (entry && IEBitmapsEqual(*entry, bitmap)) return i;
    }
    return -1;
}

void TZozozUdVect::ReleaseSharedBitmap(int index) {
    if (index < 0 || index >= static_cast<int>(sharedBitmaps_.size())) return;
    SharedBitmap& entry = sharedBitmaps_[static_cast<size_t>(index)];
    // The last user frees the picture and leaves an empty slot; other users only lower the count.
    if (entry.Count <= 1) {
        entry.Bitmap.reset();
        entry.Count = 0;
    } else {
        --entry.Count;
    }
}

void TZozozUdVect::AssignObjectBitmap(int hobj, TIEBitmap* bitmap) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    // The old picture is released first, so replacing a picture never leaks a count.
    ReleaseSharedBitmap(record->BitmapIndex);
    record->BitmapIndex = -1;
    // A null bitmap just detaches the picture.
    if (!bitmap) return;
    // With sharing on, a stored picture equal to the new one gains a user instead of a second
    // copy.
    if (ShareBitmaps) {
        const int found = FindSharedBitmap(*bitmap);
        if (found >= 0) {
            ++sharedBitmaps_[static_cast<size_t>(found)].Count;
            record->BitmapIndex = found;
            return;
        }
    }
    // Otherwise the picture is deep-copied into its own slot with count 1; the caller keeps
    // ownership of the bitmap passed in.
    const int slot = AllocSharedBitmapSlot();
    auto copy = std::make_unique<TIEBitmap>();
    copy->Assign(*bitmap);
    sharedBitmaps_[static_cast<size_t>(slot)] = SharedBitmap{std::move(copy), 1};
    record->BitmapIndex = slot;
}

void TZozozUdVect::ShareObjectBitmap(int hobj, int index) {
    TIEVObjectRecord* record = GetObjectRecord(hobj);
    if (!record) return;
    TIEBitmap* picture = GetSharedBitmap(index);
    // An index naming no picture leaves the record without one.
    if (!picture) {
        record->BitmapIndex = -1;
        return;
    }
    if (ShareBitmaps) {
        ++sharedBitmaps_[static_cast<size_t>(index)].Count;
        record->BitmapIndex = index;
        return;
    }
    // With sharing off the record gets a private copy of the slot's picture.
    const int slot = AllocSharedBitmapSlot();
    auto copy = std::make_unique<TIEBitmap>();
    copy->Assign(*GetSharedBitmap(index));
    sharedBitmaps_[static_cast<size_t>(slot)] = SharedBitmap{std::move(copy), 1};
    record->BitmapIndex = slot;
}

// Removes empty slots and renumbers every record: slots [A, empty, B] become [A, B], so a record
// holding index 2 then holds 1.
void TZozozUdVect::PackSharedBitmaps() {
    std::vector<int> newIndex(sharedBitmaps_.size(), -1);
    std::vector<SharedBitmap> packed;
    for (size_t i = 0; i < sharedBitmaps_.size(); ++i) {
        if (!sharedBitmaps_[i].Bitmap) continue;
        newIndex[i] = static_cast<int>(packed.size());
        packed.push_back(std::move(sharedBitmaps_[i]));
    }
    sharedBitmaps_ = std::move(packed);
    // Indexes outside the old table are left as they are; an index of a freed slot becomes -1.
    auto renumber = [&](TIEVObjectRecord& record) {
        if (record.BitmapIndex >= 0 && record.BitmapIndex < static_cast<int>(newIndex.size())) {
            record.BitmapIndex = newIndex[static_cast<size_t>(record.BitmapIndex)];
        }
    };
    renumber(template_);
    for (const int hobj : zOrder_) renumber(records_[static_cast<size_t>(hobj)]);
}

// ---- Measures

void TZozozUdVect::ComputeUnitsPerPixel(double& x, double& y, TIEUnits unit) const {
    // Units per pixel are the unit's factor divided by the dpi, indexed by unit.
    static constexpr double kFactors[] = {1.0, 1.0, 2.54 / 100000, 2.54 / 100, 2.54, 2.54 * 10, 2.54 * 10000, 2.54 * 10000000};
    // Pixels and any value past nanometers count one unit per pixel.
    if (unit == ieuPIXELS || unit > ieuNANOMETERS) {
        x = y = 1.0;
    } else {
        // The dpi is held at 1 at least, so a zero dpi cannot divide by zero; at 96 dpi a factor
        // of 2.54 gives about 0.026458 per pixel.
        x = kFactors[unit] / std::max(DpiX(), 1);
        y = kFactors[unit] / std::max(DpiY(), 1);
    }
    // The measure scale multiplies every case, pixels included: a scale of 2 doubles each measure.
    x *= measureScale_;
    y *= measureScale_;
}

void TZozozUdVect::SetMUnit(TIEUnits unit) {
    mUnit_ = unit;
    // The template takes the unit too, so rulers created afterwards measure in it.
    template_.RulerUnit = unit;
    ComputeUnitsPerPixel(UnitsPerPixelX, UnitsPerPixelY, mUnit_);
    RefreshMeasureHint();
}

// The precision is only read when measure texts are built, so only the hint is refreshed.
void TZozozUdVect::SetFloatPrecision(int value) {
    floatPrecision_ = value;
    RefreshMeasureHint();
}

// Rulers write their lengths from these factors, so the view is repainted.
void TZozozUdVect::SetMeasureScale(double value) {
    measureScale_ = value;
    ComputeUnitsPerPixel(UnitsPerPixelX, UnitsPerPixelY, mUnit_);
    RefreshMeasureHint();
    Update();
}

// The base stores the dpi first, and the factors are then computed from the new value.
void TZozozUdVect::SetDpiX(int value) {
    TZozozUdView::SetDpiX(value);
    ComputeUnitsPerPixel(UnitsPerPixelX, UnitsPerPixelY, mUnit_);
    Update();
}

void TZozozUdVect::SetDpiY(int value) {
    TZozozUdView::SetDpiY(value);
    ComputeUnitsPerPixel(UnitsPerPixelX, UnitsPerPixelY, mUnit_);
    Update();
}

}  // namespace vantrel
