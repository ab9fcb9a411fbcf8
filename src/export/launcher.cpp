#include "export/launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace vantrel {

bool XdgOpenLauncher::OpenDocument(const std::filesystem::path& file) {
    // The shell puts xdg-open in the background and ends at once, so nothing here waits for the
    // opened program and no child is left unreaped; the path goes as an argument, never through
    // the shell's parsing. Exit status 127 when xdg-open is missing.
    static constexpr char kScript[] =
        "command -v xdg-open >/dev/null || exit 127; xdg-open \"$1\" </dev/null >/dev/null 2>&1 &";
    std::string shell = "/bin/sh", option = "-c", script = kScript, name = "sh", path = file.string();
    char* arguments[] = {shell.data(), option.data(), script.data(), name.data(), path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, shell.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vantrel
