/*
 * Keeps two script lists on disk: the recent-script box, whose item 0 is the new-script entry and
 * never a path, and the batch list of "Script.ini". RecentScriptList holds the items and a
 * selected index, which Select, Delete, Load and Remember keep in range. Save writes item 0 with
 * the current text, so a later Load finds it first.
 */
#include "conversion/script/script_lists.h"

#include <algorithm>

#include "platform/file_paths.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

TStringList LoadListFile(const std::filesystem::path& file) {
    TStringList list;
    if (std::filesystem::exists(file)) list.LoadFromFile(file);
    return list;
}

}  // namespace

// newScriptText_ is declared before items_, so it already holds the moved-in text when items_
// copies it.
RecentScriptList::RecentScriptList(std::string newScriptText)
    : newScriptText_(std::move(newScriptText)), items_{newScriptText_} {}

void RecentScriptList::Select(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) selected_ = index;
}

void RecentScriptList::Delete(int index) {
    if (index < 1 || index >= static_cast<int>(items_.size())) return;
    items_.erase(items_.begin() + index);
    // Deleting below the selection shifts it down: with item 3 selected, deleting item 1 selects
    // 2.
    if (selected_ == index) selected_ = 0;
    else if (selected_ > index) --selected_;
}

void RecentScriptList::Load(const std::filesystem::path& listFile) {
    items_ = LoadListFile(listFile).Items();
    if (items_.empty() || items_.front() != newScriptText_) items_.insert(items_.begin(), newScriptText_);
    // The scan starts at item 1, so the new-script text survives although it names no file.
    items_.erase(std::remove_if(items_.begin() + 1, items_.end(), [](const std::string& item) { return !FileExists(item); }),
                 items_.end());
    selected_ = 0;
}

void RecentScriptList::Save(const std::filesystem::path& listFile) const {
    TStringList list;
    list.Add(newScriptText_);
    for (size_t index = 1; index < items_.size(); ++index) list.Add(items_[index]);
    list.SaveToFile(listFile);
}

void RecentScriptList::Remember(std::string_view path) {
    const std::string wanted = LowerCase(path);
    for (size_t index = 1; index < items_.size(); ++index) {
        if (LowerCase(items_[index]) == wanted) {
            selected_ = static_cast<int>(index);
            return;
        }
    }
    // At 99 items the oldest path, item 1, is dropped first, so the list stays at 99 after the
    // append.
    if (static_cast<int>(items_.size()) >= kCapacity) items_.erase(items_.begin() + 1);
    items_.emplace_back(path);
    selected_ = static_cast<int>(items_.size()) - 1;
}

bool IsScriptFile(std::string_view path) { return FileExists(path) && LowerCase(ExtractFileExt(path)) == ".qxs"; }

std::vector<std::string> LoadScriptIni(const std::filesystem::path& iniFile) {
    if (!std::filesystem::exists(iniFile)) return {};
    TStringList list = LoadListFile(iniFile);
    // Deleting from the end keeps the indexes of lines not yet checked valid.
    for (int index = list.Count() - 1; index >= 0; --index) {
        if (!IsScriptFile(list[index])) list.Delete(index);
    }
    list.SaveToFile(iniFile);
    return list.Items();
}

void AppendScriptIni(const std::filesystem::path& iniFile, std::string_view path) {
    TStringList list = LoadListFile(iniFile);
    list.Add(std::string(path));
    list.SaveToFile(iniFile);
}

}  // namespace vantrel
