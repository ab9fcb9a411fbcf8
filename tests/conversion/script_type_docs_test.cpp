#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/build_tree.h"
#include "conversion/output_formats.h"

namespace vantrel {
namespace {

// docs/command-line.md gives each output switch its extension and the script type that writes
// it: a script's [Output] Type is the batch type plus one (0 being the source's own format).
TEST(ScriptTypeDocs, EachOutputSwitchHasTheScriptTypeScriptsUse) {
    std::ifstream in(vantrel::testing::SourceTree().string() + "/docs/command-line.md", std::ios::binary);
    std::ostringstream page;
    page << in.rdbuf();
    for (int32_t scriptType = 1; scriptType <= kOutputFormatCount; ++scriptType) {
        const TCodecRow& row = OutputFormatInfo(*OutputFormatOfScriptType(scriptType));
        const std::string cells =
            "| `" + std::string(row.Switch) + "` | " + std::string(row.Extension) + " | " + std::to_string(scriptType) + " |";
        EXPECT_NE(page.str().find(cells), std::string::npos) << cells;
    }
}

}  // namespace
}  // namespace vantrel
