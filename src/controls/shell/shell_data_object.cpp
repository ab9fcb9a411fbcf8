/*
 * Builds the data object of a folder's items and reads dropped data back. The constructor fills
 * the id-list block, the URI list and the format list once, and the query methods and ToMimeData
 * only read them. DroppedPaths and GetIdListDropEffects parse an id-list block that may come from
 * another program.
 */
#include "controls/shell/shell_data_object.h"

#include <array>

#include "controls/shell/shell_clipboard.h"
#include "controls/shell/shell_namespace.h"
#include "platform/shell/id_list_array_block.h"

namespace vantrel {
namespace {

// Copy, move and link together (1 | 2 | 4), also the attribute mask asked of each item.
constexpr uint32_t kAllEffects = 7;

QByteArray ByteArrayOf(const std::vector<uint8_t>& block) {
    return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

// The parser's nullopt means the block was refused; callers then treat the data as having no
// usable block.
std::optional<TIdListArrayContents> IdListsOf(const QMimeData& data) {
    const QByteArray block = data.data(kShellIdListMimeType);
    return ParseIdListArrayBlock(std::span(reinterpret_cast<const uint8_t*>(block.constData()), static_cast<size_t>(block.size())));
}

}  // namespace

TShellDataObject::TShellDataObject(const TShellFolder& folder, const std::vector<TIdList>& items) {
    // With no items the format list stays empty, so no format is offered.
    if (items.empty()) return;
    for (const TIdList& item : items) {
        std::filesystem::path path = folder.PathOf(item);
        // Items without a path stay in the id-list block but are left out of paths_.
        if (!path.empty()) paths_.push_back(std::move(path));
    }
    idListBlock_ = BuildIdListArrayBlock(folder.AbsoluteIdList(), items);
    const QByteArray uriList = UriListOf(paths_);
    droppedFilesBlock_.assign(uriList.begin(), uriList.end());
    const std::array<uint16_t, 2> formats = {kCfShellIdListArray, kCfHDrop};
    // The dropped-files format follows only when an item had a path; two items outside the file
    // system give just the id-list format.
    formats_->Add(paths_.empty() ? std::span(formats).first(1) : std::span<const uint16_t>(formats));
}

int32_t TShellDataObject::GetData(const TFormatEtc& format, TStgMedium& medium) const {
    if (const int32_t found = formats_->QueryFormat(format); found != kResultOk) return found;
    medium.tymed = kMediumGlobalMemory;
    if (format.cfFormat == kCfShellIdListArray) {
        // Vector assignment hands out a copy, so the stored block is never changed through the
        // medium.
        medium.data = idListBlock_;
    } else if (format.cfFormat == kCfHDrop) {
        medium.data = droppedFilesBlock_;
    } else {
        return kResultInvalidFormat;
    }
    return kResultOk;
}

int32_t TShellDataObject::GetCanonicalFormatEtc(const TFormatEtc&, TFormatEtc& result) const {
    result.targetDevice.clear();
    return kResultNotImplemented;
}

int32_t TShellDataObject::EnumFormatEtc(uint32_t direction,
                                        std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc>& enumerator) const {
    enumerator.reset();
    // Only the get direction is enumerated; for any other the enumerator stays reset.
    if (direction != kDataDirGet) return kResultNotImplemented;
    enumerator = formats_->CreateEnumerator();
    return kResultOk;
}

std::unique_ptr<QMimeData> TShellDataObject::ToMimeData() const {
    auto data = std::make_unique<QMimeData>();
    // Walking the format list keeps its order in the MIME data; the dropped files go out as file
    // URLs.
    for (int index = 0; index < formats_->Count(); ++index) {
        if (formats_->Items(index).cfFormat == kCfShellIdListArray) data->setData(kShellIdListMimeType, ByteArrayOf(idListBlock_));
        if (formats_->Items(index).cfFormat == kCfHDrop) data->setUrls(FileUrlsOf(paths_));
    }
    return data;
}

std::vector<std::filesystem::path> DroppedPaths(const QMimeData& data) {
    std::vector<std::filesystem::path> paths;
    // Each child is joined to the parent list and turned into a path; children without a path are
    // dropped.
    if (const std::optional<TIdListArrayContents> contents = IdListsOf(data)) {
        for (const TIdList& child : contents->children) {
            const std::string path = ShellGetPathFromIdList(ConcatIdLists(contents->parent, child));
            if (!path.empty()) paths.emplace_back(path);
        }
        // A block with no path at all falls through to the URI list.
        if (!paths.empty()) return paths;
    }
    return PathsOfUriList(data.data(kDroppedFilesMimeType));
}

uint32_t GetIdListDropEffects(const QMimeData& data) {
    if (!data.hasFormat(kShellIdListMimeType)) return kAllEffects;
    const std::optional<TIdListArrayContents> contents = IdListsOf(data);
    if (!contents) return 0;
    const std::unique_ptr<TShellFolder> folder = ShellGetFolderFromIdList(contents->parent);
    if (!folder) return 0;
    uint32_t effects = kAllEffects;
    // Each child narrows the effects: children allowing 5 and 1 leave 1; no children keep all
    // three.
    for (const TIdList& child : contents->children) effects &= folder->GetAttributesOf(child, kAllEffects);
    return effects;
}

}  // namespace vantrel
