// How outputs reach their names: two programs converting to one free name, file systems without
// a rename that refuses to replace, names held by other kinds of file, the longest valid names,
// and a forced stop while an output is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"
#include "support/child_restrictions.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using vantrel::testing::ShellQuoted;

// A P6 picture of the size, every byte the value.
std::string PixmapBytes(int width, int height, char value) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
           std::string(static_cast<size_t>(width) * height * 3, value);
}

std::set<std::string> FileNamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Converts a.ppm (every byte 0x10) and a.pnm (0x70) to BMP with two programs at once in each of
// kFolders new folders, under the existing-file policy, restricted by setUp when given
// (RunShellCommand); each program's terminal output goes to Output(i, source).
class ConversionsAtOnce {
public:
    static constexpr int kFolders = 20;

    explicit ConversionsAtOnce(int existingPolicy, bool (*setUp)() = nullptr) {
        vantrel::testing::WriteFileBytes(home_ / "vantrel.ini",
                                         "[Convert]\r\nExisting=" + std::to_string(existingPolicy) + "\r\n");
        const std::string program = ShellQuoted(vantrel::testing::BuiltProgram("vantrel-cli").string());
        std::string script = "export VANTREL_HOME=" + ShellQuoted(home_.Path().string()) + "; status=0";
        for (int i = 0; i < kFolders; ++i) {
            const auto& folder = folders_.emplace_back(std::make_unique<vantrel::testing::TempFolder>());
            vantrel::testing::WriteFileBytes(*folder / "a.ppm", PixmapBytes(300, 300, '\x10'));
            vantrel::testing::WriteFileBytes(*folder / "a.pnm", PixmapBytes(300, 300, '\x70'));
            const std::string cd = "cd " + ShellQuoted(folder->Path().string()) + " && ";
            const auto run = [&](const std::string& source) {
                return "(" + cd + program + " -convert -tobmp " + source + " >" + ShellQuoted(Output(i, source).string()) +
                       " 2>&1) & ";
            };
            script += "; " + run("a.ppm") + "first=$!; " + run("a.pnm") +
                      "second=$!; wait $first || status=1; wait $second || status=1";
        }
        script += "; exit $status";
        allSucceeded_ = vantrel::testing::RunShellCommand(script, setUp) == 0;
    }

    bool AllSucceeded() const { return allSucceeded_; }
    const fs::path& Folder(int i) const { return folders_[static_cast<size_t>(i)]->Path(); }
    fs::path Output(int i, const std::string& source) const { return outputs_ / (std::to_string(i) + "-" + source); }

private:
    vantrel::testing::TempFolder home_;
    vantrel::testing::TempFolder outputs_;
    std::vector<std::unique_ptr<vantrel::testing::TempFolder>> folders_;
    bool allSucceeded_ = false;
};

void ExpectBothOutputsKept(const ConversionsAtOnce& runs) {
    EXPECT_TRUE(runs.AllSucceeded());
    for (int i = 0; i < ConversionsAtOnce::kFolders; ++i) {
        const fs::path& folder = runs.Folder(i);
        EXPECT_EQ(FileNamesIn(folder), (std::set<std::string>{"a.ppm", "a.pnm", "a.bmp", "a_2.bmp"})) << folder;
        EXPECT_NE(vantrel::testing::ReadFileBytes(folder / "a.bmp"), vantrel::testing::ReadFileBytes(folder / "a_2.bmp"));
    }
}

TEST(OutputFilesCli, TwoConversionsAtOnceToOneFreeNameKeepBothOutputs) { ExpectBothOutputsKept(ConversionsAtOnce(0)); }

// Where the file system has neither a rename that refuses to replace nor hard links, the free
// name is still taken by one program alone.
TEST(OutputFilesCli, TwoConversionsAtOnceToOneFreeNameKeepBothOutputsWithoutNoReplaceRenameOrHardLinks) {
    ExpectBothOutputsKept(ConversionsAtOnce(0, vantrel::testing::RefuseNoReplaceCalls));
}

// There the policies that never replace a file still write new outputs, and still keep a file
// that holds the name: the policy Rename takes the next name, Ask (answered No) and Skip keep it.
TEST(OutputFilesCli, WithoutNoReplaceRenameOrHardLinksNewOutputsAreWrittenAndTakenNamesKept) {
    const std::map<int, std::set<std::string>> namesAfterASecondRun = {
        {0, {"a.ppm", "a.bmp", "a_2.bmp"}}, {1, {"a.ppm", "a.bmp"}}, {2, {"a.ppm", "a.bmp"}}};
    for (const auto& [policy, names] : namesAfterASecondRun) {
        const vantrel::testing::TempFolder home;
        const vantrel::testing::TempFolder folder;
        vantrel::testing::WriteFileBytes(home / "vantrel.ini", "[Convert]\r\nExisting=" + std::to_string(policy) + "\r\n");
        vantrel::testing::WriteFileBytes(folder / "a.ppm", PixmapBytes(2, 2, '\x40'));
        const auto convert = [&] {
            return vantrel::testing::RunCli(folder.Path(), {"-convert", "-tobmp", "a.ppm"},
                                            {{"VANTREL_HOME", home.Path().string()}}, 60,
                                            vantrel::testing::RefuseNoReplaceCalls);
        };
        const vantrel::testing::CliRun first = convert();
        EXPECT_EQ(first.status, 0) << "policy " << policy << ": " << first.err;
        EXPECT_EQ(vantrel::testing::ReadFileBytes(folder / "a.bmp").substr(0, 2), "BM") << "policy " << policy;
        EXPECT_EQ(FileNamesIn(folder.Path()), (std::set<std::string>{"a.ppm", "a.bmp"})) << "policy " << policy;

        vantrel::testing::WriteFileBytes(folder / "a.bmp", "theirs");
        const vantrel::testing::CliRun second = convert();
        EXPECT_EQ(second.status, 0) << "policy " << policy << ": " << second.err;
        EXPECT_EQ(vantrel::testing::ReadFileBytes(folder / "a.bmp"), "theirs") << "policy " << policy;
        EXPECT_EQ(FileNamesIn(folder.Path()), names) << "policy " << policy;
    }
}

// A folder, a symbolic link that leads to no file or a named pipe that holds the output's name
// before the conversion is kept, and the message says what holds the name: neither policy can
// write over a folder or through a link to nothing, so those outputs fail; a pipe is an existing
// name as a file is, asked about or skipped. Single conversions and batches alike.
TEST(OutputFilesCli, AnOutputNameHeldByAFolderALinkToNothingOrAPipeIsKeptAndNamedForWhatItIs) {
    struct Case {
        const char* holder;
        int policy;
        int status;
        const char* message;  // what a single conversion says after the output's name
    };
    const Case cases[] = {
        {"folder", 1, 1, "\" is a folder; the output was not written."},
        {"folder", 2, 1, "\" is a folder; the output was not written."},
        {"link", 1, 1, "\" is a symbolic link that leads to no file; the output was not written."},
        {"link", 2, 1, "\" is a symbolic link that leads to no file; the output was not written."},
        {"pipe", 1, 0, " already exists, overwrite?"},
        {"pipe", 2, 0, "\" already exists and was kept: the existing-file setting skips it."},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.holder) + " under policy " + std::to_string(c.policy);
        const vantrel::testing::TempFolder home;
        const vantrel::testing::TempFolder folder;
        vantrel::testing::WriteFileBytes(home / "vantrel.ini", "[Convert]\r\nExisting=" + std::to_string(c.policy) + "\r\n");
        vantrel::testing::WriteFileBytes(folder / "a.ppm", PixmapBytes(2, 2, '\x40'));
        vantrel::testing::WriteFileBytes(folder / "list.txt", (folder / "a.ppm").string() + "\n");
        const fs::path output = folder / "a.bmp";
        const std::string holder = c.holder;
        if (holder == "folder") fs::create_directory(output);
        if (holder == "link") fs::create_symlink(folder / "nothing.bmp", output);
        if (holder == "pipe") {
            ASSERT_EQ(::mkfifo(output.c_str(), 0600), 0);
        }
        const fs::file_type holderType = fs::symlink_status(output).type();
        const std::map<std::string, std::string> environment = {{"VANTREL_HOME", home.Path().string()}};

        const vantrel::testing::CliRun single =
            vantrel::testing::RunCli(folder.Path(), {"-convert", "-tobmp", "a.ppm"}, environment, 60);
        EXPECT_EQ(single.status, c.status) << label << ": " << single.err;
        EXPECT_NE(single.err.find(std::string("a.bmp") + c.message), std::string::npos) << label << ": " << single.err;
        const vantrel::testing::CliRun batch =
            vantrel::testing::RunCli(folder.Path(), {"-batchconv", "-tobmp", "list.txt"}, environment, 60);
        EXPECT_EQ(batch.status, c.status) << label << ": " << batch.err;
        if (c.status != 0) {
            EXPECT_NE(batch.err.find(output.string() + c.message), std::string::npos) << label << ": " << batch.err;
        }
        for (const std::string& err : {single.err, batch.err}) {
            EXPECT_EQ(err.find("made by another program"), std::string::npos) << label << ": " << err;
        }
        EXPECT_EQ(fs::symlink_status(output).type(), holderType) << label;
        EXPECT_EQ(FileNamesIn(folder.Path()), (std::set<std::string>{"a.ppm", "a.bmp", "list.txt"})) << label;
    }
}

// Under the policy Skip a name found free is never written over: the program that finds the name
// taken when its output is finished keeps the other's file and says so.
TEST(OutputFilesCli, TwoConversionsAtOnceUnderTheSkipPolicyKeepTheFirstOutputAndSayWhyTheOtherWasNot) {
    const ConversionsAtOnce runs(2);
    EXPECT_TRUE(runs.AllSucceeded());
    for (int i = 0; i < ConversionsAtOnce::kFolders; ++i) {
        const fs::path& folder = runs.Folder(i);
        EXPECT_EQ(FileNamesIn(folder), (std::set<std::string>{"a.ppm", "a.pnm", "a.bmp"})) << folder;
        const bool ppmKept = vantrel::testing::ReadFileBytes(runs.Output(i, "a.ppm")).find("was kept") != std::string::npos;
        const bool pnmKept = vantrel::testing::ReadFileBytes(runs.Output(i, "a.pnm")).find("was kept") != std::string::npos;
        ASSERT_NE(ppmKept, pnmKept) << "exactly one program finds its output's name taken, in " << folder;
        // A 24-bit BMP of 300 pixels a row has no row padding: its last byte is a pixel's.
        EXPECT_EQ(vantrel::testing::ReadFileBytes(folder / "a.bmp").back(), ppmKept ? '\x70' : '\x10') << folder;
    }
}

TEST(OutputFilesCli, AnOutputNameOfTheLongestValidLengthIsWritten) {
    const std::string stem(248, 'n');  // with ".bmp", 252 bytes: a few short of the limit of 255
    for (const char* policy : {"0", "3"}) {
        const vantrel::testing::TempFolder folder;
        vantrel::testing::WriteFileBytes(folder / "vantrel.ini", std::string("[Convert]\r\nExisting=") + policy + "\r\n");
        vantrel::testing::WriteFileBytes(folder / (stem + ".ppm"), PixmapBytes(2, 2, '\x40'));
        const vantrel::testing::CliRun run = vantrel::testing::RunCli(
            folder.Path(), {"-convert", "-tobmp", stem + ".ppm"}, {{"VANTREL_HOME", folder.Path().string()}});
        EXPECT_EQ(run.status, 0) << "policy " << policy << ": " << run.err;
        EXPECT_EQ(vantrel::testing::ReadFileBytes(folder / (stem + ".bmp")).substr(0, 2), "BM") << "policy " << policy;
        EXPECT_EQ(FileNamesIn(folder.Path()).size(), 3u) << "policy " << policy;
    }
}

// A running vantrel-cli in the folder, its output in the file "out" of the capture folder.
class RunningCli {
public:
    RunningCli(const fs::path& folder, const fs::path& home, const std::vector<std::string>& arguments,
               const fs::path& output) {
        const std::string program = vantrel::testing::BuiltProgram("vantrel-cli").string();
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::setenv("VANTREL_HOME", home.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ~RunningCli() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running() {
        if (!waited_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) waited_ = true;
        return !waited_;
    }
    // Stops the program and answers once it is held; false when it ended first.
    bool Hold() {
        ::kill(pid_, SIGSTOP);
        if (::waitpid(pid_, &status_, WUNTRACED) == pid_ && WIFSTOPPED(status_)) return true;
        waited_ = true;
        return false;
    }
    int Wait() {
        if (!waited_) ::waitpid(pid_, &status_, 0);
        waited_ = true;
        return status_;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    int status_ = 0;
};

// A forced stop of a conversion of a large picture, sent while the program is held stopped
// with a file besides the source in the folder that is not the finished output: a temporary
// file, for certain, whatever the speed of the machine.
struct ForcedStop {
    const char* name;
    std::vector<std::string> arguments;  // "big.ppm" is the source, "list.txt" lists it
    bool ctrlCFirst;                     // a Ctrl-C that asks for Stop comes before the forced one
    int signal;
};

void PrintTo(const ForcedStop& stop, std::ostream* out) { *out << stop.name; }

class ForcedStopCli : public ::testing::TestWithParam<ForcedStop> {};

TEST_P(ForcedStopCli, LeavesNoTemporaryFile) {
    const ForcedStop& stop = GetParam();
    const vantrel::testing::TempFolder home;
    const vantrel::testing::TempFolder folder;
    vantrel::testing::WriteFileBytes(home / "vantrel.ini", "[Convert]\r\nExisting=0\r\n");
    vantrel::testing::WriteFileBytes(folder / "big.ppm", PixmapBytes(4000, 4000, '\x20'));
    vantrel::testing::WriteFileBytes(folder / "list.txt", (folder / "big.ppm").string() + "\n");
    const std::set<std::string> before = FileNamesIn(folder.Path());

    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        fs::remove(folder / "big.bmp");
        RunningCli cli(folder.Path(), home.Path(), stop.arguments, home / "out");
        if (stop.ctrlCFirst) {
            while (cli.Running() && vantrel::testing::ReadFileBytes(home / "out").find("Converting...") == std::string::npos) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ::kill(cli.Pid(), SIGINT);
        }
        while (cli.Running() && !caught) {
            if (FileNamesIn(folder.Path()) == before) continue;
            if (!cli.Hold()) break;
            std::set<std::string> names = FileNamesIn(folder.Path());
            for (const std::string& name : before) names.erase(name);
            names.erase("big.bmp");
            caught = !names.empty();
            if (caught) ::kill(cli.Pid(), stop.signal);
            ::kill(cli.Pid(), SIGCONT);
            if (!caught) break;  // the output was finished: try again
        }
        const int status = cli.Wait();
        if (!caught) continue;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop.signal) << status;
    }
    ASSERT_TRUE(caught) << "every write ended before it was seen";
    std::set<std::string> left = FileNamesIn(folder.Path());
    left.erase("big.bmp");  // the output may have been finished before the signal came
    EXPECT_EQ(left, before);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ForcedStopCli,
    ::testing::Values(ForcedStop{"Term", {"-convert", "-tobmp", "big.ppm"}, false, SIGTERM},
                      ForcedStop{"Hangup", {"-convert", "-tobmp", "big.ppm"}, false, SIGHUP},
                      ForcedStop{"CtrlC", {"-convert", "-tobmp", "big.ppm"}, false, SIGINT},
                      ForcedStop{"SecondCtrlCOfABatch", {"-batchconv", "-tobmp", "list.txt"}, true, SIGINT}),
    [](const ::testing::TestParamInfo<ForcedStop>& info) { return std::string(info.param.name); });

}  // namespace
