/*
 * Decodes TIFF bytes held in memory with libtiff, as an independent check on TIFF output. The
 * constructor hands libtiff a set of static callbacks with this object as the handle; they read
 * and seek within the owned byte vector through one shared position. Page selects a directory and
 * reads every scanline into a plain record. The object is non-copyable because libtiff keeps its
 * address, and the handle is closed when the object is destroyed.
 */
#pragma once
#include <tiffio.h>

#include <cstring>
#include <optional>
#include <vector>

// Reads TIFF files from memory with libtiff, the independent decoder the TIFF output is checked
// against.
namespace vantrel::testing {

struct TOracleTiffPage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 0;
    uint16_t samplesPerPixel = 0;
    uint16_t photometric = 0;
    uint16_t compression = 0;
    // Each row is TIFFScanlineSize bytes, as libtiff returns it for the page.
    std::vector<std::vector<uint8_t>> rows;  // decoded scanlines, top row first
};

class TMemoryTiff {
public:
    explicit TMemoryTiff(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        // Null handlers keep libtiff from printing on malformed files; failures show up as a null
        // handle or nullopt.
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        // tiff_ stays null if the bytes are not a readable TIFF, and IsOpen reports that.
        tiff_ = TIFFClientOpen("memory", "r", this, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                               UnmapProc);
    }
    ~TMemoryTiff() {
        if (tiff_) TIFFClose(tiff_);
    }
    TMemoryTiff(const TMemoryTiff&) = delete;
    TMemoryTiff& operator=(const TMemoryTiff&) = delete;

    bool IsOpen() const { return tiff_ != nullptr; }
    int PageCount() { return tiff_ ? TIFFNumberOfDirectories(tiff_) : 0; }

    // The decoded page, or nothing when libtiff cannot read it.
    std::optional<TOracleTiffPage> Page(int index) {
        if (!tiff_ || !TIFFSetDirectory(tiff_, static_cast<tdir_t>(index))) return std::nullopt;
        TOracleTiffPage page;
        TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &page.width);
        TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &page.height);
        // Fields with TIFF defaults use TIFFGetFieldDefaulted. Width, height and photometric stay
        // 0 when the tag is absent.
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &page.bitsPerSample);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &page.samplesPerPixel);
        TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &page.photometric);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_COMPRESSION, &page.compression);
        for (uint32_t y = 0; y < page.height; ++y) {
            std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tiff_)));
            // A failed scanline read discards the whole page.
            if (TIFFReadScanline(tiff_, row.data(), y, 0) < 0) return std::nullopt;
            page.rows.push_back(std::move(row));
        }
        return page;
    }

    TIFF* Handle() { return tiff_; }

private:
    static tsize_t ReadProc(thandle_t h, tdata_t buffer, tsize_t size) {
        auto* self = static_cast<TMemoryTiff*>(h);
        // n is the requested size limited to the bytes left. A position at or past the end gives n
        // <= 0, and the read returns 0.
        const auto n = std::min<tsize_t>(size, static_cast<tsize_t>(self->bytes_.size()) - self->position_);
        if (n <= 0) return 0;
        std::memcpy(buffer, self->bytes_.data() + self->position_, static_cast<size_t>(n));
        self->position_ += n;
        return n;
    }
    // The file is opened "r", so writes are refused by returning 0 bytes.
    static tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }
    static toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
        auto* self = static_cast<TMemoryTiff*>(h);
        // SEEK_SET counts from 0, SEEK_CUR from the current position, and anything else from the
        // end.
        const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self->position_ : static_cast<tsize_t>(self->bytes_.size());
        self->position_ = base + static_cast<tsize_t>(offset);
        return static_cast<toff_t>(self->position_);
    }
    static int CloseProc(thandle_t) { return 0; }
    static toff_t SizeProc(thandle_t h) { return static_cast<TMemoryTiff*>(h)->bytes_.size(); }
    // Returning 0 declines memory mapping, so libtiff reads through ReadProc.
    static int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
    static void UnmapProc(thandle_t, tdata_t, toff_t) {}

    std::vector<uint8_t> bytes_;
    // The cursor shared by ReadProc and SeekProc.
    tsize_t position_ = 0;
    TIFF* tiff_ = nullptr;
};

}  // namespace vantrel::testing
