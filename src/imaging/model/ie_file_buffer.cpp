/*
 * Provides the temporary-file support for file-stored pictures: a settable temp folder,
 * collision-free file names, a reading of free memory, and TIEFileBuffer. The buffer never maps
 * the file. Map copies a byte range onto the heap with pread. Unmap writes it back with pwrite
 * when the view is writable. CopyTo and DeallocateFile write back every view before they touch the
 * file, so what lands on disk matches the views.
 */
#include "imaging/model/ie_file_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/errors.h"

namespace vantrel {

namespace {

// One mebibyte: the most each copy_file_range call asks for, and the size of the fallback buffer.
constexpr int64_t kCopyBlock = 1 << 20;
// Attempts at a free name before the allocation gives up.
constexpr int kNameAttempts = 100;

// Falls back to /tmp on an error or an empty path, and ends the folder with a slash so names can
// be concatenated.
std::string SystemTempFolder() {
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty()) folder = "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Reads or writes the whole range, retrying short transfers; false when the file gives out.
template <class Transfer>
bool TransferAll(Transfer transfer, uint8_t* data, int64_t length, int64_t offset) {
    while (length > 0) {
        // Each call moves at most INT32_MAX bytes. An interrupted call is retried. Zero bytes or
        // any other error ends with false, leaving the range partly moved.
        const ssize_t moved = transfer(data, static_cast<size_t>(std::min<int64_t>(length, INT32_MAX)), offset);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        data += moved, length -= moved, offset += moved;
    }
    return true;
}

bool ReadAll(int fd, uint8_t* data, int64_t length, int64_t offset) {
    return TransferAll([fd](uint8_t* p, size_t n, int64_t at) { return pread(fd, p, n, at); }, data, length, offset);
}

bool WriteAll(int fd, const uint8_t* data, int64_t length, int64_t offset) {
    return TransferAll([fd](uint8_t* p, size_t n, int64_t at) { return pwrite(fd, p, n, at); },
                       const_cast<uint8_t*>(data), length, offset);
}

// Copies size bytes at offset between two files, in the kernel where it can, else through a
// block of memory.
void CopyFileRange(int from, int to, int64_t offset, int64_t size) {
    loff_t in = offset, out = offset;
    int64_t left = size;
    while (left > 0) {
        const ssize_t copied = copy_file_range(from, &in, to, &out, static_cast<size_t>(std::min<int64_t>(left, kCopyBlock)), 0);
        if (copied < 0 && errno == EINTR) continue;
        // copy_file_range advances in and out itself, so after a failure or a zero-byte copy the
        // read/write loop below continues where the kernel stopped.
        if (copied <= 0) break;
        left -= copied;
    }
    std::vector<uint8_t> block(static_cast<size_t>(std::min(left, kCopyBlock)));
    while (left > 0) {
        const int64_t piece = std::min<int64_t>(left, kCopyBlock);
        if (!ReadAll(from, block.data(), piece, in)) throw EReadError("Temporary file read error");
        if (!WriteAll(to, block.data(), piece, out)) throw EWriteError("Temporary file write error");
        in += piece, out += piece, left -= piece;
    }
}

}  // namespace

std::string& IETempFolder() {
    static std::string folder;
    return folder;
}

std::string IEMakeTempFileName(const std::string& prefix, const std::string& folder) {
    // One generator per thread, seeded once, so concurrent callers share no state.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<uint32_t> digits(0, 2147483646);
    std::string name;
    do {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", digits(random));
        name = folder + prefix + "-" + hex + ".tmp";
    } while (std::filesystem::exists(name));
    return name;
}

uint32_t IEGetAvailablePhysicalMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    // Reads whitespace-separated key, value, unit triples. MemAvailable counts kibibytes, so
    // 8000000 becomes 8192000000, which saturates to 4294967295.
    while (meminfo >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") return static_cast<uint32_t>(std::min<uint64_t>(kilobytes * 1024, UINT32_MAX));
    }
    return 0;
}

// An Error from writing views back is swallowed; CloseAndRemove still makes sure the file is gone.
TIEFileBuffer::~TIEFileBuffer() {
    try {
        DeallocateFile();
    } catch (const Error&) {
        CloseAndRemove();
    }
}

bool TIEFileBuffer::AllocateFile(const std::string& prefix, int64_t size) {
    DeallocateFile();
    const std::string folder = IETempFolder().empty() ? SystemTempFolder() : IETempFolder();
    // A name taken between the check and the open fails with EEXIST, and a new name is tried. Any
    // other open error stops at once.
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        fileName_ = IEMakeTempFileName(prefix, folder);
        fd_ = open(fileName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd_ < 0 && errno != EEXIST) return false;
    }
    if (fd_ < 0) return false;
    // A negative size or a failed ftruncate deletes the file just created.
    if (size < 0 || ftruncate(fd_, size) != 0) {
        CloseAndRemove();
        return false;
    }
    return true;
}

void TIEFileBuffer::CloseAndRemove() {
    views_.clear();
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    unlink(fileName_.c_str());  // a failing delete leaves the file; nothing else to do
}

void TIEFileBuffer::DeallocateFile() {
    if (fd_ < 0) return;
    // Closer's destructor runs even when UnmapAll throws, so the file is always closed and deleted
    // while the error still propagates.
    struct Closer {
        TIEFileBuffer* buffer;
        ~Closer() { buffer->CloseAndRemove(); }
    } closer{this};
    UnmapAll();
}

int64_t TIEFileBuffer::FileSize() const {
    struct stat status {};
    return fd_ >= 0 && fstat(fd_, &status) == 0 ? status.st_size : 0;
}

uint8_t* TIEFileBuffer::Map(uint8_t access, int64_t offset, int64_t length) {
    if (offset < 0 || length < 0) throw EInvalidArgument("Invalid view of the temporary file");
    // Left uninitialised: without kViewRead, or without a file, the view's bytes are unspecified.
    auto data = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(length));
    if (fd_ >= 0 && (access & kViewRead) && !ReadAll(fd_, data.get(), length, offset)) {
        throw EReadError("Temporary file read error");
    }
    uint8_t* address = data.get();
    views_.push_back(View{offset, length, std::move(data), access});
    return address;
}

int TIEFileBuffer::IndexOfView(const uint8_t* data) const {
    for (size_t i = 0; i < views_.size(); ++i) {
        if (views_[i].Data.get() == data) return static_cast<int>(i);
    }
    return -1;
}

void TIEFileBuffer::Unmap(const uint8_t* data) {
    const int index = IndexOfView(data);
    if (index < 0) throw EInvalidArgument("List index out of bounds (-1)");
    // The view leaves the list before the write-back, so a failing write still frees it.
    View view = std::move(views_[index]);
    views_.erase(views_.begin() + index);
    if (fd_ >= 0 && (view.Access & kViewWrite) && !WriteAll(fd_, view.Data.get(), view.Length, view.Offset)) {
        throw EWriteError("Temporary file write error");
    }
}

// Unmapping from the back keeps each erase at the end. A throwing write stops the loop with the
// earlier views still mapped.
void TIEFileBuffer::UnmapAll() {
    while (fd_ >= 0 && !views_.empty()) Unmap(views_.back().Data.get());
}

void TIEFileBuffer::CopyTo(TIEFileBuffer& dest, int64_t offset, int64_t size) {
    if (fd_ < 0 || dest.fd_ < 0 || &dest == this) return;
    UnmapAll();
    dest.UnmapAll();
    // Only a whole-file copy resizes dest to this file's size; a partial copy never shrinks it.
    if (offset == 0 && size == FileSize()) {
        if (ftruncate(dest.fd_, size) != 0) throw EWriteError("Temporary file write error");
    }
    CopyFileRange(fd_, dest.fd_, offset, size);
}

}  // namespace vantrel
