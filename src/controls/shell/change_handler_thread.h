#pragma once
// The thread that tells a shell control of changes in the folders it shows.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class QObject;

namespace vantrel {

// Change filters of WatchFolder.
inline constexpr uint32_t kNotifyFileName = 0x1;
inline constexpr uint32_t kNotifyDirName = 0x2;
inline constexpr uint32_t kNotifyAttributes = 0x4;
inline constexpr uint32_t kNotifySize = 0x8;
inline constexpr uint32_t kNotifyLastWrite = 0x10;

// Watches up to 63 folders with inotify and posts a TShellMessageEvent (WParam the watch's slot,
// LParam 0) to its owner for every slot that saw a change during one wake-up. Requests reach the
// thread through an eventfd and are answered within 2000 ms. The thread sleeps in poll() while
// nothing changes.
class TChangeHandlerThread {
public:
    static constexpr int kSlotCount = 63;

    // Starts the thread. Owner null posts nothing; the owner must outlive the watcher.
    TChangeHandlerThread(QObject* owner, int messageNumber);
    // Ends the thread and closes every descriptor it holds.
    ~TChangeHandlerThread();
    TChangeHandlerThread(const TChangeHandlerThread&) = delete;
    TChangeHandlerThread& operator=(const TChangeHandlerThread&) = delete;

    // Watches a folder for the changes of the filter; answers its slot. False (slot -1) for an
    // empty path, a subtree watch (inotify has none), a path that cannot be watched, a full slot
    // table (the watch is dropped at once) or a thread that does not answer in time.
    bool WatchFolder(const std::string& path, uint32_t notifyFilter, bool watchSubtree, int& slotIndex);
    // Drops every watch; the next watch takes slot 0 again.
    void UnwatchAll();

private:
    enum class TAction : uint8_t { Add = 0, RemoveAll = 2, End = 3 };

    bool Request(TAction action);
    void Execute();
    void CarryOut(TAction action);
    void ReadChanges();
    void FreeSlotsOf(int watch);

    QObject* const owner_;
    const int messageNumber_;
    int inotify_ = -1;
    int actionEvent_ = -1;
    int processedEvent_ = -1;
    std::atomic<int> pendingWatch_{-1};
    std::atomic<int> newSlotIndex_{-1};
    std::atomic<TAction> action_{TAction::Add};
    std::array<int, kSlotCount> slots_;
    std::thread thread_;
};

}  // namespace vantrel
