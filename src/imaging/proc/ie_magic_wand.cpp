// Magic-wand region fill and outline tracing.
#include "imaging/proc/ie_magic_wand.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"

namespace vantrel {

namespace {

// Every channel must lie within tolerance of the other's. Tolerance 0 asks for an exact match, and
// a negative tolerance matches nothing.
bool Similar(TBGRPixel a, TBGRPixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The 4-connected region of pixels similar to the seed, as one flag per pixel, and its box.
struct Region {
    int width = 0, height = 0;
    // One byte per pixel in row-major order, set to 1 once the pixel joins the region.
    std::vector<uint8_t> visited;
    // maxX and maxY start below minX and minY so that an untouched box is empty; FillRegion sets
    // all four to the seed.
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool At(int x, int y) const { return visited[static_cast<size_t>(y) * width + x] != 0; }
};

// A scanline fill driven by a stack of segments. Each segment names a parent row y, its filled
// span xl..xr and the direction dy of the row y + dy still to be scanned. accept flags a pixel and
// widens the box, so a pixel joins only once; pixels that fail the test stay 0 and may be tested
// again.
Region FillRegion(TIEBitmap& bitmap, int seedX, int seedY, int tolerance) {
    Region region;
    region.width = bitmap.GetWidth();
    region.height = bitmap.GetHeight();
    region.visited.assign(static_cast<size_t>(region.width) * region.height, 0);
    region.minX = seedX;
    region.maxX = seedX;
    region.minY = seedY;
    region.maxY = seedY;
    const TBGRPixel seed = bitmap.GetPixelRGB(seedX, seedY);
    auto accept = [&](int x, int y) {
        uint8_t& flag = region.visited[static_cast<size_t>(y) * region.width + x];
        if (flag || !Similar(bitmap.GetPixelRGB(x, y), seed, tolerance)) return false;
        flag = 1;
        region.minX = std::min(region.minX, x);
        region.maxX = std::max(region.maxX, x);
        region.minY = std::min(region.minY, y);
        region.maxY = std::max(region.maxY, y);
        return true;
    };
    struct Segment {
        int y, xl, xr, dy;
    };
    std::vector<Segment> stack;
    stack.reserve(static_cast<size_t>(2 * region.width));
    auto push = [&](int y, int xl, int xr, int dy) {
        // Drops segments whose next row would leave the picture, so the scan below never steps
        // outside.
        if (y + dy >= 0 && y + dy < region.height) stack.push_back(Segment{y, xl, xr, dy});
    };
    // The two seeds scan the seed row itself (pushed as row seedY + 1 going up, and popped first)
    // and the row below it.
    push(seedY, seedX, seedX, 1);
    push(seedY + 1, seedX, seedX, -1);
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        const int y = s.y + s.dy;
        int x = s.xl;
        while (x >= 0 && accept(x, y)) --x;
        int left = x + 1;
        bool scanning = left <= s.xl;  // the parent's first pixel was taken
        // A run that reaches past the parent's left end may leak round a corner, so that stretch
        // is also queued in the opposite direction.
        if (scanning && left < s.xl) push(y, left, s.xl - 1, -s.dy);
        // If the first pixel failed, the search resumes from xl itself, and the loop's increment
        // moves past it.
        x = scanning ? s.xl + 1 : s.xl;
        while (true) {
            if (scanning) {
                while (x < region.width && accept(x, y)) ++x;
                push(y, left, x - 1, s.dy);
                if (x > s.xr + 1) push(y, s.xr + 1, x - 1, -s.dy);
            }
            // Skips pixels up to xr that are not accepted, to find where the next run starts
            // inside the parent span. Leaving the span ends this segment.
            for (++x; x <= s.xr && !(x < region.width && accept(x, y)); ++x) {
            }
            if (x > s.xr) break;
            left = x;
            scanning = true;
            ++x;
        }
    }
    return region;
}

// Sets the pixel, or its 3 × 3 neighbourhood within width × height when grow.
template <class Set>
void MarkPixel(int x, int y, bool grow, int width, int height, const Set& set) {
    // Without grow only the pixel itself is set. With grow the 3 × 3 neighbourhood is clipped to
    // 0..width-1 and 0..height-1, so a corner pixel sets 4 pixels and an inner pixel sets 9.
    if (!grow) {
        set(x, y);
        return;
    }
    for (int j = std::max(y - 1, 0); j <= std::min(y + 1, height - 1); ++j)
        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, width - 1); ++i) set(i, j);
}

// Chain directions in search order: steps and their Freeman codes (y grows downwards).
constexpr std::array<int, 8> kDx = {1, 0, -1, 0, 1, -1, -1, 1};
// kDx and kDy list the search order: right, up, left and down, then the four diagonals.
constexpr std::array<int, 8> kDy = {0, -1, 0, 1, -1, -1, 1, 1};
// kCode gives each search direction's Freeman code, counted counter-clockwise from right (0), with
// 2 for up. kCodeDx and kCodeDy are indexed by code; code 1 is up-right, matching search direction
// 4.
constexpr std::array<int, 8> kCode = {0, 2, 4, 6, 1, 3, 5, 7};
constexpr std::array<int, 8> kCodeDx = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kCodeDy = {0, -1, -1, -1, 0, 1, 1, 1};

// kTraced replaces kEdge on cells the chain has passed, so no cell is taken twice.
enum Cell : uint8_t { kEmpty = 0, kInside = 1, kTraced = 2, kEdge = 3 };

class OutlineGrid {
public:
    // Every pixel becomes a 4 × 4 block of inside cells, set 2 cells into its 4 × 4 slot, which
    // leaves room for edge cells all round. Pixel x covers columns 4x + 2 .. 4x + 5 of a grid 4 ×
    // width + 4 wide.
    OutlineGrid(int boxWidth, int boxHeight) : columns_(boxWidth * 4 + 4), rows_(boxHeight * 4 + 4),
                                               cells_(static_cast<size_t>(columns_) * rows_, kEmpty) {}
    uint8_t& At(int c, int r) { return cells_[static_cast<size_t>(r) * columns_ + c]; }
    // Bounds-checked so the tracer can probe past the grid.
    bool IsEdge(int c, int r) { return c >= 0 && r >= 0 && c < columns_ && r < rows_ && At(c, r) == kEdge; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    void FillPixel(int x, int y) {
        for (int r = 4 * y + 2; r < 4 * y + 6; ++r)
            for (int c = 4 * x + 2; c < 4 * x + 6; ++c) At(c, r) = kInside;
    }

    // Marks the empty cells beside every run of inside cells along rows and columns.
    void MarkEdges() {
        // Only row and column neighbours become edges. The diagonal corner cells of a block
        // therefore stay empty, and the chain cuts across them with a diagonal step.
        for (int r = 0; r < rows_; ++r) MarkLine(columns_, [&](int i) -> uint8_t& { return At(i, r); });
        for (int c = 0; c < columns_; ++c) MarkLine(rows_, [&](int i) -> uint8_t& { return At(c, i); });
    }

private:
    template <class CellAt>
    static void MarkLine(int length, const CellAt& cell) {
        // Two sweeps mark the empty cell just before each run of inside cells and the one just
        // after it. An edge cell is no longer kEmpty, so it is never marked twice.
        for (int i = 1; i < length; ++i)
            if (cell(i) == kInside && cell(i - 1) == kEmpty) cell(i - 1) = kEdge;
        for (int i = length - 2; i >= 0; --i)
            if (cell(i) == kInside && cell(i + 1) == kEmpty) cell(i + 1) = kEdge;
    }

    int columns_, rows_;
    std::vector<uint8_t> cells_;
};

}  // namespace

std::vector<TPoint> IEMagicWandPolygon(TIEBitmap& bitmap, int x, int y, bool grow, int tolerance) {
    if (x < 0 || y < 0 || x >= bitmap.GetWidth() || y >= bitmap.GetHeight()) return {};
    const Region region = FillRegion(bitmap, x, y, tolerance);
    // With grow, any pixel may reach one past the region's box, so the box gains a pixel on each
    // side and its origin moves one up and left.
    const int boxWidth = region.maxX - region.minX + 1 + (grow ? 2 : 0);
    const int boxHeight = region.maxY - region.minY + 1 + (grow ? 2 : 0);
    const int originX = region.minX - (grow ? 1 : 0), originY = region.minY - (grow ? 1 : 0);
    OutlineGrid grid(boxWidth, boxHeight);
    // Pixels are placed relative to the box origin, so the grid covers only the box.
    for (int j = region.minY; j <= region.maxY; ++j)
        for (int i = region.minX; i <= region.maxX; ++i)
            if (region.At(i, j)) {
                MarkPixel(i - originX, j - originY, grow, boxWidth, boxHeight, [&](int a, int b) { grid.FillPixel(a, b); });
            }
    grid.MarkEdges();
    int startC = -1, startR = -1;
    int64_t best = INT64_MAX;
    // The start is the edge cell nearest the grid origin by squared distance; on a tie the first
    // in row order wins.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c)
            if (grid.At(c, r) == kEdge && int64_t{c} * c + int64_t{r} * r < best) {
                best = int64_t{c} * c + int64_t{r} * r;
                startC = c;
                startR = r;
            }
    // With no edge cell there is nothing to trace. Otherwise the start is marked traced so the
    // chain cannot step back onto it before the end.
    if (startC < 0) return {};
    grid.At(startC, startR) = kTraced;
    std::vector<int> codes;
    int c = startC, r = startR, previous = 4;
    // Moves into the neighbouring cell if it is an untraced edge cell, marks it traced and records
    // its Freeman code; returns false otherwise.
    auto step = [&](int direction) {
        if (!grid.IsEdge(c + kDx[direction], r + kDy[direction])) return false;
        c += kDx[direction];
        r += kDy[direction];
        grid.At(c, r) = kTraced;
        codes.push_back(kCode[direction]);
        return true;
    };
    // Each round first keeps the previous direction where it can, then takes the first open
    // direction in search order. The trace ends when no untraced edge cell adjoins. previous
    // starts as 4, which is up-right.
    while (true) {
        step(previous);
        int direction = 0;
        while (direction < 8 && !step(direction)) ++direction;
        if (direction == 8) break;
        previous = direction;
    }
    // Closes the chain with the code of the step back to the start when the last cell adjoins it.
    // Distinct directions reach distinct cells, so at most one code is added.
    for (int direction = 0; direction < 8; ++direction) {
        if (c + kDx[direction] == startC && r + kDy[direction] == startR) codes.push_back(kCode[direction]);
    }
    // Cell c maps to 4 × originX + c - 1 in quarter-pixels. A pixel's left edge cell 4x + 1
    // becomes 4x, and its right edge cell 4x + 6 becomes 4x + 5, so the shift by 2 below gives x
    // and x + 1, the pixel's two sides.
    TPoint point{startC + 4 * originX - 1, startR + 4 * originY - 1};
    std::vector<TPoint> points = {point};
    int lastCode = codes.empty() ? -1 : codes.front();
    for (const int code : codes) {
        // Records a point only where the code changes, so straight stretches collapse to their two
        // ends.
        if (code != lastCode) points.push_back(point);
        point.X += kCodeDx[code];
        point.Y += kCodeDy[code];
        lastCode = code;
    }
    // The shift divides by 4 and rounds down, for negative values too.
    for (TPoint& p : points) p = TPoint{p.X >> 2, p.Y >> 2};
    return points;
}

// Uses the same region as IEMagicWandPolygon, but grows it in picture coordinates, clipped to the
// picture.
void IEMagicWandToMask(TIEBitmap& bitmap, int x, int y, bool grow, int tolerance, TIEMask& mask, int maskValue) {
    if (x < 0 || y < 0 || x >= bitmap.GetWidth() || y >= bitmap.GetHeight()) return;
    const Region region = FillRegion(bitmap, x, y, tolerance);
    for (int j = region.minY; j <= region.maxY; ++j)
        for (int i = region.minX; i <= region.maxX; ++i)
            if (region.At(i, j)) {
                MarkPixel(i, j, grow, region.width, region.height, [&](int a, int b) { mask.SetPixel(a, b, maskValue); });
            }
}

void IESelectSimilarToMask(TIEBitmap& bitmap, int x, int y, int tolerance, TIEMask& mask, int maskValue) {
    if (x < 0 || y < 0 || x >= bitmap.GetWidth() || y >= bitmap.GetHeight()) return;
    // Compares every pixel of the picture with the clicked one; no region is filled.
    const TBGRPixel seed = bitmap.GetPixelRGB(x, y);
    for (int j = 0; j < bitmap.GetHeight(); ++j)
        for (int i = 0; i < bitmap.GetWidth(); ++i)
            if (Similar(bitmap.GetPixelRGB(i, j), seed, tolerance)) mask.SetPixel(i, j, maskValue);
}

}  // namespace vantrel
