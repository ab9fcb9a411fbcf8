/*
 * Writes a buffer, recording any short write in a sticky failure flag.
 */
#include "conversion/codecs/bit_routines.h"

namespace vantrel {

void SafeStreamWrite(TStream& stream, bool& failed, const void* buffer, int64_t count) {
    if (count > 0 && stream.Write(buffer, count) < count) failed = true;
}

}  // namespace vantrel
