#pragma once
// Desktop tests whose file-manager actions go to a data folder of their own, naming a stand-in
// desktop program.
#include <stdlib.h>

#include <memory>

#include "desktop_fixture.h"
#include "support/desktop_program_stand_in.h"

namespace vantrel::testing {

class DataHomeTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        desktopProgram_ = std::make_unique<DesktopProgramStandIn>(Folder());
    }
    void TearDown() override {
        desktopProgram_.reset();
        unsetenv("XDG_DATA_HOME");
        DesktopTest::TearDown();
    }
    std::filesystem::path DataHome() const { return Folder() / "data"; }
    std::filesystem::path Actions() const { return DataHome() / "file-manager/actions"; }

private:
    std::unique_ptr<DesktopProgramStandIn> desktopProgram_;
};

}  // namespace vantrel::testing
