#pragma once
// Portable anymaps of every kind, large enough that their pictures take over 1 MB on every road,
// cut short at a share of their samples. Their samples take the fewest bytes the kind allows, so
// a share of the samples is the same share of what the picture needs. Bitmaps are all white and
// maps all at their maximum: the rows the data delivered stand out from the black ones after.
#include <string>

namespace vantrel::testing {

struct PnmKind {
    const char* Name;
    char Magic;  // '1' .. '6'
    int Maximum;
    int Side;  // of the square picture
};

inline constexpr PnmKind kLargePnmKinds[] = {
    {"plain bitmap", '1', 1, 3000},      {"plain greymap", '2', 9, 1000},          {"plain pixmap", '3', 9, 1000},
    {"raw bitmap", '4', 1, 3000},        {"raw greymap", '5', 255, 1000},          {"16-bit raw greymap", '5', 65535, 1000},
    {"raw pixmap", '6', 255, 1000},      {"16-bit raw pixmap", '6', 65535, 1000},
};

// The shares of the samples (in percent) below a sixteenth, which are refused, and above it,
// which keep the rows they hold.
inline constexpr int kPercentsRefused[] = {2, 5, 6};
inline constexpr int kPercentsKept[] = {7, 8, 12, 50};

class CutPnmFile {
public:
    explicit CutPnmFile(const PnmKind& kind) : kind_(kind) {
        const bool bitmap = kind.Magic == '1' || kind.Magic == '4';
        header_ = std::string("P") + kind.Magic + " " + std::to_string(kind.Side) + " " + std::to_string(kind.Side) +
                  (bitmap ? "" : " " + std::to_string(kind.Maximum)) + "\n";
        const size_t pixels = static_cast<size_t>(kind.Side) * static_cast<size_t>(kind.Side);
        const size_t samples = pixels * (kind.Magic == '3' || kind.Magic == '6' ? 3 : 1);
        switch (kind.Magic) {
            case '1': samples_.assign(pixels, '0'); break;
            case '2':
            case '3':
                samples_.reserve(2 * samples);
                for (size_t i = 0; i < samples; ++i) samples_.append(i == 0 ? "9" : " 9");
                break;
            case '4': samples_.assign((static_cast<size_t>(kind.Side) + 7) / 8 * static_cast<size_t>(kind.Side), '\0'); break;
            default: samples_.assign(samples * (kind.Maximum > 255 ? 2 : 1), '\xFF'); break;
        }
    }

    const PnmKind& Kind() const { return kind_; }
    // The header and the first percent of the samples.
    std::string CutAt(int percent) const { return header_ + samples_.substr(0, samples_.size() * percent / 100); }

private:
    PnmKind kind_;
    std::string header_;
    std::string samples_;
};

}  // namespace vantrel::testing
