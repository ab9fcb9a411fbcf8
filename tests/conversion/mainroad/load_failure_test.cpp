#include "conversion/load_failure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/read_warnings.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// The message of a file that did not load (a conversion outside a batch shows it) gives the
// reason a file cannot be read at all rather than calling it not valid; a file that is there
// is not valid, with the reader's reason.
TEST(LoadFailure, AFileThatIsNotThereOrNotAFileIsNamedForWhatItIsNotForBeingInvalid) {
    const TempFolder folder;
    fs::create_directory(folder / "folder.ppm");
    ASSERT_EQ(::mkfifo((folder / "pipe.ppm").c_str(), 0600), 0);
    WriteFileBytes(folder / "bad.ppm", "P6");
    TReadWarnings warnings;
    warnings.Refusal = "the reader's reason";
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"missing.ppm", "\" can not be found."},
        {"folder.ppm", "\" is a folder, not a file."},
        {"pipe.ppm", "\" is a named pipe, a device or a socket, not a regular file."},
        {"bad.ppm", "\" is not a valid file. (the reader's reason)"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        EXPECT_EQ(NotValidFileMessage(path, warnings), "\"" + path + c.message) << c.name;
    }
}

}  // namespace
}  // namespace vantrel::testing
