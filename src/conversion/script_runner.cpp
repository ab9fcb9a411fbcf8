/*
 * Ties the script engine to loading and saving. A run turns the picture into a DIB, runs the
 * script's lines on it, copies the DIB back into a bitmap, then picks the writer from the script's
 * [Output] Type. ApplyScriptAndSave only turns ApplyScriptAndWrite's exceptions into false.
 * RunScriptOnFile loads the source itself and shows failures in boxes outside a batch. The two
 * checks reread the script through the line parser without running it.
 */
#include "conversion/script_runner.h"

#include <algorithm>
#include <exception>

#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_names.h"
#include "conversion/run_context.h"
#include "conversion/script/script_commands.h"
#include "conversion/script/script_engine.h"
#include "conversion/script/script_line.h"
#include "conversion/script/shown_text.h"
#include "engine/fast_dib.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/read_warnings.h"
#include "platform/ini_file.h"
#include "platform/string_list.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

// Runs the script on the DIB and puts the result into the bitmap.
void RunScriptInto(TQxDIB& dib, const std::string& scriptFile, const std::string& source, TBitmap& bitmap) {
    // The DIB is changed in place, and only then copied into the bitmap, replacing whatever the
    // bitmap held.
    RunScriptFile(dib, scriptFile, source);
    QxDIBToBitmap(dib, bitmap);
}

// The name between the first two "$" of every line of the script that holds a "$".
std::vector<std::string> ScriptLineNames(const std::string& scriptFile) {
    TStringList lines;
    lines.LoadFromFile(scriptFile);
    std::vector<std::string> names;
    for (int i = 0; i < lines.Count(); ++i) {
        std::string name;
        // A fresh record for each line; only the name is kept and the parsed fields are dropped.
        PTFuntype fields;
        if (ParseScriptLine(lines[i], name, fields)) names.push_back(name);
    }
    return names;
}

}  // namespace

std::vector<std::string> UnknownScriptCommands(const std::string& scriptFile) {
    std::vector<std::string> unknown;
    for (const std::string& name : ScriptLineNames(scriptFile)) {
        if (name.empty() || FindScriptCommand(name) != nullptr) continue;
        // Duplicates are compared in shown form, so names that agree in their first 40 bytes and
        // are both longer count as one.
        const std::string shown = ShownText(StripCommandPrefix(name));
        if (std::find(unknown.begin(), unknown.end(), shown) == unknown.end()) unknown.push_back(shown);
    }
    return unknown;
}

bool HoldsScriptLine(const std::string& scriptFile) {
    constexpr std::string_view kCommandPrefix = "qx_";
    constexpr std::string_view kOutputSection = "[output]";
    TStringList lines;
    lines.LoadFromFile(scriptFile);
    for (int i = 0; i < lines.Count(); ++i) {
        // The section header matches in any case and with spaces around it, e.g. " [OUTPUT] ".
        if (LowerCase(Trim(lines[i])) == kOutputSection) return true;
        std::string name;
        PTFuntype fields;
        // Any name starting with qx_ in any case counts, whether the command table knows it or
        // not.
        if (ParseScriptLine(lines[i], name, fields) && LowerCase(name).starts_with(kCommandPrefix)) return true;
    }
    return false;
}

std::optional<TOutputFormat> ScriptOutputFormat(int32_t type) {
    const std::optional<TOutputFormat> format = OutputFormatOfScriptType(type);
    // Only type 0 may map to no format; any other unmapped type raises.
    if (type != 0 && !format) throw EInvalidArgument("Unknown output type " + std::to_string(type));
    return format;
}

int32_t ScriptOutputType(const std::string& scriptFile) {
    return TIniFile(scriptFile).ReadInteger("Output", "Type", 0);
}

bool ApplyScriptAndSave(TBitmap& bitmap, const std::string& source, const std::string& target,
                        const std::string& scriptFile, const std::string& sourceExt, TIParams& params) {
    try {
        return ApplyScriptAndWrite(bitmap, source, target, scriptFile, sourceExt, params);
    } catch (const std::exception&) {
        return false;
    }
}

bool ApplyScriptAndWrite(TBitmap& bitmap, const std::string& source, const std::string& target,
                         const std::string& scriptFile, const std::string& sourceExt, TIParams& params) {
    if (bitmap.Empty()) throw EInvalidGraphic(FormatText(LanguageMessages.MsgNotValidFile, {source}));
    TQxDIB dib;
    BitmapToQxDIB(bitmap, dib);
    RunScriptInto(dib, scriptFile, source, bitmap);
    // The type is read after the script has run, so an unknown type raises only once every command
    // is done.
    const std::optional<TOutputFormat> format = ScriptOutputFormat(ScriptOutputType(scriptFile));
    // Type 0 picks the writer from sourceExt, not from the extension of target.
    return format ? OutputFormatInfo(*format).Write(bitmap, target, params)
                  : WriteByExtension(bitmap, sourceExt, target, params);
}

TSaveResult RunScriptOnFile(const std::string& source, const std::string& target, const std::string& scriptFile,
                            TIParams& params, bool useSourceName) {
    try {
        TQxDIB dib;
        TReadWarnings warnings;
        // The scope gathers the loader's warnings only while loading, so the message can name
        // them.
        if (const TReadWarningsScope collect(warnings); !LoadImageToQxDIB(source, dib, &params)) {
            if (!CurrentRun().Batch) ShowInfo(NotValidFileMessage(source, warnings));
            return srFailed;
        }
        TBitmap bitmap;
        RunScriptInto(dib, scriptFile, source, bitmap);
        const std::optional<TOutputFormat> format = ScriptOutputFormat(ScriptOutputType(scriptFile));
        // Type 0: the same-format saver works out the name and format from source.
        if (!format) return SaveSameFormat(source, target, bitmap, params, useSourceName);
        const std::string fileName =
            useSourceName ? ChangeFileExt(source, OutputExtensionOf(source, OutputFormatInfo(*format).Extension)) : target;
        return SaveOutputFile(*format, bitmap, fileName, params);
    } catch (const std::exception& error) {
        // Errors from a command, the type check or the writer end here, and nothing is saved.
        if (!CurrentRun().Batch) ShowError(error.what());
        return srFailed;
    }
}

}  // namespace vantrel
