#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

// The folder of new temporary files; empty means the system's temporary folder. When set it
// must end with a path separator: names are formed by plain concatenation.
std::string& IETempFolder();

// A name Folder + Prefix + "-" + eight upper-case hex digits + ".tmp" of no existing file.
std::string IEMakeTempFileName(const std::string& prefix, const std::string& folder);

// The available physical memory in bytes (MemAvailable of /proc/meminfo), saturated to 32
// bits; 0 when the system does not tell.
uint32_t IEGetAvailablePhysicalMemory();

// Bits of a view's access.
constexpr uint8_t kViewRead = 1;   // the copy is filled from the file when mapped
constexpr uint8_t kViewWrite = 2;  // the copy is written back when unmapped

// The temporary file that holds a file-stored picture, worked on through memory copies
// ("views") of byte ranges. The file is created exclusively, readable by its owner only, and
// removed when released or when the buffer dies.
class TIEFileBuffer {
public:
    TIEFileBuffer() = default;
    // Writes back the writable views (errors cannot be reported here) and removes the file.
    ~TIEFileBuffer();
    TIEFileBuffer(const TIEFileBuffer&) = delete;
    TIEFileBuffer& operator=(const TIEFileBuffer&) = delete;

    // Creates a new temporary file of size bytes in IETempFolder (else the system's temporary
    // folder), releasing a file held before. False, with no file left behind, when the file
    // cannot be created or sized.
    bool AllocateFile(const std::string& prefix, int64_t size);
    bool IsAllocated() const { return fd_ >= 0; }
    // Releases every view (writing back), closes and deletes the file; nothing without a file.
    void DeallocateFile();

    // A new memory copy of length bytes at offset, filled from the file when access has
    // kViewRead. Raises EReadError when the file cannot deliver the whole range.
    uint8_t* Map(uint8_t access, int64_t offset, int64_t length);
    // Writes the view back when its access has kViewWrite, then frees it. The view is released
    // even when the write fails (EWriteError). EInvalidArgument for a pointer that is no view.
    void Unmap(const uint8_t* data);
    // Unmaps every view, last mapped first.
    void UnmapAll();
    // The position of the view with that memory in the list of views, -1 when none.
    int IndexOfView(const uint8_t* data) const;
    int ViewCount() const { return static_cast<int>(views_.size()); }

    // Copies size bytes at offset of this file to the same offset of dest's file, after both
    // wrote back their views. Nothing unless both hold a file. A copy of the whole file makes
    // dest's file an exact copy of this one.
    void CopyTo(TIEFileBuffer& dest, int64_t offset, int64_t size);

    // The path of the last file (kept after it was removed).
    const std::string& FileName() const { return fileName_; }
    // The size of the open file; 0 without one.
    int64_t FileSize() const;

private:
    struct View {
        int64_t Offset;
        int64_t Length;
        std::unique_ptr<uint8_t[]> Data;
        uint8_t Access;
    };

    void CloseAndRemove();

    int fd_ = -1;
    std::string fileName_;
    std::vector<View> views_;
};

}  // namespace vantrel
