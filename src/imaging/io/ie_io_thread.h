#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel {

// The I/O threads a component runs, each registered before it starts and removed when its
// operation has ended.
class TIEIOThreadList {
public:
    // True when the calling thread is one of the running I/O threads.
    bool IsInsideIOThread() const;
    // Returns once every I/O thread has ended.
    void WaitThreads();
    bool Empty() const;

private:
    friend class TIEIOThread;
    struct TEntry {
        std::thread::id Id;
    };

    std::shared_ptr<TEntry> Add();
    void SetId(const std::shared_ptr<TEntry>& entry);
    void Remove(const std::shared_ptr<TEntry>& entry);

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    std::vector<std::shared_ptr<TEntry>> entries_;
};

// Runs one load or save operation of a component on a thread of its own. The operation
// captures its arguments; an exception it raises never leaves the thread but runs onFailure
// (the component sets its Aborting).
class TIEIOThread {
public:
    static void Start(TIEIOThreadList& list, std::function<void()> operation, std::function<void()> onFailure);
};

}  // namespace vantrel
