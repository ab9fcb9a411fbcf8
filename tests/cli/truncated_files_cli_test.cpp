/*
 * Checks the README's claim about truncated files against the command-line program. Each readable
 * format is produced from one PPM sample and cut to nine tenths of its length, and then all cut
 * files are converted to PNG in a single batch run. FormatsTheReadmeSaysConvertTruncated pulls the
 * format names from the README sentence. The test compares those names with the formats whose cut
 * file the batch output reports as converted. The PNM entry has no switch and uses the sample as
 * it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "cli/cli_runner.h"
#include "cli/sample_batch.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A format the program reads, as the README names it, and the switch that writes it.
struct ReadFormat {
    const char* readmeName;
    const char* extension;
    const char* writeSwitch;  // null: taken from the samples
};

constexpr ReadFormat kReadFormats[] = {
    {"BMP", ".bmp", "-tobmp"}, {"JPEG", ".jpg", "-tojpg"}, {"GIF", ".gif", "-togif"},  {"PNG", ".png", "-topng"},
    {"TIFF", ".tif", "-totif"}, {"PCX", ".pcx", "-topcx"}, {"TGA", ".tga", "-totga"},  {"WMF", ".wmf", "-towmf"},
    {"EMF", ".emf", "-toemf"},  {"ICO", ".ico", "-toico"}, {"WBMP", ".wbmp", "-towbmp"}, {"PNM", ".ppm", nullptr},
};

// The formats the README's sentence "Truncated A, B and C files still convert ..." names.
std::set<std::string> FormatsTheReadmeSaysConvertTruncated() {
    const std::string readme = vantrel::testing::ReadFileBytes(vantrel::testing::SourceTree() / "README.md");
    std::smatch match;
    // The lazy match stops at the whitespace before "files still convert", and the class allows
    // newlines, so a sentence wrapped across lines still matches. With no such sentence the set is
    // empty, and the test then expects no cut file to convert.
    if (!std::regex_search(readme, match, std::regex(R"(Truncated ([A-Za-z, \n]+?)\s+files still convert)"))) return {};
    std::set<std::string> names;
    const std::string list = match[1];
    // Only runs of capitals are kept, so "BMP, JPEG and GIF" gives BMP, JPEG and GIF and drops the
    // lowercase "and".
    const std::regex name("[A-Z]+");
    for (std::sregex_iterator word(list.begin(), list.end(), name), end; word != end; ++word) {
        names.insert(word->str());
    }
    return names;
}

// Every format is written from one sample, cut to 90 % and converted in one batch: the README
// must name exactly the formats that still convert, and each of those must warn.
TEST(TruncatedFilesCliTest, TheReadmeNamesExactlyTheFormatsThatConvertCutShort) {
    const vantrel::testing::TempFolder folder;
    // Every run below gets VANTREL_HOME set to the temporary folder, which also holds the
    // vantrel.ini written next.
    const std::map<std::string, std::string> environment = {{"VANTREL_HOME", folder.Path().string()}};
    vantrel::testing::WriteFileBytes(folder / "vantrel.ini",
                                     "[Convert]\r\nExisting=3\r\nOutputPath=" + (folder / "out").string() + "\r\n");
    fs::create_directories(folder / "out");
    const fs::path sample = folder / "whole.ppm";
    fs::copy_file(vantrel::testing::kSamples / "texture.ppm", sample);
    std::string list;
    for (const ReadFormat& format : kReadFormats) {
        fs::path whole = sample;
        if (format.writeSwitch != nullptr) {
            ASSERT_EQ(vantrel::testing::RunCli(folder.Path(), {"-convert", format.writeSwitch, sample.string()}, environment)
                          .status,
                      0)
                << format.readmeName;
            // The converted file is read from beside the sample with only the extension changed,
            // for example whole.tif.
            whole = fs::path(sample).replace_extension(format.extension);
        }
        const std::string bytes = vantrel::testing::ReadFileBytes(whole);
        const fs::path cut = folder / (std::string("cut-") + format.readmeName + format.extension);
        // Integer arithmetic rounds the cut down: a 1000-byte file keeps its first 900 bytes, and
        // a 15-byte file keeps 13.
        vantrel::testing::WriteFileBytes(cut, bytes.substr(0, bytes.size() * 9 / 10));
        list += cut.string() + "\n";
    }
    vantrel::testing::WriteFileBytes(folder / "list.txt", list);
    // One batch run converts every cut file named in list.txt to PNG, so all formats are tried
    // under the same settings.
    const vantrel::testing::CliRun run = vantrel::testing::RunCli(folder.Path(), {"-batchconv", "-topng", "list.txt"}, environment);

    std::set<std::string> converted;
    for (const ReadFormat& format : kReadFormats) {
        const std::string cut = (folder / (std::string("cut-") + format.readmeName + format.extension)).string();
        // A format counts as converted only if standard output has an "OK : " line for its cut
        // file; a format that fails is skipped here and is not an error by itself.
        if (run.out.find("OK : " + cut) == std::string::npos) continue;
        converted.insert(format.readmeName);
        EXPECT_NE(run.err.find("\"" + cut + "\" is cut short"), std::string::npos) << format.readmeName << "\n" << run.err;
    }
    // Comparing whole sets fails both on a named format that did not convert and on a converted
    // format the README leaves out.
    EXPECT_EQ(converted, FormatsTheReadmeSaysConvertTruncated()) << run.out << run.err;
}

}  // namespace
