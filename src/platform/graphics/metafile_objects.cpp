/*
 * Keeps a metafile's object table as a sparse map of numbered slots, with Windows-metafile slot
 * reuse through a set of freed slots below a high-water mark. It also builds stock objects by
 * number.
 */
#include "platform/graphics/metafile_objects.h"

namespace vantrel {

namespace {

constexpr uint32_t kWmfSlots = 0xFFFF;

}  // namespace

void MetafileObjects::AddAtFirstFree(MetafileObject object) {
    // The lowest freed slot is reused first. Only when no slot is free does the high-water mark
    // advance, up to 65535 slots; a full table drops the object.
    uint32_t index = next_;
    if (!freed_.empty()) {
        index = *freed_.begin();
        freed_.erase(freed_.begin());
    } else if (next_ < kWmfSlots) {
        ++next_;
    } else {
        return;
    }
    objects_[index] = std::move(object);
}

void MetafileObjects::Put(uint32_t index, MetafileObject object) { objects_[index] = std::move(object); }

const MetafileObject* MetafileObjects::Find(uint32_t index) const {
    const auto found = objects_.find(index);
    return found == objects_.end() ? nullptr : &found->second;
}

void MetafileObjects::Remove(uint32_t index) {
    // A slot becomes free only when it actually held an object and lies below next_. Emptying a
    // slot that Put filled at or above next_ is not tracked.
    if (objects_.erase(index) > 0 && index < next_) freed_.insert(index);
}

MetafileObject StockObject(uint32_t number) {
    const auto brush = [](PlatformColor color) { return LOGBRUSH{BS_SOLID, color, 0}; };
    switch (number) {
        case 0: return brush(0xFFFFFF);  // white brush
        case 1: return brush(0xC0C0C0);  // light grey brush
        case 2: return brush(0x808080);  // grey brush
        case 3: return brush(0x404040);  // dark grey brush
        case 4: return brush(0x000000);  // black brush
        case 5: return LOGBRUSH{BS_NULL, 0, 0};
        case 6: return LOGPEN{PS_SOLID, 0, 0xFFFFFF};
        case 7: return LOGPEN{PS_SOLID, 0, 0x000000};
        case 8: return LOGPEN{PS_NULL, 0, 0};
        // The font stock numbers give a default LOGFONT. Numbers 9 and 15, and any above 17, give
        // an object that selects to no effect.
        case 10: case 11: case 12: case 13: case 14: case 16: case 17: return LOGFONT{};
        default: return InertObject{};
    }
}

}  // namespace vantrel
