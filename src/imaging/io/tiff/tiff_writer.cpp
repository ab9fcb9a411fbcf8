/*
 * Writes one little-endian TIFF image, either as a new file or spliced into the directory chain of
 * an existing one. IEWriteTIFFStream collects the metadata tags in a TIETIFFTagList, picks the
 * working picture and its fitted write variables, and hands them to WritePicture. WritePicture
 * adds the layout tags, writes the strips, and records their offsets and the remaining tags.
 * IETIFFWriteDirectory then writes the directory, and the header or the chosen chain link is
 * patched to point at it. All offsets count from the stream position where the header starts, and
 * failures gather in the shared Aborting flag.
 */
#include "imaging/io/tiff/tiff_writer.h"

#include <array>
#include <memory>
#include <unordered_set>

#include "coding/little_endian.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_directory_writer.h"
#include "imaging/io/tiff/tiff_exif_tags.h"
#include "imaging/io/tiff/tiff_metadata_tags.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/io/tiff/tiff_strip_writer.h"
#include "imaging/io/tiff/tiff_write_vars.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_flip.h"

namespace vantrel {

namespace {

// The header holds the byte order, the number 42 and the first directory's offset, each directory
// entry takes 12 bytes, and the chain walk stops after this many directories.
constexpr int64_t kHeaderSize = 8;
constexpr int64_t kEntrySize = 12;
constexpr int32_t kMaxDirectories = 65536;
// An ExtraSamples value of 2 marks the extra sample as unassociated alpha.
constexpr uint16_t kUnassociatedAlpha = 2;

// Bytes a short read leaves untouched stay zero, so a link past the end of the stream reads as 0
// and ends the chain.
uint32_t ReadLE32At(TStream& stream, int64_t position) {
    std::array<uint8_t, 4> bytes{};
    stream.SetPosition(position);
    stream.Read(bytes.data(), 4);
    return GetLE32(bytes.data());
}

uint16_t ReadLE16At(TStream& stream, int64_t position) {
    std::array<uint8_t, 2> bytes{};
    stream.SetPosition(position);
    stream.Read(bytes.data(), 2);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

// A short write only raises the flag; the position is not restored here.
void WriteLE32At(TStream& stream, int64_t position, uint32_t value, bool& aborting) {
    std::vector<uint8_t> bytes;
    AppendLE32(bytes, value);
    stream.SetPosition(position);
    if (stream.Write(bytes.data(), 4) < 4) aborting = true;
}

// Where the new directory goes into an existing file's chain.
struct TInsertion {
    int64_t LinkPosition = 0;  // the link to point at the new directory
    uint32_t Next = 0;         // the directory the new one points to
    int32_t ImageCount = 0;    // images in the file before the insertion
};

// Walks the directory chain (offsets from the header at start) up to the terminating link;
// a chain that loops or leaves the stream ends there.
TInsertion FindInsertion(TStream& stream, int64_t start, int32_t index) {
    // Insertion is chosen once, at the first link where ImageCount equals index or the chain ends;
    // the walk goes on so that ImageCount reaches the total. For example, with three images and
    // index 1, the link inside directory 0 is kept with Next pointing at directory 1, and
    // ImageCount ends at 3. A negative index, or one at or past the count, appends the image at
    // the end.
    TInsertion insertion;
    bool found = false;
    std::unordered_set<uint32_t> visited;
    int64_t link = start + 4;
    for (;;) {
        const uint32_t next = ReadLE32At(stream, link);
        // The 2-byte entry count must lie inside the stream. A revisited offset means the chain
        // loops.
        const bool ends = next == 0 || !visited.insert(next).second || start + next + 2 > stream.Size() ||
                          insertion.ImageCount >= kMaxDirectories;
        if (!found && (insertion.ImageCount == index || ends)) {
            // At the end of the chain, Next is 0, so the new directory becomes the last one.
            insertion = TInsertion{link, ends ? 0 : next, insertion.ImageCount};
            found = true;
        }
        if (ends) break;
        ++insertion.ImageCount;
        // The next-directory link follows the count and the entries: a directory at 8 with 10
        // entries has its link at start + 8 + 2 + 120.
        link = start + next + 2 + int64_t{ReadLE16At(stream, start + next)} * kEntrySize;
    }
    return insertion;
}

void AddBitsPerSample(TIETIFFTagList& list, TStream& stream, TIEBitmap& working, const TTIFFWriteVars& vars,
                      bool& aborting) {
    const int32_t samples = IETIFFOutputSamples(vars, working);
    // A bilevel picture always gets 1 bit per sample, whatever BitsPerSample says.
    const uint16_t bits = working.GetPixelFormat() == ie1g ? 1 : static_cast<uint16_t>(vars.BitsPerSample);
    const std::vector<uint16_t> values(size_t(samples), bits);
    IETIFFAddShortArray(list, stream, 258, aborting, values);
}

// State 7 (CIELab) maps to the TIFF value 8, and every unknown state falls back to RGB.
uint16_t PhotometricTag(const TTIFFWriteVars& vars) {
    switch (vars.PhotometricState) {
        case 0: return 0;
        case 1: return 1;
        case 3: return 3;
        case 5: return 5;
        case 6: return 6;
        case 7: return 8;
        default: return 2;
    }
}

// The map holds 2^bits entries per plane, with bits capped at 8: all reds, then all greens, then
// all blues. Each 8-bit component is scaled by 257, so 255 becomes 65535. Entries past ColorMap
// stay black; at 4 bits, the green of entry i sits at 16 + i.
void AddColorMap(TIETIFFTagList& list, TStream& stream, const TTIFFWriteVars& vars, bool& aborting) {
    const size_t entries = std::min<size_t>(size_t{1} << std::min(vars.BitsPerSample, 8), vars.ColorMap.size());
    std::vector<uint16_t> values(3 * (size_t{1} << std::min(vars.BitsPerSample, 8)), 0);
    const size_t stride = values.size() / 3;
    for (size_t i = 0; i < entries; ++i) {
        values[i] = static_cast<uint16_t>(vars.ColorMap[i].r * 257);
        values[stride + i] = static_cast<uint16_t>(vars.ColorMap[i].g * 257);
        values[2 * stride + i] = static_cast<uint16_t>(vars.ColorMap[i].b * 257);
    }
    IETIFFAddShortArray(list, stream, 320, aborting, values);
}

// Old-style JPEG: baseline process, the interchange stream, and 2 x 2 chroma subsampling.
void AddOldJpegTags(TIETIFFTagList& list, TStream& stream, const TTIFFStrips& strips, bool& aborting) {
    // These are JPEGProc, the JPEGInterchangeFormat offset and length from the strip writer, and
    // YCbCrSubsampling.
    IETIFFAddShort(list, 512, 1);
    IETIFFAddLong(list, 513, strips.JpegInterchange);
    IETIFFAddLong(list, 514, strips.JpegInterchangeLength);
    const std::array<uint16_t, 2> subsampling = {2, 2};
    IETIFFAddShortArray(list, stream, 530, aborting, subsampling);
}

// The tags before the pixels: the description, then the Exif and GPS tags when the parameters
// carry Exif data (read from an Exif directory or from the image directory alone), else the
// resolution. TIFFImageDescription, which the TIFF options edit, goes before the Exif one.
void AddMetadataTags(TIETIFFTagList& list, TStream& stream, TIOParamsVals& params, bool& aborting) {
    IETIFFAddString(list, stream, 270, aborting, params.TIFFImageDescription);
    if (IEHasExifToWrite(params)) {
        IETIFFWriteExifTags(list, stream, params, aborting);
        return;
    }
    IETIFFAddRational(list, stream, 282, static_cast<uint32_t>(std::max(params.DpiX, 0)), 1, aborting);
    IETIFFAddRational(list, stream, 283, static_cast<uint32_t>(std::max(params.DpiY, 0)), 1, aborting);
    IETIFFAddShort(list, 296, 2);
}

bool IsFaxTag(uint16_t tag) { return tag == tcModifiedHuffman || tag == tcGroup3 || tag == tcGroup4; }

// The picture's tags and pixels.
void WritePicture(TStream& stream, TIETIFFTagList& list, TIEBitmap& working, TTIFFWriteVars& vars,
                  TIECodecProgress& progress, TIOParamsVals& params) {
    // This is one flag shared with the caller and the strip writer.
    bool& aborting = *progress.Aborting;
    IETIFFAddLong(list, 256, static_cast<uint32_t>(working.GetWidth()));
    IETIFFAddLong(list, 257, static_cast<uint32_t>(working.GetHeight()));
    IETIFFDecideAlpha(vars, working);
    AddBitsPerSample(list, stream, working, vars, aborting);
    IETIFFAddShort(list, 259, vars.CompressionTag);
    // A bilevel picture whose state is above 1 gets no PhotometricInterpretation tag.
    if (working.GetPixelFormat() != ie1g || vars.PhotometricState <= 1) IETIFFAddShort(list, 262, PhotometricTag(vars));
    IETIFFAddString(list, stream, 269, aborting, params.TIFFDocumentName);
    if (IsFaxTag(vars.CompressionTag)) {
        // For fax compressions the tags are FillOrder, PlanarConfiguration 1 (chunky) and
        // CleanFaxData 0.
        IETIFFAddShort(list, 266, static_cast<uint16_t>(vars.FillOrder));
        IETIFFAddShort(list, 284, 1);
        IETIFFAddShort(list, 327, 0);
    }
    // The pixels go to the stream now, before the directory, so their offsets are known when the
    // tags are added.
    const TTIFFStrips strips = IETIFFWriteStrips(stream, list.HeaderPosition, working, vars, progress);
    // A single strip declares the whole height as RowsPerStrip.
    IETIFFAddLong(list, 278, static_cast<uint32_t>(strips.Offsets.size() == 1 ? working.GetHeight() : strips.RowsPerStrip));
    IETIFFAddLongArray(list, stream, 273, aborting, strips.Offsets);
    IETIFFAddLongArray(list, stream, 279, aborting, strips.ByteCounts);
    // After a failure no more tags are added; the caller still writes the directory with those
    // gathered so far.
    if (aborting) return;
    IETIFFAddShort(list, 277, static_cast<uint16_t>(IETIFFOutputSamples(vars, working)));
    if (vars.Predictor == 2) IETIFFAddShort(list, 317, 2);
    // Without ExtraSamples readers would take the fourth sample for something else than alpha.
    if (vars.WriteAlpha) IETIFFAddShort(list, 338, kUnassociatedAlpha);
    IETIFFAddString(list, stream, 285, aborting, params.TIFFPageName);
    if (params.TIFFXPos != 0) IETIFFAddRational(list, stream, 286, uint32_t(params.TIFFXPos) * 10000u, 10000, aborting);
    if (params.TIFFYPos != 0) IETIFFAddRational(list, stream, 287, uint32_t(params.TIFFYPos) * 10000u, 10000, aborting);
    if (vars.CompressionTag == tcOldJpeg) AddOldJpegTags(list, stream, strips, aborting);
    // The options of a fax compression belong to it alone: T4Options to Group 3, T6Options to Group 4.
    if (vars.CompressionTag == tcGroup3) IETIFFAddLong(list, 292, vars.TwoDimensional ? 1 : 0);
    if (vars.CompressionTag == tcGroup4) IETIFFAddLong(list, 293, 0);
    // NewSubfileType 0 marks a full-resolution image.
    IETIFFAddLong(list, 254, 0);
    if (params.TIFFPageNumber >= 0 || params.TIFFPageCount >= 0) {
        const std::array<uint16_t, 2> page = {static_cast<uint16_t>(params.TIFFPageNumber),
                                              static_cast<uint16_t>(params.TIFFPageCount)};
        IETIFFAddShortArray(list, stream, 297, aborting, page);
    }
    // A ColorMap is written only for palette output.
    if (vars.PhotometricState == 3) AddColorMap(list, stream, vars, aborting);
    IETIFFAddIPTC(list, stream, params, aborting);
    IETIFFAddXMP(list, stream, params, aborting);
    IETIFFAddImagingAnnot(list, stream, params, aborting);
}

}  // namespace

// Everything written here is positioned relative to start, so the image may sit inside a larger
// stream.
int32_t IEWriteTIFFStream(TStream& stream, bool append, TIEBitmap* bitmap, TIECodecProgress& progress,
                          TIOParamsVals& params) {
    bool& aborting = *progress.Aborting;
    const int64_t start = stream.Position();
    TInsertion insertion;
    if (append) {
        std::array<uint8_t, 4> signature{};
        // Only "II" (little-endian) files can be appended to; the function then answers 0 with
        // Aborting set.
        if (stream.Read(signature.data(), 4) < 4 || signature[0] != 'I' || signature[1] != 'I') {
            aborting = true;
            return 0;
        }
        insertion = FindInsertion(stream, start, params.TIFFImageIndex);
        // The new image's data goes after everything already in the file.
        stream.Seek(0, SeekOrigin::End);
    } else {
        // A zeroed placeholder header is written, to be patched once the directory offset is
        // known.
        const std::vector<uint8_t> header(kHeaderSize, 0);
        if (stream.Write(header.data(), kHeaderSize) < kHeaderSize) aborting = true;
    }
    TIETIFFTagList list;
    list.HeaderPosition = start;
    AddMetadataTags(list, stream, params, aborting);
    // Without a picture, the directory carries only the metadata tags.
    if (bitmap != nullptr && !bitmap->IsEmpty()) {
        std::unique_ptr<TIEBitmap> copy;
        TIEBitmap* working = &IETIFFWorkingBitmap(*bitmap, params, copy);
        TTIFFWriteVars vars = IETIFFFitWriteVars(*working, params);
        // The pixels are inverted on a copy, so the caller's picture is never changed. A copy
        // already made by the conversion is inverted in place.
        if (vars.PhotometricState == 0) {
            // The fax coders take set bits as black.
            if (!copy) {
                copy = std::make_unique<TIEBitmap>();
                copy->Assign(*working);
            }
            IEInvertBitmap(*copy);
            working = copy.get();
        }
        WritePicture(stream, list, *working, vars, progress, params);
    }
    bool directoryFailed = false;
    // An appended directory links to the image it is inserted before; a new file's directory ends
    // the chain.
    const uint32_t directory = IETIFFWriteDirectory(list, stream, directoryFailed, append ? insertion.Next : 0);
    const int64_t end = stream.Position();
    if (append) {
        // Only after the directory exists is the old link redirected to it, so the chain stays
        // intact until then.
        WriteLE32At(stream, insertion.LinkPosition, directory, directoryFailed);
    } else {
        std::vector<uint8_t> header = {'I', 'I', 42, 0};
        AppendLE32(header, directory);
        stream.SetPosition(start);
        if (stream.Write(header.data(), kHeaderSize) < kHeaderSize) directoryFailed = true;
    }
    // The stream is left after the written data, not at the patched header.
    stream.SetPosition(end);
    if (directoryFailed) aborting = true;
    // For an append, ImageCount is the count before the insertion, so the new image adds one.
    return append ? insertion.ImageCount + 1 : 1;
}

// The codec table entry always writes a new file.
void IETIFFCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      TIECodecExtras&) {
    IEWriteTIFFStream(stream, false, &bitmap, progress, params);
}

}  // namespace vantrel
