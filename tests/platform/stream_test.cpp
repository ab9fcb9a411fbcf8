#include "platform/stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(MemoryStream, ReadsWhatWasWrittenAndStopsAtTheEnd) {
    TMemoryStream stream;
    const char text[] = "abcdef";
    stream.WriteBuffer(text, 6);
    stream.SetPosition(4);
    char out[8] = {};
    EXPECT_EQ(stream.Read(out, 8), 2);
    EXPECT_EQ(std::string(out, 2), "ef");
    EXPECT_THROW(stream.ReadBuffer(out, 1), EReadError);
}

TEST(MemoryStream, WritingPastTheEndAfterASeekGrowsWithZeros) {
    TMemoryStream stream;
    stream.Seek(3, SeekOrigin::Beginning);
    stream.WriteBuffer("x", 1);
    ASSERT_EQ(stream.Size(), 4);
    EXPECT_EQ(stream.Memory()[0], 0);
    EXPECT_EQ(stream.Memory()[3], 'x');
}

TEST(ReadOnlyMemoryStream, RefusesWrites) {
    const uint8_t bytes[] = {1, 2, 3};
    TReadOnlyMemoryStream stream(bytes, 3);
    EXPECT_THROW(stream.WriteBuffer(bytes, 1), EWriteError);
    stream.Seek(-1, SeekOrigin::End);
    uint8_t last = 0;
    stream.ReadBuffer(&last, 1);
    EXPECT_EQ(last, 3);
}

TEST(FileStream, RoundTripsAndReportsMissingFiles) {
    const testing::TempFolder folder;
    const auto path = folder / "stream.bin";
    {
        TFileStream out(path, FileMode::Create);
        out.WriteBuffer("hello", 5);
        out.Flush();
    }
    TFileStream in(path, FileMode::OpenRead);
    EXPECT_EQ(in.Size(), 5);
    std::filesystem::remove(path);
    EXPECT_THROW(TFileStream(path / "missing", FileMode::OpenRead), EFOpenError);
}

// A named pipe or a device never ends its data (and a pipe's open waits for a writer): only
// regular files open to be read, each refusal naming what the file is.
TEST(FileStream, OpensOnlyRegularFilesToRead) {
    const testing::TempFolder folder;
    const auto pipe = folder / "fifo.jpg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Held open at both ends, so that an open that does not refuse it cannot wait for a writer.
    const int heldPipe = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(heldPipe, 0);
    std::filesystem::create_symlink("/dev/zero", folder / "z.ppm");
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    for (const Case& c : {Case{pipe, "named pipe"}, Case{folder / "z.ppm", "device"}}) {
        for (const FileMode mode : {FileMode::OpenRead, FileMode::OpenReadWrite}) {
            try {
                TFileStream stream(c.path, mode);
                ADD_FAILURE() << c.path << " opened";
            } catch (const EFOpenError& error) {
                EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            }
        }
    }
    close(heldPipe);
    {
        TFileStream out(folder / "picture.jpg", FileMode::Create);
        out.WriteBuffer("jpeg", 4);
    }
    std::filesystem::create_symlink(folder / "picture.jpg", folder / "link.jpg");
    TFileStream linked(folder / "link.jpg", FileMode::OpenRead);
    EXPECT_EQ(linked.Size(), 4);
}

// A file server holding a lease on a file makes an opener wait until it gives the file up: such a
// file is a regular file, opened once the lease is broken.
TEST(FileStream, OpensARegularFileOnceItsLeaseHolderGivesItUp) {
    const testing::TempFolder folder;
    const auto leased = folder / "leased.jpg";
    testing::WriteFileBytes(leased, "jpeg");
    const int holder = open(leased.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // The break of the lease is signalled to its holder.
    std::signal(SIGIO, SIG_IGN);
    if (fcntl(holder, F_SETLEASE, F_WRLCK) != 0) GTEST_SKIP() << "no leases here: " << std::strerror(errno);
    std::future<int64_t> opened = std::async(std::launch::async, [&] { return TFileStream(leased, FileMode::OpenRead).Size(); });
    // The lease shows a pending break once the opener waits; released then, or at the latest after 10 s.
    for (int wait = 0; wait < 1000 && fcntl(holder, F_GETLEASE) == F_WRLCK; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fcntl(holder, F_SETLEASE, F_UNLCK);
    close(holder);
    EXPECT_EQ(opened.get(), 4);
}

}  // namespace
}  // namespace vantrel
