#include "platform/forced_stop_cleanup.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace vantrel {
namespace {

constexpr size_t kMaxListedFiles = 64;
constexpr size_t kMaxListedPath = 4096;

enum TSlotState : int { kFree, kFilling, kListed };

// Only plain characters and lock-free atomics: the signal handler reads them.
struct TListedFile {
    std::atomic<int> State{kFree};
    std::array<char, kMaxListedPath> Path{};
};

std::array<TListedFile, kMaxListedFiles> listedFiles;

static_assert(std::atomic<int>::is_always_lock_free);

int ListFile(const std::string& path) {
    if (path.size() >= kMaxListedPath) return -1;
    for (size_t slot = 0; slot < listedFiles.size(); ++slot) {
        int expected = kFree;
        if (!listedFiles[slot].State.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(listedFiles[slot].Path.data(), path.c_str(), path.size() + 1);
        listedFiles[slot].State.store(kListed);
        return static_cast<int>(slot);
    }
    return -1;
}

// How many threads are making and listing a file, with the forced-stop signals held back.
std::atomic<int> filesBeingListed{0};
static_assert(std::atomic<int>::is_always_lock_free);

sigset_t ForcedStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

// Waits, at most a second, for the threads that are listing a file: they hold the signals back,
// so the handler never runs in one of them.
void AwaitFilesBeingListed() {
    const timespec pause{0, 1'000'000};
    for (int waited = 0; waited < 1000 && filesBeingListed.load() > 0; ++waited) ::nanosleep(&pause, nullptr);
}

void RemoveListedFiles() {
    AwaitFilesBeingListed();
    for (TListedFile& file : listedFiles) {
        if (file.State.load() == kListed) ::unlink(file.Path.data());
    }
}

void OnForcedStop(int signal) { EndProgramOnSignal(signal); }

}  // namespace

TForcedStopRemoval::TForcedStopRemoval(const std::string& path) : slot_(ListFile(path)) {}

TForcedStopRemoval::~TForcedStopRemoval() {
    if (slot_ >= 0) listedFiles[static_cast<size_t>(slot_)].State.store(kFree);
}

TForcedStopHeldBack::TForcedStopHeldBack() {
    const sigset_t signals = ForcedStopSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, &previous_);
    ++filesBeingListed;
}

TForcedStopHeldBack::~TForcedStopHeldBack() {
    --filesBeingListed;
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void InstallForcedStopCleanup() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnForcedStop;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

void EndProgramOnSignal(int signal) {
    RemoveListedFiles();
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    ::raise(signal);
    // The signal is blocked while its handler runs: it ends the program once the handler returns.
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::_exit(128 + signal);
}

}  // namespace vantrel
