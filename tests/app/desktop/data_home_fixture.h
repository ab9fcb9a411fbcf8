#pragma once
// Desktop tests whose file-manager actions go to a data folder of their own.
#include <stdlib.h>

#include "desktop_fixture.h"

namespace vantrel::testing {

class DataHomeTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        DesktopTest::TearDown();
    }
    std::filesystem::path DataHome() const { return Folder() / "data"; }
    std::filesystem::path Actions() const { return DataHome() / "file-manager/actions"; }
};

}  // namespace vantrel::testing
