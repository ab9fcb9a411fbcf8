#pragma once
// Points the registrations at a stand-in desktop program for its lifetime, so that tests can
// register without the desktop program beside them.
#include <filesystem>

#include "conversion/registration.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

class DesktopProgramStandIn {
public:
    // Writes the stand-in `vantrel` into the folder.
    explicit DesktopProgramStandIn(const std::filesystem::path& folder) : path_(folder / "vantrel") {
        WriteFileBytes(path_, "#!/bin/sh\n");
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
        DesktopProgramForRegistration() = path_;
    }
    ~DesktopProgramStandIn() { DesktopProgramForRegistration() = installed_; }
    DesktopProgramStandIn(const DesktopProgramStandIn&) = delete;
    DesktopProgramStandIn& operator=(const DesktopProgramStandIn&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    const std::filesystem::path installed_ = DesktopProgramForRegistration();
    const std::filesystem::path path_;
};

}  // namespace vantrel::testing
