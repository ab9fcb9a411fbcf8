#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The text of an ini file held as its lines, so that everything a file holds besides its
// entries (lines before the first section, comments, blank lines, lines without "=") survives
// an edit. Sections and keys match without regard to letter case; when a section name occurs
// twice, the first occurrence is the one read and written. A value is the text after the
// first "=", trimmed, with one pair of enclosing double or single quotes removed.
class IniDocument {
public:
    IniDocument() = default;
    // Accepts CR LF, LF or CR line ends and skips a UTF-8 byte-order mark.
    explicit IniDocument(std::string_view text);

    // The lines joined by CR LF, each line ended by one.
    std::string Text() const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Sets the entry, adding the key at the end of its section or the section at the end of
    // the file as needed; line breaks in the arguments are written as spaces so that a value
    // can never add lines. Answers whether the text changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with its lines. Answers whether the text changed.
    bool EraseSection(std::string_view section);
    // Removes the key's entries from the section. Answers whether the text changed.
    bool DeleteKey(std::string_view section, std::string_view key);

    bool HasSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> Keys(std::string_view section) const;
    // "key=value" per entry, with the value as Value() answers it.
    std::vector<std::string> Entries(std::string_view section) const;

private:
    struct Entry {
        std::string_view key;
        std::string_view rawValue;
    };
    // Lines [first, last) of a section's body.
    struct Span {
        size_t first;
        size_t last;
    };

    static std::optional<std::string_view> SectionHeaderName(std::string_view line);
    static std::optional<Entry> ParseEntry(std::string_view line);
    std::optional<size_t> FindHeader(std::string_view section, size_t from = 0) const;
    Span BodyAfter(size_t header) const;
    std::optional<size_t> FindEntry(Span body, std::string_view key) const;

    std::vector<std::string> lines_;
};

}  // namespace vantrel
