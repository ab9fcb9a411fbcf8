#pragma once
#include <array>

namespace vantrel {

// The eleven "Convert to" entries, in the order of the batch convert types: the main menu's
// action, the browser popup's action and the captions of the menus and of the Batch Convert
// group.
struct TConvertEntry {
    const char* MenuAction;
    const char* PopupAction;
    const char* MenuCaption;
    const char* BarCaption;
};

inline constexpr std::array<TConvertEntry, 11> kConvertEntries = {{
    {"meu_batch_tobmp", "pop_tobmp", "Convert to &BMP", "Convert to BMP"},
    {"meu_batch_tojpg", "pop_tojpg", "Convert to &JPG", "Convert to JPG"},
    {"meu_batch_togif", "pop_togif", "Convert to &GIF", "Convert to GIF"},
    {"meu_batch_topng", "pop_topng", "Convert to &PNG", "Convert to PNG"},
    {"meu_batch_totif", "pop_totif", "Convert to &TIF", "Convert to TIF"},
    {"meu_batch_topcx", "pop_topcx", "Convert to PC&X", "Convert to PCX"},
    {"meu_batch_totga", "pop_totga", "Convert to TG&A", "Convert to TGA"},
    {"meu_batch_towmf", "pop_towmf", "Convert to &WMF", "Convert to WMF"},
    {"meu_batch_toemf", "pop_toemf", "Convert to &EMF", "Convert to EMF"},
    {"meu_batch_toico", "pop_toico", "Convert to &ICO", "Convert to ICO"},
    {"meu_batch_toWBMP", "pop_towbmp", "Convert to WB&MP", "Convert to WBMP"},
}};

// The Batch Convert group's items before the eleven formats: "Setting" and a separator.
inline constexpr int kFirstConvertBarItem = 2;
// The Batch Script group's and menus' entries before the listed scripts: "Manage" and a separator.
inline constexpr int kFirstScriptEntry = 2;

}  // namespace vantrel
