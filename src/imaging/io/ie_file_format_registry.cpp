/*
 * Holds the process-wide list of file formats, seeded from the built-in codec table on first use
 * and then grown or shrunk by registration calls. Lookups by file type take the first matching
 * entry in list order. Extension lists are split on ';', and extension searches compare both sides
 * in lower case.
 */
#include "imaging/io/ie_file_format_registry.h"

#include <algorithm>
#include <cctype>
#include <deque>

#include "imaging/io/ie_codec_table.h"

namespace vantrel {
namespace {

constexpr size_t kMaxEntryText = 80;

// A deque keeps the addresses of entries stable while others are appended.
std::deque<TIEFileFormatEntry> BuiltInFormats() {
    std::deque<TIEFileFormatEntry> entries;
    for (const TIEBuiltInFormat& format : IEBuiltInFormats()) {
        // Built-in formats without a full name are left out of the registry.
        if (format.FullName.empty()) continue;
        TIEFileFormatEntry& entry = entries.emplace_back();
        entry.FileType = format.FileType;
        entry.FullName = format.FullName;
        entry.Extensions = format.Extensions;
        entry.Internal = true;
        entry.DialogPages = format.DialogPages;
    }
    return entries;
}

std::deque<TIEFileFormatEntry>& Registry() {
    // As a function-local static, it is built on the first call to any registry function.
    static std::deque<TIEFileFormatEntry> registry = BuiltInFormats();
    return registry;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

int32_t IERegisterFileFormat(const TIEFileFormatEntry& entry) {
    TIEFileFormatEntry copy = entry;
    copy.FullName.resize(std::min(copy.FullName.size(), kMaxEntryText));
    copy.Extensions.resize(std::min(copy.Extensions.size(), kMaxEntryText));
    Registry().push_back(std::move(copy));
    // The index is the entry's position when it was added; removing an earlier entry later shifts
    // it.
    return static_cast<int32_t>(Registry().size() - 1);
}

void IEUnregisterFileFormat(TIOFileType fileType) {
    auto& registry = Registry();
    auto found = std::find_if(registry.begin(), registry.end(),
                              [&](const TIEFileFormatEntry& entry) { return entry.FileType == fileType; });
    if (found != registry.end()) registry.erase(found);
}

const TIEFileFormatEntry* IEGetFileFormatEntry(TIOFileType fileType) {
    for (const auto& entry : Registry())
        if (entry.FileType == fileType) return &entry;
    return nullptr;
}

std::string IEGetFileFormatExt(TIOFileType fileType, int32_t index) {
    const TIEFileFormatEntry* entry = IEGetFileFormatEntry(fileType);
    if (entry == nullptr || index < 0) return {};
    std::string_view rest = entry->Extensions;
    // Each step drops one extension and its ';'. For "JPG;JPEG", index 1 leaves "JPEG", while
    // index 2 finds no ';' and gives empty.
    for (int32_t i = 0; i < index; ++i) {
        const size_t separator = rest.find(';');
        if (separator == std::string_view::npos) return {};
        rest.remove_prefix(separator + 1);
    }
    // Returns the text up to the next ';' or to the end.
    return std::string(rest.substr(0, rest.find(';')));
}

int32_t IEGetFileFormatExtCount(TIOFileType fileType) {
    int32_t count = 0;
    while (!IEGetFileFormatExt(fileType, count).empty()) ++count;
    return count;
}

const TIEFileFormatEntry* IEFindFileFormatByExt(std::string_view ext) {
    std::string wanted = LowerCase(ext);
    // One leading dot is dropped, so ".JPG" and "jpg" both match an entry that lists JPG.
    if (!wanted.empty() && wanted.front() == '.') wanted.erase(0, 1);
    for (const auto& entry : Registry()) {
        // Entries added later for a built-in type answer with the first entry's extensions.
        const TIOFileType type = entry.FileType;
        for (int32_t i = 0, count = IEGetFileFormatExtCount(type); i < count; ++i)
            if (LowerCase(IEGetFileFormatExt(type, i)) == wanted) return &entry;
    }
    return nullptr;
}

TIOFileType IEFileTypeOfExtension(std::string_view ext) {
    const TIEFileFormatEntry* entry = IEFindFileFormatByExt(ext);
    return entry != nullptr ? entry->FileType : ioftUnknown;
}

void IEForEachFileFormat(const std::function<void(const TIEFileFormatEntry&)>& visit) {
    for (const auto& entry : Registry()) visit(entry);
}

}  // namespace vantrel
