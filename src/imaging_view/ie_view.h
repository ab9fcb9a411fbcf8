#pragma once
#include <cstdint>
#include <functional>
#include <list>

#include <QAbstractScrollArea>

#include "imaging_view/ie_view_types.h"
#include "qt_support/system_colors.h"

namespace vantrel {

class TIEBitmap;

// The base of the imaging library's display controls: a scroll area with a background colour,
// a border (plain or sunken), a resolution, mouse enter and leave events and the registry of
// bitmap-change listeners through which attached components learn that the view's picture
// object was replaced or that the view is going away.
class TIEView : public QAbstractScrollArea {
public:
    // Called with the owner given at registration, the view and 1 when the view is being
    // destroyed (0 otherwise).
    using TBitmapChangeCallback = std::function<void(void* owner, TIEView& view, int destroying)>;
    using THandle = intptr_t;

    explicit TIEView(QWidget* parent = nullptr);
    ~TIEView() override;

    TColor Background() const { return background_; }
    virtual void SetBackground(TColor color) { background_ = color; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);

    int DpiX() const { return dpiX_; }
    int DpiY() const { return dpiY_; }
    // A value of 0 keeps the old resolution.
    virtual void SetDpiX(int value);
    virtual void SetDpiY(int value);
    void SetDPI(int x, int y);

    virtual TIEBitmap* GetIEBitmap() { return nullptr; }
    virtual TIEBitmap* GetAlphaChannel() = 0;
    virtual bool HasAlphaChannel() = 0;
    virtual void RemoveAlphaChannel(bool merge) = 0;
    virtual void LockPaint() = 0;
    virtual int UnlockPaint() = 0;
    virtual int DecPaintLock() = 0;
    virtual void ImageChange() {}

    // Listener registry. A listener may unregister itself (or others) from inside its call;
    // handles not in the list, and negative ones, are ignored.
    THandle RegisterBitmapChange(TBitmapChangeCallback callback, void* owner);
    void UnregisterBitmapChange(THandle handle);
    // Tells every listener (registered at the start of the walk) that the picture object changed.
    virtual void CallBitmapChangeEvents();

    std::function<void(TIEView&)> OnMouseEnter;
    std::function<void(TIEView&)> OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Registration {
        THandle handle;
        TBitmapChangeCallback callback;
        void* owner;
    };
    void ApplyFrame();

    TColor background_ = clBtnFace;
    TBorderStyle borderStyle_ = bsSingle;
    bool ctl3D_ = true;
    int dpiX_ = 0;
    int dpiY_ = 0;
    std::list<Registration> listeners_;
    THandle nextHandle_ = 1;
};

}  // namespace vantrel
