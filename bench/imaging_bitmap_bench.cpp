// Row access of the imaging library's picture: in memory and in a temporary file.
#include <benchmark/benchmark.h>

#include <cstring>

#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

constexpr int kSide = 2048;

// Writes every row of a 2048 x 2048 ie24RGB picture, then reads every row back.
void BM_WriteAndReadRows(benchmark::State& state) {
    TIEBitmap bitmap;
    bitmap.MemoryThreshold = state.range(0) ? 0 : INT32_MAX;
    bitmap.Allocate(kSide, kSide, ie24RGB);
    int64_t sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y) std::memset(bitmap.GetScanLine(y), y & 0xFF, static_cast<size_t>(bitmap.GetRowLen()));
        benchmark::ClobberMemory();
        for (int y = 0; y < kSide; ++y) sum += bitmap.GetScanLine(y)[y];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * 2 * int64_t{bitmap.GetRowLen()} * kSide);
    state.SetLabel(bitmap.Location() == ieFile ? "temporary file" : "memory");
}
BENCHMARK(BM_WriteAndReadRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Copies a file-stored picture into another: the whole-file copy.
void BM_AssignFileStored(benchmark::State& state) {
    TIEBitmap source;
    source.MemoryThreshold = 0;
    source.Allocate(kSide, kSide, ie24RGB);
    source.Fill(0x808080);
    for (auto _ : state) {
        TIEBitmap copy;
        copy.MemoryThreshold = 0;
        copy.Assign(source);
        benchmark::DoNotOptimize(copy.GetScanLine(0));
    }
    state.SetBytesProcessed(state.iterations() * int64_t{source.GetRowLen()} * kSide);
}
BENCHMARK(BM_AssignFileStored)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
