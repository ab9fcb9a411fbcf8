// The libFuzzer program for every input path: `-entry=NAME` chooses the entry of the fuzz table
// it drives; `-list_entries` prints the entries' names, one a line. Both are taken out of the
// arguments before libFuzzer reads its own flags.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "entries/fuzz_entries.h"

namespace {

constexpr std::string_view kEntryFlag = "-entry=";
constexpr std::string_view kListFlag = "-list_entries";

const vantrel::fuzz::FuzzEntry* chosenEntry = nullptr;

void ListEntries() {
    for (const auto& entry : vantrel::fuzz::FuzzEntries()) {
        std::printf("%.*s\n", static_cast<int>(entry.name.size()), entry.name.data());
    }
}

// Chooses the entry from the arguments and removes the program's own flags from them.
void TakeProgramFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kListFlag) {
            ListEntries();
            std::exit(0);
        }
        if (argument.starts_with(kEntryFlag)) {
            const std::string_view name = argument.substr(kEntryFlag.size());
            chosenEntry = vantrel::fuzz::FindFuzzEntry(name);
            if (chosenEntry == nullptr) {
                std::fprintf(stderr, "no fuzz entry named \"%.*s\" (-list_entries names them)\n",
                             static_cast<int>(name.size()), name.data());
                std::exit(2);
            }
            continue;
        }
        argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    argc = kept;
    if (chosenEntry == nullptr) {
        std::fprintf(stderr, "usage: %s -entry=NAME [libFuzzer flags and folders] | -list_entries\n", argv[0]);
        std::exit(2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    TakeProgramFlags(*argc, *argv);
    vantrel::fuzz::PrepareFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    chosenEntry->run({data, size});
    return 0;
}
