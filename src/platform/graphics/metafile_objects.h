#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <variant>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_out.h"

namespace vantrel {

// What a metafile's object table holds: pens, brushes and fonts (widths and heights in logical
// units), or an object that selects to no effect (a palette, a region, a pattern brush).
struct InertObject {};
using MetafileObject = std::variant<InertObject, LOGPEN, LOGBRUSH, LOGFONT>;

// The object table of a metafile's playback. Windows metafiles put each new object in the
// lowest free slot; enhanced metafiles name the slot.
class MetafileObjects {
public:
    // The lowest free slot; nothing when all 65535 slots of a Windows metafile are taken.
    void AddAtFirstFree(MetafileObject object);
    // Replaces what the slot held.
    void Put(uint32_t index, MetafileObject object);
    // Null when the slot is empty.
    const MetafileObject* Find(uint32_t index) const;
    void Remove(uint32_t index);

private:
    std::map<uint32_t, MetafileObject> objects_;
    std::set<uint32_t> freed_;  // free slots below next_
    uint32_t next_ = 0;
};

// The stock objects that enhanced metafiles select by number (with the top bit set).
MetafileObject StockObject(uint32_t number);

}  // namespace vantrel
