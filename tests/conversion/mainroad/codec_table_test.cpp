#include <gtest/gtest.h>

#include <set>
#include <string>

#include "conversion/codec_table.h"
#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/output_formats.h"
#include "mainroad_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel::testing {
namespace {

class CodecTableTest : public MainRoadTest {
protected:
    // A file of each reading row, named for it: written by the program's own writers, or by
    // hand for the formats it only reads.
    std::string SampleOf(const TCodecRow& row) {
        const std::string name = "sample-" + std::string(row.TypeName);
        if (row.Write != nullptr) {
            TIParams params;
            const std::string file = (Folder() / (name + std::string(row.Extension))).string();
            EXPECT_TRUE(row.Write(*SolidBitmap(12, 7), file, params)) << row.TypeName;
            return file;
        }
        if (row.TypeName == "PNM") return WritePpm(name + ".ppm", 3, 2);
        return WriteBytes(name + ".raf", "FUJIFILMCCD-RAW 0201FF383501" + std::string(200, '\0'));
    }
    static bool Accepts(const TCodecRow& row, const std::string& file) {
        TFileStream stream(file, FileMode::OpenRead);
        return row.IsFormatStream(stream) && stream.Position() == 0;
    }
};

TEST_F(CodecTableTest, EveryRowReadsOrWritesAndSaysHowToKnowItsFiles) {
    std::set<std::string_view> extensions;
    std::set<std::string_view> switches;
    for (size_t i = 0; i < CodecTable().size(); ++i) {
        const TCodecRow& row = CodecTable()[i];
        SCOPED_TRACE(row.TypeName);
        EXPECT_TRUE(row.Read != nullptr || row.Write != nullptr);
        EXPECT_EQ(row.Read != nullptr, !row.ReadExtensions.empty());
        EXPECT_EQ(row.Read != nullptr, row.IsFormatStream != nullptr);
        // The output formats come first, in the order of the output types.
        const bool output = i < static_cast<size_t>(kOutputFormatCount);
        EXPECT_EQ(row.Write != nullptr, output);
        EXPECT_EQ(!row.Switch.empty(), output);
        EXPECT_EQ(!row.Extension.empty(), output);
        if (output) {
            EXPECT_EQ(OutputFormatOfSwitch(row.Switch), static_cast<TOutputFormat>(i));
            EXPECT_TRUE(switches.insert(row.Switch).second);
            // A written format is read back under the extension it is written with.
            EXPECT_EQ(FindCodecReading(row.Extension), &row);
        }
        for (std::string_view ext : row.ReadExtensions) {
            EXPECT_TRUE(extensions.insert(ext).second) << ext << " read by two rows";
            EXPECT_EQ(FindCodecReading(ext), &row);
        }
    }
}

// Each content test knows its own format's files and none of another's.
TEST_F(CodecTableTest, EachContentTestAcceptsOnlyItsOwnFormat) {
    const std::string garbage = WriteBytes("garbage.bin", "not a picture at all, only some text");
    const std::string empty = WriteBytes("empty.bin", "");
    // The PNM reader passes over bytes before its magic; its content test does not.
    const std::string latePnm = WriteBytes("late.bin", "\xD7\xCD\xC6\x9A P5\n3 2\n255\n" + std::string(18, 'x'));
    for (const TCodecRow& row : CodecTable()) {
        if (row.IsFormatStream == nullptr) continue;
        const std::string sample = SampleOf(row);
        for (const TCodecRow& other : CodecTable()) {
            if (other.IsFormatStream == nullptr) continue;
            EXPECT_EQ(Accepts(other, sample), &other == &row) << other.TypeName << " on " << row.TypeName;
        }
        EXPECT_FALSE(Accepts(row, garbage)) << row.TypeName;
        EXPECT_FALSE(Accepts(row, empty)) << row.TypeName;
        if (row.TypeName == "PNM") {
            EXPECT_FALSE(Accepts(row, latePnm));
        }
    }
}

// A file whose extension names no reader is read by the codec that knows its content; an
// extension that names a reader decides, right or wrong.
TEST_F(CodecTableTest, ContentDecidesOnlyWhenTheExtensionNamesNoReader) {
    TIParams params;
    const std::string png = (Folder() / "p.png").string();
    ASSERT_TRUE(OutputFormatInfo(TOutputFormat::Png).Write(*SolidBitmap(5, 4), png, params));
    const std::string bytes = ReadBytes(png);
    TBitmap bitmap;
    for (const std::string name : {"p.unknown", "p", "p.jfif"}) {
        ASSERT_TRUE(LoadImageFile(WriteBytes(name, bytes), bitmap, nullptr)) << name;
        EXPECT_EQ(bitmap.Width(), 5) << name;
    }
    EXPECT_FALSE(LoadImageFile(WriteBytes("p.jpg", bytes), bitmap, nullptr));
    EXPECT_FALSE(LoadImageFile(WriteBytes("g.unknown", "not a picture"), bitmap, nullptr));
    EXPECT_TRUE(Boxes().Boxes().empty());
}

}  // namespace
}  // namespace vantrel::testing
