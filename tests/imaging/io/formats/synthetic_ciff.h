#pragma once
// Canon CIFF heaps written byte by byte for the tests and the fuzz seeds.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vantrel::test {

inline void AppendLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> Text(const char* text, size_t length = 0) {
    if (length == 0) length = std::strlen(text) + 1;
    return std::vector<uint8_t>(text, text + length);
}

struct CiffEntry {
    uint16_t Code;
    std::vector<uint8_t> Value;
    // Where the value sits, from the heap's start; -1 places it in the heap.
    int64_t Offset = -1;
};

// A heap: the values, the directory of 10-byte entries, then the directory's offset.
struct CiffHeap {
    std::vector<CiffEntry> Entries;
    // A code for one more entry that spans this very heap (0: none).
    uint16_t SelfReference = 0;

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        std::vector<uint32_t> offsets;
        for (const CiffEntry& entry : Entries) {
            offsets.push_back(entry.Offset >= 0 ? static_cast<uint32_t>(entry.Offset) : static_cast<uint32_t>(out.size()));
            if (entry.Offset < 0) out.insert(out.end(), entry.Value.begin(), entry.Value.end());
        }
        const auto directory = static_cast<uint32_t>(out.size());
        const size_t count = Entries.size() + (SelfReference ? 1 : 0);
        const auto total = static_cast<uint32_t>(directory + 2 + count * 10 + 4);
        AppendLE(out, static_cast<uint32_t>(count), 2);
        for (size_t i = 0; i < Entries.size(); ++i) {
            AppendLE(out, Entries[i].Code, 2);
            AppendLE(out, static_cast<uint32_t>(Entries[i].Value.size()), 4);
            AppendLE(out, offsets[i], 4);
        }
        if (SelfReference) {
            AppendLE(out, SelfReference, 2);
            AppendLE(out, total, 4);
            AppendLE(out, 0, 4);
        }
        AppendLE(out, directory, 4);
        return out;
    }
};

// "II", the header length, "HEAPCCDR", then the root heap.
inline std::vector<uint8_t> CiffFile(const CiffHeap& root) {
    std::vector<uint8_t> out{'I', 'I'};
    AppendLE(out, 26, 4);
    for (char c : std::string("HEAPCCDR")) out.push_back(static_cast<uint8_t>(c));
    out.resize(26, 0);
    const std::vector<uint8_t> heap = root.Bytes();
    out.insert(out.end(), heap.begin(), heap.end());
    return out;
}

// Make and model, a sub-heap with a description and a loop back to itself, the image size,
// camera settings, a heap too short to read and a value far outside the file.
inline std::vector<uint8_t> SampleCiffFile() {
    CiffHeap sub;
    sub.Entries.push_back(CiffEntry{0x0805, Text("hello")});
    sub.SelfReference = 0x3000;
    std::vector<uint8_t> size;
    AppendLE(size, 3000, 4);
    AppendLE(size, 2000, 4);
    CiffHeap root;
    root.Entries = {
        CiffEntry{0x080A, Text("Canon\0Canon EOS Test", 21)},
        CiffEntry{0x300A, sub.Bytes()},
        CiffEntry{0x1810, size},
        CiffEntry{0x102D, {1, 0, 2, 0}},
        CiffEntry{0x300B, {0, 0}},
        CiffEntry{0x0805, std::vector<uint8_t>(16, 'x'), 0x7FFFFFF0},
    };
    return CiffFile(root);
}

}  // namespace vantrel::test
