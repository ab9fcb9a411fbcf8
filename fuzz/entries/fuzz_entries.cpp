#include "fuzz_entries.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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
#include "conversion/script/script_line.h"
#include "conversion/startup.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_dib_transfer.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/ini_document.h"
#include "platform/picture_limits.h"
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
void TestContent(std::span<const uint8_t> data) {
    Guarded([&] {
        for (const TCodecRow& row : CodecTable()) {
            TReadOnlyMemoryStream stream = StreamOver(data);
            if (row.IsFormatStream != nullptr) row.IsFormatStream(stream);
        }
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
        LanguageMessages = TLanguageMessages{};
        LoadLanguageMessages(file.string());
#define VANTREL_FORMAT_MESSAGE(name, english) FormatText(LanguageMessages.name, {"file.png", 7, "more"});
        VANTREL_LANGUAGE_MESSAGES(VANTREL_FORMAT_MESSAGE)
#undef VANTREL_FORMAT_MESSAGE
        FormatText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), {"text", 1});
    });
}

// Decodes the bytes as a packed DIB into an imaging picture.
void ReadImagingDib(std::span<const uint8_t> data) {
    Guarded([&] {
        TIEBitmap bitmap;
        IEDIBToBitmap(data, bitmap);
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
    {"exif", ReadExif},
    {"iptc", ReadIptc},
    {"tag_directory", ReadTagDirectory},
    {"script_line", ParseScript},
    {"ini", ReadIni},
    {"language", ReadLanguage},
    {"imaging_dib", ReadImagingDib},
};

}  // namespace

std::span<const FuzzEntry> FuzzEntries() { return kEntries; }

const FuzzEntry* FindFuzzEntry(std::string_view name) {
    const auto found = std::ranges::find(kEntries, name, &FuzzEntry::name);
    return found == std::end(kEntries) ? nullptr : &*found;
}

void PrepareFuzzing() {
    InitializeModules();
    CurrentPictureLimits().maxPixels = int64_t{1} << 18;
    CurrentPictureLimits().maxBytes = int64_t{1} << 22;
}

}  // namespace vantrel::fuzz
