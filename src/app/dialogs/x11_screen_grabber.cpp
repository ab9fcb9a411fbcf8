/*
 * Implements the screen grabber for X11 sessions. Pixels are read through Qt's primary screen,
 * converted to 24-bit rows and copied into the bitmap. The window under the pointer comes from xcb
 * queries: the pointer position, then the root's children searched from the top of the stack down.
 * This program's visible top-level windows are mapped to the root child that holds each one and
 * are skipped, so the overlay is not answered as the pointed window. MakeX11ScreenGrabber refuses
 * Wayland sessions, and applications without an xcb connection or a primary screen.
 */
#include "app/dialogs/x11_screen_grabber.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/graphics/bitmap.h"

namespace vantrel {

namespace {

// One message serves every refusal in MakeX11ScreenGrabber.
constexpr char kNeedsX11[] = "Screen capture needs an X11 session; it is not available here.";

// A reply of xcb, freed with free() as xcb asks.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// A failed request gives a null reply, which becomes an empty owner that callers test; a non-null
// reply is freed on every return path.
template <typename Reply>
XcbReply<Reply> Own(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

class TX11ScreenGrabber : public TScreenGrabber {
public:
    // root_ is the root window of the first screen in the connection's setup, and every pointer
    // and stack query starts there.
    TX11ScreenGrabber(xcb_connection_t* connection, QScreen& screen)
        : connection_(connection), screen_(screen), root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {}

    TSize ScreenSize() const override {
        const QSize size = screen_.geometry().size();
        return {size.width(), size.height()};
    }

    void CopyScreenRect(const TRect& rect, TBitmap& target) override {
        // Window 0 with a rectangle reads that part of the whole screen; Format_BGR888 gives three
        // bytes per pixel, stored blue, green, red.
        const QImage pixels = screen_.grabWindow(0, rect.Left, rect.Top, rect.Width(), rect.Height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_BGR888);
        if (pixels.isNull()) throw Error("The screen could not be read.");
        target.SetPixelFormat(pf24bit);
        target.SetSize(pixels.width(), pixels.height());
        // Rows are copied one at a time, width * 3 bytes each, because a QImage line may carry
        // padding: a 10-pixel row holds 30 bytes of pixels in a 32-byte line.
        for (int y = 0; y < pixels.height(); ++y) {
            std::memcpy(target.ScanLine(y), pixels.constScanLine(y), static_cast<size_t>(pixels.width()) * 3);
        }
    }

    TRect WindowUnderPointer() override {
        const auto pointer = Own(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
        const auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        const TSize screen = ScreenSize();
        // When either reply fails, the whole screen is answered, so the caller still gets a usable
        // frame.
        if (!pointer || !tree) return Rect(0, 0, screen.cx, screen.cy);
        const std::set<xcb_window_t> own = OwnTopLevels();
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        // The children come bottom to top: the first hit from the end is the topmost.
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i) {
            // This program's windows and windows that are not viewable are skipped, so only what
            // is visible under the overlay can be hit.
            if (own.contains(children[i]) || !Viewable(children[i])) continue;
            const TRect frame = Frame(children[i]);
            // Right and Bottom are exclusive: a frame with Left 100 and Right 150 is hit at x 149
            // and not at x 150.
            if (pointer->root_x >= frame.Left && pointer->root_x < frame.Right && pointer->root_y >= frame.Top &&
                pointer->root_y < frame.Bottom) {
                return frame;
            }
        }
        return Rect(0, 0, screen.cx, screen.cy);
    }

private:
    bool Viewable(xcb_window_t window) const {
        const auto attributes = Own(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    TRect Frame(xcb_window_t window) const {
        const auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!geometry) return {};
        // X gives the inner size, and the border lies on both sides; x 100, width 40 and
        // border_width 5 give Right 100 + 40 + 10 = 150.
        const int border = geometry->border_width * 2;
        return Rect(geometry->x, geometry->y, geometry->x + geometry->width + border,
                    geometry->y + geometry->height + border);
    }

    // The root's children that hold this program's windows (a window manager may have put
    // each into a frame of its own).
    std::set<xcb_window_t> OwnTopLevels() const {
        std::set<xcb_window_t> own;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible()) own.insert(RootChildOf(static_cast<xcb_window_t>(window->winId())));
        }
        return own;
    }

    xcb_window_t RootChildOf(xcb_window_t window) const {
        for (;;) {
            const auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
            // Climbs parent links until the parent is the root. A failed query or a window without
            // a parent stops the climb and answers the window reached so far.
            if (!tree || tree->parent == root_ || tree->parent == XCB_NONE) return window;
            window = tree->parent;
        }
    }

    xcb_connection_t* connection_;
    QScreen& screen_;
    xcb_window_t root_;
};

}  // namespace

std::unique_ptr<TScreenGrabber> MakeX11ScreenGrabber() {
    // Under a Wayland session an X11 client sees only the other X11 clients, not the screen.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) throw ECaptureUnavailable(kNeedsX11);
    // qGuiApp is null while no QGuiApplication exists, and nativeInterface answers null when the
    // platform is not xcb; both cases end in the refusal below.
    const auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (x11 == nullptr || x11->connection() == nullptr || screen == nullptr) throw ECaptureUnavailable(kNeedsX11);
    return std::make_unique<TX11ScreenGrabber>(x11->connection(), *screen);
}

}  // namespace vantrel
