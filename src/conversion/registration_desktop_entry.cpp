/*
 * Reads, edits and writes desktop-entry style files as an ordered list of groups, each holding
 * ordered key/value pairs, with values kept unescaped in memory. Loading undoes escapes and saving
 * reapplies them before one atomic write. List values sit on top of single values: they are split
 * on ";" when read and rejoined with a trailing ";" when set. ExecArgument separately formats one
 * argument for an Exec line.
 */
#include "conversion/registration_desktop_entry.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/errors.h"

namespace vantrel {

namespace {

// Escapes backslash, line feed, carriage return and tab so that a value stays on one line; spaces
// are left as they are.
std::string EscapeValue(std::string_view value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\t': escaped += "\\t"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Undoes the escapes and also turns "\s" into a space; an unknown escape keeps only the escaped
// character, and a backslash at the very end is kept as it is.
std::string UnescapeValue(std::string_view value) {
    std::string plain;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        // The ++i steps past the backslash, so the loop's own increment then moves beyond the
        // escaped character.
        switch (value[++i]) {
            case 'n': plain += '\n'; break;
            case 'r': plain += '\r'; break;
            case 't': plain += '\t'; break;
            case 's': plain += ' '; break;
            default: plain += value[i];
        }
    }
    return plain;
}

// Empty items are dropped, so "a;;b;" gives {"a","b"}: "a" ends at index 1, index 2 gives an empty
// span, "b" ends at 4, and start reaches 5 and stops.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start < text.size()) {
        // find returns npos when no ';' is left; min clamps it to the end so a last item without a
        // trailing ';' is still taken.
        const size_t end = std::min(text.find(';', start), text.size());
        if (end > start) items.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

}  // namespace

// Clearing first means a failed open leaves an empty entry. Lines before the first header, '#'
// lines and lines without '=' are dropped, so saving a loaded file loses them.
bool TDesktopEntry::LoadFromFile(const std::filesystem::path& path) {
    groups_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Strips a CR so CRLF files read like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            groups_.push_back(Group{line.substr(1, line.size() - 2), {}});
        } else if (const size_t equals = line.find('='); equals != std::string::npos && !groups_.empty() &&
                                                        !line.starts_with('#')) {
            // The key is kept exactly as written, spaces included; a repeated key adds a second
            // pair, and Value returns the first.
            groups_.back().keys.emplace_back(line.substr(0, equals), UnescapeValue(line.substr(equals + 1)));
        }
    }
    return true;
}

void TDesktopEntry::SaveToFile(const std::filesystem::path& path) const {
    std::ostringstream text;
    for (const auto& group : groups_) {
        // A blank line separates groups, with none before the first.
        if (&group != &groups_.front()) text << '\n';
        text << '[' << group.name << "]\n";
        for (const auto& [key, value] : group.keys) text << key << '=' << EscapeValue(value) << '\n';
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    WriteFileAtomically(path, text.str());
}

TDesktopEntry::Group* TDesktopEntry::FindGroup(std::string_view name) {
    const auto found = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == name; });
    return found == groups_.end() ? nullptr : &*found;
}

const TDesktopEntry::Group* TDesktopEntry::FindGroup(std::string_view name) const {
    // Reuses the non-const search and hands its result back through a const pointer.
    return const_cast<TDesktopEntry*>(this)->FindGroup(name);
}

// An empty result means a missing group, a missing key or an empty value alike.
std::string TDesktopEntry::Value(std::string_view group, std::string_view key) const {
    const Group* found = FindGroup(group);
    if (found == nullptr) return {};
    for (const auto& [name, value] : found->keys)
        if (name == key) return value;
    return {};
}

void TDesktopEntry::SetValue(std::string_view group, std::string_view key, std::string_view value) {
    Group* found = FindGroup(group);
    // A new group is appended after all existing groups.
    if (found == nullptr) found = &groups_.emplace_back(Group{std::string(group), {}});
    for (auto& [name, current] : found->keys) {
        if (name == key) {
            current = value;
            return;
        }
    }
    found->keys.emplace_back(key, value);
}

void TDesktopEntry::RemoveGroup(std::string_view group) {
    std::erase_if(groups_, [&](const Group& g) { return g.name == group; });
}

std::vector<std::string> TDesktopEntry::ListValue(std::string_view group, std::string_view key) const {
    return SplitList(Value(group, key));
}

void TDesktopEntry::SetList(std::string_view group, std::string_view key, const std::vector<std::string>& items) {
    std::string text;
    // Each item gets a trailing ';', so {"a","b"} is stored as "a;b;" and an empty list leaves the
    // key with an empty value.
    for (const auto& item : items) text += item + ";";
    SetValue(group, key, text);
}

void TDesktopEntry::AddToList(std::string_view group, std::string_view key, std::string_view item) {
    auto items = ListValue(group, key);
    // Adds the item only if absent; rewriting also drops empty items.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.emplace_back(item);
    SetList(group, key, items);
}

void TDesktopEntry::RemoveFromList(std::string_view group, std::string_view key, std::string_view item) {
    auto items = ListValue(group, key);
    // Removes every copy of the item.
    std::erase(items, std::string(item));
    SetList(group, key, items);
}

// Quoting happens when the argument is empty or holds a space or special character. For example,
// "a$b%" becomes "a\$b%%" in double quotes.
std::string ExecArgument(std::string_view argument) {
    constexpr std::string_view kNeedsQuotes = " \t\n\"'\\><~|&;$*?#()`=";
    constexpr std::string_view kEscapedInQuotes = "\"`$\\";
    const bool quote = argument.empty() || argument.find_first_of(kNeedsQuotes) != std::string_view::npos;
    std::string text = quote ? "\"" : "";
    for (char c : argument) {
        if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) text += '\\';
        if (c == '%') text += '%';
        text += c;
    }
    return quote ? text + "\"" : text;
}

}  // namespace vantrel
