#include "imaging_view/vector_shadow_cache.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

// The parts kept per object: its sizes at a zoom by a pixel more or less in either direction.
constexpr size_t kPartsPerObject = 4;

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    const auto rowBytes = static_cast<size_t>(a.width()) * static_cast<size_t>(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) return false;
    }
    return true;
}

bool SameShadow(const TIEVSoftShadow& a, const TIEVSoftShadow& b) {
    return a.Enabled == b.Enabled && a.Radius == b.Radius && a.OffsetX == b.OffsetX && a.OffsetY == b.OffsetY;
}

bool SameSource(const TShadowSource& a, const TShadowSource& b) {
    return a.Ink == b.Ink && a.Factor == b.Factor && SameShadow(a.Shadow, b.Shadow) && SamePixels(a.Pixels, b.Pixels);
}

}  // namespace

const QImage& TVectorShadowCache::Shadowed(int hobj, const TShadowSource& source, const std::function<QImage()>& make) {
    Kept& kept = kept_[hobj];
    kept.Repaint = repaint_;
    ++uses_;
    std::vector<Part>& parts = kept.Parts;
    auto found = std::find_if(parts.begin(), parts.end(), [&](const Part& part) { return SameSource(part.Source, source); });
    if (found == parts.end()) {
        QImage shadowed = make();
        if (parts.size() < kPartsPerObject) {
            found = parts.emplace(parts.end());
        } else {
            found = std::min_element(parts.begin(), parts.end(),
                                     [](const Part& a, const Part& b) { return a.LastUse < b.LastUse; });
        }
        found->Source = source;
        found->Source.Pixels = source.Pixels.copy();
        found->Shadowed = std::move(shadowed);
    }
    found->LastUse = uses_;
    return found->Shadowed;
}

void TVectorShadowCache::EndRepaint() {
    std::erase_if(kept_, [this](const auto& entry) { return entry.second.Repaint != repaint_; });
    ++repaint_;
}

}  // namespace vantrel
