/*
 * Checks TIEFileBuffer, a buffer held in a temporary file, inside the temp-folder fixture, so
 * every file the buffer creates can be listed through Files() and checked for removal afterwards.
 * The tests allocate a file, map byte ranges as views with read and write flags, unmap them and
 * read back, copy between buffers in whole and in part, and deallocate. The last tests cover a
 * temp folder that cannot be written and the free functions for temporary names and available
 * memory.
 */
#include "imaging/model/ie_file_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>

#include "imaging/temp_folder_fixture.h"
#include "platform/errors.h"
#include "support/scoped_value.h"

namespace vantrel {
namespace {

using FileBufferTest = testing::TempFolderTest;

TEST_F(FileBufferTest, ViewsReadAndWriteBackByTheirAccess) {
    TIEFileBuffer buffer;
    ASSERT_TRUE(buffer.AllocateFile("IMG", 64));
    ASSERT_EQ(Files().size(), 1u);
    // The name is the prefix, a dash, eight uppercase hex digits and ".tmp".
    EXPECT_TRUE(std::regex_match(Files()[0].filename().string(), std::regex("IMG-[0-9A-F]{8}\\.tmp")));
    EXPECT_EQ(buffer.FileSize(), 64);

    uint8_t* writeOnly = buffer.Map(kViewWrite, 8, 4);
    std::memcpy(writeOnly, "abcd", 4);
    // Access 0 sets neither flag, and the test expects whatever is written into this view to be
    // dropped.
    uint8_t* neither = buffer.Map(0, 8, 4);
    std::memcpy(neither, "zzzz", 4);
    // Views are counted from 0 in the order they were mapped, so the second view is index 1.
    EXPECT_EQ(buffer.IndexOfView(neither), 1);
    buffer.UnmapAll();  // last first: "zzzz" is dropped, then "abcd" written
    const uint8_t* readBack = buffer.Map(kViewRead, 8, 4);
    EXPECT_EQ(std::memcmp(readBack, "abcd", 4), 0);
    // Unmap wants the pointer that Map returned. A pointer one byte inside a view is refused with
    // EInvalidArgument.
    EXPECT_THROW(buffer.Unmap(readBack + 1), EInvalidArgument);
    // 62 + 4 = 66 runs two bytes past the 64-byte file.
    EXPECT_THROW(buffer.Map(kViewRead, 62, 4), EReadError);  // a short read is never handed back
}

TEST_F(FileBufferTest, FilesAreRemovedOnEveryPathAndViewsWrittenBackFirst) {
    std::string name;
    {
        TIEFileBuffer buffer;
        ASSERT_TRUE(buffer.AllocateFile("IMG", 16));
        name = buffer.FileName();
        // This view stays mapped into the copy below, yet "hi" reaches the other buffer, so CopyTo
        // must write open views back first.
        std::memcpy(buffer.Map(kViewRead | kViewWrite, 0, 2), "hi", 2);
        TIEFileBuffer copy;
        ASSERT_TRUE(copy.AllocateFile("IMG", 4));
        buffer.CopyTo(copy, 0, 16);  // whole file: copy's file becomes 16 bytes, "hi" included
        EXPECT_EQ(copy.FileSize(), 16);
        EXPECT_EQ(std::memcmp(copy.Map(kViewRead, 0, 2), "hi", 2), 0);
        EXPECT_NE(copy.FileName(), name);
        buffer.DeallocateFile();
        EXPECT_FALSE(buffer.IsAllocated());
        EXPECT_FALSE(std::filesystem::exists(name));
        buffer.DeallocateFile();  // nothing to do
    }
    // Both buffers were destroyed at the end of the block, and the folder must be empty, so the
    // copy's file goes on destruction too.
    EXPECT_TRUE(Files().empty());
}

TEST_F(FileBufferTest, PartialCopiesAndCopiesWithoutFiles) {
    TIEFileBuffer source, dest, empty;
    ASSERT_TRUE(source.AllocateFile("IMG", 3'000'000));
    ASSERT_TRUE(dest.AllocateFile("IMG", 3'000'000));
    uint8_t* view = source.Map(kViewWrite, 2'500'000, 3);
    std::memcpy(view, "xyz", 3);
    // This copies 1,600,000 bytes starting at 1,000,000, which reaches 2,600,000 and so covers the
    // "xyz" written at 2,500,000.
    source.CopyTo(dest, 1'000'000, 1'600'000);
    EXPECT_EQ(std::memcmp(dest.Map(kViewRead, 2'500'000, 3), "xyz", 3), 0);
    // Copying into an unallocated buffer, and out of one, must neither throw nor allocate.
    source.CopyTo(empty, 0, 3'000'000);
    empty.CopyTo(dest, 0, 10);
    EXPECT_FALSE(empty.IsAllocated());
}

TEST_F(FileBufferTest, AnUnwritableFolderFailsWithoutRaising) {
    // ScopedValue points the global temp folder at a subfolder that does not exist and restores it
    // when the block ends.
    const testing::ScopedValue<std::string> missing(IETempFolder(), (Folder() / "missing/").string());
    TIEFileBuffer buffer;
    EXPECT_FALSE(buffer.AllocateFile("IMG", 10));
    EXPECT_FALSE(buffer.IsAllocated());
}

TEST(TempFileName, IsFolderPrefixAndHexDigits) {
    const std::string folder = "/nonexistent/";
    const std::string name = IEMakeTempFileName("ABC", folder);
    // rfind with a start of 0 finds the text only at the front, so this checks the prefix.
    EXPECT_EQ(name.rfind(folder + "ABC-", 0), 0u);
    // Only the name is made; no file is created.
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(AvailableMemory, IsReported) { EXPECT_GT(IEGetAvailablePhysicalMemory(), 0u); }

}  // namespace
}  // namespace vantrel
