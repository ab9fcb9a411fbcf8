#include "fuzz_entries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "conversion/codec_table.h"
#include "conversion/codecs/exif_block.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/pnm_reader.h"
#include "conversion/codecs/tga_codec.h"
#include "conversion/codecs/wbmp_codec.h"
#include "conversion/iparams.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/metadata_lists.h"
#include "conversion/script/script_clipboard_block.h"
#include "conversion/script/script_line.h"
#include "conversion/startup.h"
#include "export/color_map.h"
#include "export/slide_show_payload.h"
#include "formats/decoders/ccitt_decoders.h"
#include "formats/decoders/lz77_decoder.h"
#include "formats/decoders/lzw_decoders.h"
#include "formats/decoders/pcd_decoder.h"
#include "formats/decoders/run_length_decoders.h"
#include "formats/decoders/thunder_decoder.h"
#include "formats/decoders/tiff_jpeg_decoder.h"
#include "formats/gif/gif_image.h"
#include "formats/gif/gif_painter_clock.h"
#include "formats/png/png_image.h"
#include "formats/readers/autodesk_graphic.h"
#include "formats/readers/cut_graphic.h"
#include "formats/readers/eps_graphic.h"
#include "formats/readers/gif_graphic.h"
#include "formats/readers/pcd_graphic.h"
#include "formats/readers/pcx_graphic.h"
#include "formats/readers/png_graphic.h"
#include "formats/readers/ppm_graphic.h"
#include "formats/readers/psd_graphic.h"
#include "formats/readers/psp_graphic.h"
#include "formats/readers/rla_graphic.h"
#include "formats/readers/sgi_graphic.h"
#include "formats/readers/targa_graphic.h"
#include "formats/readers/tiff_graphic.h"
#include "imaging/io/formats/camera_raw.h"
#include "imaging/io/formats/ciff_heap.h"
#include "imaging/io/formats/ie_avi_reader.h"
#include "imaging/io/formats/ie_psd_codec.h"
#include "imaging/io/ie_format_detection.h"
#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/ie_stream_peek.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/ccitt_fax_decoder.h"
#include "imaging/io/tiff/tiff_directory_reader.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_exif_block.h"
#include "imaging/model/ie_icc.h"
#include "imaging/model/ie_imaging_annot.h"
#include "imaging/model/ie_iptc_info_list.h"
#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_selection_stream.h"
#include "imaging/model/ie_xmp.h"
#include "imaging/model/memo_clipboard_block.h"
#include "imaging/proc/ie_dib_transfer.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/ini_document.h"
#include "platform/picture_limits.h"
#include "platform/shell/column_width_stream.h"
#include "platform/shell/id_list_array_block.h"
#include "platform/shell/locator_stream.h"
#include "platform/stream.h"

namespace vantrel::fuzz {
namespace {

// Runs a reader on the bytes; the program's own errors are the expected way to refuse them.
template <typename Reader>
void Guarded(Reader&& reader) {
    try {
        reader();
    } catch (const Error&) {
    }
}

TReadOnlyMemoryStream StreamOver(std::span<const uint8_t> data) {
    return TReadOnlyMemoryStream(data.data(), static_cast<int64_t>(data.size()));
}

// Readers with the same shape: stream and bitmap in, success out.
template <bool (*Read)(TStream&, TBitmap&)>
void ReadBitmap(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TBitmap bitmap;
        Read(stream, bitmap);
    });
}

bool ReadBmp(TStream& stream, TBitmap& bitmap) {
    bitmap.LoadFromStream(stream);
    return true;
}
bool ReadJpeg(TStream& stream, TBitmap& bitmap) {
    TIParams params;
    return ReadJpegStream(stream, bitmap, params, false);
}
bool ReadGif(TStream& stream, TBitmap& bitmap) {
    TIParams params;
    return ReadGifStream(stream, bitmap, false, params);
}
bool ReadPng(TStream& stream, TBitmap& bitmap) {
    TIParams params;
    return ReadPngStream(stream, bitmap, false, params);
}
bool ReadTga(TStream& stream, TBitmap& bitmap) { return ReadTgaStream(stream, bitmap, false); }
bool ReadPcx(TStream& stream, TBitmap& bitmap) { return ReadPcxStream(stream, bitmap, stream.Size(), false); }
bool ReadPnm(TStream& stream, TBitmap& bitmap) { return ReadPnmStream(stream, bitmap, false); }

// Loaded graphics are also drawn, which plays metafile records and applies icon masks.
template <typename Graphic>
void LoadAndDraw(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        Graphic graphic;
        graphic.LoadFromStream(stream);
        TBitmap canvasBitmap;
        canvasBitmap.SetPixelFormat(pf24bit);
        canvasBitmap.SetSize(32, 32);
        canvasBitmap.Canvas().StretchDraw(TRect{0, 0, 32, 32}, graphic);
    });
}

// Every content test of the codec table, as the loader runs them on a file of unknown extension.
// No two accept the same bytes, except a TGA without its footer and a WBMP, the two formats
// without a magic number (the table's order then reads the file as TGA).
void TestContent(std::span<const uint8_t> data) {
    Guarded([&] {
        std::vector<std::string_view> accepting;
        for (const TCodecRow& row : CodecTable()) {
            TReadOnlyMemoryStream stream = StreamOver(data);
            if (row.IsFormatStream != nullptr && row.IsFormatStream(stream)) accepting.push_back(row.TypeName);
        }
        const bool bothWithoutMagic = accepting == std::vector<std::string_view>{"TGA", "WBMP"};
        if (accepting.size() > 1 && !bothWithoutMagic) std::abort();
    });
}

// Detection must raise nothing and leave the stream where it found it.
void DetectFormat(std::span<const uint8_t> data) {
    TReadOnlyMemoryStream stream = StreamOver(data);
    const int64_t start = data.size() > 3 ? 3 : 0;
    stream.SetPosition(start);
    IEFindStreamFormat(stream);
    if (stream.Position() != start) std::abort();
}

// Walks the directory chain of a TIFF structure and reads every entry in each typed way.
void ReadImagingTags(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        if (data.size() < 8) return;
        TTIFFDirectory directory;
        directory.IntelOrder = data[0] == 'I';
        directory.Stream = &stream;
        const uint32_t first = directory.IntelOrder ? GetLE32(&data[4]) : IEGetBE32(&data[4]);
        int32_t count = 0;
        for (int32_t index = 0; index < 4 && IETIFFReadDirectory(index, first, directory, count); ++index) {
            for (const TTIFFTagEntry& entry : directory.Tags) {
                IETIFFGetIntegerItem(directory, entry.Tag, 3);
                IETIFFGetIntegerArray(directory, entry.Tag);
                IETIFFGetRationalItem(directory, entry.Tag, 1);
                IETIFFGetRawData(directory, entry.Tag);
                IETIFFGetString(directory, entry.Tag);
                IETIFFGetWideString(directory, entry.Tag);
            }
            int32_t bits = 0;
            IETIFFReadBitsPerSample(directory, bits);
        }
        stream.SetPosition(0);
        IETIFFIsCameraRaw(stream);
    });
}

void ReadExif(std::span<const uint8_t> data) {
    Guarded([&] {
        TIParams params;
        ParseExifApp1(data, params);
    });
}

void ReadIptc(std::span<const uint8_t> data) {
    Guarded([&] {
        conversion::TIEIPTCInfoList list;
        list.LoadFromBuffer(data.data(), static_cast<int>(std::min<size_t>(data.size(), INT32_MAX)));
    });
}

int ClampedLength(std::span<const uint8_t> data) { return static_cast<int>(std::min<size_t>(data.size(), INT32_MAX)); }

// An Exif block read into the imaging parameters, written back and read again.
void ReadImagingExif(std::span<const uint8_t> data) {
    Guarded([&] {
        TIOParamsVals params;
        if (!IELoadExifFromBuffer(data.data(), ClampedLength(data), params)) {
            TReadOnlyMemoryStream stream = StreamOver(data);
            const int64_t header = IEFindTIFFHeaderInStream(stream);
            if (header < 0) return;
            stream.SetPosition(header);
            IELoadExifFromTIFFStream(stream, params);
        }
        const std::vector<uint8_t> block = IESaveExifToBuffer(params);
        TIOParamsVals again;
        IELoadExifFromBuffer(block.data(), static_cast<int>(block.size()), again);
    });
}

void ReadImagingIptc(std::span<const uint8_t> data) {
    Guarded([&] {
        TIEIPTCInfoList list;
        list.LoadFromBuffer(data.data(), ClampedLength(data));
        const std::vector<uint8_t> wrapped = list.SaveToBuffer(true);
        list.LoadFromBuffer(wrapped.data(), static_cast<int>(wrapped.size()));
        list.SaveToBuffer(false);
    });
}

// A colour profile opened and, when LittleCMS takes it, used on a run of pixels of each layout;
// the bytes also go through the XMP packet search.
void ReadImagingIcc(std::span<const uint8_t> data) {
    Guarded([&] {
        IEFindXMPPacket(data.data(), ClampedLength(data));
        TIEICC profile, srgb;
        profile.LoadFromBuffer(data.data(), ClampedLength(data));
        if (!profile.IsValid()) return;
        srgb.LoadSystemSRGB();
        uint8_t source[4 * 6] = {0, 64, 128, 255, 32, 16, 200, 100, 50, 25, 12, 6, 3, 1, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        uint8_t dest[3 * 4] = {};
        for (uint8_t format = iecfRGB; format <= iecf3Channel; ++format)
            profile.Transform(srgb, format, iecfBGR, 0, 0, source, dest, 4);
    });
}

void ReadTagDirectory(std::span<const uint8_t> data) {
    Guarded([&] {
        conversion::TIETagsHandler handler;
        handler.Stream().Write(data.data(), static_cast<int64_t>(data.size()));
        handler.Stream().SetPosition(0);
        handler.ReadTags();
    });
}

void ParseScript(std::span<const uint8_t> data) {
    Guarded([&] {
        const std::string_view line(reinterpret_cast<const char*>(data.data()), data.size());
        std::string name;
        PTFuntype params;
        if (ParseScriptLine(line, name, params)) FormatScriptLine(name, params);
    });
}

// Reads the text as an ini file, then queries and edits it the way settings and language files
// are used.
void ReadScriptClipboard(std::span<const uint8_t> data) {
    if (const auto row = DecodeScriptClipboardBlock(data)) EncodeScriptClipboardBlock(*row);
}

void ReadIni(std::span<const uint8_t> data) {
    Guarded([&] {
        IniDocument document(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        for (const std::string& section : document.SectionNames()) {
            for (const std::string& key : document.Keys(section)) document.Value(section, key);
            document.Entries(section);
        }
        document.SetValue("Fuzz", "Key", "Value");
        document.DeleteKey("Fuzz", "Key");
        document.Text();
    });
}

// A file of this process in the temporary folder, removed at exit.
struct ProcessTemporaryFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vantrel-fuzz-" + std::to_string(getpid()) + ".lng");
    ~ProcessTemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// Loads the bytes as a language file (read from disk, as the program does), then formats every
// message with the arguments callers give; the bytes themselves are also used as a format.
void ReadLanguage(std::span<const uint8_t> data) {
    static const ProcessTemporaryFile temporary;
    const std::filesystem::path& file = temporary.path;
    Guarded([&] {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                    static_cast<std::streamsize>(data.size()));
        const TLanguageMessagesScope english;
        LoadLanguageMessages(file.string());
#define VANTREL_FORMAT_MESSAGE(name, english) FormatText(LanguageMessages.name, {"file.png", 7, "more"});
        VANTREL_LANGUAGE_MESSAGES(VANTREL_FORMAT_MESSAGE)
#undef VANTREL_FORMAT_MESSAGE
        FormatText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), {"text", 1});
    });
}

// A clock whose waits pass at once, so that whole animations play in a moment; scheduled steps
// wait in a queue until RunSteps.
class InstantClock : public TGIFPainterClock {
public:
    int64_t NowMilliseconds() override { return now_; }
    void Sleep(int64_t milliseconds) override { now_ += milliseconds; }
    void Schedule(int64_t milliseconds, std::function<void()> step) override {
        steps_.emplace_back(now_ + milliseconds, std::move(step));
    }
    // Runs at most count steps (an endless animation never runs out of them).
    void RunSteps(int count) {
        for (; count > 0 && !steps_.empty(); --count) {
            auto [due, step] = std::move(steps_.front());
            steps_.pop_front();
            now_ = std::max(now_, due);
            step();
        }
    }

private:
    int64_t now_ = 0;
    std::deque<std::pair<int64_t, std::function<void()>>> steps_;
};

// Loads a PNG through the picture class and saves what it decoded.
void LoadAndSavePngImage(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TPNGImage image;
        image.LoadFromStream(stream);
        TMemoryStream saved;
        image.SaveToStream(saved);
    });
}

// Loads a GIF, renders every frame, plays the animation through once and saves it again.
void PlayGifImage(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TGIFImage image;
        const auto clock = std::make_shared<InstantClock>();
        image.Clock = clock;
        image.LoadFromStream(stream);
        for (const auto& frame : image.Images()) frame->FrameBitmap();
        TBitmap canvas;
        canvas.SetPixelFormat(pf24bit);
        canvas.SetSize(32, 32);
        image.PaintOptions = goAnimate | goTransparent | goDirectDraw | goClearOnLoop;
        image.Draw(canvas.Canvas(), TRect{0, 0, 32, 32});
        // The default options: an asynchronous painter into the screen bitmap.
        image.PaintOptions = TGIFImage().PaintOptions | goTile;
        image.Draw(canvas.Canvas(), TRect{0, 0, 32, 32});
        clock->RunSteps(64);
        image.Draw(canvas.Canvas(), TRect{0, 0, 32, 32});
        TMemoryStream saved;
        image.CompressionKind = static_cast<uint8_t>(data.size() % 2);
        image.SaveToStream(saved);
    });
}

// Loads a GIF, compacts it with every step and saves it again.
void CompactGifImage(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TGIFImage image;
        image.LoadFromStream(stream);
        image.CompactAnimation(ooCrop | ooMerge | ooCleanup | ooColorMap, 0, 8, 0);
        TMemoryStream saved;
        image.SaveToStream(saved);
    });
}

// A decoder with the output it fills: unpacked units and the bytes they take.
struct DecoderRun {
    std::unique_ptr<TDecoder> decoder;
    int32_t unpackedSize;
    size_t outputBytes;
};

constexpr int32_t kFuzzRows = 8;

// The decoders a reader may create, each with a shape taken from the parameter byte.
DecoderRun MakeDecoder(uint8_t which, uint8_t parameter, const TImageProperties& jpegProperties) {
    const int32_t bytes = (parameter + 1) * 16;
    const uint32_t width = (parameter >> 2) + 1u;  // fax: bit 0 reverses the bits, bit 1 aligns to words
    const int32_t faxBytes = static_cast<int32_t>((width + 7) / 8) * kFuzzRows;
    switch (which % 16) {
        case 0: {
            constexpr uint32_t depths[] = {8, 15, 16, 24, 32};
            const uint32_t depth = depths[parameter % 5];
            const int32_t pixels = parameter + 1;
            return {std::make_unique<TTargaRLEDecoder>(depth), pixels, size_t(pixels) * ((depth + 1) / 8)};
        }
        case 1: return {std::make_unique<TPackbitsRLEDecoder>(), bytes, size_t(bytes)};
        case 2: return {std::make_unique<TPCXRLEDecoder>(), bytes, size_t(bytes)};
        case 3: return {std::make_unique<TSGIRLEDecoder>(parameter % 2 == 0 ? 8 : 16), bytes, size_t(bytes)};
        case 4: return {std::make_unique<TCUTRLEDecoder>(), bytes, size_t(bytes)};
        case 5: return {std::make_unique<TPSPRLEDecoder>(), bytes, size_t(bytes)};
        case 6: return {std::make_unique<TRLADecoder>(), bytes, size_t(bytes)};
        case 7: return {std::make_unique<TTIFFLZWDecoder>(), bytes, size_t(bytes)};
        case 8: return {std::make_unique<TGIFLZWDecoder>(parameter % 13), bytes, size_t(bytes)};
        case 9:
            return {std::make_unique<TCCITTFax3Decoder>(0, (parameter & 1) != 0, false, width), faxBytes, size_t(faxBytes)};
        case 10:
            return {std::make_unique<TCCITTMHDecoder>(0, (parameter & 1) != 0, (parameter & 2) != 0, width), faxBytes,
                    size_t(faxBytes)};
        case 11: return {std::make_unique<TLZ77Decoder>(1, parameter % 2 != 0), bytes, size_t(bytes)};
        case 12: {
            const int32_t size = static_cast<int32_t>(jpegProperties.BytesPerLine * jpegProperties.Height);
            return {std::make_unique<TTIFFJPEGDecoder>(jpegProperties), size, size_t(size)};
        }
        case 13: return {std::make_unique<TThunderDecoder>(parameter + 1u), bytes, size_t(bytes)};
        default: return {};
    }
}

// Grey JPEG strips of 1 to 32 pixels across and 8 rows.
TImageProperties FuzzJpegProperties(uint8_t parameter) {
    TImageProperties properties;
    properties.Width = parameter % 32 + 1u;
    properties.Height = kFuzzRows;
    properties.SamplesPerPixel = 1;
    properties.BitsPerSample = 8;
    properties.PlanarConfiguration = 1;
    properties.Scheme = schGray;
    properties.BytesPerLine = properties.Width;
    return properties;
}

// Photo-CD planes of 8 rows, the delta data from the stream.
void DecodePhotoCd(std::span<const uint8_t> packed, uint8_t parameter) {
    const uint32_t width = parameter + 1u;
    std::vector<uint8_t> luma(size_t{width} * kFuzzRows), chroma1(luma.size() / 2), chroma2(luma.size() / 2);
    TReadOnlyMemoryStream stream = StreamOver(packed);
    TPCDDecoder decoder(stream);
    decoder.DecodePlanes(TPCDPlanes{luma, chroma1, chroma2}, width, kFuzzRows);
}

// First byte: the decoder; second: its shape; the rest: the packed data, decoded into a buffer of
// exactly the output size.
void DecodePacked(std::span<const uint8_t> data) {
    if (data.size() < 2) return;
    Guarded([&] {
        const std::span<const uint8_t> packed = data.subspan(2);
        if (data[0] % 16 == 14) return DecodePhotoCd(packed, data[1]);
        const TImageProperties jpegProperties = FuzzJpegProperties(data[1]);
        DecoderRun run = MakeDecoder(data[0], data[1], jpegProperties);
        if (!run.decoder) return;
        std::vector<uint8_t> output(run.outputBytes);
        const uint8_t* source = packed.data();
        uint8_t* dest = output.data();
        run.decoder->DecodeInit();
        run.decoder->Decode(source, dest, static_cast<int32_t>(packed.size()), run.unpackedSize);
        run.decoder->DecodeEnd();
    });
}

// Decodes the bytes as a packed DIB into an imaging picture.
void ReadImagingDib(std::span<const uint8_t> data) {
    Guarded([&] {
        TIEBitmap bitmap;
        IEDIBToBitmap(data, bitmap);
    });
}

// Reads the bytes as a memo clipboard block; a block read is written and read again.
void ReadMemoClipboardBlock(std::span<const uint8_t> data) {
    const std::optional<TIEMemoText> memo = DecodeMemoClipboardBlock(data);
    if (!memo) return;
    // Encoding what was decoded and decoding it again gives the same characters and formats.
    const std::optional<TIEMemoText> again = DecodeMemoClipboardBlock(EncodeMemoClipboardBlock(*memo, 0, memo->Text.size()));
    if (!again || again->Text != memo->Text) std::abort();
    for (size_t i = 0; i < memo->Formats.size(); ++i) {
        if (!again->Formats[i].SameFormat(memo->Formats[i])) std::abort();
    }
}

// Reads the bytes as a saved selection; a record read is restored into a mask, and written and
// read again it must come back unchanged.
void ReadSelectionStream(std::span<const uint8_t> data) {
    Guarded([&] {
        const std::optional<TIESelectionRecord> record = IEReadSelectionStream(data);
        if (!record) return;
        TIEMask mask;
        IERestoreSelectionMask(*record, mask);
        if (IEReadSelectionStream(IEWriteSelectionStream(*record)) != record) std::abort();
    });
}

// Reads a "Shell IDList Array" block from a drop or the clipboard; what it accepts must build the
// same block again.
void ReadIdListArrayBlock(std::span<const uint8_t> data) {
    const std::optional<TIdListArrayContents> contents = ParseIdListArrayBlock(data);
    if (!contents) return;
    const std::vector<uint8_t> rebuilt = BuildIdListArrayBlock(contents->parent, contents->children);
    const std::optional<TIdListArrayContents> again = ParseIdListArrayBlock(rebuilt);
    if (!again || again->parent != contents->parent || again->children != contents->children) std::abort();
}

// Reads a stored shell-control folder; what it accepts, written again, must read the same.
void ReadLocatorBlock(std::span<const uint8_t> data) {
    Guarded([&] {
        const TStoredLocator locator = ReadLocatorStream(data);
        const TStoredLocator again = ReadLocatorStream(WriteLocatorStream(locator));
        if (again.BySpecialFolder != locator.BySpecialFolder || again.SpecialFolder != locator.SpecialFolder ||
            again.IdList != locator.IdList)
            std::abort();
    });
}

// Reads the shell lists' shared column widths for column counts around any stored count; never
// more widths than columns asked for.
void ReadColumnWidthBlock(std::span<const uint8_t> data) {
    for (int columns = -1; columns <= 8; ++columns) {
        const std::vector<int32_t> widths = ReadColumnWidths(data, columns);
        if (static_cast<int>(widths.size()) > std::max(columns, 0)) std::abort();
    }
}

// Reads the bytes as a colour table and sorts it: whatever the file holds, the map has 1 to 256
// entries.
void ReadColorTable(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TQXColorMap map;
        map.LoadFromStream(stream);
        if (map.EntryCount() < 1 || map.EntryCount() > TQXColorMap::kMaxEntries) std::abort();
        map.SortUnique();
        map.CreateHPalette();
    });
}

// Reads the bytes as the payload a slide-show viewer finds after its program, then decodes
// every slide; the same bytes also go through the search for the program's end.
void ReadSlideShowPayload(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream program = StreamOver(data);
        ElfImageEnd(program);
    });
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        const TSlideShowPayload payload(stream, 0);
        for (int index = 0; index < payload.SlideCount(); ++index) {
            Guarded([&] { payload.DecodeSlide(index); });
        }
    });
}

// Loads the bytes as a TIFF file through the image I/O component, in the plain and the native
// pixel formats, and turns a picture into 24-bit as the loader does.
void LoadImagingTiff(std::span<const uint8_t> data) {
    Guarded([&] {
        for (bool native : {false, true}) {
            TZozozUdIO io;
            io.SetNativePixelFormat(native);
            io.LoadFromBuffer(data.data(), static_cast<int64_t>(data.size()), ioftTIFF);
            TIEBitmap& picture = *io.IEBitmap();
            if (!picture.IsEmpty()) picture.SetPixelFormat(ie24RGB);
        }
    });
}

// Loads the bytes as a JPEG file through the image I/O component, in the plain and the native
// pixel formats, then once more as a table stream followed by an image stream.
void LoadImagingJpeg(std::span<const uint8_t> data) {
    Guarded([&] {
        for (bool native : {false, true}) {
            TZozozUdIO io;
            io.SetNativePixelFormat(native);
            io.LoadFromBuffer(data.data(), static_cast<int64_t>(data.size()), ioftJPEG);
        }
        TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
        TReadOnlyMemoryStream tables(data.data(), static_cast<int64_t>(data.size() / 2));
        TIEBitmap bitmap;
        TIOParamsVals params;
        bool aborting = false;
        TIECodecProgress progress;
        progress.Aborting = &aborting;
        TIEJpegReadSwitches switches;
        switches.LinesToRead = 5;
        IEReadJPEGStream(stream, &tables, bitmap, params, progress, switches);
    });
}

// Decodes the bytes after the first as fax rows with every decoder of both readers on widths 1
// to 17; the first byte's low bit picks the fill order, its next bit word-aligned rows for the
// formats library's modified Huffman decoder.
void DecodeFaxRows(std::span<const uint8_t> data) {
    if (data.empty()) return;
    const TFaxBits bits{data.subspan(1), (data[0] & 1) != 0 ? 2 : 1};
    constexpr int kRows = 24;
    for (int32_t width = 1; width <= 17; ++width) {
        std::vector<uint8_t> strip(static_cast<size_t>(FaxRowBytes(width) * kRows));
        TCCITTFax3Decoder group3Strip(0, bits.FillOrder != 1, false, static_cast<uint32_t>(width));
        TCCITTMHDecoder huffmanStrip(0, bits.FillOrder != 1, (data[0] & 2) != 0, static_cast<uint32_t>(width));
        for (TDecoder* decoder : {static_cast<TDecoder*>(&group3Strip), static_cast<TDecoder*>(&huffmanStrip)}) {
            const uint8_t* source = bits.Data.data();
            uint8_t* dest = strip.data();
            decoder->Decode(source, dest, static_cast<int32_t>(bits.Data.size()), static_cast<int32_t>(strip.size()));
        }
        std::vector<uint8_t> row(static_cast<size_t>(FaxRowBytes(width)));
        std::vector<uint8_t> reference(row.size(), 0xFF);
        std::vector<uint8_t> reference3(row.size(), 0xFF);
        int64_t oneD = 0, twoD = 0, group4 = 0;
        size_t huffman = 0;
        for (int r = 0; r < kRows; ++r) {
            oneD = IEFaxDecodeRow1D(row, bits, oneD, width).BitPosition;
            twoD = IEFaxDecodeRow2D(row, bits, true, twoD, reference3, width).BitPosition;
            group4 = IEFaxDecodeRow2D(row, bits, false, group4, reference, width).BitPosition;
            if (huffman < bits.Data.size()) {
                const TFaxBits rest{bits.Data.subspan(huffman), bits.FillOrder};
                huffman += static_cast<size_t>(IEFaxDecodeRowMH(row, rest, width).BitPosition / 8);
            }
        }
    }
}

// Loads the bytes through the imaging library's component: detection by content, then the
// codec plugged in for the format; then the parameters alone.
void LoadThroughImagingIO(std::span<const uint8_t> data) {
    Guarded([&] {
        TZozozUdIO io;
        io.LoadFromBuffer(data.data(), static_cast<int64_t>(data.size()), ioftUnknown);
        TReadOnlyMemoryStream stream = StreamOver(data);
        io.ParamsFromStream(stream);
    });
}

// An annotation block parsed, written back and parsed again.
void ReadTiffAnnotations(std::span<const uint8_t> data) {
    Guarded([&] {
        TIEImagingAnnot annot;
        annot.LoadFromBuffer(data);
        TIEImagingAnnot again;
        again.LoadFromBuffer(annot.SaveToBuffer());
    });
}

// An AVI file's structure read, then its first frames decoded.
void ReadAviFrames(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TIEAVIReader reader(stream);
        for (int32_t frame = 0; frame < std::min(reader.FrameCount(), 4); ++frame) {
            TIEBitmap bitmap;
            Guarded([&] { reader.ReadFrame(frame, bitmap); });
        }
        reader.FrameDelay();
    });
}

// Loads the bytes through the image I/O component as the format, in the plain and the native
// pixel formats, and saves what was read in that format again.
void LoadAndSaveAs(std::span<const uint8_t> data, TIOFileType fileType) {
    Guarded([&] {
        for (bool native : {false, true}) {
            TZozozUdIO io;
            io.SetNativePixelFormat(native);
            io.LoadFromBuffer(data.data(), static_cast<int64_t>(data.size()), fileType);
            if (io.IEBitmap()->IsEmpty()) continue;
            TMemoryStream saved;
            io.SaveToStream(saved, fileType);
        }
    });
}

// LoadAndSaveAs for each of the formats.
template <TIOFileType... kFileTypes>
void LoadAndSaveImagingFormat(std::span<const uint8_t> data) {
    (LoadAndSaveAs(data, kFileTypes), ...);
}

// Reads the bytes as a Photoshop document with its layers, writes the layers again, then goes
// through the image I/O component.
void ReadAndWritePsdLayers(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        TIEBitmap picture;
        TIOParamsVals params;
        bool aborting = false;
        TIECodecProgress progress;
        progress.Aborting = &aborting;
        std::vector<TIEPSDLayer> layers;
        IEReadPSDStream(stream, &picture, params, progress, true, &layers);
        if (picture.IsEmpty() && !layers.empty()) picture.Assign(*layers.front().Bitmap);
        if (picture.IsEmpty()) return;
        TMemoryStream saved;
        aborting = false;
        IEWritePSDStream(saved, params, progress, picture, layers);
    });
    LoadAndSaveAs(data, ioftPSD);
}

// Camera raw bytes: LibRaw's identification, a full development, and the CIFF heap reader.
void ReadCameraRaw(std::span<const uint8_t> data) {
    Guarded([&] {
        TReadOnlyMemoryStream stream = StreamOver(data);
        IEIsRAWStream(stream);
        TIEBitmap bitmap;
        TIOParamsVals params;
        bool aborting = false;
        TIECodecProgress progress;
        progress.Aborting = &aborting;
        IEReadRAWStream(stream, bitmap, params, progress, false);
        stream.SetPosition(0);
        IEReadCIFFMetadata(stream, params);
    });
}

// One fuzz target is built per name of this table.
constexpr FuzzEntry kEntries[] = {
    {"bmp", ReadBitmap<ReadBmp>},
    {"ico", LoadAndDraw<TIcon>},
    {"metafile", LoadAndDraw<TMetafile>},
    {"jpeg", ReadBitmap<ReadJpeg>},
    {"gif", ReadBitmap<ReadGif>},
    {"png", ReadBitmap<ReadPng>},
    {"tga", ReadBitmap<ReadTga>},
    {"pcx", ReadBitmap<ReadPcx>},
    {"wbmp", ReadBitmap<ReadWbmpStream>},
    {"pnm", ReadBitmap<ReadPnm>},
    {"content_tests", TestContent},
    {"format_detection", DetectFormat},
    {"imaging_tags", ReadImagingTags},
    {"exif", ReadExif},
    {"iptc", ReadIptc},
    {"tag_directory", ReadTagDirectory},
    {"script_line", ParseScript},
    {"script_clipboard", ReadScriptClipboard},
    {"ini", ReadIni},
    {"language", ReadLanguage},
    {"decoders", DecodePacked},
    {"tiff_graphic", LoadAndDraw<TTIFFGraphic>},
    {"eps_graphic", LoadAndDraw<TEPSGraphic>},
    {"targa_graphic", LoadAndDraw<TTargaGraphic>},
    {"pcx_graphic", LoadAndDraw<TPCXGraphic>},
    {"sgi_graphic", LoadAndDraw<TSGIGraphic>},
    {"psd_graphic", LoadAndDraw<TPSDGraphic>},
    {"gif_graphic", LoadAndDraw<TGIFGraphic>},
    {"png_graphic", LoadAndDraw<TPNGGraphic>},
    {"ppm_graphic", LoadAndDraw<TPPMGraphic>},
    {"autodesk_graphic", LoadAndDraw<TAutodeskGraphic>},
    {"cut_graphic", LoadAndDraw<TCUTGraphic>},
    {"psp_graphic", LoadAndDraw<TPSPGraphic>},
    {"rla_graphic", LoadAndDraw<TRLAGraphic>},
    {"pcd_graphic", LoadAndDraw<TPCDGraphic>},
    {"gif_image", PlayGifImage},
    {"gif_compact", CompactGifImage},
    {"imaging_dib", ReadImagingDib},
    {"imaging_exif", ReadImagingExif},
    {"imaging_iptc", ReadImagingIptc},
    {"imaging_icc", ReadImagingIcc},
    {"png_image", LoadAndSavePngImage},
    {"imaging_tiff", LoadImagingTiff},
    {"ccitt_rows", DecodeFaxRows},
    {"imaging_jpeg", LoadImagingJpeg},
    {"imaging_png", LoadAndSaveImagingFormat<ioftPNG>},
    {"imaging_gif", LoadAndSaveImagingFormat<ioftGIF>},
    {"imaging_jp2", LoadAndSaveImagingFormat<ioftJP2, ioftJ2K>},
    {"imaging_psd", ReadAndWritePsdLayers},
    {"selection_stream", ReadSelectionStream},
    {"act_file", ReadColorTable},
    {"slideshow_payload", ReadSlideShowPayload},
    {"imaging_io", LoadThroughImagingIO},
    {"imaging_bmp", LoadAndSaveImagingFormat<ioftBMP>},
    {"imaging_pnm", LoadAndSaveImagingFormat<ioftPXM>},
    {"imaging_pcx", LoadAndSaveImagingFormat<ioftPCX, ioftDCX>},
    {"imaging_tga", LoadAndSaveImagingFormat<ioftTGA>},
    {"imaging_wbmp", LoadAndSaveImagingFormat<ioftWBMP>},
    {"imaging_ico", LoadAndSaveImagingFormat<ioftICO, ioftCUR>},
    {"shell_id_list_block", ReadIdListArrayBlock},
    {"shell_locator", ReadLocatorBlock},
    {"column_widths", ReadColumnWidthBlock},
    {"tiff_annotations", ReadTiffAnnotations},
    {"avi_frames", ReadAviFrames},
    {"camera_raw", ReadCameraRaw},
    {"memo_clipboard", ReadMemoClipboardBlock},
};

}  // namespace

std::span<const FuzzEntry> FuzzEntries() { return kEntries; }

const FuzzEntry* FindFuzzEntry(std::string_view name) {
    const auto found = std::ranges::find(kEntries, name, &FuzzEntry::name);
    return found == std::end(kEntries) ? nullptr : &*found;
}

void PrepareFuzzing() {
    InitializeModules();
    // The fuzzing thread works under small limits for good: a scope that is never left.
    [[maybe_unused]] static const auto* const kSmallLimits =
        new TPictureLimitsScope(PictureLimits{.maxPixels = int64_t{1} << 18, .maxBytes = int64_t{1} << 22});
}

}  // namespace vantrel::fuzz
