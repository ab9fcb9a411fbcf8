#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "cli/sample_batch.h"
#include "conversion/script/script_commands.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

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
    const testing::TempFolder folder;
    testing::WriteFileBytes(folder / "vantrel.ini", "[Convert]\r\nExisting=3\r\n");
    testing::WriteFileBytes(folder / "all.qxs", EveryCommandScript());
    const size_t samples = testing::CopySamplesWithList(folder.Path()).size();
    const testing::CliRun run = testing::RunCli(folder.Path(), {"-batchscript", "all.qxs", "list.txt"},
                                                {{"VANTREL_HOME", folder.Path().string()}});
    const std::string report = run.out + run.err;
    EXPECT_EQ(report.find("Error :"), std::string::npos) << report;
    EXPECT_NE(report.find(std::to_string(samples) + " Files Converted, 0 Files Skip, 0 Files Error."), std::string::npos)
        << report;
}

}  // namespace
}  // namespace vantrel
