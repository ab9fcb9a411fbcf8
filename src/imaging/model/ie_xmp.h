#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

struct TIOParamsVals;

// XMP packets in JPEG APP1 payloads: the 29-byte namespace identifier (with its zero byte),
// then the packet text without terminator.

// The packet start inside an APP1 payload, or null when the payload is not XMP (shorter than 30
// bytes, another identifier, or no zero byte ending the identifier).
const uint8_t* IEFindXMPPacket(const uint8_t* buffer, int length);
// Stores the packet as params.XMPPacket and answers true; false (params unchanged) when the
// payload is not XMP.
bool IELoadXMPFromAPP1(const uint8_t* buffer, int length, TIOParamsVals& params);
// The APP1 payload of params.XMPPacket.
std::vector<uint8_t> IESaveXMPToAPP1(const TIOParamsVals& params);

}  // namespace vantrel
