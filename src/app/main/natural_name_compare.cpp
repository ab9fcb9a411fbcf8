/*
 * Orders and dedupes batch rows by file name. The extension is cut at the last dot, so
 * "photo.v2.jpg" is compared as stem "photo.v" with digits "2". A name with no trailing digits has
 * an empty digit run, so it sorts before any numbered name of the same stem. Digit runs are
 * compared by length first, so "scan7" comes before "scan007".
 */
#include "app/main/natural_name_compare.h"

#include <algorithm>
#include <string>

#include "platform/text_utils.h"

namespace vantrel {

namespace {

struct TNameNumber {
    std::string_view Stem;
    std::string_view Digits;
};

std::string_view WithoutExtension(std::string_view caption) {
    const size_t dot = caption.rfind('.');
    return dot == std::string_view::npos ? caption : caption.substr(0, dot);
}

TNameNumber SplitNameNumber(std::string_view name) {
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    return {name.substr(0, start), name.substr(start)};
}

std::string FullPath(const TBatchListRow& row) { return row.Folder + row.Caption; }

}  // namespace

int NaturalNameCompare(std::string_view captionA, std::string_view captionB) {
    const TNameNumber a = SplitNameNumber(WithoutExtension(captionA));
    const TNameNumber b = SplitNameNumber(WithoutExtension(captionB));
    if (const int stems = CompareText(a.Stem, b.Stem); stems != 0) return stems;
    if (a.Digits.size() != b.Digits.size()) return a.Digits.size() < b.Digits.size() ? -1 : 1;
    return CompareText(a.Digits, b.Digits);
}

void SortAndRemoveDuplicates(TBatchList& rows) {
    // Stable, so among rows that share a full path the one added first stays first, and that is
    // the row unique keeps.
    std::stable_sort(rows.begin(), rows.end(), [](const TBatchListRow& a, const TBatchListRow& b) {
        const int names = NaturalNameCompare(a.Caption, b.Caption);
        return names != 0 ? names < 0 : FullPath(a) < FullPath(b);
    });
    // Works because the sort has already made rows with the same full path neighbours; unique only
    // drops neighbouring equals.
    const auto last = std::unique(rows.begin(), rows.end(), [](const TBatchListRow& a, const TBatchListRow& b) {
        return FullPath(a) == FullPath(b);
    });
    rows.erase(last, rows.end());
}

}  // namespace vantrel
