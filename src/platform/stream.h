#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

enum class SeekOrigin { Beginning, Current, End };

// Byte stream with the semantics of the class library's streams: Read and Write answer the
// count actually moved; ReadBuffer and WriteBuffer raise EReadError / EWriteError when short.
class TStream {
public:
    virtual ~TStream() = default;
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, SeekOrigin::Beginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t size) = 0;

    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies count bytes from source (the whole source from its start when count is 0).
    int64_t CopyFrom(TStream& source, int64_t count);
};

// A growable in-memory stream.
class TMemoryStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t size) override;

    void Clear();
    void LoadFromStream(TStream& source);
    void LoadFromFile(const std::filesystem::path& path);
    void SaveToStream(TStream& target);
    void SaveToFile(const std::filesystem::path& path);

    uint8_t* Memory() { return data_.data(); }
    const uint8_t* Memory() const { return data_.data(); }
    const std::vector<uint8_t>& Data() const { return data_; }

private:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};

// A read-only stream over bytes owned elsewhere.
class TReadOnlyMemoryStream : public TStream {
public:
    TReadOnlyMemoryStream(const void* data, int64_t size);
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return size_; }
    void SetSize(int64_t size) override;

private:
    const uint8_t* data_;
    int64_t size_;
    int64_t position_ = 0;
};

enum class FileMode { OpenRead, OpenReadWrite, Create };

// A file stream. Create truncates or makes the file; the other modes open only a regular file
// (see OpenRegularFile). A failed open raises EFOpenError (EFCreateError for Create). Write
// failures surface as short counts, then EWriteError from WriteBuffer; Flush reports a failed
// final write.
class TFileStream : public TStream {
public:
    TFileStream(const std::filesystem::path& path, FileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetSize(int64_t size) override;
    // Pushes buffered bytes to the file; raises EWriteError when that fails.
    void Flush();

    const std::filesystem::path& FileName() const { return path_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace vantrel
