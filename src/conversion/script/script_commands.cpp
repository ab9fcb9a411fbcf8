/*
 * Holds the table of script commands. Each entry gives a name, a description, the editable fields
 * with their ranges and default text, a kind, and the function that applies the command to an
 * image through the slots of PTFuntype. Lookup strips a "Qx_" prefix and compares names with
 * SameText. A run is skipped for a disabled image command, while condition commands always run.
 * Default parameters come from parsing each field's default text, and a line is written from the
 * lower-cased name.
 */
#include "conversion/script/script_commands.h"

#include "conversion/common_helpers.h"
#include "conversion/script/qx_font_text.h"
#include "conversion/script/script_conditions.h"
#include "conversion/script/script_line.h"
#include "engine/ops/border.h"
#include "engine/ops/canvas.h"
#include "engine/ops/colour_adjustments.h"
#include "engine/ops/contact_sheet.h"
#include "engine/ops/feather_image.h"
#include "engine/ops/geometric_transforms.h"
#include "engine/ops/neighbourhood_filters.h"
#include "engine/ops/overlay_image.h"
#include "engine/ops/rect_overlay.h"
#include "engine/ops/resample.h"
#include "engine/ops/shadow.h"
#include "engine/ops/watermark.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

using F = ScriptField;

// The largest 24-bit value, so colour fields take 0 to 16777215.
constexpr double kColourMax = 0xFFFFFF;
constexpr double kPixelsMax = 65535;
constexpr double kResizeMax = 999999;

const std::vector<ScriptCommand>& CommandTable() {
    // Built once, on the first call, as a function-local const static, so its entries keep fixed
    // addresses and FindScriptCommand can return pointers to them. Each field names its slot in
    // PTFuntype, a label, a minimum, a maximum and a default text. Text fields carry 0 and 0 as
    // bounds. The order of the fields need not follow the slot numbers; each run lambda picks its
    // slots by name.
    static const std::vector<ScriptCommand> table = {
        {"AutoContrast",
         "Stretches each colour channel to the full range",
         {},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype&) { AutoContrast(dib); }},
        {"AddColorNoise",
         "Adds a random offset to every channel",
         {{F::Int1, "amount", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AddColorNoise(dib, p.Int1, p.Random); }},
        {"AddMonoNoise",
         "Adds one random offset to every pixel",
         {{F::Int1, "amount", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AddMonoNoise(dib, p.Int1, p.Random); }},
        {"Contrast",
         "Changes the contrast around the middle grey",
         {{F::Int1, "amount", -255, 255, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AdjustContrast(dib, p.Int1); }},
        {"Brightness",
         "Brightens towards white or darkens towards black",
         {{F::Int1, "amount", -255, 255, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AdjustBrightness(dib, p.Int1); }},
        {"Saturation",
         "Moves colours away from or towards grey",
         {{F::Int1, "amount", -255, 255, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AdjustSaturation(dib, p.Int1); }},
        {"RGB",
         "Adds an offset to each colour channel",
         {{F::Int1, "red", -255, 255, "0"}, {F::Int2, "green", -255, 255, "0"}, {F::Int3, "blue", -255, 255, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AdjustRGB(dib, p.Int1, p.Int2, p.Int3); }},
        {"Gamma",
         "Applies a gamma curve",
         {{F::Real1, "gamma", 0.1, 10, "1.00"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ApplyGamma(dib, p.Real1); }},
        {"ColorTemperature",
         "Makes the picture warmer or cooler",
         {{F::Int1, "amount", -100, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AdjustColorTemperature(dib, p.Int1); }},
        {"Grayscale",
         "Turns every pixel grey",
         {},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype&) { MakeGrayscale(dib); }},
        {"BW",
         "Black or white by a grey threshold",
         {{F::Int1, "level", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ThresholdImage(dib, p.Int1); }},
        {"Invert", "Makes the negative", {}, CommandKind::Image, [](TQxDIB& dib, PTFuntype&) { InvertImage(dib); }},
        {"ReplaceColor",
         "Replaces the colours near one colour by another",
         {{F::Color1, "old colour", 0, kColourMax, "16777215"},
          {F::Color2, "new colour", 0, kColourMax, "0"},
          {F::Int1, "tolerance (percent)", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ReplaceColor(dib, p.Color1, p.Color2, p.Int1); }},
        {"Flip", "Mirrors left to right", {}, CommandKind::Image, [](TQxDIB& dib, PTFuntype&) { FlipHorizontal(dib); }},
        {"Flop", "Mirrors top to bottom", {}, CommandKind::Image, [](TQxDIB& dib, PTFuntype&) { FlipVertical(dib); }},
        {"Rotate",
         "Rotates clockwise onto a canvas of the background colour",
         {{F::Color2, "background colour", 0, kColourMax, "0"},
          {F::Real1, "angle (degrees)", -360, 360, "0.00"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { RotateImage(dib, p.Color2, p.Real1); }},
        {"Resize",
         "Resizes in percent or pixels with a resampling filter",
         {{F::Int1, "width", 1, kResizeMax, "100"},
          {F::Int2, "height", 1, kResizeMax, "100"},
          {F::Int3, "unit (0 percent, 1 pixels)", 0, 1, "0"},
          {F::Flag1, "keep the aspect ratio", 0, 1, "1"},
          {F::Int4,
           "filter (0 none, 1 triangle, 2 Hermite, 3 bell, 4 B-spline, 5 Lanczos, 6 Mitchell, 7 nearest, "
           "8 fast linear)",
           0, 8, "8"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ResizeImage(dib, p.Int1, p.Int2, p.Int3, p.Flag1 != 0, p.Int4); }},
        {"ResizeCanvas",
         "Places the picture on a canvas of another size",
         {{F::Int1, "anchor (1 to 9)", 1, 9, "5"},
          {F::Int2, "offset x", 0, 9999, "0"},
          {F::Int3, "offset y", 0, 9999, "0"},
          {F::Int4, "width", 1, 99999, "800"},
          {F::Int5, "height", 1, 99999, "600"},
          {F::Color2, "canvas colour", 0, kColourMax, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ResizeCanvas(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Int5, p.Color2, -1); }},
        {"Crop",
         "Removes margins",
         {{F::Int1, "top", 0, kPixelsMax, "10"},
          {F::Int2, "left", 0, kPixelsMax, "10"},
          {F::Int3, "right", 0, kPixelsMax, "10"},
          {F::Int4, "bottom", 0, kPixelsMax, "10"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { CropImage(dib, p.Int1, p.Int2, p.Int3, p.Int4); }},
        {"Autotrim",
         "Removes borders of the corners' colours",
         {},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype&) { AutoTrim(dib); }},
        {"Shift",
         "Rolls the picture with wrap-around",
         {{F::Int1, "horizontal (percent)", 0, 100, "0"}, {F::Int2, "vertical (percent)", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ShiftImage(dib, p.Int1, p.Int2); }},
        {"AddBorder",
         "Adds a border",
         {{F::Int1, "top", 0, kPixelsMax, "10"},
          {F::Int2, "left", 0, kPixelsMax, "10"},
          {F::Int3, "right", 0, kPixelsMax, "10"},
          {F::Int4, "bottom", 0, kPixelsMax, "10"},
          {F::Color1, "colour", 0, kColourMax, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { AddBorder(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Color1); }},
        {"AddRect",
         "Draws a rectangle",
         {{F::Int1, "anchor (1 to 9)", 1, 9, "1"},
          {F::Int2, "offset x", 0, kPixelsMax, "0"},
          {F::Int3, "offset y", 0, kPixelsMax, "0"},
          {F::Int4, "width", 1, 90000, "100"},
          {F::Int5, "height", 1, 90000, "50"},
          {F::Int6, "opacity (percent)", 0, 100, "80"},
          {F::Color1, "colour", 0, kColourMax, "0"},
          {F::Flag1, "fill outside the rectangle", 0, 1, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) {
             // Flags are stored as integers, so != 0 turns them into the bool the drawing call
             // takes, and any non-zero value counts as set.
             AddRectangle(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Int5, p.Int6, p.Color1, p.Flag1 != 0, 1);
         }},
        {"GaussianBlur",
         "Blurs in passes of falling radius",
         {{F::Int1, "amount", 0, 10, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { GaussianBlur(dib, p.Int1); }},
        {"SplitBlur",
         "Averages the four corners at a distance",
         {{F::Int1, "amount", 0, 10, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { SplitBlur(dib, p.Int1); }},
        {"Sharpen",
         "Sharpens",
         {{F::Int1, "distance", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { SharpenImage(dib, p.Int1); }},
        {"SharpenMore",
         "Sharpens strongly",
         {{F::Int1, "distance", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { SharpenImageMore(dib, p.Int1); }},
        {"Emboss",
         "Relief from the right-hand neighbours",
         {},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype&) { EmbossImage(dib); }},
        {"Mosaic",
         "Fills square blocks with one colour",
         {{F::Int1, "block size", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { MosaicImage(dib, p.Int1, p.Int1); }},
        {"Spray",
         "Scatters the pixels",
         {{F::Int1, "amount", 0, 100, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) {
             // SprayImage takes a separate source and destination, so the image is copied first.
             // The scattered result is written back into dib, with the copy left as the untouched
             // source.
             TQxDIB source;
             source.MakeCopy(dib, true);
             SprayImage(source, dib, p.Int1, p.Random);
         }},
        {"DropShadow",
         "Adds a blurred shadow",
         {{F::Int1, "direction (1 up left, 2 up right, 3 down left, 4 down right)", 1, 4, "4"},
          {F::Int2, "offset x", 0, 100, "10"},
          {F::Int3, "offset y", 0, 100, "10"},
          {F::Int4, "blur", 0, 9, "3"},
          {F::Color1, "shadow colour", 0, kColourMax, "0"},
          {F::Color2, "background colour", 0, kColourMax, "16777215"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { DropShadow(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Color1, p.Color2); }},
        {"Feather",
         "Fades the picture's edges into a background",
         {{F::Int1, "anchor (1 to 9)", 1, 9, "5"},
          {F::Int3, "offset x", 0, kPixelsMax, "0"},
          {F::Int4, "offset y", 0, kPixelsMax, "0"},
          {F::Int5, "width (percent)", 1, 100, "30"},
          {F::Int6, "height (percent)", 1, 100, "30"},
          {F::Int2, "feather (percent)", 0, 100, "20"},
          {F::Flag1, "colour background", 0, 1, "1"},
          {F::Text1, "background picture file", 0, 0, ""},
          {F::Color2, "background colour", 0, kColourMax, "16777215"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) {
             // The field list and the call disagree in order: the feather percent sits in Int2 but
             // is listed sixth, and the call passes Int1, then Int3 to Int6, then Int2. When
             // editing either list, keep each slot tied to its argument.
             FeatherImage(dib, p.Int1, p.Int3, p.Int4, p.Int5, p.Int6, p.Int2, p.Flag1 != 0, p.Text1, p.Color2, -1);
         }},
        {"WaterMark",
         "Draws a text",
         {{F::Text1, "font text", 0, 0,
           "Input text here,Arial,14,100,255,16777215,1,0,0,1,0,1,2,2,100,0,0,0,0,0,0,0,0,0,0,0,5,100",
           [](std::string_view text) {
               // Parses the text only to check it and discards the font; the useful effect is the
               // EConvertError that ParseQxFont raises on a bad value. The default text above
               // already holds all 28 values (size 14 first, stroke opacity 100 last), so it
               // parses without padding.
               TQXFont font;
               ParseQxFont(text, font);
           }}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) {
             // The font is parsed again at every run from the row's text, so a row edited between
             // runs takes effect without any cached state.
             TQXFont font;
             ParseQxFont(p.Text1, font);
             // Tokens in the text are expanded with the image's Rows, its width and the row's file
             // name before drawing, so each image gets its own text.
             font.Text = ExpandTextTokens(font.Text, dib.Rows, dib.Width(), p.FileName);
             DrawWatermark(dib, font, p.Random);
         }},
        {"ImageOverlay",
         "Draws a picture file over the image",
         {{F::Int1, "anchor (1 to 9)", 1, 9, "1"},
          {F::Int2, "offset x", 0, kPixelsMax, "0"},
          {F::Int3, "offset y", 0, kPixelsMax, "0"},
          {F::Int4, "opacity (percent)", 0, 100, "100"},
          {F::Text1, "picture file", 0, 0, ""},
          {F::Flag1, "transparent colour on", 0, 1, "0"},
          {F::Flag2, "random x", 0, 1, "0"},
          {F::Flag3, "random y", 0, 1, "0"},
          {F::Int7, "use the picture's alpha channel", 0, 1, "0"},
          {F::Color1, "transparent colour", 0, kColourMax, "16777215"},
          {F::Int5, "feather (percent)", 0, 100, "30"},
          {F::Flag4, "feather the edges", 0, 1, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) {
             // Int7 is an integer slot used here as a switch; its range of 0 to 1 keeps it to off
             // or on before != 0 turns it into a bool.
             OverlayImageFile(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Text1, p.Flag1 != 0, p.Flag2 != 0, p.Flag3 != 0,
                              p.Int7 != 0, p.Color1, p.Int5, p.Flag4 != 0, p.Random);
         }},
        {"OverlayMask",
         "Colours the image through a mask picture",
         {{F::Text1, "mask file", 0, 0, ""},
          {F::Color2, "colour", 0, kColourMax, "16777215"},
          {F::Flag1, "invert the mask", 0, 1, "0"}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) { ApplyOverlayMask(dib, p.Text1, p.Color2, p.Flag1 != 0); }},
        {"ContactSheet",
         "Tiles the image into a contact sheet",
         {{F::Int1, "tile width", 10, 420, "160"},
          {F::Int2, "tile height", 10, 420, "120"},
          {F::Int3, "columns", 1, 10, "5"},
          {F::Int4, "rows", 1, 10, "5"},
          {F::Int5, "horizontal spacing", 0, 100, "20"},
          {F::Int6, "vertical spacing", 0, 100, "20"},
          {F::Flag2, "use the tile size", 0, 1, "1"},
          {F::Flag1, "colour background", 0, 1, "1"},
          {F::Color2, "background colour", 0, kColourMax, "16777215"},
          {F::Text1, "background picture file", 0, 0, ""}},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype& p) {
             MakeContactSheet(dib, p.Int1, p.Int2, p.Int3, p.Int4, p.Int5, p.Int6, p.Flag2 != 0, p.Flag1 != 0, p.Color2,
                              p.Text1, 1);
         }},
        {"CopyImage",
         "Copies the image to the clipboard",
         {},
         CommandKind::Image,
         [](TQxDIB& dib, PTFuntype&) { dib.CopyToClipboard(); }},
        {"IF",
         "Runs the following commands only when a condition holds",
         {{F::Int1, "subject (0 width, 1 height, 2 file size, 3 file name, 4 file path, 5 extension, 6 date, 7 time)",
           0, 7, "0"},
          {F::Int2, "operator (0 =, 1 <, 2 <=, 3 >, 4 >=, 5 contains)", 0, 5, "0"},
          {F::Text1, "operand", 0, 0, ""}},
         CommandKind::Condition,
         RunIfCommand},
        {"Else", "Switches the condition over", {}, CommandKind::Condition, RunElseCommand},
        {"Endif", "Ends the condition", {}, CommandKind::Condition, RunEndifCommand},
    };
    // The table is const after construction, so spans and pointers into it stay valid for the
    // whole run.
    return table;
}

}  // namespace

// The span views the same static table, in table order.
std::span<const ScriptCommand> ScriptCommands() { return CommandTable(); }

const ScriptCommand* FindScriptCommand(std::string_view methodName) {
    constexpr std::string_view kPrefix = "Qx_";
    // Only names starting with "Qx_" in any letter case are looked up. For example, "qx_flip" and
    // "QX_FLIP" both find Flip, while "Flip" alone gives nullptr.
    if (methodName.size() < kPrefix.size() || !SameText(methodName.substr(0, kPrefix.size()), kPrefix)) return nullptr;
    const std::string_view name = methodName.substr(kPrefix.size());
    // A linear search in table order; the first entry whose name matches wins.
    for (const ScriptCommand& command : CommandTable()) {
        if (SameText(command.name, name)) return &command;
    }
    return nullptr;
}

bool CommandRuns(const ScriptCommand& command, const PTFuntype& params) {
    // Condition commands ignore Enabled. For example, a disabled Flip row is skipped, while a
    // disabled Endif still runs.
    return command.kind == CommandKind::Condition || params.Enabled;
}

void RunScriptCommand(const ScriptCommand& command, TQxDIB& dib, PTFuntype& params) {
    if (!CommandRuns(command, params)) return;
    // CommandRuns is checked first, so a disabled command without a run function is skipped
    // quietly. Only one that would actually run raises EScriptCommandUnavailable.
    if (command.run == nullptr) {
        throw EScriptCommandUnavailable("The script command Qx_" + std::string(command.name) +
                                        " is not available in this version");
    }
    command.run(dib, params);
}

PTFuntype DefaultCommandParams(const ScriptCommand& command) {
    PTFuntype params;
    // Every default goes through SetScriptField, the same path as any other field text; slots that
    // a command does not list keep PTFuntype's own initial values. For example, Resize starts with
    // Int1=100, Int2=100, Int3=0, Flag1=1 and Int4=8.
    for (const CommandField& field : command.fields) SetScriptField(params, field.field, field.defaultText);
    return params;
}

std::string WriteCommandLine(const ScriptCommand& command, const PTFuntype& params) {
    // The command name is lower-cased first, so "AutoContrast" is written as "autocontrast"; the
    // layout of the parameters is left to FormatScriptLine.
    return FormatScriptLine(LowerCase(command.name), params);
}

}  // namespace vantrel
