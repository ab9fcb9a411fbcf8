/*
 * Tests screen capture against a fake grabber whose 320 x 400 screen gives each pixel its own
 * colour and reports one fixed window under the pointer. Picking an area or a window opens a modal
 * overlay; OverlayDriver polls for it and runs the next script of clicks, keys and moves on it.
 * Meanwhile the capture passes its bitmap to Record, which counts it and keeps its size, format
 * and top-left colour. Further tests check ClipToScreen, GrabScreenRect and SizeHintPlace, and the
 * main window's menu entries and Ctrl shortcuts: the capture becomes an unsaved editor picture,
 * and without an X11 session each command shows a message.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <vector>

#include "app/dialogs/area_picker.h"
#include "app/dialogs/screen_capture.h"
#include "app/dialogs/window_picker.h"
#include "app/dialogs/x11_screen_grabber.h"
#include "app/script/editor_picture.h"
#include "app/script/script_page.h"
#include "app/script/script_preview.h"
#include "conversion/message_format.h"
#include "desktop_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/ini_file.h"
#include "platform/screen_grabber.h"

namespace vantrel::testing {
namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 400;
// The window the fake reports: 100 x 60 from (20, 30).
const TRect kWindowUnderPointer = Rect(20, 30, 120, 90);

// Every pixel of the fake screen has a colour of its own.
QRgb ScreenPixel(int x, int y) { return qRgb(x % 256, y % 256, x / 256 * 64 + y / 256 * 128); }

// A screen of kScreenWidth x kScreenHeight with one window under the pointer.
class FakeScreenGrabber : public TScreenGrabber {
public:
    TSize ScreenSize() const override { return {kScreenWidth, kScreenHeight}; }
    // Fills the target with ScreenPixel colours at screen coordinates, so a captured pixel shows
    // where it came from. For a rect at (40, 100), the target's (0, 0) holds ScreenPixel(40, 100).
    void CopyScreenRect(const TRect& rect, TBitmap& target) override {
        target.SetPixelFormat(pf32bit);  // the grab must still answer 24 bits
        target.SetSize(rect.Width(), rect.Height());
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                const QRgb pixel = ScreenPixel(rect.Left + x, rect.Top + y);
                // Four bytes per pixel in blue, green, red order; the fourth byte is not written.
                uint8_t* bgra = target.ScanLine(y) + x * 4;
                bgra[0] = static_cast<uint8_t>(qBlue(pixel));
                bgra[1] = static_cast<uint8_t>(qGreen(pixel));
                bgra[2] = static_cast<uint8_t>(qRed(pixel));
            }
        }
    }
    // The same window wherever the pointer is.
    TRect WindowUnderPointer() override { return kWindowUnderPointer; }
};

// The capture result the editor was given.
struct Captured {
    // How many captures reached the editor callback.
    int Count = 0;
    TPixelFormat Format = pfDevice;
    int Width = 0;
    int Height = 0;
    // The first pixel's colour, which locates the captured rectangle on the screen.
    QRgb TopLeft = 0;
};

// Drives each overlay that opens, in turn, with the next script.
class OverlayDriver {
public:
    using Script = std::function<void(QWidget& overlay)>;
    // Polls every 5 ms, so the scripts run from the event loop that the modal overlay keeps going.
    explicit OverlayDriver(std::vector<Script> scripts) : scripts_(std::move(scripts)) {
        timer_.callOnTimeout([this] { Poll(); });
        timer_.start(5);
    }
    // How many overlays were given a script; tests use it to prove that a second overlay opened.
    size_t Driven() const { return next_; }

private:
    void Poll() {
        QWidget* overlay = QApplication::activeModalWidget();
        // Only the active modal widget is driven. The property marks an overlay already handed a
        // script, so one that stays open across polls is not driven twice, and once the scripts
        // run out further overlays are left alone.
        if (overlay == nullptr || overlay->property("driven").toBool() || next_ >= scripts_.size()) return;
        overlay->setProperty("driven", true);
        // Scripts are taken in order, one per overlay.
        scripts_[next_++](*overlay);
    }
    std::vector<Script> scripts_;
    size_t next_ = 0;
    QTimer timer_;
};

void Click(QWidget& overlay, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&overlay, button, {}, at);
}

void MoveWithButton(QWidget& overlay, QPoint at, Qt::MouseButtons buttons) {
    // Sends a move with the given buttons held, so both a drag with the left button down and a
    // hover with none can be tested.
    QMouseEvent move(QEvent::MouseMove, at, overlay.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&overlay, &move);
}

class ScreenCapture : public DesktopTest {
protected:
    // Each bitmap goes to Record. The fake grabber replaces the real one and Wait does nothing, so
    // no delay is spent.
    ScreenCapture() : capture_(window_, [this](const TBitmap& bitmap) { Record(bitmap); }) {
        capture_.MakeGrabber = [] { return std::make_unique<FakeScreenGrabber>(); };
        capture_.Wait = [](int) {};
        // Shown so the test can check that it is hidden during the capture and visible again
        // afterwards.
        window_.show();
    }
    void Record(const TBitmap& bitmap) {
        EXPECT_FALSE(window_.isVisible()) << "the main window is hidden while the screen is read";
        // The first three bytes of row 0 are read as blue, green, red.
        const uint8_t* bgr = bitmap.ScanLine(0);
        captured_ = {captured_.Count + 1, bitmap.PixelFormat(), bitmap.Width(), bitmap.Height(),
                     qRgb(bgr[2], bgr[1], bgr[0])};
    }

    QWidget window_;
    TScreenCapture capture_;
    Captured captured_;
    ScopedMessageBoxes boxes_;
};

TEST_F(ScreenCapture, TwoClicksCaptureTheRectangleTheySpanAt24Bits) {
    OverlayDriver driver({[](QWidget& overlay) {
        EXPECT_EQ(overlay.objectName(), "Form2");
        // The overlay covers the whole fake screen.
        EXPECT_EQ(overlay.geometry(), QRect(0, 0, kScreenWidth, kScreenHeight));
        Click(overlay, {100, 100});
        // The clicks span x 40 to 100 and y 100 to 300: 60 x 200 with its top-left at (40, 100),
        // whatever order the corners came in.
        Click(overlay, {40, 300});
    }});
    capture_.CaptureArea();
    EXPECT_EQ(captured_.Count, 1);
    // The 32-bit grab is handed on at 24 bits.
    EXPECT_EQ(captured_.Format, pf24bit);
    EXPECT_EQ(QSize(captured_.Width, captured_.Height), QSize(60, 200));
    EXPECT_EQ(captured_.TopLeft, ScreenPixel(40, 100));
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ScreenCapture, PressDragAndReleaseKeepTheRectangleFollowingUntilASecondClick) {
    OverlayDriver driver({[](QWidget& overlay) {
        auto& picker = static_cast<TForm2&>(overlay);
        // Press, drag and release do not end the picking.
        QTest::mousePress(&overlay, Qt::LeftButton, {}, {10, 10});
        MoveWithButton(overlay, {50, 60}, Qt::LeftButton);
        QTest::mouseRelease(&overlay, Qt::LeftButton, {}, {50, 60});
        EXPECT_TRUE(overlay.isVisible());
        MoveWithButton(overlay, {70, 90}, Qt::NoButton);
        // Moving without a button still drags the free corner, so the selection runs to (70, 90).
        EXPECT_EQ(picker.Selection(), Rect(10, 10, 70, 90));
        // The second click fixes the corner at (80, 95), which gives 70 x 85 from (10, 10).
        Click(overlay, {80, 95});
    }});
    capture_.CaptureArea();
    EXPECT_EQ(QSize(captured_.Width, captured_.Height), QSize(70, 85));
}

TEST_F(ScreenCapture, AnEmptyAreaIsRefusedAndThePickingStartsAgain) {
    OverlayDriver driver({[](QWidget& overlay) {
                              Click(overlay, {100, 100});
                              // Both clicks have the same x: zero width, so the area is refused.
                              Click(overlay, {100, 300});
                          },
                          [](QWidget& overlay) {
                              Click(overlay, {10, 20});
                              // The second overlay gets the second script: 20 x 5 from (10, 20) to
                              // (30, 25).
                              Click(overlay, {30, 25});
                          }});
    capture_.CaptureArea();
    EXPECT_EQ(driver.Driven(), 2u);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Error selecting rectangle, try again!");
    EXPECT_EQ(captured_.Count, 1);
    EXPECT_EQ(QSize(captured_.Width, captured_.Height), QSize(20, 5));
}

TEST_F(ScreenCapture, EscapeAndTheRightButtonCancelWithoutCaptureOrMessage) {
    OverlayDriver driver({[](QWidget& overlay) {
                              Click(overlay, {100, 100});
                              // Escape after the first corner cancels the picking.
                              QTest::keyClick(&overlay, Qt::Key_Escape);
                          },
                          [](QWidget& overlay) { Click(overlay, {100, 100}, Qt::RightButton); }});
    capture_.CaptureArea();
    // Two captures, one for each way of cancelling; both overlays were driven and nothing was
    // captured.
    capture_.CaptureArea();
    EXPECT_EQ(driver.Driven(), 2u);
    EXPECT_EQ(captured_.Count, 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(ScreenCapture, FullScreenAndTheWindowUnderThePointer) {
    // The full screen needs no overlay.
    capture_.CaptureFullscreen();
    EXPECT_EQ(QSize(captured_.Width, captured_.Height), QSize(kScreenWidth, kScreenHeight));
    OverlayDriver driver({[](QWidget& overlay) {
        EXPECT_EQ(overlay.objectName(), "Form3");
        MoveWithButton(overlay, {50, 50}, Qt::NoButton);
        // Hovering shows the rectangle the grabber reports for the window under the pointer.
        EXPECT_EQ(static_cast<TForm3&>(overlay).HoverRect(), kWindowUnderPointer);
        Click(overlay, {50, 50});
    }});
    capture_.CaptureObject();
    // Rect(20, 30, 120, 90) is 100 x 60 from (20, 30).
    EXPECT_EQ(QSize(captured_.Width, captured_.Height), QSize(100, 60));
    EXPECT_EQ(captured_.TopLeft, ScreenPixel(20, 30));
    EXPECT_EQ(captured_.Format, pf24bit);
}

TEST(ScreenGrab, RectanglesAreClippedToTheScreen) {
    struct Case {
        TRect Asked;
        TRect Clipped;
    };
    // Corners outside the screen are pulled to its edges. A rectangle wholly right of the screen,
    // or with no width, clips to empty.
    const Case cases[] = {
        {Rect(-10, -20, 30, 40), Rect(0, 0, 30, 40)},
        {Rect(300, 390, 400, 500), Rect(300, 390, kScreenWidth, kScreenHeight)},
        {Rect(5, 6, 7, 8), Rect(5, 6, 7, 8)},
        {Rect(400, 0, 500, 10), {}},
        {Rect(10, 10, 10, 50), {}},
    };
    FakeScreenGrabber grabber;
    for (const Case& c : cases) {
        EXPECT_EQ(ClipToScreen(c.Asked, grabber.ScreenSize()), c.Clipped) << c.Asked.Left << "," << c.Asked.Top;
        if (c.Clipped.Width() > 0) {
            // A non-empty clip gives a bitmap of the clipped size.
            const std::unique_ptr<TBitmap> grabbed = GrabScreenRect(grabber, c.Asked);
            EXPECT_EQ(QSize(grabbed->Width(), grabbed->Height()), QSize(c.Clipped.Width(), c.Clipped.Height()));
        } else {
            // An empty clip throws EInvalidArgument instead of grabbing.
            EXPECT_THROW(GrabScreenRect(grabber, c.Asked), EInvalidArgument);
        }
    }
}

TEST(ScreenGrab, SizeHintStaysOffTheSideOfTheAnchor) {
    const QPoint anchor(100, 100);
    // Left of or above the anchor, the hint moves 36 pixels further left or up (50 to 14, 60 to
    // 24). Right of or below it, the hint sits at the point itself.
    EXPECT_EQ(SizeHintPlace({50, 60}, anchor), QPoint(14, 24));
    EXPECT_EQ(SizeHintPlace({150, 60}, anchor), QPoint(150, 24));
    EXPECT_EQ(SizeHintPlace({50, 160}, anchor), QPoint(14, 160));
    EXPECT_EQ(SizeHintPlace({150, 160}, anchor), QPoint(150, 160));
}

using ScreenCaptureMenu = DesktopTest;

TEST_F(ScreenCaptureMenu, TheCaptureBecomesTheEditorPictureUnderTheSameFileName) {
    ScopedMessageBoxes boxes;
    Main().ScreenCapture().MakeGrabber = [] { return std::make_unique<FakeScreenGrabber>(); };
    Main().ScreenCapture().Wait = [](int) {};
    Main().findChild<QTabWidget*>("NoteBook")->setCurrentIndex(TMain::kBatchPage);
    // The Batch page is current and the settings are saved, recording the editor's file name
    // before the capture.
    Main().SaveSettings();
    const std::string fileName = TIniFile(GetIniFileName()).ReadString("Main", "Filename", "");
    OverlayDriver driver({[](QWidget& overlay) {
        Click(overlay, {100, 100});
        Click(overlay, {40, 300});
    }});
    Main().findChild<QAction*>("CaptureArea1")->trigger();
    EXPECT_TRUE(boxes.Boxes().empty());
    // The capture switches to the Script page, and its picture is the area grabbed.
    EXPECT_EQ(Main().findChild<QTabWidget*>("NoteBook")->currentIndex(), TMain::kScriptPage);
    EXPECT_EQ(Main().findChild<QLabel*>("ImgInfo")->text(), "60 x 200");
    EXPECT_EQ(Main().ScriptPage().Picture().Picture().pixel(0, 0), ScreenPixel(40, 100));
    Main().SaveSettings();
    // Saving the settings again keeps the file name: the capture did not bring a name of its own.
    EXPECT_EQ(TIniFile(GetIniFileName()).ReadString("Main", "Filename", ""), fileName);
}

// A capture exists only in memory: after each of the three, whatever replaces the editor
// picture or ends the program first asks to save it, also when its file name is the sample's.
class CapturedPicture : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        Main().ScreenCapture().MakeGrabber = [] { return std::make_unique<FakeScreenGrabber>(); };
        Main().ScreenCapture().Wait = [](int) {};
        // Shown so the Ctrl shortcuts reach the main window.
        Main().show();
    }
    // Presses the capture's keys in the active main window; true once the capture and the
    // preview after it have ended.
    bool Capture(Qt::Key key) {
        Main().activateWindow();
        // Key clicks reach only the active window; if it cannot be activated, the method answers
        // false.
        if (!QTest::qWaitForWindowActive(&Main())) return false;
        QTest::keyClick(&Main(), key, Qt::ControlModifier);
        return Settled();
    }
    // True once the picture loading and the preview after it have ended.
    bool Settled() {
        // Both waits must succeed: the picture load and then the preview started after it.
        return EditorLoaded() &&
               QTest::qWaitFor([this] { return !Main().ScriptPage().Preview().Running(); }, kEventWaitMs);
    }
    // The size of the editor picture.
    QString Shown() { return Main().findChild<QLabel*>("ImgInfo")->text(); }
    std::string SaveQuestion() {
        // The save question names the editor's current file name.
        return FormatText(LanguageMessages.MsgSaveChanges, {Main().ScriptPage().ImageFileName()});
    }
};

TEST_F(CapturedPicture, EachCaptureCountsAsChangedThroughThePreviewAfterIt) {
    struct Case {
        const char* name;
        Qt::Key key;
        QString shown;
    };
    // Full screen takes no overlay, so the two scripts serve the area capture and then the window
    // capture.
    OverlayDriver driver({[](QWidget& overlay) {
                              Click(overlay, {100, 100});
                              Click(overlay, {40, 300});
                          },
                          [](QWidget& overlay) { Click(overlay, {50, 50}); }});
    // Ctrl+F12 is the full screen, Ctrl+F11 the area, Ctrl+F10 the window.
    for (const Case& c : {Case{"full screen", Qt::Key_F12, "320 x 400"}, Case{"area", Qt::Key_F11, "60 x 200"},
                          Case{"window", Qt::Key_F10, "100 x 60"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Capture(c.key));
        ASSERT_EQ(Shown(), c.shown);
        // The capture counts as a changed picture from the start, through the preview that follows
        // it.
        EXPECT_TRUE(Main().ScriptPage().PictureChanged());
        const size_t asked = boxes_.Boxes().size();
        // Cancel is queued for the save question that closing asks.
        boxes_.QueueAnswer(TModalResult::mrCancel);
        Main().close();
        ASSERT_EQ(boxes_.Boxes().size(), asked + 1);
        EXPECT_EQ(boxes_.Boxes().back().text, SaveQuestion());
        EXPECT_TRUE(Main().isVisible()) << "Cancel keeps the window and the capture";
    }
}

TEST_F(CapturedPicture, EveryWayOutAsksCancelKeepsTheCaptureAndNoDiscardsIt) {
    const std::string other = WritePicture("pics/other.png", 8, 6);
    TQsShellList& browser = BrowseTo(Folder() / "pics");
    browser.setCurrentIndex(browser.model()->index(0, 0));
    // File > Open is answered with the other picture.
    Main().Dialogs.OpenFile = [&](const QString&, const QString&) { return QString::fromStdString(other); };
    // Drags the other picture's file onto the main window: an enter event, then the drop.
    const auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(other))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &dropped);
    };
    // Builds a way out that triggers the named menu action.
    const auto entry = [&](const char* name) { return [this, name] { Main().findChild<QAction*>(name)->trigger(); }; };
    struct Case {
        const char* name;
        std::function<void()> wayOut;
    };
    // Exit last: its No ends the window.
    for (const Case& c : {Case{"File > Open", entry("Open1")}, Case{"Edit", entry("Edit1")}, Case{"drop", drop},
                          Case{"Exit", entry("Exit2")}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Capture(Qt::Key_F12));
        ASSERT_EQ(Shown(), "320 x 400");
        const std::string question = SaveQuestion();
        const size_t asked = boxes_.Boxes().size();
        // With Cancel queued, the way out asks one question and the capture stays.
        boxes_.QueueAnswer(TModalResult::mrCancel);
        c.wayOut();
        ASSERT_EQ(boxes_.Boxes().size(), asked + 1);
        EXPECT_EQ(boxes_.Boxes().back().text, question);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Shown(), "320 x 400") << "Cancel keeps the capture";
        EXPECT_TRUE(Main().isVisible());
        // With No queued, the same question comes again and the way out goes ahead.
        boxes_.QueueAnswer(TModalResult::mrNo);
        c.wayOut();
        ASSERT_EQ(boxes_.Boxes().size(), asked + 2);
        EXPECT_EQ(boxes_.Boxes().back().text, question);
        ASSERT_TRUE(Settled());
        // Exit's No ends the window; each of the other ways out replaces the capture with the 8 x
        // 6 picture.
        if (std::string_view(c.name) == "Exit") {
            EXPECT_FALSE(Main().isVisible()) << "No lets the program end";
        } else {
            EXPECT_EQ(Shown(), "8 x 6") << "No discards the capture";
        }
    }
}

TEST_F(ScreenCaptureMenu, WithoutAnX11SessionTheCommandsSaySo) {
    ScopedMessageBoxes boxes;
    // No X11 session is available here, so the real grabber cannot be made.
    EXPECT_THROW(MakeX11ScreenGrabber(), ECaptureUnavailable);
    // Both menu entries run with the grabber factory this test leaves unchanged.
    for (const char* command : {"CaptureFullscreen1", "CaptureArea1"}) Main().findChild<QAction*>(command)->trigger();
    // The object capture's menu entry is hidden; its shortcut still reaches it.
    EXPECT_FALSE(Main().findChild<QAction*>("CaptureObject1")->isVisible());
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    // Ctrl+F10 starts the object capture even though its entry is hidden.
    QTest::keyClick(&Main(), Qt::Key_F10, Qt::ControlModifier);
    // One message each for the two entries and the shortcut.
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    for (const auto& box : boxes.Boxes()) EXPECT_EQ(box.text, "Screen capture needs an X11 session; it is not available here.");
}

}  // namespace
}  // namespace vantrel::testing
