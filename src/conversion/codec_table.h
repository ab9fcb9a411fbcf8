#pragma once
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

class TBitmap;
class TIParams;
class TStream;

// How a converter loads its source.
enum class TSourceLoad {
    Image,            // LoadImageFile without parameters
    ImageWithParams,  // LoadImageFile with the parameters, so that metadata reaches the writer
};

// Reads the file into the bitmap; with params the reader records what the file says.
using TFileReader = bool (*)(const std::string& fileName, TBitmap& bitmap, TIParams* params);
using TFormatWriter = bool (*)(TBitmap& bitmap, const std::string& fileName, TIParams& params);
// "Is this my file?" from the stream's first bytes; the position is kept.
using TContentTest = bool (*)(TStream& stream);

// How the desktop program and the file manager present an output format; empty for a format
// only read.
struct TOutputFace {
    std::string_view DisplayName;  // the save dialog's type: "<DisplayName> (*<Extension>)"
    std::string_view MenuCaption;  // the "Convert to" menus' entry; without its "&" the Batch Convert group's
    std::string_view MenuAction;  // the component name of the main menu's "Convert to" action
    std::string_view ShellCaption;  // the file manager's context-menu entry
    std::string_view SettingsSection;  // the settings file's section of its options; empty when none
    bool OptionsPage = false;  // a page of the options dialog's Format Settings, titled with TypeName
};

// One picture format the program reads or writes. The loader, the savers, the output switches,
// the script output types, the desktop program's lists, menus and file masks, the file
// manager's actions and the list of formats in the documentation all read this table; a new
// format is its codec unit and one row.
struct TCodecRow {
    std::string_view TypeName;  // the script output type's name ("JPG"), or the format's
    std::string_view Switch;    // the output switch ("-tojpg"); empty when not written
    std::string_view Extension;  // the extension written, lower case with its dot; empty when not written
    std::span<const std::string_view> ReadExtensions;  // lower case with their dots; empty when not read
    TContentTest IsFormatStream = nullptr;  // null when not read
    TFileReader Read = nullptr;
    TFormatWriter Write = nullptr;
    TSourceLoad Load = TSourceLoad::Image;  // how the converter to this format loads its source
    // Read in place of the picture format classes when those refuse a file of its extension.
    bool BacksGraphicClasses = false;
    std::string_view FuzzEntry;  // the fuzz target of Read; empty when not read here
    TOutputFace Face = {};
};

// Every format: first the eleven output formats in the order of the output types, then the
// formats only read.
std::span<const TCodecRow> CodecTable();

// The row reading ext (lower case, with its dot), or null.
const TCodecRow* FindCodecReading(std::string_view ext);
// The first reading row whose content test accepts the stream, or null.
const TCodecRow* FindCodecByContent(TStream& stream);

}  // namespace vantrel
