/*
 * Checks the PDF writer by writing bitmaps into memory and reading back the text it produced. The
 * checks cover the header, the cross-reference offsets, the image dictionary for each compression,
 * the information strings and where the image sits on the page. The fixture's Write runs
 * IEWritePDFStream with the shared params_ and progress_ and returns the stream as text. ImageData
 * then cuts the bytes of object 3's stream out by its /Length. libtiff, qpdf and pdfimages decode
 * or inspect the output where they are installed, and the tests that need qpdf and pdfimages are
 * skipped when those tools are missing.
 */
#include "imaging/io/formats/ie_pdf_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "coding/lzw_coders.h"
#include "document_pictures.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/libtiff_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::StreamText;

class PdfWriter : public ::testing::Test {
protected:
    // Installs the LZW coders before each test; the LZW test later sets params_.TIFFLZWCompress to
    // null to see what the writer does without an encoder.
    void SetUp() override { InstallLzwCoders(); }

    // params_ and progress_ carry over between calls, so a test can change one setting and write
    // again. aborting_ is never reset, so one abort fails the expectation in every later Write of
    // the same test.
    std::string Write(TIEBitmap& picture) {
        TMemoryStream stream;
        IEWritePDFStream(stream, picture, params_, progress_);
        EXPECT_FALSE(aborting_);
        return StreamText(stream);
    }

    // The data of the image stream (object 3) of a one-page document.
    static std::string ImageData(const std::string& pdf) {
        // The leading newline keeps "13 0 obj" and similar headers from matching object 3.
        const size_t object = pdf.find("\n3 0 obj\n");
        std::smatch length;
        // The dictionary is the text from the object header up to its first "stream\n", so the
        // /Length found belongs to object 3 and not to a later object.
        const std::string dictionary = pdf.substr(object, pdf.find("stream\n", object) - object);
        EXPECT_TRUE(std::regex_search(dictionary, length, std::regex("/Length (\\d+)")));
        // 7 is the length of "stream\n"; taking exactly /Length bytes from there leaves out the
        // newline and "endstream" that follow the data.
        const size_t start = pdf.find("stream\n", object) + 7;
        return pdf.substr(start, std::stoul(length[1]));
    }

    testing::TempFolder folder_;
    TIOParamsVals params_;
    bool aborting_ = false;
    TIECodecProgress progress_{.Callback = {}, .Sender = nullptr, .PerRow = 0, .Aborting = &aborting_};
};

TEST_F(PdfWriter, UncompressedColourLayoutAndCrossReference) {
    TIEBitmap picture;
    testing::FillColourPicture(picture, 100, 50);
    // Compression 0 writes the samples raw, so the image data can be compared with the picture's
    // RGB rows byte for byte.
    params_.PDFCompression = 0;
    const std::string pdf = Write(picture);

    // 15 bytes are the 9 of "%PDF-1.4\n", then "%", four bytes and a newline.
    EXPECT_EQ(pdf.substr(0, 15), "%PDF-1.4\n%\xC8\xD2\xF0\xFE\n");
    EXPECT_EQ(pdf.substr(15, 8), "1 0 obj\n");
    // rfind takes the last table, and the +1 steps past the newline onto the "x", which is the
    // offset startxref must name.
    const size_t xref = pdf.rfind("\nxref\n") + 1;
    EXPECT_NE(pdf.find("startxref\n" + std::to_string(xref) + "\n%%EOF\n"), std::string::npos);
    // 29 bytes are "xref\n" (5), "0 8\n" (4) and the 20-byte free entry for object 0; eight
    // entries cover objects 0 to 7.
    ASSERT_EQ(pdf.substr(xref, 29), "xref\n0 8\n0000000000 65535 f \n");
    for (int number = 1; number <= 7; ++number) {
        // Each entry is 20 bytes: a 10-digit offset followed by the 10 bytes " 00000 n \n".
        const std::string entry = pdf.substr(xref + 29 + 20 * (number - 1), 20);
        ASSERT_EQ(entry.substr(10), " 00000 n \n");
        // Every offset must land exactly on its own "N 0 obj\n" line, so any byte miscounted
        // before an object shows up here.
        EXPECT_EQ(pdf.substr(std::stoul(entry.substr(0, 10)), 8), std::to_string(number) + " 0 obj\n");
    }
    EXPECT_EQ(ImageData(pdf), testing::RGBRows(picture));
    // Fitted to 595 x 297 (297.5 truncated), placed at the top of the page.
    EXPECT_NE(pdf.find("stream\nq\n595 0 0 297 0 545 cm\n/lm1 Do\nQ\nendstream"), std::string::npos);
    // The trailer names object 1 as the catalog and object 7 as the information dictionary.
    EXPECT_NE(pdf.find("/Root 1 0 R\n/Info 7 0 R\n"), std::string::npos);
}

TEST_F(PdfWriter, Group4DictionaryOrderAndLibtiffDecodesTheStream) {
    TIEBitmap page;
    testing::FillBilevelPicture(page, 1728, 2200);
    // No compression is set, so this write uses the default, which the next check expects to be /K
    // -1 (CCITT Group 4).
    const std::string pdf = Write(page);
    // Pins the key order: Type, Subtype, then Length come first in the image dictionary.
    EXPECT_NE(pdf.find("3 0 obj\n<< /Type /XObject\n/Subtype /Image\n/Length "), std::string::npos);
    EXPECT_NE(pdf.find("/Filter /CCITTFaxDecode\n/DecodeParms << /K -1\n/BlackIs1 true\n/Columns 1728\n/Rows 2200\n"
                       "/EndOfLine false\n/Uncompressed true\n/EncodedByteAlign false\n/EndOfBlock false\n>>\n"
                       "/ColorSpace /DeviceGray\n/BitsPerComponent 1\n/Width 1728\n/Height 2200\n>>\nstream\n"),
              std::string::npos);
    const std::string coded = ImageData(pdf);
    // The test expects the coded data to be padded to a whole number of four-byte units.
    EXPECT_EQ(coded.size() % 4, 0u);
    // The last argument differs between this Group 4 stream and the K 1 stream below, and libtiff
    // must rebuild the same bilevel rows from both.
    EXPECT_EQ(testing::DecodeFaxWithLibtiff(folder_.Path(), coded, 1728, 2200, true), testing::BilevelRows(page));

    // Compression 3 switches to /K 1, the CCITT mode that mixes one- and two-dimensional rows.
    params_.PDFCompression = 3;
    const std::string group3 = Write(page);
    EXPECT_NE(group3.find("/DecodeParms << /K 1\n"), std::string::npos);
    EXPECT_EQ(testing::DecodeFaxWithLibtiff(folder_.Path(), ImageData(group3), 1728, 2200, false),
              testing::BilevelRows(page));
}

TEST_F(PdfWriter, InformationTextsAreEscapedAndOnlyPresentOnesWritten) {
    TIEBitmap picture;
    testing::FillColourPicture(picture, 4, 4);
    const std::string bare = Write(picture);
    // With no title or author set, the information dictionary holds only CreationDate: "D:"
    // followed by 14 digits.
    EXPECT_TRUE(std::regex_search(bare, std::regex("7 0 obj\n<< /CreationDate \\(D:\\d{14}\\)\n>>\nendobj")));

    // Parentheses and backslashes must be escaped with a backslash, and a tab must be written as
    // \t.
    params_.PDFTitle = "(a)";
    params_.PDFAuthor = "back\\slash\ttab";
    const std::string titled = Write(picture);
    EXPECT_NE(titled.find("<< /Title (\\(a\\))\n/Author (back\\\\slash\\ttab)\n/CreationDate (D:"), std::string::npos);
}

TEST(PdfObjects, NamesNumbersAndContainersWriteTheirSyntax) {
    TMemoryStream stream;
    TIEPDFDictionaryObject dictionary;
    // Setting "A" twice keeps its first position and takes the later value, so the output starts
    // "/A false".
    dictionary.Set("A", IEPDFName("two words#"));
    auto array = std::make_shared<TIEPDFArrayObject>();
    // Integers are written without a decimal point, 0.5 as is, and a reference as "12 0 R"; every
    // array item is followed by a space, including before "]".
    array->Items = {IEPDFNumber(595), IEPDFNumber(-1), IEPDFNumber(0.5), IEPDFRef(12)};
    dictionary.Set("B", array);
    dictionary.Set("A", std::make_shared<TIEPDFBooleanObject>(false));
    // In a name the space becomes #20, while the trailing "#" is written unchanged.
    dictionary.Set("C", IEPDFName("two words#"));
    dictionary.WriteToStream(stream);
    EXPECT_EQ(StreamText(stream), "<< /A false\n/B [595 -1 0.5 12 0 R ]\n/C /two#20words#\n>>");
    // IEPadLeft pads to the given width with the given character, the same form the
    // cross-reference offsets take.
    EXPECT_EQ(IEPadLeft("123", 10, '0'), "0000000123");
}

TEST_F(PdfWriter, EmptyPictureAborts) {
    TIEBitmap empty;
    TMemoryStream stream;
    // An empty bitmap must raise the abort flag and leave the stream with no bytes at all.
    IEWritePDFStream(stream, empty, params_, progress_);
    EXPECT_TRUE(aborting_);
    EXPECT_EQ(stream.Size(), 0);
}

TEST_F(PdfWriter, JpegDeclaresTheColourSpaceWritten) {
    TIEBitmap picture;
    testing::FillColourPicture(picture, 16, 16);
    // Compression 4 writes DCTDecode, and the declared colour space must follow
    // params_.JPEGColorSpace.
    params_.PDFCompression = 4;
    params_.JPEGColorSpace = ioJPEG_GRAYLEV;
    EXPECT_NE(Write(picture).find("/Filter /DCTDecode\n/ColorSpace /DeviceGray\n"), std::string::npos);
    params_.JPEGColorSpace = ioJPEG_CMYK;
    // For CMYK the writer must also give a Decode array of 1 0 for each of the four components,
    // which inverts every component.
    EXPECT_NE(Write(picture).find("/ColorSpace /DeviceCMYK\n/Decode [1 0 1 0 1 0 1 0 ]\n"), std::string::npos);
}

TEST_F(PdfWriter, LzwWithoutTheEncoderWritesUncompressedData) {
    TIEBitmap picture;
    testing::FillColourPicture(picture, 9, 5);
    params_.PDFCompression = 5;
    // With no LZW encoder, compression 5 must fall back to raw data: there is no /Filter and the
    // samples are the plain RGB rows.
    params_.TIFFLZWCompress = nullptr;
    const std::string pdf = Write(picture);
    EXPECT_EQ(pdf.find("/Filter"), std::string::npos);
    EXPECT_EQ(ImageData(pdf), testing::RGBRows(picture));
}

// The component's entry points hand the writers an ie24RGB copy of other pixel formats.
TEST(DocumentEntryPoints, GreyPicturesAreWrittenAsColour) {
    // Uses the component itself instead of calling IEWritePDFStream directly, so its conversion of
    // the pixel format takes part.
    TZozozUdIO io;
    io.IEBitmap()->Allocate(5, 4, ie8g);
    TMemoryStream pdf;
    io.SavePDFToStream(pdf);
    EXPECT_FALSE(io.Aborting);
    // An ie8g picture must appear as DeviceRGB with 8 bits per component, at the same 5 x 4 size.
    EXPECT_NE(StreamText(pdf).find("/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n/Width 5\n/Height 4\n"),
              std::string::npos);
    TMemoryStream ps;
    io.SavePSToStream(ps);
    EXPECT_FALSE(io.Aborting);
    // The PostScript output must carry width, height and bits per sample as "5 4 8" between CRLF
    // line ends.
    EXPECT_NE(StreamText(ps).find("\r\n5 4 8\r\n"), std::string::npos);
    // io's own bitmap is still ie8g after both saves, so the conversion works on a copy.
    EXPECT_EQ(io.IEBitmap()->GetPixelFormat(), ie8g);
}

// qpdf finds the structure sound and poppler lists the image as written, for every compression.
TEST_F(PdfWriter, QpdfAndPdfimagesAcceptEveryCompression) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("qpdf") && testing::HasTool("pdfimages"), "qpdf and pdfimages");
    struct Case {
        bool bilevel;
        uint8_t compression;
        const char* listed;  // pdfimages' encoding column
    };
    // Bilevel pictures run through compressions 0 to 5 and colour pictures through 0, 1, 4 and 5.
    // Compression 4 is listed as ccitt for bilevel but jpeg for colour, and 2 and 3 appear only
    // for bilevel.
    const Case cases[] = {{true, 0, "image"},  {true, 1, "image"},  {true, 2, "ccitt"}, {true, 3, "ccitt"},
                          {true, 4, "ccitt"},  {true, 5, "image"},  {false, 0, "image"}, {false, 1, "image"},
                          {false, 4, "jpeg"},  {false, 5, "image"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bilevel ? "bilevel " : "colour ") + std::to_string(c.compression));
        TIEBitmap picture;
        // 203 is not a multiple of eight, so bilevel rows end part way through a byte.
        if (c.bilevel) testing::FillBilevelPicture(picture, 203, 77);
        else testing::FillColourPicture(picture, 203, 77);
        params_.PDFCompression = c.compression;
        TMemoryStream stream;
        IEWritePDFStream(stream, picture, params_, progress_);
        // Every case overwrites the same file, so a failure belongs to the case named by
        // SCOPED_TRACE.
        const auto path = folder_ / "page.pdf";
        stream.SaveToFile(path);
        EXPECT_TRUE(testing::RunTool("qpdf --check " + path.string()));
        const auto listing = testing::ToolOutput("pdfimages -list " + path.string());
        ASSERT_TRUE(listing.has_value());
        // The pattern accepts gray or rgb, 1 or 3 components and 1 or 8 bits, then requires the
        // encoding word expected for this case.
        EXPECT_TRUE(std::regex_search(*listing, std::regex(std::string("image +203 +77 +(gray|rgb) +[13] +(1|8) +") +
                                                             c.listed)))
            << *listing;
    }
}

}  // namespace
}  // namespace vantrel
