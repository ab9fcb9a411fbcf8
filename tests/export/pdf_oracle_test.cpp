// The PDF writers' documents checked by qpdf and poppler's tools; the documents stay in the
// artifacts folder for outside checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "artifacts_folder.h"
#include "export/pdf_qxpdf.h"
#include "export/pdf_single_image.h"
#include "export/pdf_test_pages.h"
#include "export/pending_file.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Single quotes make the command line built around the path read a path with spaces as one
// argument.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    return quoted.append(path.string()).append("'");
}

// One row of the pdfimages listing, keeping only the columns the tests compare; color and encoding
// hold poppler's own words, such as "rgb", "gray", "cmyk" and "jpeg".
struct ListedImage {
    int page, width, height;
    std::string color, encoding;
};

// The image lines of "pdfimages -list": page, num, type, width, height, color, comp, bpc, enc, ...
std::vector<ListedImage> ListImages(const fs::path& pdf) {
    const auto listing = ToolOutput("pdfimages -list " + Quoted(pdf));
    EXPECT_TRUE(listing.has_value()) << "pdfimages failed on " << pdf;
    std::vector<ListedImage> images;
    std::istringstream lines(listing.value_or(""));
    std::string line;
    // Drops the heading and the dashed rule under it; a listing shorter than two lines leaves
    // nothing for the loop below.
    for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {}  // heading and rule
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ListedImage image;
        std::string num, type, comp, bpc;
        // Columns are split on whitespace in the listing's own order; num, type, comp and bpc are
        // read only to step past them.
        fields >> image.page >> num >> type >> image.width >> image.height >> image.color >> comp >> bpc >>
            image.encoding;
        images.push_back(image);
    }
    return images;
}

// The fields pdfinfo prints ("Key:   value"), with the Info strings decoded to UTF-8.
std::map<std::string, std::string> InfoFields(const fs::path& pdf) {
    std::map<std::string, std::string> fields;
    // A failing pdfinfo gives an empty map, so each key looked up afterwards yields an empty
    // string and its comparison fails.
    std::istringstream lines(ToolOutput("pdfinfo " + Quoted(pdf)).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // Only the first colon splits the line, so a value with colons of its own, such as a time,
        // keeps them; "Pages:          3" gives the key "Pages" and the value "3".
        const size_t colon = line.find(':');
        const size_t value = line.find_first_not_of(' ', colon + 1);
        if (colon != std::string::npos) fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return fields;
}

void ExpectQpdfAccepts(const fs::path& pdf) { EXPECT_TRUE(RunTool("qpdf --check " + Quoted(pdf))) << pdf; }

class PdfOracle : public ::testing::Test {
protected:
    // Each test here first requires qpdf and the three poppler tools, naming the package that
    // brings the poppler ones.
    void SetUp() override {
        VANTREL_REQUIRE_ORACLE(HasTool("qpdf"), "qpdf");
        VANTREL_REQUIRE_ORACLE(HasTool("pdfimages") && HasTool("pdftoppm") && HasTool("pdfinfo"), "poppler-utils");
    }
};

TEST_F(PdfOracle, ThreePagesPassQpdfAndListTheirImages) {
    const fs::path pdf = test::ArtifactsFolder("export") / "three_pages.pdf";
    TQXPDF document(pdf, FixedMoment);
    // The title's parentheses and backslash test escaping, and the author's two- and four-byte
    // UTF-8 sequences test non-ASCII text; pdfinfo prints both back as UTF-8, so they are compared
    // with the strings set here.
    document.TITLE = "Three (pages) \\ test";
    document.Author = "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m \xF0\x9F\x98\x80";
    document.BeginDoc(3, true);
    document.AddImagePage(0, 0, EncodedPage(64, 48, kYCbCrJpeg), 64, 48);
    document.AddImagePage(0, 0, EncodedPage(40, 30, kGreyJpeg), 40, 30);
    document.AddImagePage(0, 0, EncodedPage(24, 20, kCmykJpeg), 24, 20);
    document.EndDoc();

    ExpectQpdfAccepts(pdf);
    std::map<std::string, std::string> info = InfoFields(pdf);
    EXPECT_EQ(info["Title"], "Three (pages) \\ test");
    EXPECT_EQ(info["Author"], document.Author);
    EXPECT_EQ(info["Creator"], "Vantrel");
    EXPECT_EQ(info["Pages"], "3");
    const std::vector<ListedImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 3u);
    // A YCbCr JPEG is placed as DeviceRGB, so poppler lists it as rgb; pages run from 1 to 3 in
    // the order AddImagePage was called.
    const ListedImage expected[] = {{1, 64, 48, "rgb", "jpeg"}, {2, 40, 30, "gray", "jpeg"}, {3, 24, 20, "cmyk", "jpeg"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(images[i].page, expected[i].page);
        EXPECT_EQ(images[i].width, expected[i].width);
        EXPECT_EQ(images[i].height, expected[i].height);
        EXPECT_EQ(images[i].color, expected[i].color);
        EXPECT_EQ(images[i].encoding, expected[i].encoding);
    }
}

TEST_F(PdfOracle, GreyPageIsListedAsGrey) {
    const fs::path pdf = test::ArtifactsFolder("export") / "grey_page.pdf";
    TQXPDF document(pdf, FixedMoment);
    document.BeginDoc(1, false);
    document.AddImagePage(0, 0, EncodedPage(50, 20, kGreyJpeg), 50, 20);
    document.EndDoc();

    ExpectQpdfAccepts(pdf);
    const std::vector<ListedImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].color, "gray");
    EXPECT_EQ(images[0].width, 50);
    EXPECT_EQ(images[0].height, 20);
}

TEST_F(PdfOracle, SingleImageDocumentPassesQpdf) {
    const fs::path pdf = test::ArtifactsFolder("export") / "single.pdf";
    PendingFile file(pdf);
    // The whole document goes into the pending file's stream in one call, and Commit then puts it
    // at the artifact path.
    WriteSingleImagePdf(file.Stream(), EncodedPage(80, 60, kYCbCrJpeg), 80, 60, false, FixedMoment);
    file.Commit();

    ExpectQpdfAccepts(pdf);
    const std::vector<ListedImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].page, 1);
    EXPECT_EQ(images[0].width, 80);
    EXPECT_EQ(images[0].height, 60);
    EXPECT_EQ(images[0].color, "rgb");
}

// The pixel at the page's centre as poppler renders it at one pixel per unit.
TRgb RenderedCentre(const fs::path& pdf, const TempFolder& folder) {
    // At -r 72 poppler renders one pixel per PDF unit, so the 32 by 32 page becomes a 32 by 32
    // picture; -singlefile writes prefix.ppm with no page number added, which is the name read
    // back.
    const fs::path prefix = folder / "rendered";
    EXPECT_TRUE(RunTool("pdftoppm -r 72 -singlefile " + Quoted(pdf) + " " + Quoted(prefix)));
    const NetpbmPicture page = ReadNetpbmFile(prefix.string() + ".ppm");
    // An empty picture, from a failed render or a failed read, yields -1 in each channel instead
    // of indexing empty data.
    if (page.rgb.empty()) return {-1, -1, -1};
    // Three bytes per pixel, at row height/2 and column width/2; for 32 by 32 that is 3 × (16 × 32
    // + 16) = 1584.
    const size_t at = 3 * (static_cast<size_t>(page.height / 2) * static_cast<size_t>(page.width) + page.width / 2);
    return {page.rgb[at], page.rgb[at + 1], page.rgb[at + 2]};
}

TEST_F(PdfOracle, AdobeCmykPageRendersInItsOwnColours) {
    TempFolder folder;
    // Strong red and green, plus near-white and near-black; a channel-wise inversion of 200, 30,
    // 30 would be 55, 225, 225, far outside the tolerance of 60.
    const TRgb colours[] = {{200, 30, 30}, {30, 180, 60}, {240, 240, 240}, {20, 20, 20}};
    for (const TRgb& colour : colours) {
        // Each pass reuses the same PDF and picture names, so every colour's files replace the
        // previous ones before it is checked.
        const fs::path pdf = folder / "cmyk.pdf";
        PendingFile file(pdf);
        WriteSingleImagePdf(file.Stream(), EncodedPlainPage(32, 32, colour, kCmykJpeg), 32, 32, false, FixedMoment);
        file.Commit();
        const TRgb rendered = RenderedCentre(pdf, folder);
        // Poppler's CMYK conversion is its own; the colour must stay near, never inverted.
        EXPECT_NEAR(rendered.red, colour.red, 60) << colour.red << " " << colour.green << " " << colour.blue;
        EXPECT_NEAR(rendered.green, colour.green, 60) << colour.red << " " << colour.green << " " << colour.blue;
        EXPECT_NEAR(rendered.blue, colour.blue, 60) << colour.red << " " << colour.green << " " << colour.blue;
    }
}

}  // namespace
}  // namespace vantrel
