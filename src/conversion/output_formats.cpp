/*
 * Maps batch types, script types, extensions and output switches to output formats. A format's
 * value is the index of its row among the first kOutputFormatCount rows of the codec table, so the
 * enum order and the table order must agree. Extension and switch lookups scan those rows in order
 * and return the first exact match.
 */
#include "conversion/output_formats.h"

#include <span>

namespace vantrel {

namespace {

template <typename Matches>
std::optional<TOutputFormat> FindOutputFormat(Matches&& matches) {
    const std::span<const TCodecRow> rows = OutputFormatRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (matches(rows[i])) return static_cast<TOutputFormat>(i);
    }
    return std::nullopt;
}

}  // namespace

std::span<const TCodecRow> OutputFormatRows() { return CodecTable().first(kOutputFormatCount); }

const TCodecRow& OutputFormatInfo(TOutputFormat format) {
    return OutputFormatRows()[static_cast<size_t>(format)];
}

std::optional<TOutputFormat> OutputFormatOfBatchType(int32_t type) {
    if (type < 0 || type >= kOutputFormatCount) return std::nullopt;
    return static_cast<TOutputFormat>(type);
}

std::optional<TOutputFormat> OutputFormatOfScriptType(int32_t type) {
    // Script types are one above batch types: script type 3 gives batch type 2, Gif, and 0 or
    // below gives none.
    return type <= 0 ? std::nullopt : OutputFormatOfBatchType(type - 1);
}

std::optional<TOutputFormat> OutputFormatOfExtension(std::string_view ext) {
    return FindOutputFormat([&](const TCodecRow& row) { return row.Extension == ext; });
}

std::optional<TOutputFormat> OutputFormatOfSwitch(std::string_view outputSwitch) {
    return FindOutputFormat([&](const TCodecRow& row) { return row.Switch == outputSwitch; });
}

}  // namespace vantrel
