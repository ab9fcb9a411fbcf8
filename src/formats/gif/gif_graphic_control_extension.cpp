/*
 * Holds a frame's graphic control block as six body bytes: block size, packed flags, a
 * little-endian delay, the transparent index and a terminator. The transparent and disposal
 * accessors read and set bits of the packed byte.
 */
#include "formats/gif/gif_graphic_control_extension.h"

#include "coding/little_endian.h"
#include "formats/gif/gif_color_map.h"
#include "formats/gif/gif_sub_image.h"

namespace vantrel {

void TGIFGraphicControlExtension::SetTransparent(bool transparent) {
    // Only bit 0 changes; the disposal and user-input bits keep their values.
    packed_ = static_cast<uint8_t>(transparent ? packed_ | kTransparentFlag : packed_ & ~kTransparentFlag);
}

void TGIFGraphicControlExtension::SetTransparentColorIndex(int index) {
    const int colors = Frame().ActiveColorMap().Count();
    // With no colours in the active table yet, any index is stored unchecked.
    if (colors != 0 && (index < 0 || index >= colors)) {
        Warning("Invalid color index");
        index = 0;
    }
    transparentIndex_ = static_cast<uint8_t>(index);
}

void TGIFGraphicControlExtension::ReadBody(TStream& stream) {
    // Zero-filled, so fields keep defined values even if the read comes up short.
    uint8_t body[6] = {};
    if (stream.Read(body, 6) != 6) {
        Warning("Premature end of data");
        return;
    }
    blockSize_ = body[0];
    packed_ = body[1];
    // Bytes 2 and 3 hold the delay, low byte first.
    delay_ = GetLE16(body + 2);
    transparentIndex_ = body[4];
    terminator_ = body[5];
}

void TGIFGraphicControlExtension::WriteBody(TStream& stream) const {
    // Bytes 2 and 3 start at zero and are filled by PutLE16 below.
    uint8_t body[6] = {blockSize_, packed_, 0, 0, transparentIndex_, terminator_};
    PutLE16(body + 2, delay_);
    stream.WriteBuffer(body, 6);
}

}  // namespace vantrel
