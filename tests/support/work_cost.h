#pragma once
// What a piece of work costs the test process (Linux): how far it raises the peak of the
// process's resident memory, and the processor time of the calling thread.
#include <time.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace vantrel::testing {

struct TWorkCost {
    int64_t PeakGrowthBytes = 0;
    double ThreadSeconds = 0;
};

namespace work_cost_detail {

// A "Vm...:" line of /proc/self/status in bytes.
inline int64_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    int64_t kilobytes = 0;
    while (status >> name) {
        if (name == field) {
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace work_cost_detail

// Runs work once. The peak of resident memory is reset to the present before (writing 5 to
// /proc/self/clear_refs), so the growth counts only this work's largest moment; where the peak
// cannot be reset, only what the work adds above the earlier peak is counted.
template <typename Work>
TWorkCost MeasureWork(Work&& work) {
    using namespace work_cost_detail;
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    const int64_t before = StatusBytes(clear.good() ? "VmRSS:" : "VmHWM:");
    const double started = ThreadSeconds();
    work();
    return {StatusBytes("VmHWM:") - before, ThreadSeconds() - started};
}

}  // namespace vantrel::testing
