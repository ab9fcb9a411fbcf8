/*
 * Holds format entries and answers queries by format, aspect and medium bits. Enumerators share
 * the list through a shared_ptr and keep only their own cursor, so several can walk it
 * independently.
 */
#include "controls/shell/format_etc_list.h"

#include <algorithm>

namespace vantrel {

void TQsFormatEtcList::Add(std::span<const uint16_t> formats) {
    for (uint16_t format : formats) items_.push_back(TFormatEtc{format, {}, kAspectContent, -1, kMediumGlobalMemory});
}

int32_t TQsFormatEtcList::QueryFormat(const TFormatEtc& format) const {
    if (format.dwAspect != kAspectContent) return kResultInvalidFormat;
    int32_t result = kResultInvalidFormat;
    for (const TFormatEtc& item : items_) {
        if (item.cfFormat != format.cfFormat) continue;
        // Media are bit sets, and any shared bit matches; a format without a shared medium records
        // InvalidMedium while later entries are still tried.
        if ((item.tymed & format.tymed) != 0) return kResultOk;
        result = kResultInvalidMedium;
    }
    return result;
}

std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> TQsFormatEtcList::CreateEnumerator() const {
    return std::make_unique<TQsFormatEtcList_IEnumFormatEtc>(shared_from_this(), 0);
}

int32_t TQsFormatEtcList_IEnumFormatEtc::Next(int count, std::vector<TFormatEtc>& items, int* fetched) {
    int copied = 0;
    while (copied < count && cursor_ < list_->Count()) {
        items.push_back(list_->Items(cursor_++));
        ++copied;
    }
    if (fetched != nullptr) *fetched = copied;
    // Entries are appended after whatever Items holds; a Count of zero answers kResultOk with
    // nothing fetched.
    return copied == count ? kResultOk : kResultFalse;
}

int32_t TQsFormatEtcList_IEnumFormatEtc::Skip(int count) {
    // With three entries and the cursor at 2, Skip(2) finds one left, moves to 3 and answers
    // kResultFalse.
    if (list_->Count() - cursor_ < count) {
        cursor_ = list_->Count();
        return kResultFalse;
    }
    cursor_ += count;
    return kResultOk;
}

int32_t TQsFormatEtcList_IEnumFormatEtc::Reset() {
    cursor_ = 0;
    return kResultOk;
}

std::unique_ptr<TQsFormatEtcList_IEnumFormatEtc> TQsFormatEtcList_IEnumFormatEtc::Clone() const {
    return std::make_unique<TQsFormatEtcList_IEnumFormatEtc>(list_, cursor_);
}

}  // namespace vantrel
