/*
 * Shared behaviour of shell folders, built on the per-folder virtuals. A relative list of several
 * items is bound by walking BindToItem one name at a time. Lists are ordered first item by first
 * item through CompareItems, recursing into the bound child folder for the rest. The default
 * rename always refuses.
 */
#include "controls/shell/shell_folder.h"

#include <span>

#include "platform/errors.h"
#include "platform/text_utils.h"

namespace vantrel {

std::unique_ptr<TShellFolder> TShellFolder::BindToObject(const TIdList& relative) const {
    const std::vector<std::string> names = relative.Names();
    if (names.empty()) return nullptr;
    std::unique_ptr<TShellFolder> folder = BindToItem(names.front());
    // The loop stops at the first null step, so one folder missing anywhere along the path makes
    // the whole result null.
    for (size_t index = 1; folder && index < names.size(); ++index) folder = folder->BindToItem(names[index]);
    return folder;
}

int TShellFolder::CompareIDs(TShellColumn column, const TIdList& a, const TIdList& b) const {
    const std::vector<std::string> namesA = a.Names(), namesB = b.Names();
    if (namesA.empty() || namesB.empty()) return static_cast<int>(namesA.size()) - static_cast<int>(namesB.size());
    if (const int order = CompareItems(column, namesA.front(), namesB.front()); order != 0) return order;
    // With equal first names and one list ending there, the shorter list sorts first: [a] against
    // [a, b] gives 1 - 2 = -1.
    if (namesA.size() == 1 || namesB.size() == 1) return static_cast<int>(namesA.size()) - static_cast<int>(namesB.size());
    const std::unique_ptr<TShellFolder> folder = BindToItem(namesA.front());
    const TIdList restA = TIdList::FromNames(std::span(namesA).subspan(1));
    const TIdList restB = TIdList::FromNames(std::span(namesB).subspan(1));
    // When the first item cannot be bound, the remaining names are compared as plain sequences of
    // strings.
    if (!folder) return namesA == namesB ? 0 : (namesA < namesB ? -1 : 1);
    return folder->CompareIDs(column, restA, restB);
}

TIdList TShellFolder::SetNameOf(const TIdList&, std::string_view) const {
    throw Error("This item cannot be renamed.");
}

int TShellFolder::CompareItems(TShellColumn, const std::string& a, const std::string& b) const {
    if (const int order = CompareText(a, b); order != 0) return order;
    // When CompareText reports a tie, the byte comparison decides, so only identical names give 0.
    return a.compare(b);
}

}  // namespace vantrel
