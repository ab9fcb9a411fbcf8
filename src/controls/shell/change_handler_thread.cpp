/*
 * Watches up to kSlotCount folders with inotify on a worker thread and posts one message per
 * changed slot to the owner. Callers never touch the slot table. They store a request in action_
 * (and a new watch in pendingWatch_), wake the worker through actionEvent_, and wait on
 * processedEvent_ for the worker's answer, which comes back in newSlotIndex_. The worker is the
 * only code that reads or writes slots_. It also reads inotify records and frees any slot whose
 * watch the kernel reports as gone.
 */
#include "controls/shell/change_handler_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>

#include "controls/shell/event_descriptor.h"
#include "controls/shell/shell_message_event.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

constexpr int kRequestTimeoutMs = 2000;
constexpr auto kChangeWaitRetryDelay = std::chrono::milliseconds(100);
constexpr uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF;

uint32_t InotifyMask(uint32_t notifyFilter) {
    // IN_ONLYDIR makes inotify_add_watch fail for anything but a folder, and the folder-gone
    // events are always watched. For example, a filter of kNotifyFileName | kNotifySize yields
    // kFolderGone | IN_ONLYDIR | the four name events | IN_MODIFY | IN_CLOSE_WRITE.
    uint32_t mask = kFolderGone | IN_ONLYDIR;
    if ((notifyFilter & (kNotifyFileName | kNotifyDirName)) != 0) mask |= kNameChanges;
    if ((notifyFilter & kNotifyAttributes) != 0) mask |= IN_ATTRIB;
    if ((notifyFilter & (kNotifySize | kNotifyLastWrite)) != 0) mask |= IN_MODIFY | IN_CLOSE_WRITE;
    return mask;
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd wait{fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The time left is recomputed after each interruption, so repeated EINTR never stretches
        // the wait past the deadline. A deadline already passed polls once with a timeout of 0.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(&wait, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

TChangeHandlerThread::TChangeHandlerThread(QObject* owner, int messageNumber)
    : owner_(owner), messageNumber_(messageNumber) {
    slots_.fill(-1);
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    actionEvent_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    processedEvent_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The destructor never runs for a constructor that throws, so any descriptors that did open
    // are closed here first.
    if (inotify_ < 0 || actionEvent_ < 0 || processedEvent_ < 0) {
        for (int fd : {inotify_, actionEvent_, processedEvent_}) {
            if (fd >= 0) ::close(fd);
        }
        throw Error("Cannot watch folders for changes: the system refuses a notification descriptor.");
    }
    // The thread starts last, only once all three descriptors are valid.
    thread_ = std::thread([this] { Execute(); });
}

TChangeHandlerThread::~TChangeHandlerThread() {
    // End is stored before the wake-up, so the worker returns at once without answering on
    // processedEvent_.
    action_ = TAction::End;
    SignalEventFd(actionEvent_);
    thread_.join();
    // Closing the inotify descriptor drops every watch in the slots and a pending one.
    for (int fd : {inotify_, actionEvent_, processedEvent_}) ::close(fd);
}

bool TChangeHandlerThread::WatchFolder(const std::string& path, uint32_t notifyFilter, bool watchSubtree,
                                       int& slotIndex) {
    // The slot is set to -1 first, so every false return leaves it at -1.
    slotIndex = -1;
    if (path.empty() || watchSubtree) return false;
    const int watch = ::inotify_add_watch(inotify_, path.c_str(), InotifyMask(notifyFilter));
    if (watch < 0) return false;
    // The watch is stored before the request is signalled, so the worker finds it when it carries
    // out Add.
    pendingWatch_ = watch;
    if (!Request(TAction::Add)) return false;
    slotIndex = newSlotIndex_;
    return slotIndex != -1;
}

void TChangeHandlerThread::UnwatchAll() { Request(TAction::RemoveAll); }

bool TChangeHandlerThread::Request(TAction action) {
    action_ = action;
    // Any answer left over from an earlier request that timed out is drained first, so it cannot
    // be taken as the answer to this one.
    DrainEventFd(processedEvent_);
    SignalEventFd(actionEvent_);
    if (!WaitReadable(processedEvent_, kRequestTimeoutMs)) return false;
    DrainEventFd(processedEvent_);
    return true;
}

void TChangeHandlerThread::Execute() {
    for (;;) {
        pollfd waits[2] = {{actionEvent_, POLLIN, 0}, {inotify_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            // A failed wait is retried after a pause, never in a tight loop.
            if (errno != EINTR) std::this_thread::sleep_for(kChangeWaitRetryDelay);
            continue;
        }
        // An action and inotify data can both be ready after one poll. The action is carried out
        // and answered first, then the changes are read.
        if ((waits[0].revents & POLLIN) != 0) {
            DrainEventFd(actionEvent_);
            const TAction action = action_;
            if (action == TAction::End) return;
            CarryOut(action);
            SignalEventFd(processedEvent_);
        }
        if ((waits[1].revents & POLLIN) != 0) ReadChanges();
    }
}

void TChangeHandlerThread::CarryOut(TAction action) {
    if (action == TAction::RemoveAll) {
        for (int& watch : slots_) {
            if (watch >= 0) ::inotify_rm_watch(inotify_, watch);
            watch = -1;
        }
        return;
    }
    // inotify gives back the existing descriptor when a folder that is already watched is added
    // again, so two slots can hold the same value.
    const int watch = pendingWatch_.exchange(-1);
    const auto freeSlot = std::ranges::find(slots_, -1);
    if (freeSlot == slots_.end()) {
        // No room: the watch goes at once, unless another slot already holds the same folder.
        if (std::ranges::find(slots_, watch) == slots_.end()) ::inotify_rm_watch(inotify_, watch);
        newSlotIndex_ = -1;
        return;
    }
    *freeSlot = watch;
    newSlotIndex_ = static_cast<int>(freeSlot - slots_.begin());
}

void TChangeHandlerThread::ReadChanges() {
    // The buffer is aligned for inotify_event so that the reinterpret_cast below reads aligned
    // records.
    alignas(inotify_event) char buffer[16384];
    std::set<int> changedSlots;
    for (;;) {
        const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
        // The descriptor is non-blocking, so reading stops when the queue is empty. All records
        // that arrived are collected before anything is posted.
        if (length <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // IN_IGNORED arrives after a watch ends, whether through inotify_rm_watch or because
            // the folder was deleted or moved away. Every slot holding that watch is freed.
            if ((event->mask & IN_IGNORED) != 0) {
                FreeSlotsOf(event->wd);
            } else {
                for (int slot = 0; slot < kSlotCount; ++slot) {
                    if (slots_[static_cast<size_t>(slot)] == event->wd) changedSlots.insert(slot);
                }
            }
            // Each record is followed by its name. A record with len 16 advances by
            // sizeof(inotify_event) + 16.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (owner_ == nullptr) return;
    // A set holds the slots, so many events on one folder produce a single message per wake-up,
    // posted in ascending slot order.
    for (int slot : changedSlots) {
        QCoreApplication::postEvent(owner_, new TShellMessageEvent(messageNumber_, slot, 0));
    }
}

void TChangeHandlerThread::FreeSlotsOf(int watch) {
    std::ranges::replace(slots_, watch, -1);
}

}  // namespace vantrel
