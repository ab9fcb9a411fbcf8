#include "platform/stream.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace vantrel
