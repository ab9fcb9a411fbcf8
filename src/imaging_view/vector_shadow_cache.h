#pragma once
// Soft shadows of vector objects kept between repaints. Blurring is most of what a shadowed
// object costs, and a repaint or a scroll draws the same object again: its shadowed part is made
// again only when the pixels it is made from, the shadow or the layer's scale changed. A few
// parts are kept per object, as scrolling at a zoom other than 100 % draws an object one pixel
// wider or taller at some view positions.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "imaging_view/ie_layer.h"

namespace vantrel {

// What a shadowed part is made from: the layer pixels around the object's ink (ARGB32
// premultiplied), where the ink lies in them, the shadow and the layer's scale.
struct TShadowSource {
    QImage Pixels;
    QRect Ink;
    TIEVSoftShadow Shadow;
    int Factor = 1;
};

class TVectorShadowCache {
public:
    // The shadowed part of object hobj: one kept that was made from an equal source, else the
    // one make answers, which is kept when it fits (the parts used longest ago make room).
    QImage Shadowed(int hobj, const TShadowSource& source, const std::function<QImage()>& make);
    // Ends a repaint: what objects not drawn in it keep is dropped.
    void EndRepaint();

private:
    struct Part {
        TShadowSource Source;  // its pixels copied
        QImage Shadowed;
        uint64_t LastUse = 0;
        int64_t Bytes() const { return Source.Pixels.sizeInBytes() + Shadowed.sizeInBytes(); }
    };
    struct Kept {
        std::vector<Part> Parts;
        uint64_t Repaint = 0;
    };
    void Keep(Kept& kept, const TShadowSource& source, const QImage& shadowed);
    void Drop(std::vector<Part>& parts, std::vector<Part>::iterator part);
    // Drops the part used longest ago, of any object.
    void DropLeastRecentlyUsed();

    std::unordered_map<int, Kept> kept_;
    int64_t bytes_ = 0;
    uint64_t repaint_ = 0;
    uint64_t uses_ = 0;
};

}  // namespace vantrel
