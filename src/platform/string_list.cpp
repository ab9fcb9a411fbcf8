/*
 * Holds an ordered vector of strings whose lookups ignore letter case. Sorting, once on, keeps the
 * vector in CompareText order, and Add, IndexOf and Find then work by binary search. SetText and
 * Text convert the list to and from line-broken text, and they are the path used by loading from
 * and saving to files.
 */
#include "platform/string_list.h"

#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/text_decoding.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

// List files hold paths and script lines: 16 MiB is room for some 150 000 paths, and bounds
// memory (each line costs a string, so 16 MiB of empty lines take about 512 MiB).
constexpr uintmax_t kMaxListFileBytes = uintmax_t{16} << 20;

// Case-insensitive ordering used by stable_sort, so strings equal but for case keep their relative
// order.
bool LessText(const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }

}  // namespace

size_t TStringList::CheckedIndex(int index, size_t limit) const {
    // The limit is the number of valid indexes: Count for access, and Count + 1 for Insert, where
    // index Count appends.
    if (index < 0 || static_cast<size_t>(index) >= limit) {
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return static_cast<size_t>(index);
}

const std::string& TStringList::Strings(int index) const { return items_[CheckedIndex(index, items_.size())]; }

void TStringList::SetStrings(int index, std::string text) {
    const size_t at = CheckedIndex(index, items_.size());
    // The index is checked first, so a bad index raises the bounds error even on a sorted list.
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    items_[at] = std::move(text);
}

int TStringList::Add(std::string text) {
    if (!sorted_) {
        items_.push_back(std::move(text));
        return Count() - 1;
    }
    int index = 0;
    // Find leaves index at the lower bound, so dupAccept inserts before any equal strings already
    // present.
    if (Find(text, index)) {
        if (duplicates_ == TDuplicates::dupIgnore) return index;
        if (duplicates_ == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
    }
    items_.insert(items_.begin() + index, std::move(text));
    return index;
}

void TStringList::Insert(int index, std::string text) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    const size_t at = CheckedIndex(index, items_.size() + 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
}

void TStringList::Delete(int index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, items_.size())));
}

int TStringList::IndexOf(std::string_view text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    // An unsorted list is scanned linearly; a sorted one uses Find, whose lower bound also lands
    // on the first match.
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const std::string& item) { return SameText(item, text); });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// An empty list gives an empty string, and ["a"] gives "a\r\n".
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string TStringList::Text() const { return JoinLines(items_); }

void TStringList::SetText(std::string_view text) {
    items_.clear();
    size_t start = 0;
    // The loop stops at the end of the text, so "a\r\n" gives just "a", and an empty text gives an
    // empty list.
    while (start < text.size()) {
        // Each line ends at the first CR or LF. CR LF counts as one break, but LF CR counts as
        // two, so "a\n\rb" gives "a", "", "b".
        const size_t stop = std::min(text.find_first_of("\r\n", start), text.size());
        items_.emplace_back(text.substr(start, stop - start));
        start = stop;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    // A sorted list is re-sorted here but keeps duplicates whatever Duplicates says.
    if (sorted_) std::stable_sort(items_.begin(), items_.end(), LessText);
}

std::string TStringList::Names(int index) const {
    const std::string& line = Strings(index);
    // With no "=", find answers npos, and substr then takes the whole line.
    return line.substr(0, line.find('='));
}

std::string TStringList::Values(std::string_view name) const {
    for (const std::string& line : items_) {
        // Lines without "=" are skipped, and a missing name answers an empty string, just as an
        // empty value does.
        const size_t equals = line.find('=');
        if (equals != std::string::npos && SameText(std::string_view(line).substr(0, equals), name)) {
            return line.substr(equals + 1);
        }
    }
    return {};
}

void TStringList::SetSorted(bool sorted) {
    // Turning sorting off keeps the current order.
    if (sorted && !sorted_) std::stable_sort(items_.begin(), items_.end(), LessText);
    sorted_ = sorted;
}

// The result is meaningful only when items_ is in CompareText order, as sorting keeps it.
bool TStringList::Find(std::string_view text, int& index) const {
    const auto first = std::lower_bound(items_.begin(), items_.end(), text,
                                        [](const std::string& item, std::string_view key) { return CompareText(item, key) < 0; });
    index = static_cast<int>(first - items_.begin());
    // Equality is checked on the lower bound alone: "B" against ["a", "c"] answers false with
    // index 1.
    return first != items_.end() && CompareText(*first, text) == 0;
}

void TStringList::LoadFromFile(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path, kMaxListFileBytes);
    // A file that ReadWholeFile cannot return is reported as unopenable. The list is left
    // unchanged, because SetText runs only after a successful read.
    if (!bytes) throw EFOpenError("Cannot open file \"" + path.string() + "\"");
    SetText(FileLinesToUtf8(*bytes));
}

void TStringList::SaveToFile(const std::filesystem::path& path) const { WriteFileAtomically(path, Utf8FileBytes(Text())); }

}  // namespace vantrel
