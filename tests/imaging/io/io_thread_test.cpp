/*
 * Checks where the component's entry points run and how the I/O thread list handles an operation
 * that throws. The first test writes a one-frame AVI and loads its frame into an attached bitmap,
 * once with asynchronous mode off and once with it on. The OnFinishWork callback records the
 * thread it ran on and what IsInsideIOThread reported. WaitThreads has to run before any result is
 * read. The second test starts a throwing operation directly on a TIEIOThreadList and expects the
 * failure callable to run and the list to end empty.
 */
#include "imaging/io/ie_io_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "formats/avi_builder.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

// Writes the AVI into the temp folder and returns its path. The only frame holds 120 bytes, all
// 200, which the test expects back as grey 200 in every channel at pixel (6, 4).
std::string OneFrameAvi(const testing::TempFolder& folder) {
    testing::AviBuilder avi;
    avi.Frames.push_back(std::vector<uint8_t>(24 * 5, 200));
    const std::vector<uint8_t> bytes = avi.Build();
    const auto path = folder / "clip.avi";
    // The temporary ofstream is flushed and closed at the end of this statement, so the file is
    // complete before OpenAVIFile reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

// With the asynchronous mode off an entry point runs on the caller's thread; switched on for an
// attached picture, it runs on an I/O thread that the component waits for.
TEST(IOThread, EntryPointsRunAtOnceUnlessTheAsynchronousModeIsOn) {
    testing::TempFolder folder;
    const std::string path = OneFrameAvi(folder);
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async);
        TIEBitmap attached;
        TZozozUdIO io;
        io.SetAttachedBitmap(&attached);
        io.AsyncMode = async;
        std::thread::id finishedOn;
        bool insideIOThread = false;
        // The callback runs wherever the work finishes. Comparing its thread id with the test
        // thread's id tells the two modes apart.
        io.OnFinishWork = [&](TZozozUdIO& sender) {
            finishedOn = std::this_thread::get_id();
            insideIOThread = sender.IsInsideIOThread();
        };
        ASSERT_EQ(io.OpenAVIFile(path), 1);
        io.LoadAVIFrame(0);
        // In asynchronous mode this waits for the I/O thread. Without it, the checks below could
        // read finishedOn and the pixel before the load has ended.
        io.WaitThreads();
        EXPECT_EQ(finishedOn == std::this_thread::get_id(), !async);
        EXPECT_EQ(insideIOThread, async);
        EXPECT_FALSE(io.Aborting);
        EXPECT_EQ(attached.GetPixel24(6, 4), (TBGRPixel{200, 200, 200}));
    }
}

TEST(IOThread, AnExceptionInTheOperationBecomesAFailure) {
    TIEIOThreadList list;
    std::atomic<bool> failed = false;
    // The operation throws. Start has to turn that into a call of the second callable. failed is
    // atomic because it is set on the I/O thread and read on this one.
    TIEIOThread::Start(list, [] { throw std::runtime_error("broken"); }, [&] { failed = true; });
    list.WaitThreads();
    EXPECT_TRUE(failed);
    // After the wait, the finished thread is gone from the list, and the test thread is not
    // counted as inside an I/O thread.
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.IsInsideIOThread());
}

}  // namespace
}  // namespace vantrel
