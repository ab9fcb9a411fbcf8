/*
 * Builds reader error messages by putting arguments into %s places in order, raises
 * EInvalidGraphic with them, and reverses the byte order of 16- and 32-bit values inside buffers.
 */
#include "formats/reader_helpers.h"

#include <algorithm>

#include "platform/errors.h"

namespace vantrel {

std::string FormatReaderMessage(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string text;
    auto next = arguments.begin();
    for (size_t at = 0; at < format.size(); ++at) {
        // Example: "%s of %s" with the one argument "A" gives "A of %s". The at + 1 check keeps a
        // trailing % as plain text.
        if (format[at] == '%' && at + 1 < format.size() && format[at + 1] == 's' && next != arguments.end()) {
            text += *next++;
            ++at;
        } else {
            text += format[at];
        }
    }
    return text;
}

void RaiseInvalidGraphic(std::string_view message) { throw EInvalidGraphic(std::string(message)); }

void RaiseInvalidGraphicFmt(std::string_view format, std::initializer_list<std::string_view> arguments) {
    throw EInvalidGraphic(FormatReaderMessage(format, arguments));
}

void SwapWords(void* buffer, size_t count) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    // Value i occupies bytes 2i and 2i+1, so count counts values, not bytes.
    for (size_t i = 0; i < count; ++i) std::swap(bytes[2 * i], bytes[2 * i + 1]);
}

void SwapLongs(void* buffer, size_t count) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < count; ++i) std::reverse(bytes + 4 * i, bytes + 4 * i + 4);
}

}  // namespace vantrel
