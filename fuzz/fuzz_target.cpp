// One libFuzzer target; VANTREL_FUZZ_ENTRY names the input path it drives.
#include <cstdint>
#include <cstdlib>

#include "entries/fuzz_entries.h"

namespace {
const vantrel::fuzz::FuzzEntry& Entry() {
    static const vantrel::fuzz::FuzzEntry* entry = vantrel::fuzz::FindFuzzEntry(VANTREL_FUZZ_ENTRY);
    if (!entry) std::abort();
    return *entry;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantrel::fuzz::PrepareFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Entry().run({data, size});
    return 0;
}
