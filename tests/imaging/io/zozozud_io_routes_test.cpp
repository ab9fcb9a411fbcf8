// Which built-in format each file name, file type and stream entry point of TZozozUdIO reaches,
// and what its writer receives. Every codec is replaced by one that tells its file type.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/io/ie_codec_table.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using Bytes = std::vector<uint8_t>;

// One past ioftPSD, so the tables also try a type number beyond the last built-in format. Every
// type from 0 up to below this value gets a tagged codec.
constexpr TIOFileType kTypesToTry = ioftPSD + 2;

// Shared by every TaggedRead instantiation. Callers reset it to ioftUnknown before a load so a
// stale value cannot pass for a new read.
TIOFileType& LastReader() {
    static TIOFileType type = ioftUnknown;
    return type;
}

// Each file type needs its own instantiation because the type must be a compile-time value.
// Allocating a 2 x 2 picture and reporting one image makes the load count as a success.
template <TIOFileType Type>
void TaggedRead(TStream&, TIEBitmap& bitmap, TIOParamsVals&, TIECodecProgress&, TIECodecExtras& extras, bool) {
    LastReader() = Type;
    extras.ImageCount = 1;
    bitmap.Allocate(2, 2, ie24RGB);
}

// Writes the file type, the pixel format it was given and whether it received a mask.
template <TIOFileType Type>
void TaggedWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals&, TIECodecProgress&, TIECodecExtras& extras) {
    // Exactly three bytes, which Decode relies on to tell a write from no write.
    const uint8_t bytes[] = {static_cast<uint8_t>(Type), static_cast<uint8_t>(bitmap.GetPixelFormat()),
                             static_cast<uint8_t>(extras.Mask != nullptr)};
    stream.WriteBuffer(bytes, sizeof bytes);
}

// Puts the tagged codec in every file type's row for its lifetime.
class TaggedCodecs {
public:
    // Installs types 0 to kTypesToTry - 1 in ascending order, so saved_[type] holds that type's
    // previous entry, which the destructor puts back.
    TaggedCodecs() { Install(std::make_integer_sequence<TIOFileType, kTypesToTry>{}); }
    ~TaggedCodecs() {
        for (TIOFileType type = 0; type < kTypesToTry; ++type) IECodecEntry(type) = saved_[type];
    }
    TaggedCodecs(const TaggedCodecs&) = delete;
    TaggedCodecs& operator=(const TaggedCodecs&) = delete;

private:
    template <TIOFileType... Types>
    void Install(std::integer_sequence<TIOFileType, Types...>) {
        ((saved_.push_back(IECodecEntry(Types)), IECodecEntry(Types) = {TaggedRead<Types>, TaggedWrite<Types>}), ...);
    }
    std::vector<TIECodecEntry> saved_;
};

// What a save wrote: the writer's file type (0: nothing written), pixel format and mask.
struct Written {
    // The defaults equal kNothing, the value Decode gives for anything that is not exactly three
    // bytes.
    TIOFileType type = ioftUnknown;
    TIEPixelFormat format = ieNull;
    bool mask = false;
    bool operator==(const Written&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Written& w) {
    return out << "{type " << w.type << ", format " << int{w.format} << ", mask " << w.mask << "}";
}

constexpr Written kNothing{};
// Full means the writer got the picture's own 48-bit format, RGB24 means it got a converted 24-bit
// copy, and Masked means it also got the alpha channel as a mask.
constexpr Written Full(TIOFileType type) { return {type, ieRGB48, false}; }
constexpr Written RGB24(TIOFileType type) { return {type, ie24RGB, false}; }
constexpr Written Masked(TIOFileType type, TIEPixelFormat format) { return {type, format, true}; }

Written Decode(const Bytes& bytes) {
    // A missing file reads as zero bytes, so no file and an empty file both decode as kNothing.
    if (bytes.size() != 3) return kNothing;
    return {bytes[0], static_cast<TIEPixelFormat>(bytes[1]), bytes[2] != 0};
}

class ZozozUdIORoutesTest : public ::testing::Test {
protected:
    // A 48-bit picture with alpha, so the writer shows whether it got a copy and a mask.
    void ResetPicture() {
        io_.IEBitmap()->Allocate(3, 2, ieRGB48);
        // Called for its effect of giving the picture an alpha channel.
        io_.IEBitmap()->GetAlphaChannel();
    }
    std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
    std::string FileWith(const std::string& name) {
        std::ofstream(Path(name), std::ios::binary) << "any bytes";
        return Path(name);
    }
    Written SaveFile(const std::string& name) {
        ResetPicture();
        // Cleared first because Aborting stays set from an earlier case, and the check below
        // requires it to be set exactly when nothing was written.
        io_.Aborting = false;
        io_.SaveToFile(Path(name));
        std::ifstream in(Path(name), std::ios::binary);
        const Written written = Decode(Bytes(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(io_.Aborting, written == kNothing) << name;
        return written;
    }
    // The reader that ran (0: none, and the load aborted).
    template <typename Load>
    TIOFileType ReaderOf(Load load) {
        // Both are reset before the load so the result reflects this call alone.
        LastReader() = ioftUnknown;
        io_.Aborting = false;
        load();
        EXPECT_EQ(io_.Aborting, LastReader() == ioftUnknown);
        return LastReader();
    }

    TaggedCodecs codecs_;
    vantrel::testing::TempFolder folder_;
    TZozozUdIO io_;
};

// Extensions of every registry row, the ones the save table adds or leaves out, and unknown ones.
struct ExtensionCase {
    const char* extension;
    TIOFileType loadedBy;
    Written saved;
};

// Extensions match regardless of case. Some rows load but do not save (xif, cur, pix, the raw
// camera names), some save but do not load (win as TGA, ps, eps, pdf), and unknown ones do
// neither.
const ExtensionCase kExtensionCases[] = {
    {"tif", ioftTIFF, Full(ioftTIFF)},      {"TIFF", ioftTIFF, Full(ioftTIFF)},
    {"fax", ioftTIFF, Full(ioftTIFF)},      {"g3n", ioftTIFF, Full(ioftTIFF)},
    {"g3f", ioftTIFF, Full(ioftTIFF)},      {"xif", ioftTIFF, kNothing},
    {"gif", ioftGIF, Full(ioftGIF)},        {"jpg", ioftJPEG, RGB24(ioftJPEG)},
    {"Jpeg", ioftJPEG, RGB24(ioftJPEG)},    {"jpe", ioftJPEG, RGB24(ioftJPEG)},
    {"jif", ioftJPEG, RGB24(ioftJPEG)},     {"pcx", ioftPCX, RGB24(ioftPCX)},
    {"bmp", ioftBMP, Full(ioftBMP)},        {"dib", ioftBMP, Full(ioftBMP)},
    {"rle", ioftBMP, Full(ioftBMP)},        {"ico", ioftICO, Full(ioftICO)},
    {"cur", ioftCUR, kNothing},             {"png", ioftPNG, Masked(ioftPNG, ieRGB48)},
    {"tga", ioftTGA, Masked(ioftTGA, ie24RGB)}, {"TARGA", ioftTGA, Masked(ioftTGA, ie24RGB)},
    {"vda", ioftTGA, Masked(ioftTGA, ie24RGB)}, {"icb", ioftTGA, Masked(ioftTGA, ie24RGB)},
    {"vst", ioftTGA, Masked(ioftTGA, ie24RGB)}, {"pix", ioftTGA, kNothing},
    {"win", ioftUnknown, Masked(ioftTGA, ie24RGB)}, {"pxm", ioftPXM, Full(ioftPXM)},
    {"ppm", ioftPXM, Full(ioftPXM)},        {"pgm", ioftPXM, Full(ioftPXM)},
    {"PBM", ioftPXM, Full(ioftPXM)},        {"wbmp", ioftWBMP, Full(ioftWBMP)},
    {"jp2", ioftJP2, RGB24(ioftJP2)},       {"j2k", ioftJ2K, RGB24(ioftJ2K)},
    {"jpc", ioftJ2K, RGB24(ioftJ2K)},       {"j2c", ioftJ2K, RGB24(ioftJ2K)},
    {"ps", ioftUnknown, RGB24(ioftPS)},     {"eps", ioftUnknown, RGB24(ioftPS)},
    {"pdf", ioftUnknown, RGB24(ioftPDF)},   {"dcx", ioftDCX, Full(ioftDCX)},
    {"crw", ioftRAW, kNothing},             {"nef", ioftRAW, kNothing},
    {"raw", ioftRAW, kNothing},             {"DCR", ioftRAW, kNothing},
    {"psd", ioftPSD, Full(ioftPSD)},        {"unknown", ioftUnknown, kNothing},
};

TEST_F(ZozozUdIORoutesTest, FileNamesReachTheSameFormatsForLoadingAndSaving) {
    for (const ExtensionCase& c : kExtensionCases) {
        const std::string name = std::string("a.") + c.extension;
        EXPECT_EQ(ReaderOf([&] { io_.LoadFromFile(FileWith(name)); }), c.loadedBy) << name;
        // Removing the loaded file means a save that writes nothing leaves no file, so SaveFile
        // decodes kNothing.
        std::filesystem::remove(Path(name));
        EXPECT_EQ(SaveFile(name), c.saved) << name;
    }
}

// Metafiles are imported, not read by a codec (these bytes are no metafile), and never written.
TEST_F(ZozozUdIORoutesTest, MetafilesLoadWithoutACodecAndAreNotWritten) {
    for (const char* name : {"a.wmf", "a.emf"}) {
        // ReaderOf also checks Aborting: these bytes make the import fail while no tagged reader
        // runs.
        EXPECT_EQ(ReaderOf([&] { io_.LoadFromFile(FileWith(name)); }), ioftUnknown) << name;
        std::filesystem::remove(Path(name));
        EXPECT_EQ(SaveFile(name), kNothing) << name;
    }
    TMemoryStream stream;
    stream.WriteBuffer("any bytes", 9);
    for (const TIOFileType type : {ioftWMF, ioftEMF}) {
        // Naming the metafile type explicitly takes the same import route, for files and for
        // streams alike.
        EXPECT_EQ(ReaderOf([&] { io_.LoadFromFileFormat(FileWith("a.wmf"), type); }), ioftUnknown) << type;
        // Rewound each time because the previous import may have moved the position.
        stream.SetPosition(0);
        EXPECT_EQ(ReaderOf([&] { io_.LoadFromStreamFormat(stream, type); }), ioftUnknown) << type;
    }
}

// The reader that loads each file type (0: none), and what each file type saves to a stream.
struct FileTypeCase {
    TIOFileType type;
    TIOFileType loadedBy;
    Written savedToStream;
};

// Type 0 and the types without a built-in reader or writer (AVI, raw pixels, 22, 23, one past PSD)
// reach nothing. PS and PDF only save, and CUR and RAW only load.
const FileTypeCase kFileTypeCases[] = {
    {ioftUnknown, ioftUnknown, kNothing},
    {ioftTIFF, ioftTIFF, Full(ioftTIFF)},
    {ioftGIF, ioftGIF, Full(ioftGIF)},
    {ioftJPEG, ioftJPEG, RGB24(ioftJPEG)},
    {ioftPCX, ioftPCX, RGB24(ioftPCX)},
    {ioftBMP, ioftBMP, Full(ioftBMP)},
    {ioftICO, ioftICO, Full(ioftICO)},
    {ioftCUR, ioftCUR, kNothing},
    {ioftPNG, ioftPNG, Masked(ioftPNG, ieRGB48)},
    {ioftTGA, ioftTGA, Masked(ioftTGA, ie24RGB)},
    {ioftPXM, ioftPXM, RGB24(ioftPXM)},  // a stream gets no 48-bit pixels, a file does
    {ioftJP2, ioftJP2, RGB24(ioftJP2)},
    {ioftJ2K, ioftJ2K, RGB24(ioftJ2K)},
    {ioftAVI, ioftUnknown, kNothing},
    {ioftWBMP, ioftWBMP, Full(ioftWBMP)},
    {ioftPS, ioftUnknown, RGB24(ioftPS)},
    {ioftPDF, ioftUnknown, RGB24(ioftPDF)},
    {ioftDCX, ioftDCX, Full(ioftDCX)},
    {ioftRAW, ioftRAW, kNothing},
    {ioftRawPixels, ioftUnknown, kNothing},
    {22, ioftUnknown, kNothing},
    {23, ioftUnknown, kNothing},
    {ioftPSD, ioftPSD, Full(ioftPSD)},
    {ioftPSD + 1, ioftUnknown, kNothing},
};

TEST_F(ZozozUdIORoutesTest, FileTypesReachTheirOwnFormatOnFilesAndStreams) {
    // The .bin extension is unknown, so only the type argument chooses the format.
    const std::string file = FileWith("a.bin");
    for (const FileTypeCase& c : kFileTypeCases) {
        EXPECT_EQ(ReaderOf([&] { io_.LoadFromFileFormat(file, c.type); }), c.loadedBy) << c.type;
        TMemoryStream input;
        input.WriteBuffer("any bytes", 9);
        input.SetPosition(0);
        EXPECT_EQ(ReaderOf([&] { io_.LoadFromStreamFormat(input, c.type); }), c.loadedBy) << c.type;

        // A stream save writes at the position; only the multi-page PCX container empties the stream.
        TMemoryStream output;
        // Two bytes ahead of the position show whether the save appends there or starts over.
        output.WriteBuffer("ab", 2);
        ResetPicture();
        io_.Aborting = false;
        io_.SaveToStream(output, c.type);
        const Bytes& bytes = output.Data();
        const bool emptied = c.type == ioftDCX;
        // For DCX the stream may begin at the writer's bytes, so no prefix is skipped.
        ASSERT_GE(bytes.size(), emptied ? 0u : 2u) << c.type;
        EXPECT_EQ(Decode(Bytes(bytes.begin() + (emptied ? 0 : 2), bytes.end())), c.savedToStream) << c.type;
        EXPECT_EQ(io_.Aborting, c.savedToStream == kNothing) << c.type;
    }
}

TEST_F(ZozozUdIORoutesTest, StreamHeadersWrapTheFormatsThatHaveOne) {
    io_.StreamHeaders = true;
    // Starts at ioftTIFF, so type 0 is not tried here.
    for (TIOFileType type = ioftTIFF; type < kTypesToTry; ++type) {
        ResetPicture();
        TMemoryStream output;
        io_.SaveToStream(output, type);
        const Bytes& bytes = output.Data();
        const std::string start(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 4));
        const char* tag = type == ioftTIFF ? "TIFF" : type == ioftJPEG ? "JFIF" : type == ioftPCX ? "PCX2" : nullptr;
        // A headed save is a 12-byte header starting with the four-character tag, followed by the
        // tagged writer's three bytes. Only TIFF, JPEG and PCX therefore give 15 bytes.
        EXPECT_EQ(bytes.size() == 3 + 12, tag != nullptr) << type;
        if (tag) {
            EXPECT_EQ(start, tag) << type;
        }
    }
}

}  // namespace
}  // namespace vantrel
