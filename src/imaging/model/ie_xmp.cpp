/*
 * Recognises and builds the XMP payload of a JPEG APP1 segment. Loading finds the packet after the
 * identifier's zero byte and copies it, up to the payload end, into params.XMPPacket. Saving
 * writes the identifier, zero byte included, followed by that text.
 */
#include "imaging/model/ie_xmp.h"

#include <cstring>

#include "imaging/io/io_params_vals.h"

namespace vantrel {

namespace {

constexpr char kXmpIdentifier[] = "http://ns.adobe.com/xap/1.0/";  // 29 bytes with the zero
// Only the identifier's first 24 bytes are compared; its remaining bytes are not checked.
constexpr size_t kComparedIdentifierBytes = 24;

}  // namespace

const uint8_t* IEFindXMPPacket(const uint8_t* buffer, int length) {
    if (buffer == nullptr || length <= static_cast<int>(sizeof(kXmpIdentifier))) return nullptr;
    if (std::memcmp(buffer, kXmpIdentifier, kComparedIdentifierBytes) != 0) return nullptr;
    // The packet begins after the first zero byte anywhere in the payload; for the standard
    // identifier that zero is byte 29.
    const auto* zero = static_cast<const uint8_t*>(std::memchr(buffer, 0, static_cast<size_t>(length)));
    return zero == nullptr ? nullptr : zero + 1;
}

bool IELoadXMPFromAPP1(const uint8_t* buffer, int length, TIOParamsVals& params) {
    const uint8_t* packet = IEFindXMPPacket(buffer, length);
    if (packet == nullptr) return false;
    // Everything from the packet start to the payload end is kept. The text is empty when the zero
    // is the last byte.
    params.XMPPacket.assign(reinterpret_cast<const char*>(packet), reinterpret_cast<const char*>(buffer + length));
    return true;
}

std::vector<uint8_t> IESaveXMPToAPP1(const TIOParamsVals& params) {
    // Size is 29 plus the packet length, for example 29 + 100 = 129 bytes for a 100-byte packet.
    std::vector<uint8_t> payload(sizeof(kXmpIdentifier) + params.XMPPacket.size());
    std::memcpy(payload.data(), kXmpIdentifier, sizeof(kXmpIdentifier));
    std::memcpy(payload.data() + sizeof(kXmpIdentifier), params.XMPPacket.data(), params.XMPPacket.size());
    return payload;
}

}  // namespace vantrel
