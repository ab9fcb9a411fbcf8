#pragma once
#include "formats/gif/gif_color_map.h"

namespace vantrel {

class TGIFSubImage;

// A frame's own colour table; it covers that frame's pixels.
class TGIFLocalColorMap : public TGIFColorMap {
public:
    explicit TGIFLocalColorMap(TGIFSubImage& frame) : frame_(frame) {}

protected:
    void Warning(const std::string& message) const override;
    void CountUsage(TGIFUsageHistogram& histogram) const override;
    void RemapPixels(const TGIFColorRemap& map) override;
    void TableChanged() override;

private:
    TGIFSubImage& frame_;
};

}  // namespace vantrel
