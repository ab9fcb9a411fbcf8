#include "conversion/script_runner.h"

#include <exception>

#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/run_context.h"
#include "conversion/script/script_engine.h"
#include "engine/fast_dib.h"
#include "platform/file_paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/ini_file.h"

namespace vantrel {

namespace {

// Runs the script on the DIB and puts the result into the bitmap.
void RunScriptInto(TQxDIB& dib, const std::string& scriptFile, const std::string& source, TBitmap& bitmap) {
    RunScriptFile(dib, scriptFile, source);
    QxDIBToBitmap(dib, bitmap);
}

}  // namespace

int32_t ScriptOutputType(const std::string& scriptFile) {
    return TIniFile(scriptFile).ReadInteger("Output", "Type", 0);
}

bool ApplyScriptAndSave(TBitmap& bitmap, const std::string& source, const std::string& target,
                        const std::string& scriptFile, const std::string& sourceExt, TIParams& params) {
    if (bitmap.Empty()) return false;
    try {
        TQxDIB dib;
        BitmapToQxDIB(bitmap, dib);
        RunScriptInto(dib, scriptFile, source, bitmap);
        const int32_t type = ScriptOutputType(scriptFile);
        if (type == 0) return WriteByExtension(bitmap, sourceExt, target, params);
        const auto format = OutputFormatOfScriptType(type);
        return format && OutputFormatInfo(*format).Write(bitmap, target, params);
    } catch (const std::exception&) {
        return false;
    }
}

TSaveResult RunScriptOnFile(const std::string& source, const std::string& target, const std::string& scriptFile,
                            TIParams& params, bool useSourceName) {
    try {
        TQxDIB dib;
        if (!LoadImageToQxDIB(source, dib, &params)) {
            if (!CurrentRun().Batch) ShowInfo(FormatText(LanguageMessages.MsgNotValidFile, {source}));
            return srFailed;
        }
        TBitmap bitmap;
        RunScriptInto(dib, scriptFile, source, bitmap);
        const int32_t type = ScriptOutputType(scriptFile);
        if (type == 0) return SaveSameFormat(source, target, bitmap, params, useSourceName);
        const auto format = OutputFormatOfScriptType(type);
        if (!format) return srFailed;
        const std::string fileName =
            useSourceName ? ChangeFileExt(source, OutputFormatInfo(*format).Extension) : target;
        return SaveOutputFile(*format, bitmap, fileName, params);
    } catch (const std::exception&) {
        return srFailed;
    }
}

}  // namespace vantrel
