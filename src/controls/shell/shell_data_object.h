#pragma once
// Shell items being dragged or sent: the "Shell IDList Array" block and the dropped-files list,
// offered through a format list and handed to Qt's drag and drop as MIME data.
#include <QMimeData>
#include <filesystem>
#include <memory>
#include <vector>

#include "controls/shell/format_etc_list.h"
#include "controls/shell/shell_folder.h"

namespace vantrel {

// The clipboard formats: "Shell IDList Array" (a registered number) and the dropped files (15).
inline constexpr uint16_t kCfShellIdListArray = 0xC0F3;
inline constexpr uint16_t kCfHDrop = 15;
// Their MIME types on the desktop: the id-list block byte for byte, and a URI list.
inline constexpr char kShellIdListMimeType[] = "application/x-vantrel-shell-idlist";
inline constexpr char kDroppedFilesMimeType[] = "text/uri-list";

inline constexpr uint32_t kDataDirGet = 1;

// A stored block handed out by GetData.
struct TStgMedium {
    uint32_t tymed = 0;
    std::vector<uint8_t> data;
};

// The items of one folder as a data object. Offers "Shell IDList Array" and then the dropped
// files, or nothing when it holds no items.
class TShellDataObject {
public:
    // The folder's absolute list, the items' lists relative to it, and the folder to ask for the
    // items' paths.
    TShellDataObject(const TShellFolder& folder, const std::vector<TIdList>& items);

    // kResultOk with a fresh copy of the block; the format list's answer when it lacks the format.
    int32_t GetData(const TFormatEtc& format, TStgMedium& medium) const;
    int32_t GetDataHere(const TFormatEtc&, TStgMedium&) const { return kResultNotImplemented; }
    int32_t SetData(const TFormatEtc&, const TStgMedium&) { return kResultNotImplemented; }
    // Clears the output's target device; not implemented.
    int32_t GetCanonicalFormatEtc(const TFormatEtc& format, TFormatEtc& result) const;
    int32_t QueryGetData(const TFormatEtc& format) const { return formats_->QueryFormat(format); }
    // For kDataDirGet an enumerator of the formats; else none and kResultNotImplemented.
    int32_t EnumFormatEtc(uint32_t direction, std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc>& enumerator) const;
    int32_t DAdvise() const { return kResultAdviseNotSupported; }
    int32_t DUnadvise() const { return kResultAdviseNotSupported; }
    int32_t EnumDAdvise() const { return kResultAdviseNotSupported; }

    const TQsFormatEtcList& Formats() const { return *formats_; }
    // The items' file-system paths (items outside the file system are left out).
    const std::vector<std::filesystem::path>& Paths() const { return paths_; }
    // The same data for Qt's drag and drop and clipboard, formats in the same order.
    std::unique_ptr<QMimeData> ToMimeData() const;

private:
    std::shared_ptr<TQsFormatEtcList> formats_ = std::make_shared<TQsFormatEtcList>();
    std::vector<uint8_t> idListBlock_;
    std::vector<uint8_t> droppedFilesBlock_;
    std::vector<std::filesystem::path> paths_;
};

// The list's data object: the selected items of the listed folder.
class TDataObject_shlv : public TShellDataObject {
    using TShellDataObject::TShellDataObject;
};
// The tree's data object: one node in its parent's folder.
class TDataObject_shtv : public TShellDataObject {
public:
    TDataObject_shtv(const TShellFolder& parentFolder, const TIdList& node)
        : TShellDataObject(parentFolder, std::vector{node}) {}
};

// The file-system paths of dropped or pasted data: the id-list block when another program's
// block passes every check, else the local files of the URI list.
std::vector<std::filesystem::path> DroppedPaths(const QMimeData& data);

// The copy (1), move (2) and link (4) effects all items of the data's id-list block allow; all
// three when it holds no block; none when its block is refused or its folder cannot be bound.
uint32_t GetIdListDropEffects(const QMimeData& data);

}  // namespace vantrel
