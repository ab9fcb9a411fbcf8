#pragma once
#include <cstdint>
#include <span>

namespace vantrel {

// The byte with the order of its bits reversed: bit 0 becomes bit 7. Turns a byte of data
// stored lowest bit first (TIFF FillOrder 2) into the usual order.
uint8_t ReversedBits(uint8_t byte);

// Brings the stored bytes of one TIFF strip or tile to the usual bit order before they are
// decoded, as libtiff reads them: data stored lowest bit first (FillOrder 2) has the bits of
// every byte reversed, under every compression but the CCITT fax codes, whose decoders read
// either order themselves, and JPEG, whose data keeps its bytes. compression is the value of
// the Compression field; other fill orders leave the bytes alone.
void RestoreTiffBitOrder(std::span<uint8_t> stored, uint32_t fillOrder, uint32_t compression);

}  // namespace vantrel
