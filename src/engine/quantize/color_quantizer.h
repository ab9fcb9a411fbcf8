#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/quantize/bgr_picture_view.h"
#include "platform/bitmap_info.h"

namespace vantrel {

// A node of the colour octree: a leaf gathers the pixels of its colour cube; other nodes
// hold up to eight children by the next bit of red, green and blue.
struct TOctreeNode {
    bool Final = false;
    int64_t Pixels = 0;
    int64_t SumRed = 0;
    int64_t SumGreen = 0;
    int64_t SumBlue = 0;
    TOctreeNode* NextReducible = nullptr;  // the next node of the same level's list, not owned
    std::array<std::unique_ptr<TOctreeNode>, 8> Children;
};

// Octree quantisation: every colour is inserted down to the leaf level; whenever there are more
// leaves than allowed, the node of the deepest level added last is merged into one leaf.
class TColorQuantizer {
public:
    // colorLimit is held to 1..256 and depth to 1..8.
    TColorQuantizer(int32_t colorLimit, int32_t depth);

    bool AddImage(const TBgrPictureView& picture);
    // One entry per leaf in tree order (blue, green, red, 0): the mean colour of its pixels.
    std::vector<RGBQUAD> FillColorTable() const;
    int32_t Leaves() const { return leaves_; }

private:
    void InsertColor(std::unique_ptr<TOctreeNode>& node, uint8_t red, uint8_t green, uint8_t blue, int level);
    void MergeDeepest();
    static void CollectLeaves(const TOctreeNode& node, std::vector<RGBQUAD>& table);

    std::unique_ptr<TOctreeNode> root_;
    int32_t leaves_ = 0;
    std::array<TOctreeNode*, 8> reducibleLists_{};
    int32_t colorLimit_;
    int32_t depth_;
};

}  // namespace vantrel
