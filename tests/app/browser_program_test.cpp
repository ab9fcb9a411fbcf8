// The desktop program started twice on a virtual X server: the folder its browser saves at
// closing brings it back to a folder with items, never to an empty value.
#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "support/build_tree.h"
#include "gui_support/event_wait.h"
#include "platform/ini_file.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// An X server of the test's own, on a display it picks itself. It never resets: by default the
// server resets when its last client leaves, and a client connecting meanwhile is refused.
class VirtualScreen {
public:
    VirtualScreen() {
        server_.start(QStandardPaths::findExecutable("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
        if (!server_.waitForReadyRead(testing::kEventWaitMs)) return;
        display_ = QStringLiteral(":%1").arg(QString::fromLatin1(server_.readLine().trimmed())).toStdString();
    }
    ~VirtualScreen() {
        server_.terminate();
        server_.waitForFinished(testing::kEventWaitMs);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // Empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    QProcess server_;
    std::string display_;
};

// A client of the X server that sees top-level windows appear and closes them as a window
// manager's close button does.
class WindowCloser {
public:
    explicit WindowCloser(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
        protocols_ = Atom("WM_PROTOCOLS");
        deleteWindow_ = Atom("WM_DELETE_WINDOW");
    }
    ~WindowCloser() { xcb_disconnect(connection_); }
    bool Connected() const { return !xcb_connection_has_error(connection_); }
    WindowCloser(const WindowCloser&) = delete;
    WindowCloser& operator=(const WindowCloser&) = delete;

    // The next top-level window shown (not a popup); none when none comes in time.
    std::optional<xcb_window_t> NextShownWindow() {
        pollfd connection{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
        for (;;) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(connection_), &std::free);
            if (!event) {
                if (xcb_connection_has_error(connection_) || ::poll(&connection, 1, testing::kEventWaitMs) <= 0)
                    return std::nullopt;
                continue;
            }
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (!mapped->override_redirect) return mapped->window;
        }
    }
    void Close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t Atom(const char* name) {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection_;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

// Starts the desktop program with no argument, closes its main window once it shows and answers
// the folder the browser saved, or in parentheses what went wrong.
std::string RunAndClose(const std::string& display, const fs::path& userFolder, const fs::path& home) {
    WindowCloser closer(display);
    if (!closer.Connected()) return "(no connection to the X server)";
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VANTREL_HOME", QString::fromStdString(userFolder.string()));
    environment.insert("HOME", QString::fromStdString(home.string()));
    program.setProcessEnvironment(environment);
    program.start(QString::fromStdString(vantrel::testing::BuiltProgram("vantrel").string()), {});
    const std::optional<xcb_window_t> window = closer.NextShownWindow();
    if (window) closer.Close(*window);
    if (!window || !program.waitForFinished(testing::kEventWaitMs)) {
        program.kill();
        program.waitForFinished();
        return window ? "(did not end after its window was closed)" : "(showed no window)";
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return "(ended with status " + std::to_string(program.exitCode()) + ": " +
               program.readAllStandardError().toStdString() + ")";
    return TIniFile((userFolder / "vantrel.ini").string()).ReadString("Main", "FilePath", "(none)");
}

TEST(BrowserProgram, TheFolderSavedAtClosingBringsTheNextStartBackThere) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb (package xvfb, scripts/install-deps) is not installed";
    const VirtualScreen screen;
    ASSERT_FALSE(screen.Display().empty()) << "the virtual X server did not start";
    testing::TempFolder folder;
    const fs::path home = folder / "home";
    fs::create_directories(home / "pictures");
    struct Case {
        std::string saved;
        std::string expected;
    };
    const Case cases[] = {
        {"", home.string()},
        {(home / "gone" / "deeper").string(), home.string()},
        {"Computer", "Computer"},
        {"Desktop", "Desktop"},
    };
    for (const Case& start : cases) {
        SCOPED_TRACE(start.saved);
        const fs::path settings = folder / "settings";
        fs::create_directories(settings);
        testing::WriteFileBytes(settings / "vantrel.ini", "[Main]\r\nFilePath=" + start.saved + "\r\n");
        EXPECT_EQ(RunAndClose(screen.Display(), settings, home), start.expected) << "first start";
        EXPECT_EQ(RunAndClose(screen.Display(), settings, home), start.expected) << "second start";
    }
}

}  // namespace
}  // namespace vantrel
