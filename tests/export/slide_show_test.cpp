/*
 * Tests WriteSlideShowExe, which copies a viewer program and appends zlib-compressed blocks: first
 * a settings block, then one block for each picture that loads. The fixture fills a temporary
 * folder with a dummy viewer and two BMP pictures, with an unreadable file between them.
 * ReadBlocks unpacks the blocks with zlib itself, while the program's own reader,
 * TSlideShowPayload, and DumpSlideShow are checked against the same files. ElfImageEnd, which
 * finds where an ELF program ends whatever follows it, is tested on this test program and on
 * hand-built headers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/build_tree.h"
#include "artifacts_folder.h"
#include "coding/little_endian.h"
#include "conversion/load_image.h"
#include "export/slide_show_dump.h"
#include "export/slide_show_payload.h"
#include "export/slide_show_writer.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/zlib_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// The viewer is copied as it is, so any bytes will do; its length is where the first block starts,
// and it is passed as skip.
const std::string kDummyStub = "#!dummy viewer\n" + std::string(300, 'v');

// A small picture whose pixels depend on the seed, saved as a 24-bit BMP file.
void WritePicture(const fs::path& path, int seed) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(7, 5);
    // 7 pixels at 3 bytes make 21 bytes per row; the cast wraps each value modulo 256, and the
    // seed shifts every byte, so the two pictures differ.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 21; ++x) bitmap.ScanLine(y)[x] = static_cast<uint8_t>(seed * 40 + x * 11 + y * 29);
    }
    TFileStream file(path, FileMode::Create);
    bitmap.SaveToStream(file);
}

// The file as blocks after its first skip bytes: (L, U, payload inflated by zlib itself).
struct Block {
    uint32_t length;
    uint32_t unpacked;
    std::string payload;
};

std::vector<Block> ReadBlocks(const std::string& file, size_t skip) {
    std::vector<Block> blocks;
    // Each block is a 32-bit little-endian L, a 32-bit U (the unpacked size), then L - 4 bytes of
    // zlib data, so the next block starts 4 + L bytes later; the loop stops once fewer than 8
    // header bytes remain.
    for (size_t at = skip; at + 8 <= file.size();) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(file.data() + at);
        Block block{GetLE32(bytes), GetLE32(bytes + 4), {}};
        const auto inflated = testing::InflateZlib(bytes + 8, block.length - 4);
        EXPECT_TRUE(inflated.has_value());
        if (inflated) block.payload.assign(inflated->begin(), inflated->end());
        EXPECT_EQ(block.payload.size(), block.unpacked);
        blocks.push_back(block);
        at += 4 + block.length;
    }
    return blocks;
}

// The BMP file the program writes for a picture after loading it.
std::string BmpAsLoaded(const fs::path& path) {
    TBitmap bitmap;
    // Slides hold the BMP of the loaded picture saved again, not the source file's bytes, so block
    // payloads are compared with this.
    EXPECT_TRUE(LoadImageFile(path.string(), bitmap, nullptr));
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

class SlideShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(folder_ / "viewer", kDummyStub);
        WritePicture(folder_ / "first.bmp", 1);
        WriteFileBytes(folder_ / "unreadable.jpg", "not a picture at all");
        WritePicture(folder_ / "third.bmp", 3);
        // The unreadable file sits between the two pictures, so the writer must skip it and still
        // keep the third; PictureCount stays 3 although only two slides are written, as the
        // payload test shows.
        files_ = {(folder_ / "first.bmp").string(), (folder_ / "unreadable.jpg").string(), (folder_ / "third.bmp").string()};
        settings_.Compression = kSlideLossless;
        settings_.PictureCount = 3;
    }

    int Write(const fs::path& target, const TSlideShowProgress& progress = {}) {
        return WriteSlideShowExe(files_, target, settings_, progress, folder_ / "viewer");
    }

    TempFolder folder_;
    std::vector<std::string> files_;
    TSlideShowSettings settings_;
};

TEST_F(SlideShowTest, ShowHoldsStubSettingsAndOneBlockPerReadablePicture) {
    // With one unreadable picture, Write returns 1. The 24-byte settings block is checked at a few
    // offsets, with the 32-bit count at offset 20 equal to PictureCount 3. The callback receives
    // (maximum, position) exactly three times, and mode 0755 lets the show be run.
    std::vector<std::pair<int, int>> progress;
    const fs::path show = folder_ / "show";
    EXPECT_EQ(Write(show, [&](int maximum, int position) { progress.emplace_back(maximum, position); }), 1);

    const std::string file = ReadFileBytes(show);
    ASSERT_EQ(file.substr(0, kDummyStub.size()), kDummyStub);
    const std::vector<Block> blocks = ReadBlocks(file, kDummyStub.size());
    ASSERT_EQ(blocks.size(), 3u);
    const std::string& settings = blocks[0].payload;
    ASSERT_EQ(blocks[0].unpacked, 24u);
    EXPECT_EQ(static_cast<uint8_t>(settings[0]), 0x8D);
    EXPECT_EQ(static_cast<uint8_t>(settings[1]), 0x8D);
    EXPECT_EQ(settings[5], 1);
    EXPECT_EQ(settings[7], 1);
    EXPECT_EQ(GetLE32(reinterpret_cast<const uint8_t*>(settings.data()) + 20), 3u);
    const std::string firstBmp = BmpAsLoaded(folder_ / "first.bmp");
    EXPECT_EQ(blocks[1].payload, firstBmp);
    EXPECT_EQ(blocks[1].unpacked, firstBmp.size());
    EXPECT_EQ(blocks[2].payload, BmpAsLoaded(folder_ / "third.bmp"));

    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{2, 0}, {2, 0}, {2, 2}}));
    EXPECT_EQ(fs::status(show).permissions() & fs::perms::all, fs::perms(0755));
}

TEST_F(SlideShowTest, EmptyListWritesStubAndSettingsOnly) {
    files_.clear();
    const fs::path show = folder_ / "empty";
    // An empty list returns 0, and the file ends right after the settings block, at stub + 4 + L.
    EXPECT_EQ(Write(show), 0);
    const std::string file = ReadFileBytes(show);
    const std::vector<Block> blocks = ReadBlocks(file, kDummyStub.size());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(file.size(), kDummyStub.size() + 4 + blocks[0].length);
}

TEST_F(SlideShowTest, JpegCompressionStoresJfifPicturesTheReaderDecodes) {
    // kSlideHigh stores JFIF JPEG data instead of BMP, and identify reports quality 90 for it; the
    // program's own decode of slide 1, the third picture, runs before the ImageMagick requirement.
    settings_.Compression = kSlideHigh;
    const fs::path show = folder_ / "jpeg";
    Write(show);
    const std::vector<Block> blocks = ReadBlocks(ReadFileBytes(show), kDummyStub.size());
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].payload.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_NE(blocks[1].payload.find("JFIF"), std::string::npos);

    TFileStream stream(show, FileMode::OpenRead);
    const TSlideShowPayload payload(stream, static_cast<int64_t>(kDummyStub.size()));
    EXPECT_EQ(payload.DecodeSlide(1)->Width(), 7);

    VANTREL_REQUIRE_ORACLE(testing::HasTool("identify"), "ImageMagick's identify");
    WriteFileBytes(folder_ / "slide.jpg", blocks[1].payload);
    const std::optional<std::string> info = testing::ToolOutput("identify -format '%m %wx%h %Q' " + (folder_ / "slide.jpg").string());
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, "JPEG 7x5 90");
}

TEST_F(SlideShowTest, FailuresLeaveAnExistingFileAndNoPartialOne) {
    const fs::path show = folder_ / "kept";
    WriteFileBytes(show, "earlier show");
    // Three failures, each with the target already holding an earlier show: compression 4 is an
    // invalid argument, a missing viewer fails to open and a missing target folder fails to
    // create. Afterwards the earlier show is intact, and the five entries are the viewer, the
    // three inputs and kept, so no temporary remains.
    settings_.Compression = 4;
    EXPECT_THROW(Write(show), EInvalidArgument);
    settings_.Compression = kSlideMedium;
    EXPECT_THROW(WriteSlideShowExe(files_, show, settings_, {}, folder_ / "no-viewer"), EFOpenError);
    files_.push_back((folder_ / "first.bmp").string());
    EXPECT_THROW(WriteSlideShowExe(files_, folder_ / "missing-folder" / "show", settings_, {}, folder_ / "viewer"), EFCreateError);
    EXPECT_EQ(ReadFileBytes(show), "earlier show");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.Path())) ++entries;
    EXPECT_EQ(entries, 5u);
}

TEST_F(SlideShowTest, PayloadReaderFindsSettingsAndEverySlide) {
    const fs::path show = folder_ / "show";
    Write(show);
    TFileStream stream(show, FileMode::OpenRead);
    const TSlideShowPayload payload(stream, static_cast<int64_t>(kDummyStub.size()));
    // Only the two readable pictures become slides, so SlideBytes(1) is the third picture; the
    // dump numbers slides from 001, which makes index 1 slide-002.bmp.
    EXPECT_EQ(payload.Settings().PictureCount, 3);
    EXPECT_EQ(payload.Settings().Compression, kSlideLossless);
    ASSERT_EQ(payload.SlideCount(), 2);
    const std::string third = BmpAsLoaded(folder_ / "third.bmp");
    const std::vector<uint8_t> slide = payload.SlideBytes(1);
    EXPECT_EQ(std::string(slide.begin(), slide.end()), third);

    std::ostringstream out;
    DumpSlideShow(payload, folder_ / "dump", out);
    EXPECT_NE(out.str().find("Magic=36237\nCompression=0\n"), std::string::npos);
    EXPECT_NE(out.str().find("PictureCount=3\nSlides=2\n"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(folder_ / "dump" / "slide-002.bmp"), third);
}

TEST_F(SlideShowTest, DamagedPayloadsAreRefused) {
    const fs::path show = folder_ / "show";
    Write(show);
    const std::string good = ReadFileBytes(show);
    const size_t start = kDummyStub.size();
    const std::vector<Block> blocks = ReadBlocks(good, start);
    const size_t firstPicture = start + 4 + blocks[0].length;

    struct Case {
        const char* name;
        std::string bytes;
        bool failsOnOpen;
    };
    std::string cutShort = good.substr(0, good.size() - 1);
    std::string badMagic = good;
    badMagic[start] = 0;  // the settings block's length no longer matches its stream
    std::string corrupted = good;
    // Byte 20 of that block lies inside its zlib stream, past the 8 header bytes, so the payload
    // opens but decoding the slide fails.
    corrupted[firstPicture + 20] = static_cast<char>(corrupted[firstPicture + 20] ^ 0x55);
    // Byte 7 of the block is the top byte of U, so U becomes at least 0x7F000000.
    std::string hugeLength = good;
    hugeLength[firstPicture + 7] = 0x7F;  // U far beyond what the stream could inflate to
    const Case cases[] = {
        {"cut short", cutShort, true},
        {"settings length", badMagic, true},
        {"no payload", good.substr(0, start), true},
        {"huge declared length", hugeLength, true},
        {"corrupted stream", corrupted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReadOnlyMemoryStream stream(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        if (c.failsOnOpen) {
            EXPECT_THROW(TSlideShowPayload(stream, static_cast<int64_t>(start)), ESlideShowDamaged);
        } else {
            const TSlideShowPayload payload(stream, static_cast<int64_t>(start));
            EXPECT_THROW(payload.DecodeSlide(0), ESlideShowDamaged);
        }
    }
}

TEST(ElfImageEndTest, EndsWhereTheProgramEndsWhateverFollows) {
    // The running test binary serves as the ELF file. With nothing after it, the end is its size;
    // appended bytes leave the end unchanged; and 100 bytes of 'x' are not ELF at all.
    const std::string self = ReadFileBytes("/proc/self/exe");
    TReadOnlyMemoryStream program(self.data(), static_cast<int64_t>(self.size()));
    EXPECT_EQ(ElfImageEnd(program), static_cast<int64_t>(self.size()));
    const std::string appended = self + "appended payload";
    TReadOnlyMemoryStream longer(appended.data(), static_cast<int64_t>(appended.size()));
    EXPECT_EQ(ElfImageEnd(longer), static_cast<int64_t>(self.size()));
    const std::string text(100, 'x');
    TReadOnlyMemoryStream notElf(text.data(), static_cast<int64_t>(text.size()));
    EXPECT_THROW(ElfImageEnd(notElf), ESlideShowDamaged);
}

// A little-endian ELF header with one program header and sectionCount section headers.
std::string MakeElf(bool is64, uint64_t segmentOffset, uint64_t segmentSize, uint64_t sectionOffset, uint16_t sectionCount) {
    // ELF identification: class 2 for 64-bit or 1 for 32-bit, little-endian data and version 1,
    // padded to the 16-byte ident.
    std::vector<uint8_t> bytes = {0x7F, 'E', 'L', 'F', static_cast<uint8_t>(is64 ? 2 : 1), 1, 1};
    bytes.resize(16);
    const auto word = [&](uint64_t value) {
        AppendLE32(bytes, static_cast<uint32_t>(value));
        if (is64) AppendLE32(bytes, static_cast<uint32_t>(value >> 32));
    };
    AppendLE16(bytes, 2);
    AppendLE16(bytes, 62);
    AppendLE32(bytes, 1);
    word(0);                               // entry
    word(is64 ? 64 : 52);                  // program headers
    word(sectionOffset);                   // section headers
    AppendLE32(bytes, 0);                  // flags
    AppendLE16(bytes, is64 ? 64 : 52);     // header size
    AppendLE16(bytes, is64 ? 56 : 32);     // program header size
    AppendLE16(bytes, 1);
    AppendLE16(bytes, is64 ? 64 : 40);     // section header size
    AppendLE16(bytes, sectionCount);
    AppendLE16(bytes, 0);
    AppendLE32(bytes, 1);                  // a loadable segment
    // p_flags comes right after p_type in the 64-bit program header but after p_memsz in the
    // 32-bit one, which is why 5 is written in two places.
    if (is64) AppendLE32(bytes, 5);
    word(segmentOffset);
    word(0);
    word(0);
    word(segmentSize);
    word(segmentSize);
    if (!is64) AppendLE32(bytes, 5);
    word(4096);
    bytes.resize(400, 0xAB);
    return std::string(bytes.begin(), bytes.end());
}

TEST(ElfImageEndTest, LargestOfSectionTableAndSegmentEnds) {
    struct Case {
        const char* name;
        std::string elf;
        int64_t end;  // -1: refused
    };
    // The end is the larger of segment offset + size and section offset + count × entry size. 200
    // + 2 × 64 = 328 beats 150; 350 beats 120 + 64 = 184; in 32-bit, 100 + 150 = 250 beats 84 + 40
    // = 124. 390 + 64 = 454 passes the 400-byte file, and an offset near 2^64 overflows when 150
    // is added; both are refused.
    const Case cases[] = {
        {"section table last", MakeElf(true, 0, 150, 200, 2), 328},
        {"segment last", MakeElf(true, 0, 350, 120, 1), 350},
        {"32-bit", MakeElf(false, 100, 150, 84, 1), 250},
        {"section table past the file", MakeElf(true, 0, 150, 390, 1), -1},
        {"offset wrapping around", MakeElf(true, ~uint64_t{0} - 10, 150, 120, 1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReadOnlyMemoryStream stream(c.elf.data(), static_cast<int64_t>(c.elf.size()));
        if (c.end < 0) {
            EXPECT_THROW(ElfImageEnd(stream), ESlideShowDamaged);
        } else {
            EXPECT_EQ(ElfImageEnd(stream), c.end);
        }
    }
}

#ifdef VANTREL_WITH_SLIDESHOW_VIEWER
// The show of the artifacts folder, written with the built viewer, plays its payload back.
TEST_F(SlideShowTest, BuiltViewerDumpsTheShowItCarries) {
    // The real viewer dumps the show written into the artifacts folder; DisplayTime and Reserved1
    // are values the fixture does not set, and the unreadable picture still leaves only two
    // slides.
    const fs::path show = vantrel::test::ArtifactsFolder("export") / "show";
    const std::string viewer = vantrel::testing::BuiltProgram("vantrel-slideshow").string();
    EXPECT_EQ(WriteSlideShowExe(files_, show, settings_, {}, viewer), 1);
    const fs::path dump = folder_ / "dump";
    const std::optional<std::string> output = testing::ToolOutput(show.string() + " --dump " + dump.string());
    ASSERT_TRUE(output);
    EXPECT_NE(output->find("Magic=36237\n"), std::string::npos) << *output;
    EXPECT_NE(output->find("Reserved1=1\n"), std::string::npos);
    EXPECT_NE(output->find("DisplayTime=3000\n"), std::string::npos);
    EXPECT_NE(output->find("PictureCount=3\nSlides=2\n"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dump / "slide-001.bmp"), BmpAsLoaded(folder_ / "first.bmp"));
    EXPECT_EQ(ReadFileBytes(dump / "slide-002.bmp"), BmpAsLoaded(folder_ / "third.bmp"));
    EXPECT_FALSE(fs::exists(dump / "slide-003.bmp"));

    // A damaged copy: a message and exit code 1.
    std::string damaged = ReadFileBytes(show);
    // A byte 30 from the end of the appended payload is flipped, and the copy is made executable;
    // ToolOutput returns nothing for the failing run, while std::system gives its exit status.
    damaged[damaged.size() - 30] = static_cast<char>(damaged[damaged.size() - 30] ^ 0x5A);
    const fs::path copy = folder_ / "damaged";
    WriteFileBytes(copy, damaged);
    fs::permissions(copy, fs::perms(0755));
    const std::optional<std::string> refused = testing::ToolOutput(copy.string() + " --dump " + (folder_ / "d2").string() + " 2>&1");
    EXPECT_FALSE(refused);
    const int status = std::system((copy.string() + " --dump " + (folder_ / "d3").string() + " >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
#endif

}  // namespace
}  // namespace vantrel
