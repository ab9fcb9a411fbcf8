/*
 * Keeps the editor's command rows in a vector and applies the rules that keep IF and EndIF rows
 * paired. The move methods refuse to push a block's only IF and EndIF past each other when they
 * are adjacent. Partner finds a row's matching row by counting nesting depth. Remove deletes both
 * halves of a block. Indices outside the list are ignored, or answered with None or -1.
 */
#include "app/script/script_command_rows.h"

#include <algorithm>
#include <utility>

namespace vantrel {
namespace {

constexpr const char* kIf = "if";
constexpr const char* kEndIf = "endif";

}  // namespace

void ScriptCommandRows::SetChecked(int index, bool checked) {
    if (ValidIndex(index)) rows_[static_cast<size_t>(index)].checked = checked;
}

int ScriptCommandRows::Insert(int before, ScriptCommandRow row) {
    // For example, Insert(-1, row) on three rows appends the row at index 3 and answers 3.
    if (!ValidIndex(before)) before = Count();
    rows_.insert(rows_.begin() + before, std::move(row));
    return before;
}

// Counts rows in [0, index). The caller must pass an index no greater than Count().
int ScriptCommandRows::CountNamedAbove(int index, const char* name) const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.begin() + index, [name](const auto& row) { return row.name == name; }));
}

int ScriptCommandRows::CountNamedBelow(int index, const char* name) const {
    return static_cast<int>(
        std::count_if(rows_.begin() + index + 1, rows_.end(), [name](const auto& row) { return row.name == name; }));
}

ScriptRowMove ScriptCommandRows::MoveUp(int index) {
    if (!ValidIndex(index) || index == 0) return ScriptRowMove::None;
    const auto position = static_cast<size_t>(index);
    // For example, with rows [if, endif], MoveUp(1) sees one IF above and an IF right above, and
    // answers Kept. With [if, if, endif], the count is 2, so the EndIF may move up past the inner
    // IF.
    if (rows_[position].name == kEndIf && CountNamedAbove(index, kIf) <= 1 && rows_[position - 1].name == kIf) {
        return ScriptRowMove::Kept;
    }
    std::swap(rows_[position], rows_[position - 1]);
    return ScriptRowMove::Moved;
}

ScriptRowMove ScriptCommandRows::MoveDown(int index) {
    if (!ValidIndex(index) || index == Count() - 1) return ScriptRowMove::None;
    const auto position = static_cast<size_t>(index);
    // This is the mirror of MoveUp. With [if, endif], MoveDown(0) answers Kept; with [if, endif,
    // endif], the IF moves down.
    if (rows_[position].name == kIf && CountNamedBelow(index, kEndIf) <= 1 && rows_[position + 1].name == kEndIf) {
        return ScriptRowMove::Kept;
    }
    std::swap(rows_[position], rows_[position + 1]);
    return ScriptRowMove::Moved;
}

std::optional<int> ScriptCommandRows::Partner(int index) const {
    if (!ValidIndex(index)) return std::nullopt;
    const std::string& name = rows_[static_cast<size_t>(index)].name;
    if (name != kIf && name != kEndIf) return std::nullopt;
    // An IF scans downward for an EndIF, and an EndIF scans upward for an IF. "else" rows count as
    // neither, so they have no partner.
    const bool forward = name == kIf;
    const std::string& opener = name;
    const char* closer = forward ? kEndIf : kIf;
    int depth = 0;
    // depth counts same-named rows passed on the way. For [if, if, endif, endif], Partner(0)
    // raises depth at 1, lowers it at 2, and answers 3.
    for (int other = forward ? index + 1 : index - 1; ValidIndex(other); other += forward ? 1 : -1) {
        const std::string& otherName = rows_[static_cast<size_t>(other)].name;
        if (otherName == opener) {
            ++depth;
        } else if (otherName == closer) {
            if (depth == 0) return other;
            --depth;
        }
    }
    return std::nullopt;
}

int ScriptCommandRows::Remove(int index) {
    if (!ValidIndex(index)) return -1;
    const std::optional<int> partner = Partner(index);
    // A partner below is erased first, so index still points at the right row. A partner above is
    // erased after, because erasing index does not shift the rows above it. For example, with [a,
    // if, b, endif], Remove(3) leaves [a, b] and answers 1.
    if (partner && *partner > index) rows_.erase(rows_.begin() + *partner);
    rows_.erase(rows_.begin() + index);
    if (partner && *partner < index) {
        rows_.erase(rows_.begin() + *partner);
        return *partner;
    }
    return index;
}

}  // namespace vantrel
