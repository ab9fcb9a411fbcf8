/*
 * Exercises TZozozUdIO, which reads pictures into its bitmap and writes them out through
 * per-format codecs. The codec is chosen by extension, explicit file type, content, or a registry
 * of added formats. In most tests fake codecs from fake_codec.h replace the real ones: their files
 * begin with 'F' 'K' followed by width, height and resolution, and FakeLog records what readers
 * and writers received. Failures are checked as the Aborting flag plus an unchanged picture or
 * file, and exceptions are expected only for files that cannot be opened. Other tests cover
 * parameter-only reads, DPI adjustment, stream headers, source-text output, and loads into a view
 * whose picture cannot get memory.
 */
#include "imaging/io/zozozud_io.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fake_codec.h"
#include "imaging/io/ie_codec_table.h"
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "platform/errors.h"
#include "platform/read_warnings.h"
#include "platform/stream.h"
#include "platform_bitmap_view.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::FakeFile;
using testing::FakeLog;
using testing::ScopedFakeCodec;
using Bytes = std::vector<uint8_t>;

// Returns the path as text so the result can be passed straight to a load or save.
std::string Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// A missing file yields an empty vector.
Bytes Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Counts the component's progress and finish events.
struct EventLog {
    int finished = 0;
    std::vector<int> progress;
    // Overwrites the component's handlers; progress keeps every reported percent in order.
    void Attach(TZozozUdIO& io) {
        io.OnProgress = [this](TZozozUdIO&, int percent) { progress.push_back(percent); };
        io.OnFinishWork = [this](TZozozUdIO&) { ++finished; };
    }
};

class ZozozUdIOTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
    // Zero-filled so pixel values are known before each save.
    void Fill(int width, int height, TIEPixelFormat format) {
        io_.IEBitmap()->Allocate(width, height, format);
        io_.IEBitmap()->Fill(0);
    }

    vantrel::testing::TempFolder folder_;
    TZozozUdIO io_;
    EventLog events_;
};

TEST_F(ZozozUdIOTest, NewComponentHasAnEmptyPictureAtTheDefaultResolution) {
    EXPECT_TRUE(io_.IEBitmap()->IsEmpty());
    EXPECT_EQ(io_.Params().DpiX, IEDefaultResolution().X);
    EXPECT_EQ(io_.Params().DpiY, IEDefaultResolution().Y);
    EXPECT_FALSE(io_.Aborting);
    // The EXIF setter truncates: 299.9 becomes DpiX 299 and is stored back as 299.0.
    io_.Params().SetEXIFXResolution(299.9);
    EXPECT_EQ(io_.Params().DpiX, 299);
    EXPECT_EQ(io_.Params().EXIFXResolution, 299.0);
}

TEST_F(ZozozUdIOTest, LoadRunsTheReaderAndFinishes) {
    ScopedFakeCodec tiff(ioftTIFF);
    events_.Attach(io_);
    const std::string file = Write(Path("a.tif"), FakeFile(4, 2, 1));
    EXPECT_EQ(io_.LoadTIFFFromFile(file), 3);
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 4);
    EXPECT_EQ(io_.IEBitmap()->GetHeight(), 2);
    EXPECT_EQ(io_.Params().FileType, ioftTIFF);
    EXPECT_EQ(io_.Params().FileName, file);
    EXPECT_EQ(io_.Params().DpiX, IEDefaultResolution().X);  // a resolution below 2 is the default
    // The fake reader reports halfway and then done, and the finish event fires once per load.
    EXPECT_EQ(events_.progress, (std::vector<int>{50, 100}));
    EXPECT_EQ(events_.finished, 1);
}

TEST_F(ZozozUdIOTest, HeaderlessPixelsKeepTheResolutionTheyWereGiven) {
    ScopedFakeCodec raw(ioftRawPixels);
    io_.AutoAdjustDPI = true;
    const Bytes bytes = FakeFile(4, 2, 1);
    // Five bytes is the whole fake file, which holds a resolution of 1.
    TReadOnlyMemoryStream stream(bytes.data(), 5);
    io_.LoadRawPixelsFromStream(stream);
    EXPECT_FALSE(io_.Aborting);
    // A file read turns a resolution below 2 into the default, but raw pixels keep 1 even with
    // AutoAdjustDPI on.
    EXPECT_EQ(io_.Params().DpiX, 1);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 4);
}

TEST_F(ZozozUdIOTest, AFormatWithoutCodecSetsAbortingAndLeavesThePicture) {
    Fill(3, 3, ie8g);
    events_.Attach(io_);
    // With a null reader and writer, the PNG format has no codec while this object lives.
    ScopedFakeCodec png(ioftPNG, nullptr, nullptr);
    const std::string file = Write(Path("a.png"), FakeFile(4, 2, 72));
    io_.LoadPNGFromFile(file);
    EXPECT_TRUE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 3);
    // The finish event fires even for a load that aborted.
    EXPECT_EQ(events_.finished, 1);
    io_.SavePNGToFile(Path("b.png"));
    EXPECT_TRUE(io_.Aborting);
    EXPECT_FALSE(std::filesystem::exists(Path("b.png")));
}

TEST_F(ZozozUdIOTest, LoadFromFileChoosesByExtensionAndAbortsForNamesItCannotRead) {
    ScopedFakeCodec tiff(ioftTIFF);
    Fill(3, 3, ie8g);
    // Upper-case XIF counts as a TIFF extension for loading.
    io_.LoadFromFile(Write(Path("scan.XIF"), FakeFile(5, 6, 72)));
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 5);
    // Unknown names, save-only extensions and a name without an extension all abort and leave the
    // 5-pixel-wide picture.
    for (const char* name : {"a.unknown", "a.ps", "a.eps", "a.pdf", "a.win", "noextension"}) {
        io_.Aborting = false;
        io_.LoadFromFile(Write(Path(name), FakeFile(7, 7, 72)));
        EXPECT_TRUE(io_.Aborting) << name;
        EXPECT_EQ(io_.IEBitmap()->GetWidth(), 5) << name;
    }
}

TEST_F(ZozozUdIOTest, SaveToFileChoosesByExtensionAndWritesNothingWithoutAWriter) {
    ScopedFakeCodec tga(ioftTGA);
    ScopedFakeCodec tiff(ioftTIFF);
    Fill(2, 2, ie24RGB);
    io_.SaveToFile(Path("a.WIN"));
    EXPECT_FALSE(io_.Aborting);
    // The fake writer's bytes: signature, width 2, height 2, resolution 72 and the pixel format.
    EXPECT_EQ(Read(Path("a.WIN")), (Bytes{'F', 'K', 2, 2, 72, ie24RGB}));
    EXPECT_EQ(io_.Params().FileName, Path("a.WIN"));
    // Extensions known only for loading, metafiles, raw camera files and unknown ones have no
    // writer, so no file is created.
    for (const char* name : {"a.xif", "a.cur", "a.wmf", "a.nef", "a.unknown"}) {
        io_.Aborting = false;
        io_.SaveToFile(Path(name));
        EXPECT_TRUE(io_.Aborting) << name;
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    }
    io_.Aborting = false;
    // An empty name is ignored without setting Aborting.
    io_.SaveToFile("");
    EXPECT_FALSE(io_.Aborting);
}

TEST_F(ZozozUdIOTest, AFailedSaveLeavesTheExistingFile) {
    // The writer fails after being called, and the existing file's contents must survive.
    ScopedFakeCodec tiff(ioftTIFF, testing::FakeRead, testing::FailingWrite);
    Fill(2, 2, ie24RGB);
    const std::string file = Write(Path("keep.tif"), {'o', 'l', 'd'});
    io_.SaveTIFFToFile(file);
    EXPECT_TRUE(io_.Aborting);
    EXPECT_EQ(Read(file), (Bytes{'o', 'l', 'd'}));
}

TEST_F(ZozozUdIOTest, SavesConvertACopyAndNeverThePicture) {
    ScopedFakeCodec jpeg(ioftJPEG);
    ScopedFakeCodec pxm(ioftPXM);
    struct Case {
        TIEPixelFormat format;
        void (TZozozUdIO::*save)(TStream&);
        TIEPixelFormat written;
    };
    // JPEG gets a grey picture as a 24-bit copy but takes bilevel pictures as they are; a PXM
    // stream gets 48-bit pictures as 24-bit.
    const Case cases[] = {
        {ie8g, &TZozozUdIO::SaveJPEGToStream, ie24RGB},
        {ie1g, &TZozozUdIO::SaveJPEGToStream, ie1g},
        {ieRGB48, &TZozozUdIO::SavePXMToStream, ie24RGB},
    };
    for (const Case& c : cases) {
        Fill(3, 2, c.format);
        TMemoryStream stream;
        (io_.*c.save)(stream);
        EXPECT_EQ(FakeLog().writtenFormat, c.written) << int{c.format};
        // The component's own picture keeps its format after every save.
        EXPECT_EQ(io_.IEBitmap()->GetPixelFormat(), c.format);
    }
    Fill(3, 2, ieRGB48);
    io_.SavePXMToFile(Path("deep.ppm"));
    EXPECT_EQ(FakeLog().writtenFormat, ieRGB48);  // the file form keeps 48-bit pictures
}

TEST_F(ZozozUdIOTest, StreamHeaderWrapsTheDataAndIsRequiredOnLoad) {
    ScopedFakeCodec tiff(ioftTIFF);
    io_.StreamHeaders = true;
    Fill(4, 3, ie24RGB);
    TMemoryStream stream;
    stream.WriteBuffer(Bytes(100, 0xEE).data(), 100);
    io_.SaveTIFFToStream(stream);
    // The 100 bytes already present, the 12-byte header, then the fake writer's 6 bytes: the save
    // appends at the position.
    ASSERT_EQ(stream.Size(), 100 + 12 + 6);
    const uint8_t* header = stream.Memory() + 100;
    // The header holds the tag, four zero bytes, and the size of the data after it, here 6.
    EXPECT_EQ(Bytes(header, header + 12), (Bytes{'T', 'I', 'F', 'F', 0, 0, 0, 0, 6, 0, 0, 0}));
    // The trailing bytes show whether the load reads only as far as the header's size.
    stream.WriteBuffer("tail", 4);

    stream.SetPosition(100);
    EXPECT_EQ(io_.LoadTIFFFromStream(stream), 3);
    // 100 + 12 + 6 = 118, so the load stops right after the data.
    EXPECT_EQ(stream.Position(), 118);

    TMemoryStream bare;
    bare.WriteBuffer(FakeFile(2, 2, 72).data(), 5);
    bare.WriteBuffer(Bytes(10, 0).data(), 10);
    bare.SetPosition(0);
    // Without a header the TIFF stream is refused: 0 is returned, Aborting is set, and the earlier
    // 4-wide picture is kept.
    EXPECT_EQ(io_.LoadTIFFFromStream(bare), 0);
    EXPECT_TRUE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 4);
}

TEST_F(ZozozUdIOTest, JpegStreamsAreReadWithOrWithoutHeader) {
    ScopedFakeCodec jpeg(ioftJPEG);
    const Bytes data = FakeFile(2, 5, 72);
    // The header's size field, 5, is the length of the fake file, and the extra 'x' after it must
    // not be read as data.
    Bytes withHeader = {'J', 'F', 'I', 'F', 0, 0, 0, 0, 5, 0, 0, 0};
    withHeader.insert(withHeader.end(), data.begin(), data.end());
    withHeader.push_back('x');
    for (const Bytes& bytes : {data, withHeader}) {
        // Emptied first so the expected height can only come from this load.
        io_.IEBitmap()->FreeImage(true);
        TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
        io_.LoadJPEGFromStream(stream);
        EXPECT_FALSE(io_.Aborting);
        EXPECT_EQ(io_.IEBitmap()->GetHeight(), 5);
    }
}

TEST_F(ZozozUdIOTest, ReaderMaskBecomesTheAlphaChannelAndWritersGetItBack) {
    ScopedFakeCodec bmp(ioftBMP, testing::FakeReadWithMask);
    ScopedFakeCodec png(ioftPNG);
    io_.LoadBMPFromFile(Write(Path("a.bmp"), FakeFile(4, 2, 72)));
    ASSERT_TRUE(io_.IEBitmap()->HasAlphaChannel());
    TIEBitmap& alpha = *io_.IEBitmap()->GetAlphaChannel();
    EXPECT_EQ(alpha.GetPixelFormat(), ie8g);
    // The mask comes back as an 8-bit grey alpha channel, opaque at (1,1) and transparent at
    // (2,1).
    EXPECT_EQ(alpha.GetPixel8(1, 1), 255);
    EXPECT_EQ(alpha.GetPixel8(2, 1), 0);
    TMemoryStream stream;
    io_.SavePNGToStream(stream);
    // Saving as PNG passes that alpha channel to the writer as its mask.
    EXPECT_TRUE(FakeLog().writerGotMask);
}

// A codec's failure comes back as Aborting, whichever way the codec reported it.
TEST_F(ZozozUdIOTest, ReaderExceptionsEndTheLoadAsAborting) {
    auto throwing = [](TStream&, TIEBitmap&, TIOParamsVals&, TIECodecProgress&, TIECodecExtras&, bool) {
        throw EInvalidGraphic("broken");
    };
    ScopedFakeCodec gif(ioftGIF, throwing);
    ScopedFakeCodec png(ioftPNG, throwing);
    events_.Attach(io_);
    const Bytes bytes = FakeFile(1, 1, 72);
    TReadOnlyMemoryStream stream(bytes.data(), 5);
    // The EInvalidGraphic thrown by the reader does not escape; it becomes Aborting.
    EXPECT_NO_THROW(io_.LoadGIFFromStream(stream));
    EXPECT_TRUE(io_.Aborting);
    // The GIF read moved the position, so it is rewound before the PNG read.
    stream.SetPosition(0);
    EXPECT_NO_THROW(io_.LoadPNGFromStream(stream));
    EXPECT_TRUE(io_.Aborting);
    // One finish event per load, whether it failed or not.
    EXPECT_EQ(events_.finished, 2);
}

TEST_F(ZozozUdIOTest, MissingFilesRaiseOnLoadButNotForParameters) {
    // A load of a missing file throws EFOpenError, while ParamsFromFile absorbs the error and
    // resets FileType to 0.
    EXPECT_THROW(io_.LoadTIFFFromFile(Path("missing.tif")), EFOpenError);
    io_.Params().FileType = ioftPNG;
    EXPECT_NO_THROW(io_.ParamsFromFile(Path("missing.tif")));
    EXPECT_EQ(io_.Params().FileType, 0);
}

TEST_F(ZozozUdIOTest, ParamsFromFileFillsTheParametersOnly) {
    ScopedFakeCodec pcx(ioftPCX);
    Fill(3, 3, ie8g);
    events_.Attach(io_);
    Bytes bytes = FakeFile(9, 8, 150);
    // Padded to 200 bytes with zeros after the two signature bytes.
    bytes.resize(200, 0);
    bytes[0] = 0x0A;  // a PCX signature for the content test
    bytes[1] = 5;
    const std::string file = Write(Path("a.pcx"), bytes);
    io_.ParamsFromFileFormat(file, ioftPCX);
    EXPECT_TRUE(io_.Aborting);  // the fake reader wants its own signature
    EXPECT_EQ(io_.Params().FileType, 0);

    const std::string fake = Write(Path("b.pcx"), FakeFile(9, 8, 150));
    io_.ParamsFromFileFormat(fake, ioftPCX);
    EXPECT_FALSE(io_.Aborting);
    // ParamsFromFileFormat calls the reader in preview mode and fills only the parameters, so the
    // 3-wide picture stays.
    EXPECT_TRUE(FakeLog().lastReadWasPreview);
    EXPECT_EQ(io_.Params().FileType, ioftPCX);
    EXPECT_EQ(io_.Params().Width, 9);
    EXPECT_EQ(io_.Params().DpiX, 150);
    EXPECT_EQ(io_.Params().FileName, fake);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 3);
    // Both the refused call and the accepted one end with a finish event.
    EXPECT_EQ(events_.finished, 2);
}

// Files that hold no resolution, or a zero one, read at the library's default whether loaded or
// asked for their parameters only.
TEST_F(ZozozUdIOTest, ParametersOfFilesWithoutResolutionHaveTheDefault) {
    const TIEResolution defaults = IEDefaultResolution();
    // No fake codecs here, so the real ones write and read back each format.
    for (const std::string name : {"a.bmp", "a.ico", "a.ppm", "a.pcx", "a.tga"}) {
        Fill(4, 3, ie24RGB);
        // A resolution of 0 on save must not come back as 0.
        io_.Params().DpiX = 0;
        io_.Params().DpiY = 0;
        io_.SaveToFile(Path(name));
        ASSERT_FALSE(io_.Aborting) << name;
        // A fresh component for each read keeps the saving component's parameters out of the
        // result.
        TZozozUdIO parameters;
        parameters.ParamsFromFile(Path(name));
        ASSERT_NE(parameters.Params().FileType, ioftUnknown) << name;
        EXPECT_EQ(parameters.Params().DpiX, defaults.X) << name;
        EXPECT_EQ(parameters.Params().DpiY, defaults.Y) << name;
        TZozozUdIO loaded;
        loaded.LoadFromFile(Path(name));
        EXPECT_EQ(loaded.Params().DpiX, defaults.X) << name;
    }
}

TEST_F(ZozozUdIOTest, AdjustDPIStretchesTheSmallerSide) {
    struct Case {
        int width, height, dpiX, dpiY;
        int newWidth, newHeight, newDpi;
    };
    // The larger side keeps its size, and its DPI becomes both DPIs; the smaller side is rescaled
    // by that DPI over its own. 400x300 at 200/100 gives height 300*200/100 = 600 at 200. 400x300
    // at 100/200 gives height 300*100/200 = 150 at 100. 300x400 at 200/100 gives width 300*100/200
    // = 150 at 100.
    const Case cases[] = {
        {400, 300, 200, 100, 400, 600, 200},
        {400, 300, 100, 200, 400, 150, 100},
        {300, 400, 200, 100, 150, 400, 100},
    };
    for (const Case& c : cases) {
        Fill(c.width, c.height, ie24RGB);
        // A zero alpha channel shows that alpha is resized along with the picture and keeps its
        // values.
        io_.IEBitmap()->GetAlphaChannel()->Fill(0);
        io_.Params().Width = c.width;
        io_.Params().Height = c.height;
        io_.Params().SetDpiX(c.dpiX);
        io_.Params().SetDpiY(c.dpiY);
        io_.AdjustDPI();
        EXPECT_EQ(io_.IEBitmap()->GetWidth(), c.newWidth);
        EXPECT_EQ(io_.IEBitmap()->GetHeight(), c.newHeight);
        EXPECT_EQ(io_.Params().DpiX, c.newDpi);
        EXPECT_EQ(io_.Params().DpiY, c.newDpi);
        EXPECT_EQ(io_.Params().Height, c.newHeight);
        EXPECT_EQ(io_.IEBitmap()->GetAlphaChannel()->GetWidth(), c.newWidth);
        EXPECT_EQ(io_.IEBitmap()->GetAlpha(c.newWidth - 1, c.newHeight - 1), 0);
    }
}

TEST_F(ZozozUdIOTest, AdjustDPILeavesPicturesItCouldNotHold) {
    Fill(40, 30, ie24RGB);
    // Width is the larger side, so the height would become 30 * dpiX: 60000000000 overflows int,
    // and 300000000 is past the picture limits. The picture and DpiY stay unchanged.
    for (const int dpiX : {2000000000, 10000000}) {  // beyond int, beyond the picture limits
        io_.Params().SetDpiX(dpiX);
        io_.Params().SetDpiY(1);
        io_.AdjustDPI();
        EXPECT_EQ(io_.IEBitmap()->GetWidth(), 40);
        EXPECT_EQ(io_.IEBitmap()->GetHeight(), 30);
        EXPECT_EQ(io_.Params().DpiY, 1);
    }
}

TEST_F(ZozozUdIOTest, LoadFromStreamDetectsTheContent) {
    ScopedFakeCodec bmp(ioftBMP);
    // 'BM' at the start makes content detection pick BMP.
    Bytes bytes = {'B', 'M'};
    bytes.resize(20, 0);
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    io_.LoadFromStream(stream);
    EXPECT_EQ(FakeLog().readerCalls, 1);  // the fake reader rejects the bytes, but it was asked
    EXPECT_TRUE(io_.Aborting);

    const Bytes unknown(40, 0x55);
    // ioftUnknown asks the buffer load to detect the format, and these bytes match none.
    io_.LoadFromBuffer(unknown.data(), static_cast<int64_t>(unknown.size()), ioftUnknown);
    EXPECT_TRUE(io_.Aborting);
    const Bytes fake = FakeFile(6, 1, 72);
    // Five bytes is the whole fake file.
    io_.LoadFromBuffer(fake.data(), 5, ioftBMP);
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 6);
}

TEST_F(ZozozUdIOTest, ContentWinsOverTheExtensionWhenAskedFor) {
    ScopedFakeCodec bmp(ioftBMP);
    ScopedFakeCodec tiff(ioftTIFF, nullptr, nullptr);
    Bytes bytes = FakeFile(7, 2, 72);
    bytes[0] = 'B';  // the fake reader wants "FK": only the BMP signature decides here
    bytes[1] = 'M';
    bytes.resize(30, 0);
    const std::string file = Write(Path("misnamed.tif"), bytes);
    // LoadFromFileAuto goes by content, so it reaches the BMP reader despite the .tif name.
    io_.LoadFromFileAuto(file);
    EXPECT_EQ(FakeLog().readerCalls, 1);
    io_.LoadFromFile(file);
    EXPECT_EQ(FakeLog().readerCalls, 1);  // by extension: TIFF, whose codec is missing
    EXPECT_TRUE(io_.Aborting);

    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    // ParamsFromStream also goes by content and calls the BMP reader in preview mode.
    io_.ParamsFromStream(stream);
    EXPECT_EQ(FakeLog().readerCalls, 2);
    EXPECT_TRUE(FakeLog().lastReadWasPreview);
}

TEST_F(ZozozUdIOTest, DCXStreamSavesEmptyTheStreamFirst) {
    ScopedFakeCodec dcx(ioftDCX);
    Fill(1, 1, ie24RGB);
    TMemoryStream stream;
    // The 50 bytes already in the stream are dropped, and only the writer's 6 remain.
    stream.WriteBuffer(Bytes(50, 1).data(), 50);
    io_.SaveDCXToStream(stream);
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(stream.Size(), 6);
}

// A format added from outside, served through its registry entry's routines.
class RegisteredFormatTest : public ZozozUdIOTest {
protected:
    // The file type number given to the registered entry. TearDown unregisters it so no other test
    // sees it.
    static constexpr TIOFileType kType = 90;
    void SetUp() override {
        TIEFileFormatEntry entry;
        entry.FileType = kType;
        entry.FullName = "Fake";
        entry.Extensions = "FAK";
        // Entry routines take no codec extras, so the fake codec gets a fresh one on each call.
        entry.ReadFunction = [](TStream& s, TIEBitmap& b, TIOParamsVals& p, TIECodecProgress& pr, bool preview) {
            TIECodecExtras extras;
            testing::FakeRead(s, b, p, pr, extras, preview);
        };
        entry.WriteFunction = [](TStream& s, TIEBitmap& b, TIOParamsVals& p, TIECodecProgress& pr) {
            TIECodecExtras extras;
            testing::FakeWrite(s, b, p, pr, extras);
        };
        // Content detection for the entry: true only when the stream starts with the fake
        // signature.
        entry.TryFunction = [](TStream& s, TIOFileType) {
            char magic[2] = {};
            return s.Read(magic, 2) == 2 && magic[0] == 'F' && magic[1] == 'K';
        };
        IERegisterFileFormat(entry);
    }
    void TearDown() override { IEUnregisterFileFormat(kType); }
};

TEST_F(RegisteredFormatTest, LoadsAndSavesThroughTheEntryRoutines) {
    // .fak matches the entry's FAK extension regardless of case.
    io_.LoadFromFile(Write(Path("a.fak"), FakeFile(3, 4, 72)));
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetHeight(), 4);
    EXPECT_EQ(io_.Params().FileType, kType);

    io_.IEBitmap()->SetPixelFormat(ie8g);
    io_.SaveToFile(Path("b.fak"));
    EXPECT_FALSE(io_.Aborting);
    // The registered writer got a 24-bit copy of the 8-bit grey picture, which itself stays grey.
    EXPECT_EQ(Read(Path("b.fak")), (Bytes{'F', 'K', 3, 4, 72, ie24RGB}));
    EXPECT_EQ(io_.IEBitmap()->GetPixelFormat(), ie8g);

    const Bytes bytes = FakeFile(8, 1, 72);
    // With ioftUnknown, the entry's TryFunction recognises the bytes.
    io_.LoadFromBuffer(bytes.data(), 5, ioftUnknown);
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetWidth(), 8);
}

// A failed load leaves a new component's picture empty. No format stores a picture without
// pixels (what writers made of one no reader opens): every save, built-in or registered, to a
// file or a stream, sets Aborting with a reason and writes nothing.
TEST_F(RegisteredFormatTest, EmptyPicturesAreSavedInNoFormat) {
    // The TIFF reader refuses these bytes, which leaves the new component's picture empty.
    io_.LoadTIFFFromFile(Write(Path("refused.tif"), {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(io_.IEBitmap()->IsEmpty());
    std::vector<std::pair<TIOFileType, std::string>> formats = {{kType, "FAK"}};
    for (const TIEBuiltInFormat& format : IEBuiltInFormats()) {
        // Each built-in format that saves is tried under its first save extension, or under its
        // first extension when it lists none for saving.
        const std::string_view extensions = format.EntryPoints.SaveExtensions.empty() ? format.Extensions
                                                                                      : format.EntryPoints.SaveExtensions;
        if (format.Saves()) formats.emplace_back(format.FileType, std::string(extensions.substr(0, extensions.find(';'))));
    }
    // Guards against a table that yields too few formats for the loop to prove much.
    ASSERT_GT(formats.size(), 15u);
    for (const auto& [type, extension] : formats) {
        SCOPED_TRACE(extension);
        TReadWarnings warnings;
        // Warnings raised while this scope lives land in warnings, where the save's refusal reason
        // must appear.
        TReadWarningsScope scope(warnings);
        io_.SaveToFile(Path("new." + extension));
        EXPECT_TRUE(io_.Aborting);
        EXPECT_FALSE(std::filesystem::exists(Path("new." + extension)));
        const std::string kept = Write(Path("kept." + extension), {'o', 'l', 'd'});
        io_.SaveToFile(kept);
        EXPECT_TRUE(io_.Aborting);
        EXPECT_EQ(Read(kept), (Bytes{'o', 'l', 'd'}));
        TMemoryStream stream;
        stream.WriteBuffer("old", 3);
        io_.SaveToStream(stream, type);
        EXPECT_TRUE(io_.Aborting);
        EXPECT_EQ(Bytes(stream.Memory(), stream.Memory() + stream.Size()), (Bytes{'o', 'l', 'd'}));
        EXPECT_FALSE(warnings.Refusal.empty());
    }
}

// A platform bitmap that cannot get the memory for a new picture.
class TPictureWithoutMemory : public TIEBitmap {
public:
    // Any attempt to give this picture the loaded one throws as if memory ran out.
    void Assign(TIEBaseBitmap&) override { throw std::bad_alloc(); }
};

// Putting the loaded picture into a view's platform bitmap can fail as a reader can: every kind
// of load then ends with Aborting and the reason, the view's picture left as it was.
TEST_F(RegisteredFormatTest, AViewPictureThatCannotTakeTheLoadedPictureEndsTheLoadAsAborting) {
    ScopedFakeCodec png(ioftPNG);
    ScopedFakeCodec gif(ioftGIF);
    const Bytes bytes = FakeFile(4, 3, 72);
    const auto size = static_cast<int64_t>(bytes.size());
    const std::string file = Write(Path("a.fak"), bytes);
    const std::vector<std::pair<std::string, std::function<void(TZozozUdIO&)>>> loads = {
        {"codec", [&](TZozozUdIO& io) { TReadOnlyMemoryStream s(bytes.data(), size); io.LoadPNGFromStream(s); }},
        {"GIF frames", [&](TZozozUdIO& io) { TReadOnlyMemoryStream s(bytes.data(), size); io.LoadGIFFromStream(s); }},
        {"registered file", [&](TZozozUdIO& io) { io.LoadFromFile(file); }},
        {"registered stream", [&](TZozozUdIO& io) { io.LoadFromBuffer(bytes.data(), size, kType); }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        // A fresh view and component for each load kind, so one failure cannot affect the next.
        testing::TPlatformBitmapView view(std::make_unique<TPictureWithoutMemory>());
        TZozozUdIO io;
        io.SetAttachedZozozUd(&view);
        TReadWarnings warnings;
        {
            // The scope ends before the checks so the warnings are complete.
            TReadWarningsScope scope(warnings);
            EXPECT_NO_THROW(load(io));
        }
        EXPECT_TRUE(io.Aborting);
        EXPECT_EQ(warnings.Refusal, "Out of memory");
        // The view keeps the picture it had, which is 1 pixel wide.
        EXPECT_EQ(view.Picture()->GetWidth(), 1);
    }
}

TEST_F(ZozozUdIOTest, SourceTextEncodesThePictureOrDrawsIt) {
    ScopedFakeCodec bmp(ioftBMP);
    Fill(2, 1, ie24RGB);
    io_.IEBitmap()->SetPixel24(1, 0, 0xFFFFFF);
    // Mode 1 writes the BMP bytes as hex after a size line: here, the fake writer's six bytes for
    // the 2 x 1 picture.
    io_.SaveToSourceText(Path("pic.inc"), ioftBMP, 1);
    EXPECT_EQ(Read(Path("pic.inc")), Bytes(std::string_view("\\\\ Size=6\n0x46,0x4B,0x02,0x01,0x48,0x05\n").begin(),
                                           std::string_view("\\\\ Size=6\n0x46,0x4B,0x02,0x01,0x48,0x05\n").end()));
    // Mode 3 draws the picture as characters: the black pixel as 'W' and the white one as a space,
    // ending the row with a newline.
    io_.SaveToSourceText(Path("art.txt"), ioftBMP, 3);
    EXPECT_EQ(Read(Path("art.txt")), (Bytes{'W', ' ', '\n'}));
    // FileName follows the last file written.
    EXPECT_EQ(io_.Params().FileName, Path("art.txt"));
}

}  // namespace
}  // namespace vantrel
