#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// The text (UTF-8) as a PDF text string: a literal string in parentheses when it is plain ASCII,
// with "(", ")" and "\" preceded by a backslash; else a hexadecimal string of UTF-16BE with a
// byte-order mark, as viewers read a literal string's bytes as PDFDocEncoding, not UTF-8. A
// malformed UTF-8 byte becomes U+FFFD.
std::string PdfTextString(std::string_view text);

}  // namespace vantrel
