/*
 * Uses libtiff and the tiffcp tool as an independent reader and writer of TIFF files for tests.
 * Writers set one fixed group of fields with a single contiguous plane and feed rows as scanlines.
 * Readers either open a path or wrap a byte vector in TMemoryTiff, whose static callbacks serve
 * libtiff's I/O from that vector. libtiff's message handlers are process-wide, so most entry
 * points first null them. LibtiffWarnings installs a collector, reached through a thread-local
 * pointer, only for its own walk and then silences the handlers again. Fixed byte patterns give
 * the writers known rows to compare against.
 */
#include "support/oracles/libtiff_oracle.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel::testing {

namespace {

// Null handlers make libtiff print nothing for warnings or errors.
void SilenceLibtiff() {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

// Sets the fields every written test file has: one contiguous strip or several.
void SetPictureFields(TIFF* out, uint32_t width, uint32_t height, uint16_t samples, uint16_t bits,
                      uint16_t photometric, uint16_t compression, uint32_t rowsPerStrip) {
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
}

// Writes the rows as scanlines; false when libtiff refuses one.
bool WriteScanlines(TIFF* out, const std::vector<uint8_t>& rows, uint32_t height) {
    // Rows are equal slices of the buffer. Once one scanline fails, the && stops any further
    // scanlines from being written, and the result stays false.
    const size_t rowBytes = rows.size() / height;
    bool written = true;
    for (uint32_t y = 0; y < height; ++y) {
        written = written && TIFFWriteScanline(out, const_cast<uint8_t*>(&rows[y * rowBytes]), y, 0) == 1;
    }
    return written;
}

// Fills the strip with both the stored bytes of strip 0 and the same strip as libtiff decodes it.
// The JPEG tables are copied only when the file has them.
void ReadFirstStrip(TIFF* in, TOracleStrip& strip) {
    TIFFGetFieldDefaulted(in, TIFFTAG_ROWSPERSTRIP, &strip.rowsPerStrip);
    TIFFGetField(in, TIFFTAG_PHOTOMETRIC, &strip.photometric);
    TIFFGetFieldDefaulted(in, TIFFTAG_YCBCRSUBSAMPLING, &strip.subsampling[0], &strip.subsampling[1]);
    strip.packed.resize(static_cast<size_t>(TIFFRawStripSize(in, 0)));
    TIFFReadRawStrip(in, 0, strip.packed.data(), static_cast<tmsize_t>(strip.packed.size()));
    uint32_t tableSize = 0;
    void* tables = nullptr;
    if (TIFFGetField(in, TIFFTAG_JPEGTABLES, &tableSize, &tables) && tables != nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(tables);
        strip.jpegTables.assign(bytes, bytes + tableSize);
    }
    // Colour JPEG strips come back as RGB, not as the stored YCbCr.
    TIFFSetField(in, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    strip.decoded.resize(static_cast<size_t>(TIFFStripSize(in)));
    TIFFReadEncodedStrip(in, 0, strip.decoded.data(), static_cast<tmsize_t>(strip.decoded.size()));
}

// Points at LibtiffWarnings' vector only while that function runs; messages arriving at other
// times are dropped.
thread_local std::vector<std::string>* collectedWarnings = nullptr;

void CollectMessage(const char* module, const char* format, va_list arguments) {
    char text[1024];
    // Messages longer than the buffer are cut to 1023 characters. Each entry reads "module: text",
    // with an empty module when there is none.
    std::vsnprintf(text, sizeof(text), format, arguments);
    if (collectedWarnings != nullptr) collectedWarnings->push_back(std::string(module ? module : "") + ": " + text);
}

// Reads the sub-directory a tag of the current directory points to, then returns to it.
void ReadSubDirectory(TIFF* tiff, ttag_t pointerTag, int (*read)(TIFF*, toff_t)) {
    // Reading an EXIF or GPS directory replaces the current directory. Restoring it by number lets
    // the caller's TIFFReadDirectory chain carry on from the main directory.
    const tdir_t current = TIFFCurrentDirectory(tiff);
    toff_t offset = 0;
    // A missing tag or a zero offset means there is no sub-directory, and nothing is read.
    if (TIFFGetField(tiff, pointerTag, &offset) == 1 && offset != 0) {
        read(tiff, offset);
        TIFFSetDirectory(tiff, current);
    }
}

}  // namespace

std::vector<std::string> LibtiffWarnings(const std::filesystem::path& path) {
    std::vector<std::string> warnings;
    collectedWarnings = &warnings;
    // Errors are collected too, so a file that fails to open still reports why.
    TIFFSetWarningHandler(CollectMessage);
    TIFFSetErrorHandler(CollectMessage);
    if (TIFF* tiff = TIFFOpen(path.string().c_str(), "r")) {
        // Visits each main directory with its EXIF and GPS sub-directories, so messages from all
        // of them are gathered.
        do {
            ReadSubDirectory(tiff, TIFFTAG_EXIFIFD, TIFFReadEXIFDirectory);
            ReadSubDirectory(tiff, TIFFTAG_GPSIFD, TIFFReadGPSDirectory);
        } while (TIFFReadDirectory(tiff) == 1);
        TIFFClose(tiff);
    }
    SilenceLibtiff();
    collectedWarnings = nullptr;
    return warnings;
}

TMemoryTiff::TMemoryTiff(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    SilenceLibtiff();
    // Passes this object as the client handle, which the static callbacks cast back. tiff_ stays
    // null when libtiff refuses the bytes, and PageCount then answers 0.
    tiff_ = TIFFClientOpen("memory", "r", this, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc, UnmapProc);
}

TMemoryTiff::~TMemoryTiff() {
    if (tiff_) TIFFClose(tiff_);
}

int TMemoryTiff::PageCount() { return tiff_ ? TIFFNumberOfDirectories(tiff_) : 0; }

std::optional<TOracleTiffPage> TMemoryTiff::Page(int index) {
    if (!tiff_ || !TIFFSetDirectory(tiff_, static_cast<tdir_t>(index))) return std::nullopt;
    TOracleTiffPage page;
    TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &page.width);
    TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &page.height);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &page.bitsPerSample);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &page.samplesPerPixel);
    TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &page.photometric);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_COMPRESSION, &page.compression);
    // Each row is sized by TIFFScanlineSize for the selected directory. Any failed row makes the
    // whole page none rather than a partial one.
    for (uint32_t y = 0; y < page.height; ++y) {
        std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tiff_)));
        if (TIFFReadScanline(tiff_, row.data(), y, 0) < 0) return std::nullopt;
        page.rows.push_back(std::move(row));
    }
    return page;
}

tsize_t TMemoryTiff::ReadProc(thandle_t h, tdata_t buffer, tsize_t size) {
    auto* self = static_cast<TMemoryTiff*>(h);
    // The read is clamped to the bytes left. For example, size 100, position 90 and a request for
    // 20 give 10. A position at or past the end gives 0.
    const auto n = std::min<tsize_t>(size, static_cast<tsize_t>(self->bytes_.size()) - self->position_);
    if (n <= 0) return 0;
    std::memcpy(buffer, self->bytes_.data() + self->position_, static_cast<size_t>(n));
    self->position_ += n;
    return n;
}

toff_t TMemoryTiff::SeekProc(thandle_t h, toff_t offset, int whence) {
    auto* self = static_cast<TMemoryTiff*>(h);
    // SEEK_SET counts from 0, SEEK_CUR from the current position, and any other whence from the
    // end of the bytes.
    const auto base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? self->position_
                                           : static_cast<tsize_t>(self->bytes_.size());
    self->position_ = base + static_cast<tsize_t>(offset);
    return static_cast<toff_t>(self->position_);
}

TOracleRaster OracleRaster(const std::filesystem::path& path, int index) {
    SilenceLibtiff();
    TOracleRaster raster;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr) return raster;
    // Pages is filled even when the requested index does not exist. Width, Height and Pixels then
    // stay at their defaults.
    raster.Pages = TIFFNumberOfDirectories(tiff);
    if (TIFFSetDirectory(tiff, static_cast<tdir_t>(index))) {
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &raster.Width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &raster.Height);
        raster.Pixels.resize(size_t{raster.Width} * raster.Height);
        // Pixels are packed RGBA words, turned to top-left order. Passing 0 for stopOnError lets
        // libtiff carry on past errors, and a failed read leaves Pixels empty.
        if (!TIFFReadRGBAImageOriented(tiff, raster.Width, raster.Height, raster.Pixels.data(), ORIENTATION_TOPLEFT, 0)) {
            raster.Pixels.clear();
        }
    }
    TIFFClose(tiff);
    return raster;
}

std::vector<uint8_t> PatternRows(const TTiffWriteOrder& order) {
    // Rows are packed to whole bytes. For example, width 3 with 1 sample of 4 bits gives (12 + 7)
    // / 8 = 2 bytes.
    const size_t rowBytes = (size_t{order.width} * order.samples * order.bits + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * order.height);
    for (size_t y = 0; y < order.height; ++y) {
        // A fixed function of column and row that wraps modulo 256, so a reader can rebuild the
        // expected bytes.
        for (size_t i = 0; i < rowBytes; ++i) rows[y * rowBytes + i] = static_cast<uint8_t>(i * 37 + y * 71 + (i * y) % 5);
    }
    return rows;
}

bool WriteOracleTiff(const std::filesystem::path& path, const TTiffWriteOrder& order) {
    SilenceLibtiff();
    TIFF* out = TIFFOpen(path.c_str(), "w");
    if (out == nullptr) return false;
    SetPictureFields(out, order.width, order.height, order.samples, order.bits, order.photometric, order.compression,
                     order.rowsPerStrip == 0 ? order.height : order.rowsPerStrip);
    if (order.predictor != 0) TIFFSetField(out, TIFFTAG_PREDICTOR, order.predictor);
    if (order.extraSample != 0) TIFFSetField(out, TIFFTAG_EXTRASAMPLES, 1, &order.extraSample);
    if (order.photometric == PHOTOMETRIC_PALETTE) {
        // The colour map needs one entry per index value, 2^bits in all. For example, 4 bits give
        // 16 entries.
        const size_t entries = size_t{1} << order.bits;
        std::vector<uint16_t> red(entries), green(entries), blue(entries);
        for (size_t i = 0; i < entries; ++i) {
            // Each 8-bit level is multiplied by 257 to fill libtiff's 16-bit map entries. For
            // example, 255 × 257 = 65535.
            red[i] = static_cast<uint16_t>((i * 97 % 256) * 257);
            green[i] = static_cast<uint16_t>((255 - i * 31 % 256) * 257);
            blue[i] = static_cast<uint16_t>((i * 13 % 256) * 257);
        }
        TIFFSetField(out, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    const bool written = WriteScanlines(out, PatternRows(order), order.height);
    TIFFClose(out);
    return written;
}

TOraclePicture PatternPicture(uint32_t width, uint32_t height, uint16_t samples, uint16_t bits, uint16_t photometric) {
    TOraclePicture picture{width, height, samples, bits, photometric, {}};
    const size_t rowBytes = (size_t{width} * samples * bits + 7) / 8;
    picture.rows.resize(rowBytes * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (size_t i = 0; i < rowBytes; ++i) {
            const uint32_t x = static_cast<uint32_t>(i);
            // The value depends on the byte index, not the pixel. 1-bit pictures instead get
            // sparse 0xFF or 0x0F bytes.
            uint8_t value = static_cast<uint8_t>((x / 7 + y / 3) % 4 * 60 + (x == y ? 15 : 0));
            if (bits == 1) value = static_cast<uint8_t>((x + y / 4) % 5 == 0 ? 0xFF : (x * 8 == y ? 0x0F : 0x00));
            picture.rows[y * rowBytes + i] = value;
        }
        // The bits past the last pixel of a row are 0, as coders that code pixels give them back.
        const size_t usedBits = size_t{width} * samples * bits % 8;
        // For example, width 5 with 1 sample of 1 bit uses 5 bits. 0xFF00 >> 5 = 0x7F8 is cut to
        // 0xF8, keeping the top 5 bits.
        if (usedBits != 0) picture.rows[y * rowBytes + rowBytes - 1] &= static_cast<uint8_t>(0xFF00 >> usedBits);
    }
    return picture;
}

TOracleStrip TiffcpStrip(const TOraclePicture& picture, const std::string& tiffcpOptions, uint16_t compression) {
    SilenceLibtiff();
    const TempFolder folder;
    const auto plain = folder / "plain.tif";
    const auto copied = folder / "copied.tif";
    TOracleStrip strip;
    if (TIFF* out = TIFFOpen(plain.c_str(), "w")) {
        // The plain file is written as a single strip with the given compression.
        SetPictureFields(out, picture.width, picture.height, picture.samples, picture.bits, picture.photometric,
                         compression, picture.height);
        WriteScanlines(out, picture.rows, picture.height);
        TIFFClose(out);
    }
    // -r with the height asks tiffcp for one strip, so the first strip holds the whole picture.
    const std::string command = "tiffcp " + tiffcpOptions + " -r " + std::to_string(picture.height) + " " +
                                plain.string() + " " + copied.string();
    const bool copy = !tiffcpOptions.empty();
    // With no options the plain file itself is read. A failed tiffcp run, or a file that will not
    // open, leaves the strip at its defaults.
    if (!copy || RunTool(command)) {
        if (TIFF* in = TIFFOpen((copy ? copied : plain).c_str(), "r")) {
            ReadFirstStrip(in, strip);
            TIFFClose(in);
        }
    }
    return strip;
}

std::vector<uint8_t> WithMarkerAmidFirstStrip(std::vector<uint8_t> file) {
    size_t middle = 0;
    {
        // The reader gets its own copy and is closed at the end of this block, before the file's
        // bytes are changed.
        TMemoryTiff oracle(file);
        uint64_t* offsets = nullptr;
        uint64_t* counts = nullptr;
        if (!oracle.IsOpen() || !TIFFGetField(oracle.Handle(), TIFFTAG_STRIPOFFSETS, &offsets) ||
            !TIFFGetField(oracle.Handle(), TIFFTAG_STRIPBYTECOUNTS, &counts)) {
            return {};
        }
        // The offset sits halfway into the first strip. For example, offset 200 with 51 bytes
        // gives 225.
        middle = static_cast<size_t>(offsets[0] + counts[0] / 2);
    }
    // Empty when both bytes would not fit inside the file.
    if (middle + 1 >= file.size()) return {};
    file[middle] = 0xFF;
    file[middle + 1] = 0xD9;
    return file;
}

TOracleBlockPlace LastBlockPlace(const std::vector<uint8_t>& file) {
    TMemoryTiff oracle(file);
    TOracleBlockPlace last;
    if (!oracle.IsOpen()) return last;
    TIFF* tiff = oracle.Handle();
    const uint32_t blocks = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (uint32_t block = 0; block < blocks; ++block) {
        const uint64_t offset = TIFFGetStrileOffset(tiff, block);
        // Keeps the block with the highest offset, which is the one stored last. With >=, the
        // later block wins a tie.
        if (offset >= last.offset) last = {offset, TIFFGetStrileByteCount(tiff, block)};
    }
    return last;
}

std::string DecodeFaxWithLibtiff(const std::filesystem::path& folder, const std::string& coded, int width, int height,
                                 bool group4) {
    SilenceLibtiff();
    const std::filesystem::path path = folder / "fax.tif";
    TIFF* out = TIFFOpen(path.c_str(), "w");
    if (out == nullptr) return {};
    // Builds a one-strip, 1-bit TIFF around the given bytes so that libtiff's CCITT decoder reads
    // them as coded.
    SetPictureFields(out, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 1, PHOTOMETRIC_MINISWHITE,
                     group4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3, static_cast<uint32_t>(height));
    // For Group 3, the 2D option marks the data as using two-dimensional coding.
    if (!group4) TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    // Raw write: the coded bytes go into the file untouched.
    TIFFWriteRawStrip(out, 0, const_cast<char*>(coded.data()), static_cast<tmsize_t>(coded.size()));
    TIFFClose(out);
    TIFF* in = TIFFOpen(path.c_str(), "r");
    if (in == nullptr) return {};
    // The result is packed rows of whole bytes. For example, width 10 and height 2 give 2 × 2 = 4
    // bytes.
    std::string rows(static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height), '\0');
    const tmsize_t got = TIFFReadEncodedStrip(in, 0, rows.data(), static_cast<tmsize_t>(rows.size()));
    TIFFClose(in);
    // Only a decode that fills every row is answered; anything short gives an empty string.
    return got == static_cast<tmsize_t>(rows.size()) ? rows : std::string();
}

}  // namespace vantrel::testing
