#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conversion/script/script_commands.h"
#include "engine/ops/dib_fixtures.h"
#include "platform/scripted_message_boxes.h"

namespace vantrel {
namespace {

// Every command with every field at an extreme value: it may fail the file with an error of
// the project, but it must not crash, run without end or leave an empty picture.
TEST(ScriptCommandExtremes, FailClearlyOrChangeThePictureSafely) {
    auto previous = InstallMessageBoxes(std::make_unique<ScriptedMessageBoxes>());
    for (const ScriptCommand& command : ScriptCommands()) {
        if (command.run == nullptr) continue;
        for (const int32_t extreme : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
            TQxDIB dib;
            fixtures::Paint(dib, 4, 3, fixtures::Position);
            PTFuntype params = StartScriptRun("");
            for (const ScriptField field : kScriptLineFields) SetScriptField(params, field, std::to_string(extreme));
            params.Real1 = extreme * 1000.0;
            try {
                RunScriptCommand(command, dib, params);
            } catch (const Error&) {
            }
            EXPECT_GT(dib.Width(), 0) << command.name << " " << extreme;
            EXPECT_GT(dib.Rows, 0) << command.name << " " << extreme;
        }
    }
    InstallMessageBoxes(std::move(previous));
}

}  // namespace
}  // namespace vantrel
