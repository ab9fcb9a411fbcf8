#pragma once
// libtiff (and its tiffcp tool) as the independent reader and writer of TIFF files.
#include <tiffio.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

// One page of a file as libtiff decodes its scanlines.
struct TOracleTiffPage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 0;
    uint16_t samplesPerPixel = 0;
    uint16_t photometric = 0;
    uint16_t compression = 0;
    std::vector<std::vector<uint8_t>> rows;  // decoded scanlines, top row first
};

// A TIFF file in memory, opened with libtiff for reading.
class TMemoryTiff {
public:
    explicit TMemoryTiff(std::vector<uint8_t> bytes);
    ~TMemoryTiff();
    TMemoryTiff(const TMemoryTiff&) = delete;
    TMemoryTiff& operator=(const TMemoryTiff&) = delete;

    bool IsOpen() const { return tiff_ != nullptr; }
    int PageCount();
    // The decoded page, or nothing when libtiff cannot read it.
    std::optional<TOracleTiffPage> Page(int index);
    TIFF* Handle() { return tiff_; }

private:
    static tsize_t ReadProc(thandle_t h, tdata_t buffer, tsize_t size);
    static tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }
    static toff_t SeekProc(thandle_t h, toff_t offset, int whence);
    static int CloseProc(thandle_t) { return 0; }
    static toff_t SizeProc(thandle_t h) { return static_cast<TMemoryTiff*>(h)->bytes_.size(); }
    static int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
    static void UnmapProc(thandle_t, tdata_t, toff_t) {}

    std::vector<uint8_t> bytes_;
    tsize_t position_ = 0;
    TIFF* tiff_ = nullptr;
};

// The warnings and errors libtiff gives when it reads every directory of a file, with the Exif
// and GPS directories they point to (what tiffinfo would print); empty for a clean file.
std::vector<std::string> LibtiffWarnings(const std::filesystem::path& path);

// The TIFF with an end-of-image marker written amid the coded data of its first strip: corrupt
// JPEG data that a decoder can only fill in. Empty when libtiff cannot find the strip.
std::vector<uint8_t> WithMarkerAmidFirstStrip(std::vector<uint8_t> file);

// Where the last strip or tile of a file's first page lies (the one farthest into the file), by
// libtiff; zeros when libtiff cannot open the file.
struct TOracleBlockPlace {
    uint64_t offset = 0;
    uint64_t bytes = 0;
};
TOracleBlockPlace LastBlockPlace(const std::vector<uint8_t>& file);

// libtiff's RGBA decoding of one page of a file, top row first (alpha premultiplied).
struct TOracleRaster {
    uint32_t Width = 0;
    uint32_t Height = 0;
    int Pages = 0;
    std::vector<uint32_t> Pixels;  // empty when libtiff cannot read the page
};
TOracleRaster OracleRaster(const std::filesystem::path& path, int index = 0);

// What libtiff is asked to write: the fields of a one-strip (or RowsPerStrip-strip) picture.
struct TTiffWriteOrder {
    uint32_t width = 13;
    uint32_t height = 9;
    uint16_t samples = 1;
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t compression = COMPRESSION_NONE;
    uint32_t rowsPerStrip = 0;  // 0: one strip
    uint16_t extraSample = 0;   // written as ExtraSamples when not 0 (1 associated, 2 unassociated)
    uint16_t predictor = 0;
};

// Pixels that change in every sample and row, covering the sample's whole range.
std::vector<uint8_t> PatternRows(const TTiffWriteOrder& order);

// Writes the pattern with libtiff; a palette picture gets a colour map of distinct colours.
bool WriteOracleTiff(const std::filesystem::path& path, const TTiffWriteOrder& order);

// A picture for tiffcp to pack.
struct TOraclePicture {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    uint16_t bits = 8;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::vector<uint8_t> rows;  // top row first, libtiff's scanline layout
};

// The first strip of a file: the packed bytes and libtiff's decoding of them.
struct TOracleStrip {
    std::vector<uint8_t> packed;
    std::vector<uint8_t> decoded;
    std::vector<uint8_t> jpegTables;
    uint32_t rowsPerStrip = 0;
    uint16_t photometric = 0;
    uint16_t subsampling[2] = {1, 1};
};

// A picture of stripes, steps and a diagonal, so that every coder meets runs, repeats and noise.
TOraclePicture PatternPicture(uint32_t width, uint32_t height, uint16_t samples, uint16_t bits, uint16_t photometric);

// Writes the picture as a TIFF with the compression, has tiffcp copy it with the options (none:
// the written file itself is read), and reads the first strip. Empty when a tool fails.
TOracleStrip TiffcpStrip(const TOraclePicture& picture, const std::string& tiffcpOptions,
                         uint16_t compression = COMPRESSION_NONE);

// libtiff's decoding of a CCITT stream (Group 4, or Group 3 two-dimensional), wrapped as the
// single strip of a bilevel TIFF whose 1 bits are black: the rows as decoded, or empty.
std::string DecodeFaxWithLibtiff(const std::filesystem::path& folder, const std::string& coded, int width, int height,
                                 bool group4);

}  // namespace vantrel::testing
