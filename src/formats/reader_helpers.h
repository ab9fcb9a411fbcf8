#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vantrel {

// Replaces each %s of the format by the next argument; a %s without an argument stays.
std::string FormatReaderMessage(std::string_view format, std::initializer_list<std::string_view> arguments);

// Raise EInvalidGraphic with the message, or with the formatted message.
[[noreturn]] void RaiseInvalidGraphic(std::string_view message);
[[noreturn]] void RaiseInvalidGraphicFmt(std::string_view format, std::initializer_list<std::string_view> arguments);

// Reverse the bytes of count 16-bit or 32-bit values in place.
void SwapWords(void* buffer, size_t count);
void SwapLongs(void* buffer, size_t count);
constexpr uint32_t SwapLong(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

}  // namespace vantrel
