/*
 * Reads and writes DCX containers: a 4-byte key, then a table of little-endian 32-bit page offsets
 * ended by a zero entry, each page being a PCX stream. IEReadDCXPages turns the table into offsets
 * and lengths, and both the reader and the inserter build on that list. The reader picks one page
 * and hands its byte range to the PCX reader. The inserter encodes the picture as PCX in memory,
 * then rewrites the whole stream with a new table, the new page and the old pages copied around
 * it.
 */
#include "imaging/io/formats/ie_dcx_codec.h"

#include <algorithm>
#include <span>

#include "coding/little_endian.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/formats/ie_pcx_codec.h"
#include "imaging/io/ie_content_tests.h"
#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

constexpr uint32_t kDcxKey = 0x3ADE68B1;
// Caps both the bytes read for the table and the page count, so a table without a zero entry still
// ends.
constexpr size_t kMaxPages = 1024;

// Resizing first gives the copy a target; the bytes land after everything already in out.
void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    const size_t at = out.size();
    out.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::vector<TIEDCXPage> IEReadDCXPages(TStream& stream) {
    if (!IEIsDCXStream(stream)) return {};
    const int64_t start = stream.Position();
    // The key and up to 1024 offsets are read in one go. A shorter stream yields fewer bytes, and
    // the loop bound stops at what was read; the position is restored because offsets count from
    // start.
    const std::vector<uint8_t> table = IEReadStreamBytes(stream, 4 + 4 * kMaxPages);
    stream.SetPosition(start);
    std::vector<TIEDCXPage> pages;
    for (size_t at = 4; at + 4 <= table.size() && pages.size() < kMaxPages; at += 4) {
        const uint32_t offset = GetLE32(&table[at]);
        // A zero offset ends the table.
        if (offset == 0) break;
        pages.push_back({offset, 0});
    }
    const int64_t size = stream.Size();
    // Each page ends at the nearest higher offset of any page, not the next table entry, so an
    // unordered table still gives lengths. Example: offsets 400 and 100 in a 1000-byte stream give
    // lengths 600 and 300.
    for (TIEDCXPage& page : pages) {
        int64_t end = size;
        for (const TIEDCXPage& other : pages) {
            if (other.Offset > page.Offset) end = std::min(end, other.Offset);
        }
        page.Length = end - page.Offset;
    }
    return pages;
}

void IEReadDCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview, int32_t& pageCount) {
    const std::vector<TIEDCXPage> pages = IEReadDCXPages(stream);
    pageCount = static_cast<int32_t>(pages.size());
    if (pages.empty()) {
        progress.Abort();
        return;
    }
    const int64_t start = stream.Position();
    // An index past the end reads the last page and a negative one the first: with 3 pages, 7
    // reads page 2.
    const int32_t index = std::clamp(params.DcxImageIndex, 0, pageCount - 1);
    params.SetImageIndex(index);
    stream.SetPosition(start + pages[static_cast<size_t>(index)].Offset);
    // The length bounds the PCX reader to this page's bytes.
    IEReadPCXStream(stream, bitmap, params, pages[static_cast<size_t>(index)].Length, progress, preview);
}

void IEInsertDCXPage(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    stream.SetPosition(0);
    const std::vector<TIEDCXPage> pages = IEReadDCXPages(stream);
    // An empty stream may start a new container, but non-empty data without pages is not DCX.
    if ((pages.empty() && stream.Size() > 0) || pages.size() >= kMaxPages) {
        progress.Abort();
        return;
    }
    TMemoryStream page;
    // The page is encoded into memory before anything is touched, so a failed encode leaves the
    // stream as it was.
    IEWritePCXStream(page, bitmap, params, progress);
    if (progress.Aborted()) return;
    // IEReadDCXPages left the position at 0, so a size of 0 takes the whole old stream.
    const std::vector<uint8_t> old = IEReadStreamBytes(stream, 0);
    const size_t insertAt = static_cast<size_t>(std::clamp<int64_t>(params.DcxImageIndex, 0, static_cast<int64_t>(pages.size())));
    const size_t count = pages.size() + 1;
    // The table has count entries plus one that stays zero to end it.
    std::vector<uint8_t> out(4 + 4 * (count + 1), 0);
    PutLE32(out.data(), kDcxKey);
    for (size_t i = 0; i < count; ++i) {
        // Each entry is the current output size, where that page is about to be appended. Example:
        // two old pages with the new one at 1 give a 20-byte head; old page 0 sits at 20, the new
        // page follows it, then old page 1.
        PutLE32(&out[4 + 4 * i], static_cast<uint32_t>(out.size()));
        if (i == insertAt) {
            Append(out, page.Data());
            continue;
        }
        // Pages after the insertion point come from one slot earlier in the old list.
        const TIEDCXPage& source = pages[i < insertAt ? i : i - 1];
        Append(out, std::span(old).subspan(static_cast<size_t>(source.Offset), static_cast<size_t>(source.Length)));
    }
    // Truncation comes before the write, so the stream holds only the new container.
    stream.SetSize(0);
    stream.SetPosition(0);
    IEWriteBytes(stream, out, progress);
}

void IEDCXCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadDCXStream(stream, bitmap, params, progress, preview, extras.ImageCount);
}

void IEDCXCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    IEInsertDCXPage(stream, bitmap, params, progress);
}

}  // namespace vantrel
