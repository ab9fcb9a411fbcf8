/*
 * Builds a palette by octree. AddImage walks each pixel down the tree and merges nodes whenever
 * the leaf count exceeds the limit, and FillColorTable then reads each leaf's mean colour. Every
 * non-leaf node is linked onto its level's reducible list when it is created, and MergeDeepest
 * takes nodes from those lists, so the lists must stay in step with the tree.
 */
#include "engine/quantize/color_quantizer.h"

#include <algorithm>

namespace vantrel {

TColorQuantizer::TColorQuantizer(int32_t colorLimit, int32_t depth)
    : colorLimit_(std::clamp(colorLimit, 1, 256)), depth_(std::clamp(depth, 1, 8)) {}

bool TColorQuantizer::AddImage(const TBgrPictureView& picture) {
    for (int32_t y = 0; y < picture.Height; ++y) {
        const TRGBTriple* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width; ++x) {
            // Merging after every pixel keeps the leaf count at or below colorLimit_ throughout.
            InsertColor(root_, row[x].rgbtRed, row[x].rgbtGreen, row[x].rgbtBlue, 0);
            while (leaves_ > colorLimit_) MergeDeepest();
        }
    }
    return true;
}

void TColorQuantizer::InsertColor(std::unique_ptr<TOctreeNode>& node, uint8_t red, uint8_t green, uint8_t blue, int level) {
    if (!node) {
        node = std::make_unique<TOctreeNode>();
        if (level == depth_) {
            node->Final = true;
            ++leaves_;
        } else {
            // New nodes go to the front of the list, so the first node merged at a level is the
            // one created last.
            node->NextReducible = reducibleLists_[level];
            reducibleLists_[level] = node.get();
        }
    }
    if (node->Final) {
        ++node->Pixels;
        node->SumRed += red;
        node->SumGreen += green;
        node->SumBlue += blue;
        return;
    }
    const int shift = 7 - level;
    // Level 0 uses the top bit of each channel, with red weighing 4. For example, red 200, green
    // 50 and blue 130 pick child 4 | 0 | 1 = 5.
    const int child = ((red >> shift) & 1) << 2 | ((green >> shift) & 1) << 1 | ((blue >> shift) & 1);
    InsertColor(node->Children[child], red, green, blue, level + 1);
}

void TColorQuantizer::MergeDeepest() {
    // Levels are searched from depth_ - 1 upward, so the root's list at level 0 is reached last.
    int level = depth_ - 1;
    while (level > 0 && reducibleLists_[level] == nullptr) --level;
    TOctreeNode* node = reducibleLists_[level];
    if (node == nullptr) return;
    reducibleLists_[level] = node->NextReducible;
    int merged = 0;
    for (auto& child : node->Children) {
        if (!child) continue;
        node->Pixels += child->Pixels;
        node->SumRed += child->SumRed;
        node->SumGreen += child->SumGreen;
        node->SumBlue += child->SumBlue;
        child.reset();
        ++merged;
    }
    node->Final = true;
    // The node itself becomes a leaf, so merging three children removes two leaves.
    leaves_ -= merged - 1;
}

std::vector<RGBQUAD> TColorQuantizer::FillColorTable() const {
    std::vector<RGBQUAD> table;
    if (root_) CollectLeaves(*root_, table);
    return table;
}

void TColorQuantizer::CollectLeaves(const TOctreeNode& node, std::vector<RGBQUAD>& table) {
    if (node.Final) {
        RGBQUAD entry{};
        // Integer division rounds each mean down.
        if (node.Pixels > 0) {
            entry.rgbRed = static_cast<uint8_t>(node.SumRed / node.Pixels);
            entry.rgbGreen = static_cast<uint8_t>(node.SumGreen / node.Pixels);
            entry.rgbBlue = static_cast<uint8_t>(node.SumBlue / node.Pixels);
        }
        table.push_back(entry);
        return;
    }
    for (const auto& child : node.Children) {
        if (child) CollectLeaves(*child, table);
    }
}

}  // namespace vantrel
