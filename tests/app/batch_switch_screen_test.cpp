// `vantrel -batchconv` and `-batchscript` on a virtual X server of their own, watched and clicked
// as a user would: the report paints while the run goes on, a click on Stop ends the run within
// one file, and a run with a failed file stays on screen under auto-close. A named pipe in the
// list holds the run at a known file for as long as the test needs; every wait is for what the
// screen shows or the program does, never for time.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "support/build_tree.h"
#include "app/progress/pro_win.h"
#include "gui_support/event_wait.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// A reply of xcb, freed with free() as xcb asks.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
XcbReply<Reply> Own(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

// An X server of its own (tests/gui_support/on_virtual_screen.sh), with a connection that reads
// its screen and moves and clicks its pointer through the XTEST extension, as a mouse does.
class VirtualScreen {
public:
    VirtualScreen() {
        const auto script = vantrel::testing::SourceTree() / "tests/gui_support/on_virtual_screen.sh";
        server_.start(QString::fromStdString(script.string()), {"sh", "-c", "echo \"$DISPLAY\"; exec cat"});
        while (server_.state() != QProcess::NotRunning && !server_.canReadLine()) server_.waitForReadyRead(kEventWaitMs);
        if (!server_.canReadLine()) return;
        display_ = QString::fromUtf8(server_.readLine()).trimmed();
        connection_ = xcb_connect(display_.toUtf8().constData(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        constexpr std::string_view kTitleAtom = "_NET_WM_NAME";
        const auto atom = Own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(kTitleAtom.size()), kTitleAtom.data()),
            nullptr));
        if (!atom) return;
        titleAtom_ = atom->atom;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xtest_);
        ready_ = xtest != nullptr && xtest->present != 0;
    }
    ~VirtualScreen() {
        if (connection_ != nullptr) xcb_disconnect(connection_);
        // The end of its input ends the command, and the script then ends the server.
        server_.closeWriteChannel();
        if (!server_.waitForFinished(kEventWaitMs)) server_.kill();
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool Ready() const { return ready_; }
    const QString& Display() const { return display_; }

    // The top-level window on screen with a title, if any.
    std::optional<xcb_window_t> ShownWindow() const {
        const auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto attributes = Own(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !Title(children[i]).isEmpty()) {
                return children[i];
            }
        }
        return std::nullopt;
    }
    QString Title(xcb_window_t window) const {
        const auto name = Own(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, titleAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
        if (!name) return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                 xcb_get_property_value_length(name.get()));
    }
    // The window's place on the screen (empty once it is gone).
    QRect Geometry(xcb_window_t window) const {
        const auto geometry = Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
    }
    // What the screen shows in the rectangle.
    QImage Grab(const QRect& rect) const {
        const auto image = Own(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(rect.x()),
                          static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                          static_cast<uint16_t>(rect.height()), ~0u),
            nullptr));
        if (!image) return {};
        return QImage(xcb_get_image_data(image.get()), rect.width(), rect.height(), QImage::Format_RGB32).copy();
    }
    // Moves the pointer to the point and clicks the left button there.
    void Click(QPoint at) {
        FakeInput(XCB_MOTION_NOTIFY, 0, at);
        FakeInput(XCB_BUTTON_PRESS, 1, at);
        FakeInput(XCB_BUTTON_RELEASE, 1, at);
        xcb_flush(connection_);
    }

private:
    // The XTEST extension's FakeInput request.
    void FakeInput(uint8_t type, uint8_t detail, QPoint at) {
        struct Request {
            uint8_t major = 0, minor = 0;
            uint16_t length = 0;  // xcb fills in these three
            uint8_t type = 0, detail = 0;
            uint16_t pad0 = 0;
            uint32_t time = XCB_CURRENT_TIME;
            uint32_t root = 0;
            uint32_t pad1[2] = {};
            int16_t rootX = 0, rootY = 0;
            uint8_t pad2[7] = {};
            uint8_t deviceId = 0;
        } request;
        static_assert(sizeof(Request) == 36);
        request.type = type;
        request.detail = detail;
        request.root = root_;
        request.rootX = static_cast<int16_t>(at.x());
        request.rootY = static_cast<int16_t>(at.y());
        constexpr uint8_t kFakeInput = 2;
        // xcb takes the two entries before the request's for its own use.
        iovec parts[3] = {};
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof(request);
        xcb_protocol_request_t protocol = {1, &xtest_, kFakeInput, 1};
        xcb_send_request(connection_, 0, parts + 2, &protocol);
    }

    QProcess server_;
    QString display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t titleAtom_ = XCB_ATOM_NONE;
    xcb_extension_t xtest_ = {"XTEST", 0};
    bool ready_ = false;
};

// Where the progress window of the size has its parts, as the window itself lays them out.
struct ProgressLayout {
    QRect Report;     // the report's text area
    QRect Stop;
    QRect Close;
    QRect AutoClose;  // the inside of the auto-close box's indicator
};

ProgressLayout LayoutOfProgressWindow(QSize size) {
    TProWin window;
    window.resize(size);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto place = [&](const QWidget& part, QRect rect) { return rect.translated(part.mapTo(&window, QPoint())); };
    const QWidget& report = *window.findChild<QPlainTextEdit*>("Report")->viewport();
    const QWidget& stop = *window.findChild<QPushButton*>("Button1");
    const QWidget& close = *window.findChild<QPushButton*>("Button2");
    const QCheckBox& autoClose = *window.findChild<QCheckBox*>("autoclose");
    QStyleOptionButton option;
    option.initFrom(&autoClose);
    const QRect indicator = autoClose.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &autoClose);
    ProgressLayout layout{place(report, report.rect()), place(stop, stop.rect()), place(close, close.rect()),
                          place(autoClose, indicator.adjusted(3, 3, -3, -3))};
    window.hide();
    return layout;
}

bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

// The lines of text the picture of the report shows: runs of rows with ink.
int TextLines(const QImage& report) {
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < report.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < report.width() && !ink; ++x) ink = IsInk(report.pixel(x, y));
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

bool HasInk(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (IsInk(picture.pixel(x, y))) return true;
        }
    }
    return false;
}

// The lines the history log holds after the runs.
std::string HistoryText(const fs::path& home) {
    std::string text;
    for (const fs::directory_entry& entry : fs::directory_iterator(home / "History")) text += ReadFileBytes(entry.path());
    return text;
}

class BatchSwitchOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "no Xvfb";
        fs::create_directories(folder_ / "home");
        // The window laid out here reads and writes the settings of a folder of its own.
        setenv("VANTREL_HOME", (folder_ / "layout-home").c_str(), 1);
        screen_ = std::make_unique<VirtualScreen>();
        ASSERT_TRUE(screen_->Ready()) << "no virtual X server with XTEST";
    }
    void TearDown() override {
        if (lease_ >= 0) close(lease_);
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        screen_.reset();
        unsetenv("VANTREL_HOME");
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    void CopySample(const std::string& name) const {
        fs::copy_file(vantrel::testing::SourceTree() / "resources" / "samples" / "photo.bmp", folder_ / name);
    }
    // Holds the picture with a lease, as a file server does: its reader waits until the test lets
    // it go on.
    void HoldWithLease(const std::string& name) {
        lease_ = open(Path(name).c_str(), O_RDONLY);
        ASSERT_GE(lease_, 0);
        // The lease's holder is told of the reader by a signal.
        std::signal(SIGIO, SIG_IGN);
        if (fcntl(lease_, F_SETLEASE, F_WRLCK) != 0) GTEST_SKIP() << "no leases here: " << std::strerror(errno);
    }
    // Lets a reader waiting at the held picture go on; false when none waits.
    bool ReleaseLease() {
        if (fcntl(lease_, F_GETLEASE) == F_WRLCK) return false;
        fcntl(lease_, F_SETLEASE, F_UNLCK);
        close(lease_);
        lease_ = -1;
        return true;
    }
    // The list file of the pictures, one line each.
    std::string WriteList(const std::vector<std::string>& names) const {
        std::string lines;
        for (const std::string& name : names) lines += Path(name) + "\r\n";
        WriteFileBytes(folder_ / "list.txt", lines);
        return Path("list.txt");
    }

    void StartProgram(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VANTREL_HOME", QString::fromStdString((folder_ / "home").string()));
        environment.insert("DISPLAY", screen_->Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program_.setProcessEnvironment(environment);
        program_.start(QString::fromStdString(vantrel::testing::BuiltProgram("vantrel").string()), arguments);
        ASSERT_TRUE(program_.waitForStarted(kEventWaitMs));
    }
    bool Running() const { return program_.state() != QProcess::NotRunning; }
    // Waits for the program's window; its place and its parts' places.
    void WaitForWindow() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Running() || screen_->ShownWindow(); }, kEventWaitMs));
        ASSERT_TRUE(Running()) << "the program ended before its window showed";
        window_ = *screen_->ShownWindow();
        place_ = screen_->Geometry(window_);
        layout_ = LayoutOfProgressWindow(place_.size());
    }
    QImage Shows(const QRect& part) const { return screen_->Grab(part.translated(place_.topLeft())); }
    void Click(const QRect& part) { screen_->Click(place_.topLeft() + part.center()); }
    // Waits until the window's title reads the text.
    bool TitleReads(const QString& text) {
        return QTest::qWaitFor([&] { return !Running() || screen_->Title(window_) == text; }, kEventWaitMs) &&
               Running();
    }
    // Clicks Close and waits for the program's end; its exit status.
    int CloseAndWait() {
        Click(layout_.Close);
        EXPECT_TRUE(program_.waitForFinished(kEventWaitMs));
        return program_.exitCode();
    }

    TempFolder folder_;
    int lease_ = -1;
    std::unique_ptr<VirtualScreen> screen_;
    QProcess program_;
    xcb_window_t window_ = 0;
    QRect place_;
    ProgressLayout layout_;
};

// A lease holds the run at the third file: the first two have their report lines on screen while
// it waits. Stop is clicked then; the auto-close box is clicked next, and its check mark shows
// that the window has taken both clicks before the lease lets the run go on.
TEST_F(BatchSwitchOnScreen, ReportPaintsWhileTheRunGoesOnAndStopEndsItWithinOneFile) {
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"}) CopySample(name);
    const std::string list = WriteList({"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"});
    WriteFileBytes(folder_ / "invert.qxs", "H\r\n\r\n$Qx_invert$\r\n[Output]\r\nVer=5.2\r\nType=4\r\n");
    struct Case {
        const char* name;
        QStringList arguments;
    };
    for (const Case& c : {Case{"-batchconv", {"-batchconv", "-topng", QString::fromStdString(list)}},
                          Case{"-batchscript", {"-batchscript", QString::fromStdString(Path("invert.qxs")),
                                                QString::fromStdString(list)}}}) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) fs::remove(folder_ / name);
        fs::remove_all(folder_ / "home");
        HoldWithLease("c.bmp");
        StartProgram(c.arguments);
        WaitForWindow();
        // The header's five lines and one line for each of the two files done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return TextLines(Shows(layout_.Report)) >= 7; }, kEventWaitMs))
            << "the report never painted while the run waited at the third file";
        ASSERT_FALSE(HasInk(Shows(layout_.AutoClose)));
        Click(layout_.Stop);
        Click(layout_.AutoClose);
        ASSERT_TRUE(QTest::qWaitFor([&] { return HasInk(Shows(layout_.AutoClose)); }, kEventWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ReleaseLease() || !Running(); }, kEventWaitMs));
        ASSERT_TRUE(TitleReads("Convert terminated by user")) << "a stopped run stays on screen";
        EXPECT_EQ(CloseAndWait(), 130);
        // The file being converted when Stop came is finished; none after it is begun.
        EXPECT_TRUE(fs::exists(folder_ / "a.png") && fs::exists(folder_ / "b.png") && fs::exists(folder_ / "c.png"));
        EXPECT_FALSE(fs::exists(folder_ / "d.png") || fs::exists(folder_ / "e.png"));
        const std::string history = HistoryText(folder_ / "home");
        EXPECT_NE(history.find("OK : " + Path("c.bmp")), std::string::npos) << history;
        EXPECT_NE(history.find("Convert terminated by user\r\nStopped: 2 Files Not Converted."), std::string::npos)
            << history;
    }
}

// Auto-close closes only a run in which no file failed: here the window waits for the user, who
// can still uncheck the box, and the program ends with the failure's status once closed.
TEST_F(BatchSwitchOnScreen, AutoCloseKeepsARunWithAFailedFileOnScreen) {
    fs::create_directories(folder_ / "home");
    WriteFileBytes(folder_ / "home" / "vantrel.ini", "[Main]\r\nAutoClosePro=1\r\n");
    CopySample("a.bmp");
    WriteFileBytes(folder_ / "broken.bmp", "BM not a picture");
    StartProgram({"-batchconv", "-topng", QString::fromStdString(WriteList({"a.bmp", "broken.bmp"}))});
    WaitForWindow();
    ASSERT_TRUE(TitleReads("Complete!"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Running() || HasInk(Shows(layout_.AutoClose)); }, kEventWaitMs));
    Click(layout_.AutoClose);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Running() || !HasInk(Shows(layout_.AutoClose)); }, kEventWaitMs));
    ASSERT_TRUE(Running()) << "the window closed on its own after a failed file";
    EXPECT_EQ(CloseAndWait(), 1);
    EXPECT_TRUE(fs::exists(folder_ / "a.png"));
}

}  // namespace
}  // namespace vantrel::testing
