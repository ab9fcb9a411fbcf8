#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>

#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ievect_record.h"
#include "imaging_view/vector_shadow_cache.h"
#include "imaging_view/zozoz_ud_view.h"
#include "platform/stream.h"

class QPainter;

namespace vantrel {
class TIEEdit;
class TIETextControl;
class TIEMeasureHint;
}

namespace vantrel {

// Special handles: the new-object template, the last record created, and no object (-3 also
// means every object where an operation takes one or all).
inline constexpr int kIEVTemplate = -1;
inline constexpr int kIEVLastObject = -2;
inline constexpr int kIEVAllObjects = -3;
inline constexpr int kIEVNoObject = -4;

// An image view keeping vector objects over its picture. Objects live in bitmap coordinates,
// are drawn over the picture at every repaint and can be drawn into the picture itself. A
// handle is the object's index in the record array, never reused until DeleteAllObjects.
// Operations given a handle that names no object do nothing.
class TZozozUdVect : public TZozozUdView {
public:
    explicit TZozozUdVect(QWidget* parent = nullptr);
    ~TZozozUdVect() override;

    // ---- Records
    // The template for -1, the last record for -2, nullptr for anything naming no object.
    TIEVObjectRecord* GetObjectRecord(int hobj);
    TIEVObjectRecord& NewObjectTemplate() { return template_; }
    int ObjectsCount() const { return static_cast<int>(zOrder_.size()); }
    const std::vector<int>& ZOrder() const { return zOrder_; }

    // ---- Per-object setters (Update unless hobj is the template)
    void SetObjectKind(int hobj, TIEVKind kind);
    void SetObjectRect(int hobj, const QRect& rect);
    void SetObjectPenColor(int hobj, TColor value);
    void SetObjectPenStyle(int hobj, TIEVPenStyle value);
    void SetObjectPenWidth(int hobj, int value);
    void SetObjectBrushColor(int hobj, TColor value);
    void SetObjectBrushStyle(int hobj, TIEVBrushStyle value);
    void SetObjectTransparency(int hobj, int value);
    void SetObjectHighlight(int hobj, bool value);
    void SetObjectBeginShape(int hobj, int value);
    void SetObjectEndShape(int hobj, int value);
    void SetObjectTextAlign(int hobj, int value);
    void SetObjectFontHeight(int hobj, int value);
    void SetObjectFontName(int hobj, const std::string& name);
    // Bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    void SetObjectFontStyle(int hobj, int style);
    int GetObjectFontStyle(int hobj);
    void SetObjectFont(int hobj, const QFont& font, TColor color);
    // Stores the text without carriage returns.
    void SetObjectText(int hobj, const std::string& text);
    void SetObjectBitmap(int hobj, TIEBitmap* bitmap);
    void SetObjectPolyline(int hobj, const std::vector<QPoint>& points);
    void SetObjectVisible(int hobj, bool value);
    void SetObjectMemoBorderStyle(int hobj, TIEVPenStyle value);
    void SetObjectFixedFont(int hobj, bool value);
    // The object's picture becomes the system icon of a standard icon id (32512 application,
    // 32513 error, 32514 question, 32515 warning, 32516 information, 32517 logo, 32518 shield)
    // drawn on white at width x height; other ids change nothing.
    void SetObjectBitmapFromIcon(int hobj, int iconId, int width, int height);

    // ---- Creation and removal
    int AddNewObject();
    int AddObjectCopy(const TIEVObjectRecord& source);
    void AddPolylinePoint(int hobj, int x, int y);
    void DeleteAllObjects();
    int CopyObjectTo(int hobj, TZozozUdVect& dest);
    void CopyObjectsTo(TZozozUdVect& dest);
    // The other view's picture and settings (as for any view), then its objects and measure
    // scale in place of these.
    using TZozozUdView::Assign;
    void Assign(TZozozUdVect& source);

    // ---- Selection
    void AddSelectedObject(int hobj);
    bool IsObjectSelected(int hobj) const;
    void DeselectObject(int hobj);
    void DeselectAllObjects();
    void SelectObjectsInRect(int hobj, const QRect& rect);
    const std::vector<int>& SelectedObjects() const { return selected_; }

    // ---- Shared pictures
    struct SharedBitmap {
        std::unique_ptr<TIEBitmap> Bitmap;
        int Count = 0;
    };
    void AssignObjectBitmap(int hobj, TIEBitmap* bitmap);
    void ShareObjectBitmap(int hobj, int index);
    void ReleaseSharedBitmap(int index);
    int AllocSharedBitmapSlot();
    int FindSharedBitmap(TIEBitmap& bitmap);
    void PackSharedBitmaps();
    TIEBitmap* GetSharedBitmap(int index);
    const std::vector<SharedBitmap>& SharedBitmapTable() const { return sharedBitmaps_; }
    bool ShareBitmaps = true;

    // ---- Measures
    TIEUnits MUnit() const { return mUnit_; }
    void SetMUnit(TIEUnits unit);
    double MeasureScale() const { return measureScale_; }
    void SetMeasureScale(double value);
    void ComputeUnitsPerPixel(double& x, double& y, TIEUnits unit) const;
    double UnitsPerPixelX = 1.0, UnitsPerPixelY = 1.0;
    int FloatDigits = 2;
    // Significant digits of every measure text.
    int FloatPrecision() const { return floatPrecision_; }
    void SetFloatPrecision(int value);
    void SetDpiX(int value) override;
    void SetDpiY(int value) override;

    // ---- Drawing
    bool ZoomObjectsWidth() const { return zoomObjectsWidth_; }
    void SetZoomObjectsWidth(bool value);
    bool ObjAntialias() const { return objAntialias_; }
    void SetObjAntialias(bool value);
    // The filter stretching pictures (rfNone: hard pixel edges).
    TResampleFilter BitmapResampleFilter() const { return bitmapResampleFilter_; }
    void SetBitmapResampleFilter(TResampleFilter value);
    // Draws the objects (all for -1) onto an image whose pixels are bitmap pixels.
    void DrawObjectsOntoImage(QImage& image, bool antialias, int hobj = -1);
    // Draws every object into the view's picture, then Update.
    void DrawObjectsIntoImage(bool antialias);
    // The length a ruler writes: value, a blank and its unit.
    std::string RulerMeasureText(const TIEVObjectRecord& record) const;
    // Objects drawn by the last repaint.
    int DrawnObjectsCount() const { return drawnCount_; }
    // Runs before and after an object is drawn; handled = true before skips the drawing.
    std::function<void(TZozozUdVect&, int hobj, QPainter&, const QRect&, bool& handled)> OnBeforeDrawObject;
    std::function<void(TZozozUdVect&, int hobj, QPainter&, const QRect&)> OnAfterDrawObject;

    // ---- Mouse editing
    TIEVMouseInteractItems MouseInteractVect = 0;
    void SetMouseInteractVect(TIEVMouseInteractItems value);
    // Any interaction set of the picture's own keeps only the measuring items of MouseInteractVect.
    void SetMouseInteract(TIEMouseInteract value) override;
    // Ends text editing (storing the text), any creation and any grip drag.
    void ResetInteraction();
    bool SelectOnMouseDown = true;
    // Largest distance (bitmap pixels at 100 %) at which a click finds an object; -1 any.
    int MaxHitDistance = -1;
    // The object nearest the bitmap point (kIEVAllObjects for none) and its distance.
    int FindObjectAt(int x, int y, bool onlySelectable, double& distance) const;
    // Distance from a bitmap point to the object; -1 for kinds that cannot be hit.
    double ObjectDistance(const TIEVObjectRecord& record, int x, int y) const;
    // The position in SelectedObjects of the first object with a grip under the client point
    // (kIEVNoObject for none); grip 1..9, 0 none.
    int FindGripAt(int x, int y, int& grip) const;
    void SelectAtPoint(bool shift, int x, int y, bool atPress);
    void MoveObject(int hobj, int dx, int dy);
    // Moves the sides the grip holds; with keepAspect the height follows the width in the
    // proportions the box had when the drag began (corner grips only).
    void ResizeObject(int hobj, int dx, int dy, int grip, bool keepAspect = false);
    // The cursor number shown over a grip (0 for none).
    static int CursorForGrip(int grip);
    // The box holding every selected object (bitmap pixels); empty without a selection.
    QRect SelectionBoundingRect() const;
    // The point of the only selected object, a polyline, within 3 pixels of the client point;
    // -1 for none.
    int FindPolylinePointAt(int x, int y) const;
    // The segment of that polyline (its first point's index) passing within 1.5 pixels; -1.
    int FindPolylineSegmentAt(int x, int y) const;
    // Selected objects move only from the grip at their centre (drawn as a diamond), not from
    // anywhere inside them.
    bool MoveByCentreGrip = false;
    // A click places a new object's centre (not its top-left) on the click.
    bool CenterNewObjects = false;
    // Moved objects may leave the picture.
    bool ObjectsLeaveImage = true;
    // A drag over no object selects the objects inside the dragged rectangle.
    bool RubberBandSelection = true;
    // A newly created text opens its editor.
    bool EditNewText = true;
    // A double click adds a point to the polyline being created instead of ending it.
    bool DblClickKeepsPolyline = false;
    std::function<void(TZozozUdVect&, int hobj)> OnNewObject;
    std::function<void(TZozozUdVect&, int hobj)> OnObjectClick;
    std::function<void(TZozozUdVect&, int hobj)> OnObjectDblClick;
    std::function<void(TZozozUdVect&, int hobj)> OnObjectOver;
    // Each step of a grip drag, per selected object; the handler may change the step.
    std::function<void(TZozozUdVect&, int hobj, int grip, int& dx, int& dy)> OnObjectMoveResize;

    // ---- Measure hint (shown while a length is dragged, a polyline is created, or an area or
    // length of the selection is measured)
    // The length of the view's selection polygons in MUnit.
    double MeasureSelectionLength() const;
    // The area of the selection polygons, or of the selection mask, in square MUnit.
    double MeasureSelectionArea();
    void DrawMeasureHint(int x, int y);
    void HideMeasureHint();
    void RefreshMeasureHint();
    // The shown hint's text; empty while it is hidden.
    QString MeasureHintText() const;
    std::function<void(TZozozUdVect&, QString& text, double value)> OnMeasureHint;
    std::function<void(TZozozUdVect&, double value)> OnDragLenEnd;

    // ---- Snapshots
    // Writes the objects and their pictures as one "IEV" block at the stream's position.
    void SaveObjectsToStream(TStream& stream);
    void SaveUndo();
    void DropLastUndo();
    void ClearUndo();
    const std::vector<std::unique_ptr<TMemoryStream>>& UndoList() const { return undoList_; }
    int ObjUndoLimit = 1;
    bool ObjAutoUndo = false;

    // ---- In-place text editing
    bool IsEditingText() const;
    // Opens the editor over a text object (nothing for other kinds or non-editable texts).
    void StartTextEdit(int hobj);
    // Closes the editor, storing its text or keeping the old one.
    void EndTextEdit(bool store);
    void PlaceTextEditor();
    TIEEdit& TextEditor();
    TIETextControl& MemoEditor();
    // Every key the text or memo editor receives, before the editor; a key set to 0 is dropped.
    std::function<void(TZozozUdVect&, QWidget& editor, int& key, Qt::KeyboardModifiers)> OnTextKeyDown;
    std::function<void(TZozozUdVect&)> OnActivateTextEdit;
    std::function<void(TZozozUdVect&)> OnDeactivateTextEdit;
    // Moves the open editor with its object.
    void Update() override;

    // ---- Events
    std::function<void(TZozozUdVect&)> OnSelectObject;
    std::function<void(TZozozUdVect&)> OnVectorialChanged;
    // Kept for the owner; the view itself never calls it.
    std::function<void(TZozozUdVect&)> OnBeforeVectorialChanged;
    void DoVectorialChanged();

protected:
    void ViewChange(int change) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DrawOverBackBuffer(QImage& image) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A new size ends any creation or drag under way.
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct DrawContext;
    bool DrawObject(TIEVObjectRecord& record, int hobj, QPainter& painter, const DrawContext& context);
    // Draws the objects (all, or only hobj); shadows, when given, keeps their shadowed parts.
    void DrawObjectsOntoWith(QImage& image, const DrawContext& context, bool antialias, int hobj, QImage& layer,
                             TVectorShadowCache* shadows);
    // Draws the object on the work layer (factor x the image's scale) over the area it reaches and
    // merges that area down onto the image, leaving the layer transparent again.
    void DrawLayeredObject(QImage& image, TIEVObjectRecord& record, int hobj, const DrawContext& context, int factor,
                           QImage& layer, TVectorShadowCache* shadows);
    // Draws the object at factor x scale onto the device, whose top-left pixel is origin of the scaled
    // target; context.Drawn tells the area it covers in the scaled target. Measuring calls no handler.
    bool DrawScaledObject(QImage& device, QPoint origin, int factor, bool measuring, TIEVObjectRecord& record, int hobj,
                          const DrawContext& context);
    void DrawRecordShape(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box);
    void DrawBitmapObject(TIEVObjectRecord& record, QPainter& painter, const QRect& box);
    void DrawTextObject(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box);
    void DrawMemoObject(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box);
    void DrawRuler(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, QPoint a, QPoint b);
    void DrawRulerTicks(const TIEVObjectRecord& record, QPainter& painter, QPoint a, QPoint b, double zx, double zy);
    void DrawRotatedText(const TIEVObjectRecord& record, QPainter& painter, const QRect& box);
    void DrawCurvedText(const TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box);
    void DrawAngle(TIEVObjectRecord& record, QPainter& painter, const DrawContext& context);
    void DrawSelectionGrips(QPainter& painter, const DrawContext& context);
    // Grip centres of an object on screen, in grip order (1 first).
    std::vector<QPoint> ObjectGripPoints(int hobj) const;
    // The centre of the object's box on screen (the move grip).
    QPoint ScreenCentre(const TIEVObjectRecord& record) const;
    void ChangedRecord(int hobj);
    void ResetTemplateFont();
    void AssignTemplateIcon();
    bool IsObject(int hobj) const;
    void StartMemoEdit(int hobj, TIEVObjectRecord& record);
    void PlaceMemoEditor(const TIEVObjectRecord& record);
    void EndMemoEdit(TIEVObjectRecord& record);
    void TextEditChanged();
    // The width in bitmap pixels of a text in the text editor's font.
    int EditedTextWidth(const QString& text) const;
    QPoint BitmapPoint(QPoint client) const { return {ScreenToBitmapX(client.x()), ScreenToBitmapY(client.y())}; }
    void PressLeft(QPoint point, Qt::KeyboardModifiers modifiers, bool doubleClick);
    void PressSelect(QPoint point, bool shift, bool doubleClick);
    void DoubleClickObject(QPoint point);
    // Scrolls toward a mouse dragged out of the view, keeping the press point over the same
    // picture pixel.
    void AutoScroll();
    void DragCreate(QPoint point, bool ctrl);
    void DragGrip(QPoint point, Qt::KeyboardModifiers modifiers);
    void ConstrainLineGrip(bool ctrl);
    void DragRubberBand(QPoint point, bool shift);
    void Hover(QPoint point, bool ctrl);
    void ReleaseLeft(QPoint point, Qt::KeyboardModifiers modifiers);
    void EndGripDrag();
    void CreateFromDrag(bool dragged);
    // Polylines and angles created by clicks, and polyline point editing.
    void PressCreateAngle(QPoint point, bool ctrl);
    void PressCreatePolyline(QPoint point, bool ctrl, bool doubleClick);
    void AddPolylineClick(QPoint point, bool ctrl);
    // True when the press holds a point or a segment of the selected polyline.
    bool PressPolylineEdit(QPoint point);
    void DragPolylinePoint(QPoint point);
    void ReleasePolylineEdit(QPoint point, bool ctrl);
    // True when the cursor was set for a point or segment under the mouse.
    bool HoverPolylineEdit(QPoint point, bool ctrl);
    void EndClickCreation();
    int OnlySelectedPolyline() const;
    std::vector<QPoint> PolylineScreenPoints(const TIEVObjectRecord& record) const;
    void DrawPolylinePoints(QPainter& painter);
    void DrawFeedback(QPainter& painter, const DrawContext& context);
    double MeasureHintValue(QPoint point);
    TIEMeasureHint& MeasureHint();
    std::unique_ptr<TMemoryStream> TakeSnapshot();
    void PushUndo(std::unique_ptr<TMemoryStream> snapshot);
    // The press's snapshot joins the undo list when the press changed something.
    void KeepPressSnapshot();
    template <typename Action>
    void Guarded(Action action);

    TIEVObjectRecord template_;
    std::vector<TIEVObjectRecord> records_;
    std::vector<int> zOrder_;
    std::vector<int> selected_;
    std::vector<SharedBitmap> sharedBitmaps_;
    TIEUnits mUnit_ = ieuPIXELS;
    double measureScale_ = 1.0;
    bool zoomObjectsWidth_ = true;
    bool objAntialias_ = false;
    TResampleFilter bitmapResampleFilter_ = rfNone;
    int floatPrecision_ = 15;
    int drawnCount_ = 0;
    // The pixels antialiased, transparent and shadowed objects are drawn on over the back buffer,
    // kept transparent between objects and repaints.
    QImage workLayer_;
    // The shadowed parts of the objects drawn over the back buffer.
    TVectorShadowCache shadowCache_;
    TIEVKind creating_ = ievkNone;
    int grip_ = 0;
    QPoint pressPoint_, lastPoint_, dragOffset_;
    bool moved_ = false;
    bool selectedAtPress_ = false;
    bool changedSincePress_ = false;
    bool doubleClick_ = false;
    bool dragging_ = false;  // a creation or grip drag is under way: pictures drawn unfiltered
    QPoint rawPoint_;
    int polylineHandle_ = -1;
    int angleHandle_ = -1;
    QPoint lastPolylineClick_;
    // While an angle is created: the mouse (bitmap pixels) stands in for its first unset point.
    std::optional<QPoint> angleFeedback_;
    int polylinePoint_ = -1;
    int polylineSegment_ = -1;
    QPoint polylinePointStart_;
    // What a creation or rubber-band drag shows until the release (client pixels).
    enum class FeedbackShape { None, Line, Box, Ellipse, RubberBand, Ruler };
    FeedbackShape feedback_ = FeedbackShape::None;
    QPoint feedbackFrom_, feedbackTo_;
    bool hintShown_ = false;
    double lastMeasure_ = 0;
    QPoint hintPoint_;
    TIEMeasureHint* measureHint_ = nullptr;  // a child of the viewport
    std::vector<std::unique_ptr<TMemoryStream>> undoList_;
    // The snapshot taken at the press; it joins the undo list only when the press changed
    // something, so that a press changing nothing leaves the list as it was.
    std::unique_ptr<TMemoryStream> pressSnapshot_;
    int editedObject_ = -1;
    int editStartX2_ = 0;  // the edited text's right side before the typing
    TIEEdit* textEditor_ = nullptr;  // a child of the viewport
    TIETextControl* memoEditor_ = nullptr;  // a child of the viewport
};

}  // namespace vantrel
