#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/sample_batch.h"
#include "conversion/script/script_commands.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

using testing::kSamples;

// One line per command of the table with its default values, picture files taken from the
// samples; the overlay, mask and backgrounds read real files.
std::string EveryCommandScript() {
    std::string script = "[Output]\r\nType=3\r\n";
    for (const ScriptCommand& command : ScriptCommands()) {
        PTFuntype params = DefaultCommandParams(command);
        const std::string_view name = command.name;
        if (name == "ImageOverlay") params.Text1 = (kSamples / "logo.gif").string();
        if (name == "OverlayMask") params.Text1 = (kSamples / "shade.pgm").string();
        if (name == "Feather" || name == "ContactSheet") {
            params.Flag1 = 0;
            params.Text1 = (kSamples / "texture.ppm").string();
        }
        if (name == "ContactSheet") params.Int3 = params.Int4 = 2;
        if (name == "DropShadow") params.Int1 = 4;
        script += WriteCommandLine(command, params) + "\r\n";
    }
    return script;
}

TEST(ScriptCommandsCliTest, BatchScriptRunsEveryCommandOnTheSamples) {
    char pattern[] = "/tmp/vantrel-script-cli-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "vantrel.ini", std::ios::binary) << "[Convert]\r\nExisting=3\r\n";
    std::ofstream(folder / "all.qxs", std::ios::binary) << EveryCommandScript();
    const size_t samples = testing::CopySamplesWithList(folder).size();
    const std::string command = "cd '" + folder.string() + "' && VANTREL_HOME='" + folder.string() + "' '" +
                                VANTREL_CLI + "' -batchscript all.qxs list.txt 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string report;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) report.append(buffer, n);
    pclose(pipe);
    fs::remove_all(folder);
    EXPECT_EQ(report.find("Error :"), std::string::npos) << report;
    EXPECT_NE(report.find(std::to_string(samples) + " Files Converted, 0 Files Skip, 0 Files Error."), std::string::npos)
        << report;
}

}  // namespace
}  // namespace vantrel
