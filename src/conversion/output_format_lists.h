#pragma once
// The lists the desktop program and the file manager show of the output formats, each derived
// from the output formats' codec rows (OutputFormatRows() unless a caller passes others).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/codec_table.h"

namespace vantrel {

// A "Convert to" entry: the main menu's action, the browser popup's action and the captions of
// the menus and of the Batch Convert group.
struct TConvertEntry {
    std::string MenuAction;
    std::string PopupAction;
    std::string MenuCaption;
    std::string BarCaption;
};
std::vector<TConvertEntry> ConvertEntries(std::span<const TCodecRow> formats);

// The script editor's output types: "Same as original", then each format's type name.
std::vector<std::string> ScriptOutputTypeNames(std::span<const TCodecRow> formats);

// A row of the picture-save dialog ("Truevision Targa (*.tga)") and the extension it writes.
struct TSaveType {
    std::string Filter;
    std::string Extension;
};
std::vector<TSaveType> SaveTypes(std::span<const TCodecRow> formats);

// The titles of the options dialog's format pages.
std::vector<std::string> OptionsPageTitles(std::span<const TCodecRow> formats);

// The mask's "*.ext" entries, separated by separator, followed by those of the formats'
// written extensions it lacks.
std::string WithOutputExtensions(std::string mask, std::span<const TCodecRow> formats, char separator);

}  // namespace vantrel
