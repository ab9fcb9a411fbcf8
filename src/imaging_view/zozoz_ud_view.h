#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QImage>
#include <QSize>
#include <QTimer>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_render.h"
#include "imaging/model/ie_view_params.h"
#include "imaging/proc/zozoz_ud_proc.h"
#include "imaging_view/ie_background.h"
#include "imaging_view/ie_layer.h"
#include "imaging_view/ie_selection_polygon.h"
#include "imaging_view/ie_transition_effects.h"
#include "imaging_view/ie_view.h"
#include "imaging_view/view_geometry.h"

namespace vantrel {

class TIEBitmap;
class TZozozUdViewIOLink;

// The image display control: a picture (the current layer of a layer stack) zoomed and scrolled
// over a styled background, with a selection shown by marching ants and grips, and mouse
// gestures for zooming, scrolling, selecting and moving or resizing layers. Every change goes
// through Update, which recomputes the geometry and marks the back buffer for re-rendering;
// painting copies the back buffer to the screen and draws the ants over it.
//
// Property writes that repaint are the Write... operations (WriteZoom, WriteZoomX, ...); the
// Set... operations of the same names only store.
class TZozozUdView : public TIEView {
public:
    explicit TZozozUdView(QWidget* parent = nullptr);
    ~TZozozUdView() override;

    // ---- Picture
    TIEBitmap* GetIEBitmap() override { return IEBitmap; }
    TIEBitmap* GetAlphaChannel() override;
    bool HasAlphaChannel() override;
    // With merge an ie24RGB picture is first blended over the background by its alpha.
    void RemoveAlphaChannel(bool merge) override;
    // True for a picture of at most 1 x 1 (width < 2 and height < 2).
    bool IsEmpty() const;
    // Fills the picture with the background, drops its alpha channel, Update.
    void Blank();
    void ClearImage();
    // Copies another view's picture, background and resolution.
    void Assign(TZozozUdView& source);
    // Copies a platform bitmap; formats other than 1 and 24 bits become ie24RGB.
    void Assign(const TBitmap& source);
    // The platform bitmap holding the picture while LegacyBitmap is on, else nullptr.
    TBitmap* GetTBitmap();
    // Shows a picture the view does not own (nullptr: back to a picture of its own). The owner
    // keeps it alive while it is shown.
    void SetExternalBitmap(TIEBitmap* bitmap);
    bool LegacyBitmap() const { return legacyBitmap_; }
    void SetLegacyBitmap(bool value);
    void SetBackground(TColor color) override;
    void ImageChange() override;

    // ---- Update cycle
    virtual void Update();
    void LockUpdate() { ++updateLockCount_; }
    void UnlockUpdate();
    void LockPaint() override { ++paintLockCount_; }
    int UnlockPaint() override;
    int DecPaintLock() override;
    int GetViewWidth() const;
    int GetViewHeight() const;
    bool HasParentWindow() const;
    bool Center() const { return center_; }
    void SetCenter(bool value);
    // Calls made from another thread: an Update, a progress report and the end of a work, run
    // later on the view's thread.
    void PostUpdate();
    void PostProgress(int percent);
    void PostFinishWork();

    // ---- Zoom and scrolling
    double Zoom() const { return geometry_.X.Zoom; }
    double ZoomX() const { return geometry_.X.Zoom; }
    double ZoomY() const { return geometry_.Y.Zoom; }
    // Zoom that keeps the centre; values <= 0, the current zoom and zooms whose zoomed picture
    // would exceed kMaxZoomedSide are refused.
    void WriteZoom(double percent);
    void WriteZoomX(double percent);
    void WriteZoomY(double percent);
    // Zooms keeping the picture pixel at (x, y) under it, or centring it.
    void ZoomAt(int x, int y, bool centre, double percent);
    int ViewX() const { return geometry_.X.View; }
    int ViewY() const { return geometry_.Y.View; }
    void SetViewX(int x) { SetViewXY(x, ViewY()); }
    void SetViewY(int y) { SetViewXY(ViewX(), y); }
    void SetViewXY(int x, int y);
    void GetMaxViewXY(int& maxX, int& maxY) const { geometry_.GetMaxViewXY(maxX, maxY); }
    bool IsScrollable() const { return geometry_.IsScrollable(); }
    double GetFitZoom() const;
    void Fit();
    bool AutoFit() const { return autoFit_; }
    void SetAutoFit(bool value);
    void SetAutoStretch(bool value);
    void SetAutoShrink(bool value);
    void ZoomSelection(bool keepAspect);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    // Handles one wheel notch (delta > 0: turned away from the user).
    void HandleWheel(int delta, int x, bool ctrl, int y);
    TIEScrollBarParams HorzScrollParams;
    TIEScrollBarParams VertScrollParams;
    TIEMouseWheelParams MouseWheelParams;
    static constexpr int kMaxZoomedSide = 1 << 24;

    // ---- Coordinates (client <-> current layer's picture)
    int ScreenToBitmapX(int x) const;
    int ScreenToBitmapY(int y) const;
    int BitmapToScreenX(int x) const;
    int BitmapToScreenY(int y) const;
    const TIEViewGeometry& Geometry() const { return geometry_; }
    int OffsetX() const { return geometry_.X.Offset; }
    int OffsetY() const { return geometry_.Y.Offset; }
    int ExtentX() const { return geometry_.X.Extent; }
    int ExtentY() const { return geometry_.Y.Extent; }

    // ---- Rendering
    // Renders the view (background, layers, boxes and grips, selection fill, pixel grid) into an
    // ie24RGB picture of the client's size; clip limits the drawn client pixels.
    void DrawTo(TIEBitmap& bitmap, const TIEClipRect* clip, bool drawBackground, bool drawExtras);
    // Flattens every layer into bitmap at 100 %: the layers' canvas when they have one, else the
    // union of the base and of the layers not cut to it.
    void DrawLayersTo(TIEBitmap& bitmap);
    // The back buffer as last rendered, and what the view's client shows (the back buffer with
    // the ants and the polygon line over it).
    const QImage& BackBufferImage() const { return backImage_; }
    QImage GrabClient();
    void InvalidateRect(const QRect& rect);
    TIEBackgroundStyle BackgroundStyle() const { return background_.Style; }
    void SetBackgroundStyle(TIEBackgroundStyle value);
    void SetViewOption(int chessboardSize, Qt::BrushStyle brushStyle);
    void SetGradientEndColor(TColor color);
    void SetWallPaper(const QImage& picture);
    void SetWallPaperStyle(TIEWallPaperStyle value);
    TResampleFilter ZoomFilter() const { return zoomFilter_; }
    void SetZoomFilter(TResampleFilter filter);
    bool DelayZoomFilter = false;
    void SetEnableAlphaChannel(bool value);
    // Paints the background style over the whole control, without a picture.
    void PaintBackgroundTo(QPainter& painter);
    // Shows the library's version text at the bottom right.
    bool DrawVersion = false;
    static constexpr const char* kZozozUdVersion = "Vantrel imaging view 5.2";
    void SetShowPixelGrid(bool value);

    // ---- Selection
    void Select(int x1, int y1, int x2, int y2, int op);
    void SelectRect(int x1, int y1, int x2, int y2, int op, bool constrain, bool keepInside);
    void SelectCustom(int x, int y);
    void EndSelect();
    void Deselect();
    void MoveSelection(int dx, int dy);
    void SelectMagicWand(int x, int y, int op);
    bool Selected() const { return selected_; }
    int SelX1() const;
    int SelY1() const;
    int SelX2() const;
    int SelY2() const;
    const std::vector<TPoint>& PolygonPoints() const { return selectionPolygon_.Points; }
    int PolygonCount() const { return selectionPolygon_.Count(); }
    // A polygon or lasso selection is being drawn with the mouse.
    bool SelectingPolygon() const { return polygonInProgress_ || lassoInProgress_; }
    TIEMask& GetSelectionMask() { return selectionMask_; }
    TIESelectionOptions SelectionOptions() const { return selectionOptions_; }
    void SetSelectionOptions(TIESelectionOptions value);
    TIESelectionBase SelectionBase = iesbClientArea;
    void SetSelectionAspectRatio(double ratio);
    double SelectionAspectRatio() const { return selectionAspectRatio_; }
    int FixedSelectionWidth = 100;
    int FixedSelectionHeight = 100;
    void SetSelColor1(TColor color);
    void SetSelColor2(TColor color);
    int WandTolerance = 15;
    bool WandGrow = false;
    int WandMode = 0;  // 0 contour, 1 connected fill, 2 every similar pixel
    // Pushes the selection on the stack of saved selections; RestoreSelection reads the top one.
    void SaveSelection();
    void RestoreSelection(bool remove, int mode);
    std::vector<uint8_t> SaveSelectionToStream();
    // Mode 0 as stored, 1 moved into a smaller picture, 2 re-anchored to the current layer.
    // A stream that is short or damaged answers false and changes nothing.
    bool LoadSelectionFromStream(std::span<const uint8_t> stream, int mode);
    TIEGrip SelectionGripAt(int x, int y, bool shift) const;
    int GripSize = 5;
    bool SideGrips = true;
    // The mask's outline waits for the ants countdown that scrolling and zooming start.
    bool DelayAntsAfterChange = true;
    // Below 0, the ants timer's interval follows the time the outline takes (IEAntsInterval).
    int AntsIntervalDivisor = -20;
    int AntsTimerInterval() const { return antsTimer_.interval(); }

    // ---- Layers
    TIELayer& GetLayer(int index) { return *layers_.at(static_cast<size_t>(index)); }
    int LayersCount() const { return static_cast<int>(layers_.size()); }
    TIELayer& CurrentLayer() { return *layers_[static_cast<size_t>(currentLayer_)]; }
    int LayersCurrent() const { return currentLayer_; }
    void SetCurrentLayer(int index);
    int AddLayer();
    // Also forgets the layers' canvas.
    void RemoveAllLayers();
    // The canvas of the document the layers came from, which they need not cover (empty: none).
    void SetLayersCanvas(const QSize& canvas) { layersCanvas_ = canvas; }
    const QSize& LayersCanvas() const { return layersCanvas_; }
    int FindLayerAt(int x, int y) const;
    // The layer with that id (TIELayer::Id), or nullptr when the view has none such.
    TIELayer* FindLayerById(uint64_t id);
    // The eight grip squares of a layer, in TIEGrip order.
    std::vector<QRect> GetLayerGripRects(int index) const;
    TIEGrip LayerGripAt(int x, int y) const;

    // ---- Mouse interaction and cursors
    TIEMouseInteract MouseInteract() const { return mouseInteract_; }
    virtual void SetMouseInteract(TIEMouseInteract value);
    int Cursor() const { return savedCursor_; }
    void SetCursor(int number);
    int ShownCursor() const { return shownCursor_; }
    void SetTempCursor(int number);
    void RestoreCursor();
    double MouseScrollRate = 1.0;
    bool SelectZoomKeepAspect = true;

    // ---- Attached file component and processor, made on first use; both follow every
    // replacement of the picture and pass their progress and finish events on to the view's.
    // Loads through the component repaint the view and run ImageChange.
    TZozozUdIO& GetAttachedIO();
    TZozozUdProc& GetAttachedProc();
    // What any file component attaches to (TZozozUdIO::SetAttachedZozozUd).
    TIEIOView& IOLink();
    void CallBitmapChangeEvents() override;

    // ---- Navigator: a second view showing the whole picture with the visible part selected.
    void SetNavigator(TZozozUdView* navigator);
    TZozozUdView* Navigator() const { return navigator_; }

    // ---- Transitions
    TIETransitionEffects& Transition() { return *transition_; }
    TIETransitionStopEvent& OnTransitionStop() { return transition_->OnTransitionStop; }
    TIETransitionStepEvent& OnTransitionStep() { return transition_->OnTransitionStep; }
    // Animates the change from the picture from (what the client showed before the view's
    // picture changed) to what the client shows now; answers false when the transition is
    // refused.
    bool StartTransition(const QImage& from, const TIETransitionSettings& settings);
    // Copies a picture onto the client's canvas at (0, 0) and shows it; while the paint lock is
    // up, the view keeps showing it.
    void CopyToCanvas(const QImage& picture);

    // ---- Events
    std::function<void(TZozozUdView&, int change)> OnViewChange;
    std::function<void(TZozozUdView&)> OnImageChange;
    std::function<void(TZozozUdView&)> OnSelectionChange;
    std::function<void(TZozozUdView&)> OnSelectionChanging;
    std::function<void(TZozozUdView&)> OnBeforeSelectionChange;
    std::function<void(TZozozUdView&)> OnMouseInSel;
    std::function<void(TZozozUdView&, TIEGrip)> OnMouseInResizingGrip;
    std::function<void(TZozozUdView&, double& zoom)> OnZoomIn;
    std::function<void(TZozozUdView&, double& zoom)> OnZoomOut;
    std::function<void(TZozozUdView&)> OnPaint;
    std::function<void(TZozozUdView&)> OnDrawBackBuffer;
    std::function<void(TZozozUdView&, int layer, TIELayerEvent)> OnLayerNotify;
    std::function<void(TZozozUdView&, QPainter&, const QRect&, bool& handled)> OnDrawBackground;
    std::function<void(TZozozUdView&, QPainter&, const QRect&)> OnDrawCanvas;
    std::function<void(TZozozUdView&, TIEBitmap&, int layer)> OnDrawLayerBox;
    std::function<void(TZozozUdView&, TIEBitmap&, int layer, int grip, const QRect&)> OnDrawLayerGrip;
    std::function<void(TZozozUdView&, int percent)> OnProgress;
    std::function<void(TZozozUdView&)> OnFinishWork;
    // Asked for Tab, the arrows, Home, End and the page keys before they move the focus or
    // scroll; handled = true gives the key to the view's key handlers instead.
    std::function<void(TZozozUdView&, int key, bool& handled)> OnSpecialKey;

    TIEBitmap* IEBitmap = nullptr;

protected:
    // Stores a zoom without repainting, keeping the centre of the client fixed.
    virtual void SetZoom(double percent);
    virtual void SetZoomX(double percent);
    virtual void SetZoomY(double percent);
    virtual void ViewChange(int change);
    virtual void UpdateLimits();
    // Draws over the freshly rendered back buffer before it is shown (objects kept over the picture).
    virtual void DrawOverBackBuffer(QImage& image) { (void)image; }
    // Scrolls toward the mouse when a drag has left the visible picture; true when the view moved.
    bool ScrollTowardMouse() { return AutoScrollToMouse(); }
    void UpdateViewOrigin();
    void UpdateCoordTables();
    void SyncLayers();
    void LayerNotify(int layer, TIELayerEvent event);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Geometry
    void WriteZoomAxes(double percent, bool x, bool y);
    bool ZoomAllowed(double percent) const;
    void StartDelayCountdowns(bool zoomWasNatural);
    void SetupScrollBars();
    void SetupScrollBar(bool horizontal, int maxOrigin);
    void OnScrollBarAction(bool horizontal, int action);
    void ApplyAutoZoom();
    void GetFitMargins(bool frameX, bool frameY, int& mx, int& my) const;
    void SyncAxisSizes();
    void SyncNavigator();
    void SyncFromNavigator();

    // Rendering
    void Paint();
    void PaintBackBuffer();
    void PaintBackgroundInto(TIEBitmap& bitmap, const TIEClipRect* clip);
    bool BackgroundHidden(TIELayer& layer, TIEBitmap& target) const;
    TResampleFilter LayerFilterFor(const TIELayer& layer) const;
    void PlaceLayer(TIELayer& layer, TIERenderRects& rects);
    // Every layer's client rectangle for the current geometry (DrawTo refines it).
    void PlaceLayers();
    bool InPlace(int index) const;
    void RefillMagnifier(TIELayer& layer, TIEBitmap& target);
    std::unique_ptr<TIEBitmap> ApplyMaskLayer(int index);
    void DrawLayerExtras(TIEBitmap& bitmap, int index);
    QSize FlattenedSize() const;
    void DrawSelectionFill(TIEBitmap& bitmap);
    void DrawPixelGrid(TIEBitmap& bitmap);
    void DrawLayerBox(TIEBitmap& bitmap, int index);
    void DrawLayerGrips(TIEBitmap& bitmap, int index);
    void DimOutsideLayer(TIEBitmap& bitmap, int index);
    void DrawOverlay(QPainter& painter);
    void DrawVersionText(QPainter& painter);
    void DrawOutlinePolygon(QPainter& painter, const TIESelectionPolygon& polygon, bool firstRecord);
    void DrawMaskOutline(QPainter& painter);
    void DrawSelectionGrips(QPainter& painter);
    void DrawRubberLine(QPainter& painter);
    void AntsStep();

    // Selection
    void ToBitmapPoint(int& x, int& y) const;
    void ShowSelection();
    void MoveSelectionBy(int dx, int dy, bool cut);
    int IsMoveSelectionPoint(int x, int y, bool shift) const;
    void DragRectSelection(int x, int y, bool shift, bool alt);
    void DragCircleSelection(int x, int y, bool shift, bool alt);
    void ClosePolygon(bool keepMask);
    void FireSelectionEvent(const std::function<void(TZozozUdView&)>& event);
    bool GestureRunning() const;
    void RebuildMaskIfNeeded();

    // Mouse
    void ClampToLayer(int& x, int& y) const;
    bool AutoScrollToMouse();
    void OffsetMousePoints(int dx, int dy);
    void HoverCursor(int x, int y, bool shift);
    void ResizeLayerByGrip(int x, int y, bool constrain);
    void AddPolygonPoint(int x, int y);
    void DragScroll();
    void MoveLayerBy(const QPoint& raw);
    bool ReleaseZoom(Qt::MouseButton button, int x, int y);
    bool ReleaseLeft(int x, int y, Qt::KeyboardModifiers modifiers);
    int GripCursor(TIEGrip grip) const;
    void PressLeft(int x, int y, Qt::KeyboardModifiers modifiers);
    void MoveCaptured(int x, int y, Qt::KeyboardModifiers modifiers);
    void PressLayers();
    void EndLeftRelease(bool fire);
    class MouseHandlerScope;

    TIEViewGeometry geometry_;
    std::vector<std::unique_ptr<TIELayer>> layers_;
    int currentLayer_ = 0;
    QSize layersCanvas_;
    bool legacyBitmap_ = false;
    bool center_ = true;
    int updateLockCount_ = 0;
    int paintLockCount_ = 0;
    bool updating_ = false;
    bool updateReentered_ = false;
    int lastBitmapWidth_ = 0;
    int lastBitmapHeight_ = 0;
    bool autoFit_ = false;
    bool autoStretch_ = false;
    bool autoShrink_ = false;
    TScrollStyle scrollBars_ = ssBoth;
    double horzScrollScale_ = 1;
    double vertScrollScale_ = 1;
    bool settingScrollBars_ = false;

    std::unique_ptr<TIEBitmap> backBuffer_;
    QImage backImage_;
    bool backBufferDirty_ = true;
    TIERenderTables renderTables_;
    TIEBackgroundParams background_;
    TResampleFilter zoomFilter_ = rfNone;
    TResampleFilter savedZoomFilter_ = rfNone;
    bool enableAlphaChannel_ = false;
    bool showPixelGrid_ = false;
    int minDrawSize_ = 2;
    int zoomFilterCountdown_ = 0;
    int antsCountdown_ = 0;
    static constexpr int kZoomFilterDelayTicks = 4;
    static constexpr int kAntsDelayTicks = 2;

    TIESelectionPolygon selectionPolygon_;
    TIEMask selectionMask_;
    bool selected_ = false;
    TIESelectionOptions selectionOptions_ = kDefaultSelectionOptions;
    double selectionAspectRatio_ = -1;
    std::vector<std::vector<uint8_t>> selectionStack_;
    bool polygonInProgress_ = false;
    bool lassoInProgress_ = false;
    bool rectDragInProgress_ = false;
    bool circleDragInProgress_ = false;
    TIEGrip gripDragged_ = ieNone;
    int moveState_ = -1;
    bool maskNeedsRebuild_ = false;
    TRect gripStartBox_;
    int antsPhase_ = 0;
    QTimer antsTimer_;
    TIESelectionBase savedSelectionBase_ = iesbClientArea;
    bool inMouseHandler_ = false;  // SelectionBase is forced to client coordinates

    TIEMouseInteract mouseInteract_ = 0;
    QPoint downPoint_, lastPoint_, prevPoint_, prevRawPoint_;
    int downViewX_ = 0, downViewY_ = 0;
    int polygonCountAtDown_ = 0;
    QPoint mousePosition_;  // raw position of the mouse event being handled
    bool captured_ = false;  // a left-button gesture runs between press and release
    int movingLayer_ = -1;
    TIEGrip layerGripDragged_ = ieNone;
    QRect resizeStartRect_;
    int savedCursor_ = 1785;
    int shownCursor_ = 1785;
    bool ownerGiven_ = false;

    // Passes an attached component's progress and finish events on to the view's.
    template <typename Component>
    void RelayEvents(Component& component);
    class ProcViewLink;
    std::unique_ptr<ProcViewLink> procLink_;
    std::unique_ptr<TZozozUdViewIOLink> ioLink_;
    std::unique_ptr<TZozozUdProc> attachedProc_;
    std::unique_ptr<TZozozUdIO> attachedIO_;
    TZozozUdView* navigator_ = nullptr;
    TIEView::THandle navigatorListener_ = -1;
    bool navigatorSyncing_ = false;

    std::unique_ptr<TIETransitionEffects> transition_;
};

}  // namespace vantrel
