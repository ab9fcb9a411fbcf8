// Filling a shell list with a 10 000-file folder, and merging a refresh after 100 files came
// and 100 went.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The churn files are numbered from kFileCount up, so 10000 to 10099 never clash with the 10000
// base files 0 to 9999.
constexpr int kFileCount = 10000;
constexpr int kChurn = 100;

// Creates the one QApplication of the process on its first call. argc and argv are static because
// Qt keeps using them for the application's lifetime, and the platform variable only takes effect
// if it is set before the constructor runs.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "shell_list_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

class BenchFolder {
public:
    // Named after the process id, so concurrent runs get separate folders. The constructor writes
    // all kFileCount one-byte files before any benchmark uses the path.
    BenchFolder() : path_(fs::temp_directory_path() / ("vantrel-shell-list-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
        for (int file = 0; file < kFileCount; ++file) Touch(file);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }
    void Touch(int file) const { std::ofstream(path_ / ("picture " + std::to_string(file) + ".jpg")) << "x"; }
    void Remove(int file) const { fs::remove(path_ / ("picture " + std::to_string(file) + ".jpg")); }

private:
    fs::path path_;
};

void BM_ShellListFill(benchmark::State& state) {
    Application();
    const BenchFolder folder;
    const TIdList idList = ShellGetIdListFromPath(folder.Path().string());
    // The folder and its id list are made once, outside the loop, so each iteration times only a
    // new list's construction and fill.
    for (auto _ : state) {
        TQsShellList list;
        list.SetOptions(list.Options().With(TQsShellListOption::sloDynamicRefresh, false));
        list.SetFolder(idList);
        benchmark::DoNotOptimize(list.Items().Count());
    }
}
BENCHMARK(BM_ShellListFill)->Unit(benchmark::kMillisecond);

void BM_ShellListRefreshMerge(benchmark::State& state) {
    Application();
    const BenchFolder folder;
    TQsShellList list;
    list.SetOptions(list.Options().With(TQsShellListOption::sloDynamicRefresh, false));
    list.SetFolder(ShellGetIdListFromPath(folder.Path().string()));
    // Odd iterations add the 100 extra files and even ones remove them, so each timed refresh
    // merges 100 arrivals or 100 departures against 10000 files. The file changes run with the
    // timer paused.
    bool added = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (int file = 0; file < kChurn; ++file) {
            if (added) folder.Remove(kFileCount + file);
            else folder.Touch(kFileCount + file);
        }
        added = !added;
        state.ResumeTiming();
        list.RefreshItems();
        benchmark::DoNotOptimize(list.Items().Count());
    }
}
BENCHMARK(BM_ShellListRefreshMerge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
