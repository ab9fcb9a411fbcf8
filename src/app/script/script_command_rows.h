#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// One row of the script editor's command list.
struct ScriptCommandRow {
    std::string caption;
    std::string name;  // the command name without its "Qx_" prefix: "resize", "if", "endif" …
    std::string line;  // the whole script line
    bool checked = true;
    bool operator==(const ScriptCommandRow&) const = default;
};

// What a move did: nothing (no such row, or at the list's end), kept the row in place because
// an IF/EndIF pair would cross, or moved it.
enum class ScriptRowMove { None, Kept, Moved };

// The command list's rows with the editing rules that keep IF and EndIF rows paired.
class ScriptCommandRows {
public:
    const std::vector<ScriptCommandRow>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    void Clear() { rows_.clear(); }
    void SetChecked(int index, bool checked);

    void Append(ScriptCommandRow row) { rows_.push_back(std::move(row)); }
    void Replace(int index, ScriptCommandRow row) {
        if (ValidIndex(index)) rows_[static_cast<size_t>(index)] = std::move(row);
    }
    // Inserts before the row (at the end for an index outside the list); answers its index.
    int Insert(int before, ScriptCommandRow row);

    // An EndIF moves up past anything but the only IF above it sitting right above; an IF moves
    // down past anything but the only EndIF below it sitting right below.
    ScriptRowMove MoveUp(int index);
    ScriptRowMove MoveDown(int index);

    // Removes the row, and for an IF or EndIF the row that closes or opens the same block
    // (counting nested blocks). Answers the index of the first row removed.
    int Remove(int index);

    // The row an IF/EndIF row pairs with, counting nested blocks; nothing for other rows and
    // for an unpaired one.
    std::optional<int> Partner(int index) const;

private:
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
    int CountNamedAbove(int index, const char* name) const;
    int CountNamedBelow(int index, const char* name) const;

    std::vector<ScriptCommandRow> rows_;
};

}  // namespace vantrel
