/*
 * Builds the class-library stream model on three backends: a growable byte vector, a read-only
 * view of outside bytes, and a stdio FILE. The base class derives Position and Size purely from
 * each backend's Seek. It turns short Read and Write counts into EReadError and EWriteError, and
 * it copies between any two streams in bounded chunks.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/regular_file.h"

namespace vantrel {

// Seeks to the end to learn the size, then restores the caller's position; a file whose Seek fails
// answers -1.
int64_t TStream::Size() {
    const int64_t here = Position();
    const int64_t end = Seek(0, SeekOrigin::End);
    Seek(here, SeekOrigin::Beginning);
    return end;
}

// A zero or negative count moves nothing and never raises.
void TStream::ReadBuffer(void* buffer, int64_t count) {
    if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // Count 0 means the whole source from its first byte, whatever its position was.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer is at most 64 KiB, or smaller for small copies: a count of 100 allocates 100
    // bytes. Any short read or write raises partway through the copy.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return count;
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // The position may sit past the end after a Seek; available is then 0 and Read answers 0.
    const int64_t available = std::max<int64_t>(0, Size() - position_);
    const int64_t n = std::clamp<int64_t>(count, 0, available);
    if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    const int64_t end = position_ + count;
    // Writing past the end zero-fills the gap: at position 10 of a 4-byte stream, a 2-byte write
    // makes 12 bytes with bytes 4 to 9 zero.
    if (end > Size()) data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

// Shared by both memory streams; an origin outside the enum leaves the position unchanged.
static int64_t SeekTarget(int64_t position, int64_t size, int64_t offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Beginning: return offset;
        case SeekOrigin::Current: return position + offset;
        case SeekOrigin::End: return size + offset;
    }
    return position;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    // Only negative targets are clamped; a target beyond the end is kept, and a later Write
    // extends the data.
    position_ = std::max<int64_t>(0, SeekTarget(position_, Size(), offset, origin));
    return position_;
}

void TMemoryStream::SetSize(int64_t size) {
    data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
    // Shrinking pulls the position back to the new end; growing adds zero bytes.
    position_ = std::min(position_, Size());
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
    // The whole source is loaded from its start. A source shorter than its reported Size raises
    // EReadError, and the position of this stream ends at 0.
    source.SetPosition(0);
    const int64_t size = source.Size();
    data_.assign(static_cast<size_t>(size), 0);
    source.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::filesystem::path& path) {
    TFileStream file(path, FileMode::OpenRead);
    LoadFromStream(file);
}

// Saves every byte whatever the current position is.
void TMemoryStream::SaveToStream(TStream& target) { target.WriteBuffer(data_.data(), Size()); }

void TMemoryStream::SaveToFile(const std::filesystem::path& path) {
    TFileStream file(path, FileMode::Create);
    SaveToStream(file);
    // Flushing here raises on a failed buffered write, which the destructor's fclose would let
    // pass unseen.
    file.Flush();
}

// ---- TReadOnlyMemoryStream

TReadOnlyMemoryStream::TReadOnlyMemoryStream(const void* data, int64_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(std::max<int64_t>(0, size)) {}

int64_t TReadOnlyMemoryStream::Read(void* buffer, int64_t count) {
    const int64_t n = std::clamp<int64_t>(count, 0, std::max<int64_t>(0, size_ - position_));
    if (n > 0) std::memcpy(buffer, data_ + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

// Always answers 0, so WriteBuffer on this stream raises EWriteError.
int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) { return 0; }

int64_t TReadOnlyMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    position_ = std::max<int64_t>(0, SeekTarget(position_, size_, offset, origin));
    return position_;
}

void TReadOnlyMemoryStream::SetSize(int64_t) { throw EWriteError("Stream is read-only"); }

// ---- TFileStream

static const char* FopenMode(FileMode mode) {
    switch (mode) {
        case FileMode::OpenRead: return "rb";
        case FileMode::OpenReadWrite: return "r+b";
        // w+b truncates an existing file or makes a new one.
        case FileMode::Create: return "w+b";
    }
    return "rb";
}

// A file opened to be read (and maybe written): only a regular file, opened without blocking.
static std::FILE* OpenExistingFile(const std::filesystem::path& path, FileMode mode) {
    const int descriptor = OpenRegularFile(path, mode == FileMode::OpenReadWrite);
    // The fdopen mode matches how OpenRegularFile opened the descriptor: writable only for
    // OpenReadWrite.
    std::FILE* file = fdopen(descriptor, FopenMode(mode));
    if (!file) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        close(descriptor);
        throw EFOpenError("Cannot open file \"" + path.string() + "\". " + std::strerror(error));
    }
    return file;
}

TFileStream::TFileStream(const std::filesystem::path& path, FileMode mode) : path_(path) {
    if (mode != FileMode::Create) {
        file_ = OpenExistingFile(path, mode);
        return;
    }
    // Create goes through plain fopen, without the regular-file check of the other modes.
    file_ = std::fopen(path.c_str(), FopenMode(mode));
    if (!file_) throw EFCreateError("Cannot open file \"" + path.string() + "\". " + std::strerror(errno));
}

TFileStream::~TFileStream() {
    if (file_) std::fclose(file_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (count <= 0) return 0;
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    return static_cast<int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_));
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Beginning ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    // On failure the answer is -1, and Position then also answers -1.
    if (std::fseek(file_, offset, whence) != 0) return -1;
    return std::ftell(file_);
}

void TFileStream::SetSize(int64_t size) {
    // Buffered bytes are written before truncating, so that a later flush cannot put them back
    // past the new size.
    Flush();
    if (ftruncate(fileno(file_), size) != 0) throw EWriteError("Cannot set the size of " + path_.string());
    if (Position() > size) Seek(size, SeekOrigin::Beginning);
}

void TFileStream::Flush() {
    if (std::fflush(file_) != 0) throw EWriteError("Cannot write to " + path_.string());
}

}  // namespace vantrel
