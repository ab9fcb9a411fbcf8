#pragma once
#include "formats/gif/gif_color_map.h"

namespace vantrel {

class TGIFHeader;

// The image's colour table; it covers every frame without a local table, and the header's
// background colour, which disposal to the background paints.
class TGIFGlobalColorMap : public TGIFColorMap {
public:
    explicit TGIFGlobalColorMap(TGIFHeader& header) : header_(header) {}

    // False when the image has no frame.
    bool SortByUsage() override;

protected:
    void Warning(const std::string& message) const override;
    void CountUsage(TGIFUsageHistogram& histogram) const override;
    void RemapPixels(const TGIFColorRemap& map) override;
    void TableChanged() override;

private:
    TGIFHeader& header_;
};

}  // namespace vantrel
