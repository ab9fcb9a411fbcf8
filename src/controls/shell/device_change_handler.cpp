/*
 * Reports when file systems are mounted or unmounted. A worker thread compares the browsable mount
 * points whenever /proc/self/mountinfo signals or Rescan wakes it, and it posts one event per path
 * that appeared or vanished. Qt delivers each event to event() on the handler's own thread, where
 * Notify calls every subscriber through the guard. mountPoints_ is seeded in the constructor, so
 * only changes made after construction are reported. The worker thread alone updates mountPoints_
 * after that.
 */
#include "controls/shell/device_change_handler.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

#include "controls/shell/event_descriptor.h"
#include "controls/shell/shell_message_event.h"
#include "platform/errors.h"
#include "platform/message_box.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr auto kDeviceWaitRetryDelay = std::chrono::milliseconds(100);

std::vector<std::string> MountPointPaths() {
    std::vector<std::string> paths;
    for (const TMountPoint& mount : BrowsableMountPoints(ReadMountTable())) paths.push_back(mount.path);
    return paths;
}

}  // namespace

TQsDeviceChangeHandler::TQsDeviceChangeHandler() : mountPoints_(MountPointPaths()) {
    wakeEvent_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Only the wake descriptor is required. Without it, neither Rescan nor the destructor could
    // wake the thread.
    if (wakeEvent_ < 0) throw Error("Cannot watch for new media: the system refuses an event descriptor.");
    // Without mountinfo the thread still answers Rescan.
    mountInfo_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    thread_ = std::thread([this] { Execute(); });
}

TQsDeviceChangeHandler::~TQsDeviceChangeHandler() {
    // ending_ is set before the wake-up, so the loop quits without comparing the mounts once more.
    ending_ = true;
    Rescan();
    thread_.join();
    ::close(wakeEvent_);
    if (mountInfo_ >= 0) ::close(mountInfo_);
}

void TQsDeviceChangeHandler::Add(TDeviceChangeSubscriber* subscriber) { subscribers_.push_back(subscriber); }

void TQsDeviceChangeHandler::Remove(TDeviceChangeSubscriber* subscriber) {
    const auto found = std::ranges::find(subscribers_, subscriber);
    if (found != subscribers_.end()) subscribers_.erase(found);
}

void TQsDeviceChangeHandler::Notify(TDeviceChangeMessage& message) {
    if (!Active) return;
    const size_t count = subscribers_.size();
    // Only the subscribers present at the start are called. The size check stops the loop early if
    // a subscriber removes entries while it runs.
    for (size_t index = 0; index < count && index < subscribers_.size(); ++index) {
        try {
            subscribers_[index]->DeviceChanged(*this, message);
        } catch (const Error& error) {
            CurrentMessageBoxes().ShowError(error.what());
        }
    }
}

void TQsDeviceChangeHandler::Rescan() { SignalEventFd(wakeEvent_); }

bool TQsDeviceChangeHandler::event(QEvent* event) {
    const auto* posted = dynamic_cast<const TShellMessageEvent*>(event);
    // Any other event, including one of another type that shares this class, goes to the base
    // handler.
    if (posted == nullptr || event->type() != static_cast<QEvent::Type>(WM_RZDEVICECHANGE)) return QObject::event(event);
    TDeviceChangeMessage message{WM_RZDEVICECHANGE, posted->WParam, posted->LParam, 0};
    RunGuarded([&] { Notify(message); });
    return true;
}

void TQsDeviceChangeHandler::Execute() {
    while (!ending_) {
        // The mount table signals a change with POLLPRI rather than POLLIN.
        pollfd waits[2] = {{wakeEvent_, POLLIN, 0}, {mountInfo_, POLLPRI, 0}};
        if (::poll(waits, mountInfo_ >= 0 ? 2 : 1, -1) < 0) {
            if (errno != EINTR) std::this_thread::sleep_for(kDeviceWaitRetryDelay);
            continue;
        }
        if ((waits[0].revents & POLLIN) != 0) DrainEventFd(wakeEvent_);
        // Any wake-up that is not a shutdown triggers a comparison, whether it came from Rescan or
        // from a mount change.
        if (!ending_) CompareMounts();
    }
}

void TQsDeviceChangeHandler::CompareMounts() {
    std::vector<std::string> now = MountPointPaths();
    const auto post = [this](intptr_t code) {
        // The event is built on the worker thread and posted to the handler. WParam carries only
        // the kind of change and never the path.
        QCoreApplication::postEvent(this, new TShellMessageEvent(WM_RZDEVICECHANGE, code, 0));
    };
    for (const std::string& path : now) {
        if (std::ranges::find(mountPoints_, path) == mountPoints_.end()) post(kDeviceArrival);
    }
    for (const std::string& path : mountPoints_) {
        if (std::ranges::find(now, path) == now.end()) post(kDeviceRemoveComplete);
    }
    // The new list replaces the stored one, so each change is reported only once.
    mountPoints_ = std::move(now);
}

TQsDeviceChangeHandler& DeviceChangeHandler() {
    // The handler is created once, when first used. The unique_ptr destroys it at process exit,
    // which stops and joins the thread.
    static const std::unique_ptr<TQsDeviceChangeHandler> handler = std::make_unique<TQsDeviceChangeHandler>();
    return *handler;
}

}  // namespace vantrel
