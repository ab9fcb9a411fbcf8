/*
 * Feeds TPNGImage small PNG files built with the chunk helpers, each damaged in one way, and
 * checks what it raises. Most faults must surface as EPNGImageException whose text is the fixed
 * handler prefix plus a message for that fault. A declared size beyond the picture limits raises
 * EPictureTooLarge, and a zero width raises EInvalidGraphic. Damaged compressed data raises
 * EZlibError, while image data ending early keeps the rows already decoded. The chunk list's own
 * index and ownership checks raise the PNG exception too.
 */
#include <gtest/gtest.h>

#include <string>

#include "coding/zlib_stream.h"
#include "formats/png/png_error.h"
#include "formats/png/png_file_builder.h"
#include "formats/png/png_image.h"
#include "formats/png/png_test_support.h"

namespace vantrel {
namespace {

using namespace png_test;

// The text every EPNGImageException carries: the handler title, two CRLF line breaks, then the
// specific message.
std::string PNGMessage(const std::string& text) { return "Portable Graphics Network format handler error\r\n\r\n" + text; }

// A 2 by 2 8-bit grey image. Each row is filter byte 0 followed by two samples, 10 20 and 30 40.
const std::vector<uint8_t> kGreyRows = Deflated({0, 10, 20, 0, 30, 40});

// IHDR, IDAT and IEND in that order, with kGreyRows unless other data is given.
std::vector<uint8_t> GreyFile(std::vector<uint8_t> header, std::vector<uint8_t> rows = kGreyRows) {
    return PngFile({{"IHDR", std::move(header)}, {"IDAT", std::move(rows)}, {"IEND", {}}});
}

TEST(PNGImageErrors, RefusesDamagedFilesWithTheirMessage) {
    std::vector<uint8_t> badSignature = GreyFile(Header(2, 2, 8, 0));
    // Byte 1 lies inside the eight-byte signature.
    badSignature[1] = 'Q';
    std::vector<uint8_t> flippedBit = GreyFile(Header(2, 2, 8, 0));
    // The signature is bytes 0-7; IHDR's length, type, 13 data bytes and CRC fill bytes 8-32; the
    // IDAT length is at 33-36 and its type at 37-40. Byte 42 is therefore the second IDAT data
    // byte, and flipping a bit there breaks that chunk's CRC.
    flippedBit[42] ^= 4;
    std::vector<uint8_t> longChunk = GreyFile(Header(2, 2, 8, 0));
    // This is the top byte of the big-endian IDAT length, making the length at least 0x7F000000.
    longChunk[33] = 0x7F;  // IDAT length far beyond the file
    std::vector<uint8_t> hugeChunk = GreyFile(Header(2, 2, 8, 0));
    // 0xFF in the top byte gives a length of at least 0xFF000000.
    hugeChunk[33] = 0xFF;  // IDAT length above 2^31 - 1
    const std::string corrupted = "Can't read the PNG image, it has corrupted data. ";
    struct Case {
        const char* Name;
        std::vector<uint8_t> File;
        std::string Message;
    };
    // Each case must fail with exactly its message. The truncated file stops at byte 30, inside
    // the IHDR CRC, and a 4-byte IHDR gets the same message as a missing one.
    const Case cases[] = {
        {"signature", badSignature, "Invalid Portable Graphics Network image, it has an invalid file header."},
        {"flipped bit", flippedBit, corrupted},
        {"length beyond file", longChunk, corrupted},
        {"length above 2^31 - 1", hugeChunk, corrupted},
        {"truncated", std::vector<uint8_t>(flippedBit.begin(), flippedBit.begin() + 30), corrupted},
        {"unknown critical chunk",
         PngFile({{"IHDR", Header(2, 2, 8, 0)}, {"ZZZZ", {1}}, {"IDAT", kGreyRows}, {"IEND", {}}}),
         "The currently being loaded image contains critical(s) chunk(s) not reconized by the decoder."},
        {"header not first", PngFile({{"tEXt", {'a', 0, 'b'}}, {"IHDR", Header(2, 2, 8, 0)}, {"IDAT", kGreyRows}}),
         "This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk."},
        {"short header", PngFile({{"IHDR", {0, 0, 0, 2}}, {"IDAT", kGreyRows}}),
         "This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk."},
        {"no data", PngFile({{"IHDR", Header(2, 2, 8, 0)}, {"IEND", {}}}),
         "The current image being loaded has no data and could not be loaded."},
        {"colour type 5", GreyFile(Header(2, 2, 8, 5)), "Could not read the image because it has an unknown color type."},
        {"palette at 16 bits", GreyFile(Header(2, 2, 16, 3)), "The image has a bit depth its color type does not allow."},
        {"grey at 3 bits", GreyFile(Header(2, 2, 3, 0)), "The image has a bit depth its color type does not allow."},
        {"interlace 2", GreyFile(Header(2, 2, 8, 0, 2)), "The image has an unknown interlace method."},
        {"palette missing", GreyFile(Header(2, 2, 8, 3)), "The current image requeries a palette but it is not avaliable."},
        {"palette of 4 bytes", PngFile({{"IHDR", Header(2, 2, 8, 3)}, {"PLTE", {1, 2, 3, 4}}, {"IDAT", kGreyRows}}),
         "The current image being loaded has an invalid palette!"},
        {"filter type 5", GreyFile(Header(2, 2, 8, 0), Deflated({5, 1, 2, 0, 3, 4})),
         "The image could not be loaded because it uses an unknown set of filter types."},
    };
    // A fresh image per case keeps state from one load out of the next, and a case that loads
    // without throwing is reported by name.
    for (const Case& c : cases) {
        TPNGImage image;
        try {
            LoadBytes(image, c.File);
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const EPNGImageException& error) {
            EXPECT_EQ(error.what(), PNGMessage(c.Message)) << c.Name;
        }
    }
}

TEST(PNGImageErrors, DeclaredSizeGoesThroughThePictureLimitsBeforeAllocating) {
    TPNGImage image;
    // 200000 by 200000 must be refused by the limits before pixel memory is allocated, and a zero
    // width is invalid.
    EXPECT_THROW(LoadBytes(image, GreyFile(Header(200000, 200000, 8, 0))), EPictureTooLarge);
    EXPECT_THROW(LoadBytes(image, GreyFile(Header(0, 5, 8, 0))), EInvalidGraphic);
}

TEST(PNGImageErrors, DataEndingEarlyKeepsTheRowsDecoded) {
    TPNGImage image;
    // The header declares three rows but the data holds two, so rows 0 and 1 keep their samples
    // and row 2 stays zero.
    LoadBytes(image, GreyFile(Header(2, 3, 8, 0)));
    EXPECT_EQ(image.ScanLine(1)[1], 40);
    EXPECT_EQ(image.ScanLine(2)[0], 0);
}

TEST(PNGImageErrors, DamagedCompressedDataRaisesTheZlibError) {
    TPNGImage image;
    // A zlib header followed by bytes that do not decode; the test expects EZlibError here, not
    // the PNG exception.
    EXPECT_THROW(LoadBytes(image, GreyFile(Header(2, 2, 8, 0), {0x78, 0x9C, 0xFF, 0xFF, 0xFF})), EZlibError);
}

TEST(PNGImageErrors, ChunkListRefusesBadIndicesAndForeignChunks) {
    TPNGImage image;
    TPNGImage other;
    // A fresh image's list has a chunk 0, which the removal below takes from another image, but it
    // has no chunk 3.
    EXPECT_THROW(image.ChunkList().ChunkAt(3), EPNGImageException);
    EXPECT_THROW(image.ChunkList().MoveChunk(0, 9), EPNGImageException);
    try {
        // The chunk belongs to the other image's list, so this list refuses to remove it.
        image.ChunkList().RemoveChunk(other.ChunkList().ChunkAt(0));
        ADD_FAILURE() << "removed";
    } catch (const EPNGImageException& error) {
        EXPECT_EQ(error.what(), PNGMessage("The especified chunk is not inside the chunk list containing the method "
                                           "being used. The funcion could not be completed."));
    }
}

}  // namespace
}  // namespace vantrel
