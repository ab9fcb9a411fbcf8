#pragma once
#include <mutex>
#include <string>

#include "controls/shell/mount_table.h"

namespace vantrel::testing {

// A mount table the test changes; installed as the mount-table source for its lifetime.
class FakeMountTable {
public:
    FakeMountTable() {
        previous_ = InstallMountTableSource([this] {
            std::lock_guard lock(mutex_);
            return text_;
        });
    }
    ~FakeMountTable() { InstallMountTableSource(std::move(previous_)); }
    FakeMountTable(const FakeMountTable&) = delete;
    FakeMountTable& operator=(const FakeMountTable&) = delete;

    void Set(const std::string& text) {
        std::lock_guard lock(mutex_);
        text_ = text;
    }

private:
    std::mutex mutex_;
    std::string text_ = "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
    TMountTableSource previous_;
};

// The root and a stick.
inline const std::string kMountsWithStick = "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                            "40 21 8:17 / /media/user/STICK rw - vfat /dev/sdb1 rw\n";

}  // namespace vantrel::testing
