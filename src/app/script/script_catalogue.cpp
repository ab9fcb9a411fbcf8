/*
 * Holds the fixed table of script commands and the five command-bar groups as constexpr arrays,
 * and answers lookups by a linear search on the command name. The groups name their commands
 * rather than indexing them, so every name in a group array must also appear in kCatalogue. The
 * command bar indexes the catalogue with the lookup's result without checking it for -1. The
 * commands menu uses an entry's position as its Tag, so reordering entries changes the Tags.
 */
#include "app/script/script_catalogue.h"

#include "conversion/message_table.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

// The order is part of the contract: an entry's index is its menu entry's Tag. Names must be
// unique, since ScriptCatalogueIndex answers the first match. "endif" has no entry; its caption
// comes from the message table.
constexpr ScriptCatalogueEntry kCatalogue[] = {
    {"Add Border", "addborder", false, "&Add Border..."},
    {"Add Color Noise", "addcolornoise", false, "Add &Color Noise..."},
    {"Add Mono Noise", "addmononoise", false, "Add &Mono Noise..."},
    {"Auto Contrast", "autocontrast", true, "Auto C&ontrast"},
    {"Auto Trim", "autotrim", true, "Auto &Trim"},
    {"Brightness", "brightness", false, "&Brightness..."},
    {"Blur", "splitblur", false, "B&lur..."},
    {"Gaussian Blur", "gaussianblur", false, "&Gaussian Blur..."},
    {"Contrast", "contrast", false, "Co&ntrast..."},
    {"Crop", "crop", false, "C&rop..."},
    {"Drop Shadow", "dropshadow", false, "&Drop Shadow..."},
    {"Emboss", "emboss", true, "&Emboss"},
    {"Flip Horizontal", "flip", true, "&Flip Horizontal"},
    {"Flip Vertical", "flop", true, "Flip &Vertical"},
    {"Grayscale", "grayscale", true, "Gra&yscale"},
    {"Image Feather", "feather", false, "Image Feat&her..."},
    {"Image Overlay", "imageoverlay", false, "Image &Overlay..."},
    {"Negative", "invert", true, "Ne&gative"},
    {"Mosaic", "mosaic", false, "Mo&saic..."},
    {"Overlay Mask", "overlaymask", false, "Overlay &Mask..."},
    {"Resize", "resize", false, "Re&size..."},
    {"RGB", "rgb", false, "&RGB..."},
    {"Rotate", "rotate", false, "Ro&tate..."},
    {"Saturation", "saturation", false, "Sat&uration..."},
    {"Sharpen", "sharpen", false, "&Sharpen..."},
    {"SharpenMore", "sharpenmore", false, "Sharpen &More..."},
    {"Spray", "spray", false, "Spra&y..."},
    {"Shift", "shift", false, "S&hift..."},
    {"Text Watermark", "watermark", false, "Text &Watemark..."},
    {"IF Block", "if", false, "IF Bloc&k..."},
    {"Else", "else", true, "E&lse"},
    {"Replace Color", "replacecolor", false, "Re&place Color..."},
    {"Adjust Gamma", "gamma", false, "Adjust &Gamma..."},
    {"Resize Canvas", "resizecanvas", false, "Resize &Canvas..."},
    {"Copy Image", "copyimage", true, "Cop&y Image"},
    {"Color Temperature", "colortemperature", false, "Color &Temperature..."},
    {"Contact Sheet", "contactsheet", false, "Contact S&heet..."},
    {"Black and White", "bw", false, "Black and &White..."},
    {"Add Rectangle", "addrect", false, "Add R&ectangle..."},
};

// Each string must equal a kCatalogue name exactly. A group's order is its order in the bar, which
// need not follow the catalogue's.
constexpr const char* kAdjustColor[] = {"autocontrast", "gamma", "brightness", "contrast",   "bw",
                                        "grayscale",    "invert", "replacecolor", "rgb", "saturation",
                                        "colortemperature"};
constexpr const char* kEffects[] = {"addmononoise", "addcolornoise", "splitblur", "gaussianblur",
                                    "dropshadow",   "emboss",        "feather",   "mosaic",
                                    "sharpen",      "sharpenmore",   "spray"};
constexpr const char* kTransform[] = {"addborder", "autotrim",     "crop",   "flip",  "flop",
                                      "resize",    "resizecanvas", "rotate", "shift", "contactsheet"};
constexpr const char* kWatermark[] = {"imageoverlay", "watermark", "overlaymask", "addrect"};
constexpr const char* kOther[] = {"if", "else", "copyimage"};

// The object names are matched elsewhere: "Effectsbox" selects the commands of the "&Effects"
// submenu, and both it and "Transformbox" start closed in the bar.
constexpr ScriptCommandGroup kGroups[] = {
    {"Adjustcolorbox", "Adjust Color", kAdjustColor}, {"Effectsbox", "Effects", kEffects},
    {"Transformbox", "Transform", kTransform},       {"watermarkbox", "Watermark", kWatermark},
    {"OtherBar", "Other", kOther},
};

}  // namespace

std::span<const ScriptCatalogueEntry> ScriptCatalogue() { return kCatalogue; }

std::span<const ScriptCommandGroup> ScriptCommandGroups() { return kGroups; }

// The comparison is exact and case-sensitive, and the first match wins. For example, "resize"
// gives 20, while "Resize" gives -1.
int ScriptCatalogueIndex(std::string_view name) {
    for (size_t i = 0; i < std::size(kCatalogue); ++i) {
        if (name == kCatalogue[i].name) return static_cast<int>(i);
    }
    return -1;
}

std::string ScriptCommandCaption(std::string_view name) {
    // This test is exact and runs before lower-casing, so only "endif" in lower case reaches the
    // message.
    if (name == "endif") return LanguageMessages.MsgEndIf;
    // Lower-casing lets a name written as "Resize" find the entry "resize".
    const int index = ScriptCatalogueIndex(LowerCase(name));
    return index < 0 ? std::string() : kCatalogue[index].caption;
}

}  // namespace vantrel
