#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// Walks the marker segments of a JPEG stream from the stream's position, reading ahead 8192
// bytes at a time. Each segment that carries a length (SOFn, DHT, DAC, SOS, DQT, APPn, COM
// ...) is handed to visit with its marker code and payload (the bytes after the length); visit
// answers false to stop. The walk also stops after EOI, at the end of the stream and at a
// segment length below 2. Answers the bytes from the start to where the walk stopped (just
// after EOI). The stream's position is restored.
int64_t IEWalkJPEGSegments(TStream& stream,
                           const std::function<bool(uint8_t marker, const std::vector<uint8_t>& payload)>& visit);

}  // namespace vantrel
