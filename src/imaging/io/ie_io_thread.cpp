/*
 * Tracks a component's I/O threads in a mutex-guarded list of shared entries, and runs each
 * operation on a detached thread. Start adds the entry on the calling thread. The new thread then
 * records its id, runs the operation, routes any exception to onFailure and removes its entry,
 * which wakes WaitThreads.
 */
#include "imaging/io/ie_io_thread.h"

#include <algorithm>

namespace vantrel {

bool TIEIOThreadList::IsInsideIOThread() const {
    const std::lock_guard lock(mutex_);
    const std::thread::id self = std::this_thread::get_id();
    // An entry whose thread has not yet called SetId holds a default id, which equals no running
    // thread's id.
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry->Id == self; });
}

void TIEIOThreadList::WaitThreads() {
    std::unique_lock lock(mutex_);
    // The predicate is checked under the lock, so spurious wake-ups and removals made before the
    // wait are both handled.
    ended_.wait(lock, [this] { return entries_.empty(); });
}

bool TIEIOThreadList::Empty() const {
    const std::lock_guard lock(mutex_);
    return entries_.empty();
}

std::shared_ptr<TIEIOThreadList::TEntry> TIEIOThreadList::Add() {
    const std::lock_guard lock(mutex_);
    entries_.push_back(std::make_shared<TEntry>());
    return entries_.back();
}

void TIEIOThreadList::SetId(const std::shared_ptr<TEntry>& entry) {
    const std::lock_guard lock(mutex_);
    entry->Id = std::this_thread::get_id();
}

// Notifies under the lock: once a waiter sees the list empty, no thread touches the list again.
void TIEIOThreadList::Remove(const std::shared_ptr<TEntry>& entry) {
    const std::lock_guard lock(mutex_);
    // Removes by pointer identity, so only this thread's entry goes.
    std::erase(entries_, entry);
    ended_.notify_all();
}

void TIEIOThread::Start(TIEIOThreadList& list, std::function<void()> operation, std::function<void()> onFailure) {
    // Registered before the thread runs, so that waiting never misses it.
    auto entry = list.Add();
    // list is captured by reference, so it must outlive every thread started on it.
    std::thread([&list, entry, operation = std::move(operation), onFailure = std::move(onFailure)] {
        list.SetId(entry);
        try {
            operation();
        } catch (...) {
            onFailure();
        }
        list.Remove(entry);
    }).detach();
}

}  // namespace vantrel
