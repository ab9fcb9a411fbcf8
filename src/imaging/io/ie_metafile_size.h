#pragma once

namespace vantrel {

constexpr int kIEMaxMetafileSide = 16000;

// The size a metafile of ownWidth x ownHeight is played at for an asked width and height: -1
// takes that side from the other one and the metafile's aspect, both -1 the metafile's own
// size; a larger side than kIEMaxMetafileSide is limited to it, the other scaled along. Zero
// sides when the result would be empty.
struct TIEMetafileSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TIEMetafileSize&) const = default;
};
TIEMetafileSize IEMetafilePictureSize(int ownWidth, int ownHeight, int width, int height);

}  // namespace vantrel
