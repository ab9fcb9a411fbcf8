#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/build_tree.h"
#include "cli/cli_runner.h"
#include "cli/sample_batch.h"
#include "conversion/load_image.h"
#include "platform/graphics/bitmap.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using vantrel::testing::CopySamplesWithList;
const fs::path kDigestFile = vantrel::testing::SourceTree() / "tests" / "cli" / "golden" / "output-digests.txt";

// Batches whose outputs must not change when the code is made faster. The scripts are the
// benchmark's workloads.
struct DigestWorkload {
    const char* name;
    const char* settings;
    const char* script;  // "" for a plain conversion
    const char* arguments;
};

constexpr DigestWorkload kWorkloads[] = {
    {"png", "", "", "-batchconv -topng list.txt"},
    {"gif", "", "", "-batchconv -togif list.txt"},
    {"gif-dither", "[GIF]\r\nDither=100\r\nColorCount=16\r\n", "", "-batchconv -togif list.txt"},
    {"jpeg", "[JPEG]\r\nQuality=90\r\n", "", "-batchconv -tojpg list.txt"},
    {"half", "[JPEG]\r\nQuality=90\r\n",
     "$Qx_Resize$==50||50||0||0||5||0||0||1||||||0||0||0||0||0||0||\r\n[Output]\r\nType=2\r\n",
     "-batchscript work.qxs list.txt"},
    {"script", "[JPEG]\r\nQuality=90\r\n",
     "$Qx_Resize$==50||50||0||0||5||0||0||1||||||0||0||0||0||0||0||\r\n$Qx_Sharpen$==1||\r\n"
     "$Qx_WaterMark$==1||1||1||1||1||1||1||1||Vantrel,DejaVu Sans,24,100,16777215,0,9,10,10,1,8421504,3,2,2,50,0,0,0,"
     "0,1,0,0,0,0,0,0,1,100||\r\n[Output]\r\nType=2\r\n",
     "-batchscript work.qxs list.txt"},
};

// FNV-1a, 64 bits, as 16 hex digits.
std::string Digest(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The picture's size and its pixels as 24-bit rows; "undecodable" when it does not load.
std::string DecodedPixels(const fs::path& file) {
    vantrel::TBitmap bitmap;
    if (!vantrel::LoadImageFile(file.string(), bitmap, nullptr)) return "undecodable";
    bitmap.SetPixelFormat(vantrel::pf24bit);
    std::string pixels = std::to_string(bitmap.Width());
    pixels.append("x").append(std::to_string(bitmap.Height())).append("\n");
    const size_t rowBytes = static_cast<size_t>(bitmap.Width()) * 3;
    for (int y = 0; y < bitmap.Height(); ++y) pixels.append(reinterpret_cast<const char*>(bitmap.ScanLine(y)), rowBytes);
    return pixels;
}

// What a file's digest covers. JPEG and PNG bytes come from libjpeg, libpng and zlib, whose
// updates may encode the same picture differently: their decoded pixels count. Every other
// format's bytes are the program's own and count as they are, with every Exif date and time
// (the moment of writing) made alike.
std::string DigestedContent(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".jpg" || ext == ".png") return DecodedPixels(file);
    static const std::regex kExifDateTime("[0-9]{4}:[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    return std::regex_replace(vantrel::testing::ReadFileBytes(file), kExifDateTime, "0000:00:00 00:00:00");
}

// Runs one workload on copies of the samples; answers "workload/file digest" per output file.
std::map<std::string, std::string> OutputDigests(const DigestWorkload& workload) {
    const vantrel::testing::TempFolder temp;
    const fs::path& folder = temp.Path();
    vantrel::testing::WriteFileBytes(folder / "vantrel.ini", std::string("[Convert]\r\nExisting=0\r\n") + workload.settings);
    vantrel::testing::WriteFileBytes(folder / "work.qxs", workload.script);
    std::set<fs::path> inputs{folder / "vantrel.ini", folder / "work.qxs", folder / "list.txt"};
    for (const fs::path& copy : CopySamplesWithList(folder)) inputs.insert(copy);
    const vantrel::testing::CliRun run =
        vantrel::testing::RunCli(folder, vantrel::testing::Words(workload.arguments), {{"VANTREL_HOME", folder.string()}});
    EXPECT_EQ(run.status, 0) << workload.name << "\n" << run.err;
    std::map<std::string, std::string> digests;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || inputs.contains(entry.path())) continue;
        digests[std::string(workload.name) + "/" + entry.path().filename().string()] = Digest(DigestedContent(entry.path()));
    }
    return digests;
}

std::map<std::string, std::string> RecordedDigests() {
    std::map<std::string, std::string> digests;
    std::ifstream in(kDigestFile);
    for (std::string name, digest; in >> name >> digest;) digests[name] = digest;
    return digests;
}

// Speed work must not change a single output byte of the program's own formats, nor a pixel of
// the others. After a deliberate change of output, run with VANTREL_RECORD_DIGESTS=1 to record
// the new digests.
TEST(OutputDigestCliTest, BatchOutputsMatchTheRecordedDigests) {
    std::map<std::string, std::string> digests;
    for (const DigestWorkload& workload : kWorkloads) digests.merge(OutputDigests(workload));
    if (getenv("VANTREL_RECORD_DIGESTS") != nullptr) {
        std::ofstream out(kDigestFile);
        for (const auto& [name, digest] : digests) out << name << " " << digest << "\n";
        GTEST_SKIP() << "recorded " << digests.size() << " digests";
    }
    const std::map<std::string, std::string> recorded = RecordedDigests();
    EXPECT_EQ(digests.size(), recorded.size());
    for (const auto& [name, digest] : recorded) {
        const auto found = digests.find(name);
        EXPECT_TRUE(found != digests.end() && found->second == digest) << name << " changed or is missing";
    }
}

}  // namespace
