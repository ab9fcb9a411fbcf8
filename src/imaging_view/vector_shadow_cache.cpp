/*
 * Keeps the soft-shadowed images of vector objects, keyed by object, with up to four parts per
 * object and 128 MiB in all. A part is reused when its source matches in ink, scale, shadow and
 * every pixel byte. A use counter stamps each part, so room is made by dropping least recently
 * used parts. The object's own oldest part goes first when it already holds four, then the oldest
 * across all objects until the total fits. Each object records the last repaint that asked for it.
 * EndRepaint drops objects not asked for in the current repaint and then advances the repaint
 * number.
 */
#include "imaging_view/vector_shadow_cache.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

namespace {

// The parts kept per object: its sizes at a zoom by a pixel more or less in either direction.
constexpr size_t kPartsPerObject = 4;
// The pixel memory all kept parts may take.
constexpr int64_t kBytesKept = int64_t{128} << 20;

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    // Only width × bytes-per-pixel bytes of each row are compared, so padding at row ends never
    // makes two images differ.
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

QImage TVectorShadowCache::Shadowed(int hobj, const TShadowSource& source, const std::function<QImage()>& make) {
    ++uses_;
    // operator[] creates an empty entry the first time an object is seen; stamping the repaint
    // marks it as drawn in this repaint even if nothing ends up kept.
    Kept& kept = kept_[hobj];
    kept.Repaint = repaint_;
    for (Part& part : kept.Parts) {
        if (!SameSource(part.Source, source)) continue;
        part.LastUse = uses_;
        return part.Shadowed;
    }
    // make runs only when no kept part matches.
    QImage shadowed = make();
    Keep(kept, source, shadowed);
    return shadowed;
}

void TVectorShadowCache::Keep(Kept& kept, const TShadowSource& source, const QImage& shadowed) {
    Part part{source, shadowed, uses_};
    // A deep copy, so later writes to the caller's image cannot change the kept key.
    part.Source.Pixels = source.Pixels.copy();
    const int64_t bytes = part.Bytes();
    // A part larger than the whole budget is returned to the caller but never kept.
    if (bytes > kBytesKept) return;
    if (kept.Parts.size() == kPartsPerObject) {
        Drop(kept.Parts, std::min_element(kept.Parts.begin(), kept.Parts.end(),
                                          [](const Part& a, const Part& b) { return a.LastUse < b.LastUse; }));
    }
    // Parts are kept while the bytes they take are counted, so there is one to drop here.
    while (bytes_ + bytes > kBytesKept) DropLeastRecentlyUsed();
    kept.Parts.push_back(std::move(part));
    bytes_ += bytes;
}

void TVectorShadowCache::Drop(std::vector<Part>& parts, std::vector<Part>::iterator part) {
    bytes_ -= part->Bytes();
    parts.erase(part);
}

void TVectorShadowCache::DropLeastRecentlyUsed() {
    std::vector<Part>* oldestParts = nullptr;
    std::vector<Part>::iterator oldest;
    for (auto& entry : kept_) {
        std::vector<Part>& parts = entry.second.Parts;
        for (auto part = parts.begin(); part != parts.end(); ++part) {
            if (oldestParts && part->LastUse >= oldest->LastUse) continue;
            oldestParts = &parts;
            oldest = part;
        }
    }
    if (oldestParts) Drop(*oldestParts, oldest);
}

void TVectorShadowCache::EndRepaint() {
    for (auto entry = kept_.begin(); entry != kept_.end();) {
        if (entry->second.Repaint == repaint_) {
            ++entry;
            continue;
        }
        // The dropped parts' bytes leave the running total, so bytes_ matches what remains.
        for (const Part& part : entry->second.Parts) bytes_ -= part.Bytes();
        entry = kept_.erase(entry);
    }
    ++repaint_;
}

}  // namespace vantrel
