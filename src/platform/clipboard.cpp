/*
 * Keeps the clipboard the program uses, one in-process instance until a front end installs
 * another, and registers named formats. The slot behind CurrentClipboard and InstallClipboard is
 * built on its first use. Clipboard's text helpers go through the virtual SetData and GetData, so
 * they work with any installed clipboard.
 */
#include "platform/clipboard.h"

#include <mutex>
#include <utility>

#include "platform/installed_service.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

constexpr TClipboardFormat kFirstRegisteredFormat = 0xC000;

std::unique_ptr<Clipboard> MakeInProcessClipboard() { return std::make_unique<InProcessClipboard>(); }

InstalledService<Clipboard>& ClipboardSlot() {
    static InstalledService<Clipboard> slot(MakeInProcessClipboard);
    return slot;
}

}  // namespace

// Names live in a process-wide list behind one mutex, and a name's number is its index plus
// 0xC000. The first name gets 0xC000 and a second, different name gets 0xC001. A later call whose
// name matches an earlier one under SameText gets that earlier number.
TClipboardFormat RegisterClipboardFormat(std::string_view name) {
    static std::mutex guard;
    static std::vector<std::string> names;
    const std::lock_guard lock(guard);
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameText(names[i], name)) return kFirstRegisteredFormat + static_cast<TClipboardFormat>(i);
    }
    names.emplace_back(name);
    return kFirstRegisteredFormat + static_cast<TClipboardFormat>(names.size() - 1);
}

// SetData empties the clipboard first, so text set here drops every other format.
void Clipboard::SetAsText(std::string_view text) { SetData(CF_TEXT, std::vector<uint8_t>(text.begin(), text.end())); }

std::string Clipboard::AsText() const {
    const auto data = GetData(CF_TEXT);
    // No CF_TEXT data gives an empty string, indistinguishable from empty text.
    return data ? std::string(data->begin(), data->end()) : std::string();
}

void InProcessClipboard::SetData(TClipboardFormat format, std::vector<uint8_t> data) {
    // Clearing first leaves only the one format; AddData keeps the others.
    formats_.clear();
    formats_[format] = std::move(data);
}

std::optional<std::vector<uint8_t>> InProcessClipboard::GetData(TClipboardFormat format) const {
    const auto found = formats_.find(format);
    if (found == formats_.end()) return std::nullopt;
    return found->second;
}

Clipboard& CurrentClipboard() { return ClipboardSlot().Current(); }

std::unique_ptr<Clipboard> InstallClipboard(std::unique_ptr<Clipboard> clipboard) {
    return ClipboardSlot().Install(std::move(clipboard));
}

}  // namespace vantrel
