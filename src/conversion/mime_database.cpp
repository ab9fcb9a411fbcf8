/*
 * Runs update-mime-database on the folder as a child process found through PATH, with its standard
 * output and error sent to /dev/null. It blocks until the child exits, and the exit status is not
 * looked at.
 */
#include "conversion/mime_database.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace vantrel {

void RefreshMimeDatabase(const std::filesystem::path& mimeFolder) {
    std::string tool = "update-mime-database", folder = mimeFolder.string();
    char* arguments[] = {tool.data(), folder.data(), nullptr};
    // Its notes (such as a folder outside the search path) are for no one here.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, tool.c_str(), &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    // If the spawn fails, for example because the tool is absent, there is no child to wait for.
    if (started != 0) return;
    int status = 0;
    // Retries only when a signal interrupts the wait, so the loop ends once the child is reaped or
    // on any other error.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace vantrel
