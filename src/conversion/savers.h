#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/output_formats.h"

namespace vantrel {

class TBitmap;
class TIParams;

// Result codes of the savers and converters.
enum TSaveResult : int32_t {
    srWrittenNew = 0,      // policy Skip and the target did not exist
    srWrittenAsked = 1,    // policy Ask and the target did not exist or the user said Yes
    srReplaced = 2,        // policy Replace
    srWrittenUnique = 3,   // policy Rename, under the first free name
    srSkipped = 4,         // the user said No, or policy Skip met an existing target
    srFailed = 5,          // empty picture, unknown policy, failed load or failed write
};

// Writes the bitmap as the format under the existing-file policy of params (Existing, Char). A
// failed write is told in an error box (outside a batch run).
TSaveResult SaveOutputFile(TOutputFormat format, TBitmap& bitmap, const std::string& fileName, TIParams& params);
// Loads source as the format's table row says and saves it to target. A source that does not
// load fails with an information box (outside a batch run).
TSaveResult ConvertFileTo(TOutputFormat format, const std::string& source, const std::string& target,
                          TIParams& params);
// Saves in the format of source's extension (BMP for any extension the program does not
// write); to target, or with useSourceName to SameFormatFileName of the source.
TSaveResult SaveSameFormat(const std::string& source, const std::string& target, TBitmap& bitmap, TIParams& params,
                           bool useSourceName);
// The writer of the format whose extension is exactly ext; BMP for any other text.
bool WriteByExtension(TBitmap& bitmap, std::string_view ext, const std::string& fileName, TIParams& params);

}  // namespace vantrel
