#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel::fuzz {

// One input path of the program: the reader or parser it drives on untrusted bytes. Expected
// failures (the program's own errors) are caught inside; anything else escapes as a finding.
struct FuzzEntry {
    std::string_view name;
    void (*run)(std::span<const uint8_t> data);
};

// Every input path, by name. The fuzz targets and the corpus replay test share these.
std::span<const FuzzEntry> FuzzEntries();

// The entry of the given name; null when there is none.
const FuzzEntry* FindFuzzEntry(std::string_view name);

// Starts the modules as the programs do (InitializeModules) and lowers the picture
// limits so that a legal but large declared size cannot exhaust the fuzzer's memory.
void PrepareFuzzing();

}  // namespace vantrel::fuzz
