/*
 * Keeps an INI file as its list of lines and answers each query by scanning them again, so
 * comments, blank lines and order survive into Text(). Section and key names compare with
 * SameText. FindHeader locates a header, BodyAfter gives the lines up to the next header, and
 * FindEntry finds a key's line inside that body. When a section or key appears twice, reads and
 * updates use the first, while EraseSection removes every copy of the section and DeleteKey every
 * copy of the key in the first section.
 */
#include "platform/ini_document.h"

#include <algorithm>

#include "platform/string_list.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Unquoted(std::string_view value) {
    value = Trim(value);
    // Quotes come off only when both ends carry the same quote: 'abc' gives abc, but "abc' stays
    // as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// One line of the file: line breaks and NUL bytes become spaces.
std::string SingleLine(std::string_view text) {
    // A line break in a key, value or section name would split it into extra lines once the lines
    // are joined.
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return line;
}

bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    // The mark is stripped so the first line's header or key can match; Text() does not write it
    // back.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    TStringList lines;
    lines.SetText(text);
    lines_ = lines.Items();
}

std::string IniDocument::Text() const { return JoinLines(lines_); }

std::optional<std::string_view> IniDocument::SectionHeaderName(std::string_view line) {
    line = Trim(line);
    if (!line.starts_with('[')) return std::nullopt;
    line.remove_prefix(1);
    // A missing ']' takes the rest of the line, so "[Main" still names Main.
    return Trim(line.substr(0, line.find(']')));
}

std::optional<IniDocument::Entry> IniDocument::ParseEntry(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Splits at the first '=', so "a=b=c" has key a and value b=c. The value keeps its spaces
    // until Unquoted trims them.
    return Entry{Trim(trimmed.substr(0, equals)), trimmed.substr(equals + 1)};
}

std::optional<size_t> IniDocument::FindHeader(std::string_view section, size_t from) const {
    for (size_t i = from; i < lines_.size(); ++i) {
        const auto name = SectionHeaderName(lines_[i]);
        if (name && SameText(*name, section)) return i;
    }
    return std::nullopt;
}

IniDocument::Span IniDocument::BodyAfter(size_t header) const {
    size_t last = header + 1;
    while (last < lines_.size() && !SectionHeaderName(lines_[last])) ++last;
    // Half-open: from the line after the header up to the next header or the end.
    return {header + 1, last};
}

std::optional<size_t> IniDocument::FindEntry(Span body, std::string_view key) const {
    for (size_t i = body.first; i < body.last; ++i) {
        const auto entry = ParseEntry(lines_[i]);
        if (entry && SameText(entry->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
    const auto header = FindHeader(section);
    if (!header) return std::nullopt;
    const auto line = FindEntry(BodyAfter(*header), key);
    if (!line) return std::nullopt;
    return std::string(Unquoted(ParseEntry(lines_[*line])->rawValue));
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string cleanKey = SingleLine(Trim(key));
    const std::string cleanValue = SingleLine(value);
    const auto header = FindHeader(section);
    if (!header) {
        // A new section is set off from the text above by one blank line.
        if (!lines_.empty() && !IsBlankLine(lines_.back())) lines_.emplace_back();
        lines_.push_back(std::string("[").append(SingleLine(Trim(section))).append("]"));
        lines_.push_back(cleanKey + "=" + cleanValue);
        return true;
    }
    const Span body = BodyAfter(*header);
    if (const auto line = FindEntry(body, key)) {
        // The key keeps its stored spelling, but spaces around '=' are dropped. So "a = 1" set to
        // 1 again still counts as a change.
        std::string replacement = std::string(ParseEntry(lines_[*line])->key) + "=" + cleanValue;
        if (replacement == lines_[*line]) return false;
        lines_[*line] = std::move(replacement);
        return true;
    }
    size_t insertAt = body.last;
    while (insertAt > body.first && IsBlankLine(lines_[insertAt - 1])) --insertAt;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), cleanKey + "=" + cleanValue);
    return true;
}

bool IniDocument::EraseSection(std::string_view section) {
    bool changed = false;
    // FindHeader starts from the top each time, so every copy of the section goes.
    while (const auto header = FindHeader(section)) {
        const Span body = BodyAfter(*header);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header), lines_.begin() + static_cast<std::ptrdiff_t>(body.last));
        changed = true;
    }
    return changed;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    const auto header = FindHeader(section);
    if (!header) return false;
    bool changed = false;
    // The body is found again each pass because each erase shifts the lines below it.
    while (const auto line = FindEntry(BodyAfter(*header), key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
        changed = true;
    }
    return changed;
}

bool IniDocument::HasSection(std::string_view section) const { return FindHeader(section).has_value(); }

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_) {
        const auto name = SectionHeaderName(line);
        if (!name) continue;
        // The first spelling of a name is kept, and later ones that differ only in case are
        // dropped.
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& known) { return SameText(known, *name); });
        if (!seen) names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    // Keys come from the deduplicated entries, and a key never contains '=', so it ends at the
    // first one.
    for (const std::string& entry : Entries(section)) keys.push_back(entry.substr(0, entry.find('=')));
    return keys;
}

std::vector<std::string> IniDocument::Entries(std::string_view section) const {
    std::vector<std::string> entries;
    const auto header = FindHeader(section);
    if (!header) return entries;
    const Span body = BodyAfter(*header);
    for (size_t i = body.first; i < body.last; ++i) {
        const auto entry = ParseEntry(lines_[i]);
        if (!entry) continue;
        const bool seen = std::any_of(entries.begin(), entries.end(), [&](const std::string& known) {
            // Comparing key parts lets the first occurrence win, as in Value.
            return SameText(std::string_view(known).substr(0, known.find('=')), entry->key);
        });
        if (!seen) entries.push_back(std::string(entry->key) + "=" + std::string(Unquoted(entry->rawValue)));
    }
    return entries;
}

}  // namespace vantrel
