/*
 * Keeps two lists of owned entries: one per graphic class and one per extension. Each extension
 * entry points at its class entry, and the class entry counts the extensions that point at it.
 * EntryOfClass finds or creates a class entry and adds one to its count; ReleaseClassEntry takes
 * one away and drops the class at zero, and AddFormat and RemoveFormat keep the count right
 * through these two. Each extension that is added or moved is registered with TPicture, and each
 * class that is dropped is unregistered there. FindReaderForStream walks the class list in
 * registration order and asks each class's content test.
 */
#include "formats/file_format_list.h"

#include <algorithm>

#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"
#include "platform/text_utils.h"

namespace vantrel {

TFileFormatList::TFileFormatList() = default;

TFileFormatList::~TFileFormatList() { Clear(); }

void TFileFormatList::Clear() {
    for (const auto& entry : classes_) TPicture::UnregisterGraphicClass(*entry->GraphicClass);
    extensions_.clear();
    classes_.clear();
}

// This is a linear search that lowers both sides on each step, so a stored "JPG" matches "jpg".
// AddFormat refuses duplicates that differ only in case, so at most one entry matches.
int TFileFormatList::IndexOfExtension(std::string_view extension) const {
    if (extension.empty()) return -1;
    const std::string wanted = LowerCase(extension);
    for (size_t i = 0; i < extensions_.size(); ++i) {
        if (LowerCase(extensions_[i]->Extension) == wanted) return static_cast<int>(i);
    }
    return -1;
}

// Compares addresses, so two distinct class objects are two entries even if they are alike.
int TFileFormatList::IndexOfClass(const TGraphicClass& graphicClass) const {
    for (size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i]->GraphicClass == &graphicClass) return static_cast<int>(i);
    }
    return -1;
}

TClassEntry& TFileFormatList::EntryOfClass(const TGraphicClass& graphicClass, std::string_view common) {
    const int index = IndexOfClass(graphicClass);
    // Entries sit behind unique_ptr, so the returned reference stays valid when classes_ grows.
    // The ClassEntry pointers of extension entries rely on this.
    TClassEntry& entry = index >= 0 ? *classes_[static_cast<size_t>(index)]
                                    : *classes_.emplace_back(std::make_unique<TClassEntry>(TClassEntry{&graphicClass, "", 0}));
    // An empty common keeps the class's current description; a later non-empty one overwrites it
    // for every extension of the class that has no description of its own.
    if (!common.empty()) entry.Description = common;
    // Counts one extension that is about to point here; each call must be matched by a
    // ReleaseClassEntry or by removal of the whole class.
    ++entry.Count;
    return entry;
}

// Drops one extension from the class's count; the class goes, from here and from TPicture,
// with its last extension.
void TFileFormatList::ReleaseClassEntry(TClassEntry& entry) {
    if (--entry.Count > 0) return;
    // Copied before the erase, which frees entry.
    const TGraphicClass& graphicClass = *entry.GraphicClass;
    std::erase_if(classes_, [&](const auto& held) { return held.get() == &entry; });
    TPicture::UnregisterGraphicClass(graphicClass);
}

void TFileFormatList::AddFormat(std::string_view extension, std::string_view common, std::string_view individual,
                                TFormatKinds formatKinds, bool replace, const TGraphicClass& graphicClass) {
    if (extension.empty()) return;
    int index = IndexOfExtension(extension);
    if (index < 0) {
        TClassEntry& classEntry = EntryOfClass(graphicClass, common);
        extensions_.push_back(std::make_unique<TExtensionEntry>(
            TExtensionEntry{std::string(extension), std::string(individual), formatKinds, &classEntry}));
        index = static_cast<int>(extensions_.size() - 1);
    } else if (!replace) {
        // Raises, so a duplicate never reaches TPicture.
        RaiseInvalidGraphicFmt(kRegisteredTwice, {extension});
    } else {
        TExtensionEntry& entry = *extensions_[static_cast<size_t>(index)];
        TClassEntry& previous = *entry.ClassEntry;
        // For the same class nothing changes here, but TPicture is still told again below.
        if (previous.GraphicClass != &graphicClass) {
            // The new class is counted and entry is repointed before the old one is released,
            // because releasing may free previous.
            entry.ClassEntry = &EntryOfClass(graphicClass, common);
            ReleaseClassEntry(previous);
        }
    }
    // For a new extension with an empty individual description, the class's description is used:
    // AddFormat("jpg", "JPEG", "", ...) passes "JPEG".
    TPicture::RegisterFileFormat(extension, DescriptionOf(index), graphicClass);
}

void TFileFormatList::RemoveFormat(std::string_view extension, const TGraphicClass& graphicClass) {
    if (!extension.empty()) {
        const int index = IndexOfExtension(extension);
        if (index < 0) return;
        // If this was the class's last extension, the class entry is freed here; the extension
        // entry, whose pointer is now stale, is erased next.
        ReleaseClassEntry(*extensions_[static_cast<size_t>(index)]->ClassEntry);
        extensions_.erase(extensions_.begin() + index);
        return;
    }
    const int classIndex = IndexOfClass(graphicClass);
    if (classIndex < 0) return;
    const TClassEntry* entry = classes_[static_cast<size_t>(classIndex)].get();
    // Every extension of the class goes before the class entry, so none is left pointing at freed
    // memory; no counts need changing.
    std::erase_if(extensions_, [&](const auto& held) { return held->ClassEntry == entry; });
    classes_.erase(classes_.begin() + classIndex);
    TPicture::UnregisterGraphicClass(graphicClass);
}

std::string TFileFormatList::DescriptionOf(int extensionIndex) const {
    const TExtensionEntry& entry = *extensions_[static_cast<size_t>(extensionIndex)];
    return entry.Description.empty() ? entry.ClassEntry->Description : entry.Description;
}

const TGraphicClass* TFileFormatList::FindReaderForStream(TStream& stream) const {
    for (const auto& entry : classes_) {
        const TGraphicClass& graphicClass = *entry->GraphicClass;
        if (graphicClass.AcceptsStream != nullptr && graphicClass.AcceptsStream(stream)) return &graphicClass;
    }
    return nullptr;
}

const TGraphicClass* TFileFormatList::FindReaderForFile(const std::filesystem::path& fileName) const {
    // The stream lives only for this call; only the class is returned.
    TFileStream stream(fileName, FileMode::OpenRead);
    return FindReaderForStream(stream);
}

TFileFormatList& FileFormats() {
    // Never destroyed: clearing at exit would reach TPicture's registry after it is gone.
    static TFileFormatList& list = *new TFileFormatList;
    return list;
}

}  // namespace vantrel
