#include "controls/shell/shell_file_transfer.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/errors.h"
#include "platform/message_box.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

enum class TConflict { Proceed, Skip, Cancel };

// Built by appending: GCC 12 warns falsely about "text" + std::string temporaries here.
std::string Quoted(const fs::path& path) {
    std::string quoted(1, '"');
    quoted += path.filename().string();
    quoted += '"';
    return quoted;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The path with links resolved where it exists, else as written.
fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? fs::absolute(path, error).lexically_normal() : resolved;
}

// True when the folder is the source itself or lies below it.
bool IsInside(const fs::path& folder, const fs::path& source) {
    const fs::path base = Resolved(source), inner = Resolved(folder);
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), inner.begin(), inner.end());
    return !base.empty() && end == base.end();
}

TConflict AskReplace(const fs::path& target) {
    const TModalResult answer = CurrentMessageBoxes().Ask(
        "This folder already contains " + Quoted(target) + ". Do you want to replace it?", kYesNoCancel);
    if (answer == TModalResult::mrYes) return TConflict::Proceed;
    return answer == TModalResult::mrNo ? TConflict::Skip : TConflict::Cancel;
}

void Check(const std::error_code& error, const std::string& what) {
    if (error) throw Error(what + ": " + error.message());
}

// A free name beside the target for the copy in progress.
fs::path PartialName(const fs::path& target) {
    std::string name(1, '.');
    name += target.filename().string();
    name += ".partial";
    const fs::path base = target.parent_path() / name;
    fs::path partial = base;
    for (int attempt = 1; Exists(partial); ++attempt) partial = fs::path(base).concat(std::to_string(attempt));
    return partial;
}

void RemoveEntry(const fs::path& path, const std::string& what) {
    std::error_code error;
    fs::remove_all(path, error);
    Check(error, what);
}

// Gives the complete copy the target's name. An entry already there is exchanged with it in one
// step, so that a failure never leaves neither of the two, and then removed.
void SwapIn(const fs::path& partial, const fs::path& target) {
    std::error_code error;
    if (Exists(target) && ::renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        RemoveEntry(partial, "Replaced " + Quoted(target) + " but cannot remove the old one");
        return;
    }
    // Nothing there yet, or a file system without exchange: the old entry (if any) goes first.
    if (Exists(target)) RemoveEntry(target, "Cannot replace " + Quoted(target));
    fs::rename(partial, target, error);
    Check(error, "Cannot give the copy the name " + Quoted(target) + "; it stays as " + Quoted(partial));
}

// Copies the source next to the target, then swaps it in for whatever stood there.
void CopyInto(const fs::path& source, const fs::path& target) {
    const fs::path partial = PartialName(target);
    std::error_code error;
    fs::copy(source, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        Check(error, "Cannot copy " + Quoted(source));
    }
    SwapIn(partial, target);
}

void MoveInto(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (!Exists(target)) {
        fs::rename(source, target, error);
        if (!error) return;
        if (error != std::errc::cross_device_link) Check(error, "Cannot move " + Quoted(source));
    }
    CopyInto(source, target);
    RemoveEntry(source, "Moved " + Quoted(source) + " but cannot remove the original");
}

void LinkInto(const fs::path& source, const fs::path& target) {
    if (Exists(target)) RemoveEntry(target, "Cannot replace " + Quoted(target));
    std::error_code error;
    fs::create_symlink(fs::absolute(source), target, error);
    Check(error, "Cannot link " + Quoted(source));
}

void TransferOne(const fs::path& source, const fs::path& target, TTransferKind kind) {
    switch (kind) {
        case TTransferKind::Copy: return CopyInto(source, target);
        case TTransferKind::Move: return MoveInto(source, target);
        case TTransferKind::Link: return LinkInto(source, target);
    }
}

// Whether the source may go to the target, asking about an existing name.
TConflict Admit(const fs::path& source, const fs::path& target, TTransferKind kind) {
    std::error_code error;
    if (!Exists(source)) throw Error("Cannot find " + Quoted(source) + ".");
    if (Exists(target) && fs::equivalent(source, target, error)) {
        if (kind == TTransferKind::Move) return TConflict::Skip;
        throw Error("Cannot put " + Quoted(source) + " onto itself.");
    }
    if (kind != TTransferKind::Link && fs::is_directory(fs::symlink_status(source, error)) &&
        IsInside(target.parent_path(), source)) {
        throw Error("Cannot put the folder " + Quoted(source) + " into itself.");
    }
    return Exists(target) ? AskReplace(target) : TConflict::Proceed;
}

}  // namespace

TTransferResult TransferItems(const std::vector<fs::path>& sources, const fs::path& folder, TTransferKind kind) {
    TTransferResult result;
    for (const fs::path& given : sources) {
        const fs::path source = given.has_filename() ? given : given.parent_path();
        const fs::path target = folder / source.filename();
        try {
            const TConflict conflict = Admit(source, target, kind);
            if (conflict == TConflict::Cancel) {
                result.cancelled = true;
                break;
            }
            if (conflict == TConflict::Skip) continue;
            TransferOne(source, target, kind);
            ++result.transferred;
        } catch (const Error& error) {
            CurrentMessageBoxes().ShowError(error.what());
        }
    }
    return result;
}

}  // namespace vantrel
