#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace vantrel {

// An index outside the list, or a duplicate refused by a sorted list.
class EStringListError : public Error { using Error::Error; };

// How a sorted list treats a string it already holds.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// The lines, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// A list of strings with the class library's semantics: lookups ignore letter case, Text joins
// the lines with CR LF, and loading accepts CR LF, LF or CR line ends.
class TStringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    void SetStrings(int index, std::string text);
    const std::vector<std::string>& Items() const { return items_; }

    // Appends (a sorted list inserts in order); answers the new string's index, or for an
    // ignored duplicate the index of the string already there.
    int Add(std::string text);
    void Insert(int index, std::string text);
    void Delete(int index);
    void Clear() { items_.clear(); }
    // Index of the first string equal to text without regard to case, or -1.
    int IndexOf(std::string_view text) const;

    // The lines, each followed by CR LF.
    std::string Text() const;
    // Replaces the list with the lines of text; a final line break adds no empty line.
    void SetText(std::string_view text);

    // For "name=value" lines: the text before the first "=" (the whole line when none).
    std::string Names(int index) const;
    // The text after the first "=" of the first line whose name matches without regard to case.
    std::string Values(std::string_view name) const;

    bool Sorted() const { return sorted_; }
    // Switching sorting on sorts the list, without regard to case.
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    // Binary search of a sorted list: true when found; index is the match or the insert position.
    bool Find(std::string_view text, int& index) const;

    // Raises EFOpenError when the file cannot be read and EReadError when it is larger than
    // 16 MiB; skips a UTF-8 byte-order mark and reads each line in UTF-8 or in the chosen
    // language's code page (LegacyTextCodePage) as FileLinesToUtf8 decides.
    void LoadFromFile(const std::filesystem::path& path);
    // Writes Text() in UTF-8 (see Utf8FileBytes), so that the file reads back unchanged under
    // every language, and so that a failed write leaves any old file whole.
    void SaveToFile(const std::filesystem::path& path) const;

private:
    size_t CheckedIndex(int index, size_t limit) const;

    std::vector<std::string> items_;
    bool sorted_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace vantrel
