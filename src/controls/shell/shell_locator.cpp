#include "controls/shell/shell_locator.h"

#include "controls/shell/shell_namespace.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

TIdList StoredForm(const TIdList& idList) { return idList.IsNil() || idList.IsEmpty() ? TIdList() : idList; }

[[noreturn]] void Damaged() { throw Error("The stored folder is damaged."); }

}  // namespace

const TIdList& TQsShellLocator::GetIdList() const {
    if (kind_ == TKind::BySpecialFolder && idList_.IsNil()) idList_ = StoredForm(ShellGetSpecialFolderIdList(specialFolder_));
    return idList_;
}

void TQsShellLocator::SetIdList(const TIdList& idList) {
    const TIdList stored = StoredForm(idList);
    const bool changed = kind_ == TKind::BySpecialFolder || stored != idList_;
    kind_ = TKind::ByIdList;
    idList_ = stored;
    specialFolder_ = kCsidlNone;
    if (changed) DoChange();
}

void TQsShellLocator::SetSpecialFolder(int csidl) {
    if (kind_ == TKind::BySpecialFolder && specialFolder_ == csidl) return;
    kind_ = TKind::BySpecialFolder;
    specialFolder_ = csidl;
    idList_ = TIdList();
    DoChange();
}

std::string TQsShellLocator::GetPathName() const {
    const TIdList& idList = GetIdList();
    return idList.IsNil() ? std::string() : ShellGetPathFromIdList(idList);
}

void TQsShellLocator::SetPathName(const std::string& path) { SetIdList(ShellGetIdListFromPath(path)); }

void TQsShellLocator::Assign(const TQsShellLocator& source) {
    if (IsEqual(source)) return;
    kind_ = source.kind_;
    specialFolder_ = source.specialFolder_;
    idList_ = kind_ == TKind::ByIdList ? source.idList_ : TIdList();
    DoChange();
}

bool TQsShellLocator::IsEqual(const TQsShellLocator& other) const {
    if (this == &other) return true;
    if (kind_ != other.kind_) return false;
    return kind_ == TKind::ByIdList ? idList_ == other.idList_ : specialFolder_ == other.specialFolder_;
}

QByteArray TQsShellLocator::WriteStream() const {
    QByteArray stream;
    stream.append(static_cast<char>(kind_));
    if (kind_ == TKind::BySpecialFolder) {
        stream.append(static_cast<char>(specialFolder_));
        return stream;
    }
    const auto bytes = idList_.IsNil() ? std::span<const uint8_t>() : idList_.Bytes();
    const auto size = static_cast<uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) stream.append(static_cast<char>((size >> shift) & 0xFF));
    stream.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return stream;
}

void TQsShellLocator::ReadStream(std::span<const uint8_t> stream) {
    if (stream.empty()) Damaged();
    if (stream[0] != 0) {
        if (stream.size() < 2) Damaged();
        kind_ = TKind::BySpecialFolder;
        specialFolder_ = stream[1];
        idList_ = TIdList();
        DoChange();
        return;
    }
    if (stream.size() < 5) Damaged();
    const uint32_t size = static_cast<uint32_t>(stream[1]) | static_cast<uint32_t>(stream[2]) << 8 |
                          static_cast<uint32_t>(stream[3]) << 16 | static_cast<uint32_t>(stream[4]) << 24;
    if (size == 0) {
        kind_ = TKind::BySpecialFolder;
        specialFolder_ = kCsidlDesktop;
        idList_ = TIdList();
        DoChange();
        return;
    }
    if (size > kMaxStoredIdListBytes || size > stream.size() - 5) Damaged();
    const std::optional<TIdList> idList = TIdList::FromBytes(stream.subspan(5, size));
    if (!idList || idList->Bytes().size() != size) Damaged();
    kind_ = TKind::ByIdList;
    idList_ = StoredForm(*idList);
    specialFolder_ = kCsidlNone;
    DoChange();
}

}  // namespace vantrel
