/*
 * Builds the channel masks and the 16-bit lookup tables that let a filter treat a 16-bit pixel
 * word as three byte channels. The constructor fills one widening entry for each of the 65,536
 * words and three narrowing tables for each byte value, so Read and Write then do only lookups.
 */
#include "engine/ops/channel_pixels.h"

#include "engine/color_math.h"

namespace vantrel {

ChannelMasks DibChannelMasks(const TQxDIB& dib) {
    const auto slot = [&dib](int index) {
        uint32_t mask = 0;
        // memcpy reads the colour slot's four bytes as one mask without reinterpreting the entry's
        // type.
        std::memcpy(&mask, &dib.Colors()[index], sizeof mask);
        return mask;
    };
    return ChannelMasks{slot(0), slot(1), slot(2)};
}

Word16Pixels::Word16Pixels(const TQxDIB& dib) : dib_(dib), widened_(65536) {
    const ChannelMasks masks = DibChannelMasks(dib);
    for (uint32_t word = 0; word < widened_.size(); ++word) {
        // The blue field is masked but not shifted, so it is taken as starting at bit 0.
        widened_[word] = {static_cast<uint8_t>(ExpandChannel(word & masks.Blue, dib.BlueBits)),
                          static_cast<uint8_t>(ExpandChannel((word & masks.Green) >> dib.GreenShl, dib.GreenBits)),
                          static_cast<uint8_t>(ExpandChannel((word & masks.Red) >> dib.RedShl, dib.RedBits))};
    }
    for (int value = 0; value < 256; ++value) {
        narrowBlue_[value] = static_cast<uint16_t>(value >> dib.BlueShr);
        narrowGreen_[value] = static_cast<uint16_t>((value >> dib.GreenShr) << dib.GreenShl);
        narrowRed_[value] = static_cast<uint16_t>((value >> dib.RedShr) << dib.RedShl);
    }
}

}  // namespace vantrel
