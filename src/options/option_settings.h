#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "conversion/shell_extension_items.h"

namespace vantrel {

// The items of the file manager's context menu, in the order of [Shell Extension].
inline constexpr size_t kContextItemCount = kShellItemCount;

// Every value the options dialog shows and writes, in the settings file's terms. The member
// initialisers are the dialog's own values.
struct OptionSettings {
    bool AutoSaveInfo = true;
    bool AutoClosePro = false;
    int32_t IconTransparentColor = 0xFF00FF;  // platform colour, fuchsia
    int32_t IconWidth = 32;
    int32_t IconHeight = 32;
    int32_t IconColors = 0;  // 2, 16, 256, 160, 240 or 320; 0 until read
    bool IconSquare = true;
    int32_t BitmapColors = 0;  // bits per pixel; 0 until read
    int32_t BitmapDither = 0;
    int32_t JpegQuality = 85;
    int32_t JpegSmoothing = 0;
    bool JpegProgressive = false;
    bool JpegHuffman = true;
    std::string GifColorCount = "256";  // as typed; saved only when it is a colour count
    bool GifInterlaced = false;
    int32_t GifDither = 0;
    int32_t GifTransparentColor = 0xFFFFFF;  // platform colour, white
    bool GifTransparent = false;
    std::string PngColorCount = "256";
    bool PngInterlaced = false;
    int32_t PngDither = 0;
    int32_t PngColorType = 3;  // 3 with a palette, 2 true colour
    bool PcxCompression = true;
    bool TgaCompression = false;
    int32_t TifCompression = 0;  // 0..4: none, Huffman RLE, G3, G4, LZW
    int32_t WbmpDither = 0;
    bool SameAs = true;
    bool CanRename = false;
    std::string OutputPath;
    std::string Char = "_";
    std::string Prefix;
    std::string Suffix;
    int32_t Existing = 1;  // 0 rename, 1 ask, 2 skip, 3 replace
    int32_t StartNO = 0;
    int32_t LengthNO = 1;
    bool ContextMenuEnabled = true;
    std::array<bool, kContextItemCount> ContextItems = [] {
        std::array<bool, kContextItemCount> all{};
        all.fill(true);
        return all;
    }();
};

// The given values with those the conversions use when the settings file holds none, for every
// key the conversions read; so a dialog that shows them and is closed with OK changes no output.
OptionSettings WithConversionDefaults(OptionSettings controls);

// The settings file's values over the given ones: a key the file lacks, or a number that does
// not read, keeps the given value. A missing or unreadable file gives the given values.
// "Same as Input path" (Convert/SameAs) follows the output path, the only one of the two the
// conversions read: it is set when the path is the source's own folder.
OptionSettings LoadOptionSettings(const std::filesystem::path& iniFile, OptionSettings controls);

// What is wrong with the values, for the user (the first fault found); nothing when they can
// be saved. The colour counts must be whole numbers from 2 to 256.
std::optional<std::string> OptionSettingsFault(const OptionSettings& settings);

// Writes every value into the settings file in one replacement of the file, keeping its other
// sections and keys. Booleans are "1" or "0", numbers and colours signed decimals. Values with
// a fault raise EConvertError and leave the file as it was; a failed write raises EFCreateError
// or EWriteError, also leaving it whole.
void SaveOptionSettings(const OptionSettings& settings, const std::filesystem::path& iniFile);

}  // namespace vantrel
