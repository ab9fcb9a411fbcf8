/*
 * Thin wrappers over the filesystem, the environment, the CPU feature query and anonymous mmap.
 * munmap needs each block's length, so IEVirtualAlloc records the size in a mutex-guarded map, and
 * IEVirtualFree looks it up and erases it.
 */
#include "imaging/model/ie_utils_platform.h"

#include <sys/mman.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/cpu_features.h"
#include "platform/errors.h"

namespace vantrel {

namespace {

// Sizes of the blocks handed out by IEVirtualAlloc, which munmap needs back.
struct VirtualBlocks {
    std::mutex lock;
    std::unordered_map<void*, size_t> sizes;
};

VirtualBlocks& Blocks() {
    // The static is built on the first call, so the map exists before any allocation whatever the
    // static initialisation order.
    static VirtualBlocks blocks;
    return blocks;
}

}  // namespace

bool IEDirectoryExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void IECreateDirectories(const std::string& path) {
    if (path.empty()) throw Error("Cannot Create Directory");
    std::string folder = path;
    if (folder.back() == '/') folder.pop_back();
    // A path of two characters or fewer ends the climb and is not created; neither is one that
    // already exists.
    if (folder.size() <= 2 || IEDirectoryExists(folder)) return;
    const size_t separator = folder.rfind('/');
    if (separator != std::string::npos && separator > 0) {
        const std::string parent = folder.substr(0, separator);
        // Parents are created first by cutting the path at its last '/': /tmp/a/b climbs to /tmp/a
        // and then to /tmp.
        if (parent != folder) IECreateDirectories(parent);
    }
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
}

bool IEIsRemoteSession() { return std::getenv("SSH_CONNECTION") != nullptr; }

bool IECPUHasMMX() { return (CpuDescription().Features & cfMMX) != 0; }

void* IEVirtualAlloc(int64_t size) {
    if (size <= 0) return nullptr;
    void* block = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    std::lock_guard guard(Blocks().lock);
    Blocks().sizes[block] = static_cast<size_t>(size);
    return block;
}

void IEVirtualFree(void*& block) {
    if (!block) return;
    std::lock_guard guard(Blocks().lock);
    const auto found = Blocks().sizes.find(block);
    if (found != Blocks().sizes.end()) {
        // A pointer missing from the map is not unmapped but is still set to nullptr.
        munmap(block, found->second);
        Blocks().sizes.erase(found);
    }
    block = nullptr;
}

}  // namespace vantrel
