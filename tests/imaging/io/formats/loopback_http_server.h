/*
 * Starts a Python HTTP server over a folder in a child process and takes its port from the first
 * number the server prints on standard output; the port stays 0 when that fails. The destructor
 * sends SIGTERM and waits for the child, so the server lives as long as the object. Copying is
 * deleted, so only one object stops the child.
 */
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include "support/build_tree.h"

namespace vantrel::testing {

// Runs loopback_http_server.py over a folder for the life of the object.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const std::filesystem::path& folder) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        // In the child, standard output becomes the pipe's write end before exec, so the port the
        // script prints reaches the parent.
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string script =
                (vantrel::testing::SourceTree() / "tests/imaging/io/formats/loopback_http_server.py").string();
            execlp("python3", "python3", script.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec fails; _exit leaves the copied test process without running its
            // exit handlers.
            _exit(127);
        }
        // The parent closes its write end, so fscanf sees end of file if the child exits without
        // printing.
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        // Any failure to read a number leaves port_ at 0, which callers can test through Port.
        if (lines == nullptr || std::fscanf(lines, "%d", &port_) != 1) port_ = 0;
        if (lines != nullptr) std::fclose(lines);
    }
    ~LoopbackHttpServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace vantrel::testing
