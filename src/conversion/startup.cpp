/*
 * Turns the command-line arguments into one action and an exit status. ProgramMain installs the
 * modules and loads the language before Dispatch reads anything, so every message is already
 * translated. Dispatch handles the registration switches first, then branches on the count. No
 * arguments opens the main window or prints usage, and one is help or a picture. With more,
 * RunSwitch calls the handler at the switch's own index in StartupSwitches. Features that need
 * windows go through the DesktopStartup hooks and answer with a usage error when the hook is
 * empty.
 */
#include "conversion/startup.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>

#include "conversion/batch_engines.h"
#include "conversion/batch_list_file.h"
#include "coding/lzw_coders.h"
#include "conversion/codecs/icon_png_decoder.h"
#include "conversion/command_line_usage.h"
#include "conversion/common_helpers.h"
#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_names.h"
#include "conversion/registration.h"
#include "conversion/run_context.h"
#include "conversion/savers.h"
#include "conversion/script/language_file.h"
#include "conversion/script/overlay_picture_loading.h"
#include "conversion/script_runner.h"
#include "engine/text/gdi_text.h"
#include "formats/gif/gif_registration.h"
#include "formats/picture_formats.h"
#include "formats/png/png_image.h"
#include "platform/file_paths.h"
#include "platform/string_list.h"
#include "platform/text_decoding.h"
#include "platform/user_folder.h"

namespace vantrel {

namespace {

// The command-line arguments as the switches see them: entry i holds argument i + 1, or is
// empty.
using CommandLineArgs = std::array<std::string, kMaxCommandLineArgs>;

// ---- Calls the program cannot make sense of, and files it cannot use.

// The usage under the name of the program running: the desktop program installs its windows.
std::string UsageOfThisProgram() {
    // A set OpenMainWindow hook is what tells the desktop program apart from vantrel-cli.
    return CommandLineUsage(DesktopStartup().OpenMainWindow ? "vantrel" : "vantrel-cli");
}

int ShowUsage() {
    std::cout << UsageOfThisProgram();
    // Even an asked-for --help answers kExitUsageError.
    return kExitUsageError;
}

// "error param", the reason when there is one, and the usage.
int WrongCall(std::string_view reason) {
    ShowError("error param");
    if (!reason.empty()) ShowError(reason);
    std::cerr << UsageOfThisProgram();
    return kExitUsageError;
}

int MissingArguments(std::string_view switchText) {
    const std::optional<TSwitchArguments> needed = SwitchArgumentsOf(switchText);
    return WrongCall(FormatText("%s needs %s.", {switchText, needed ? needed->Names : std::string_view()}));
}

int UnknownOutputSwitch(std::string_view text) { return WrongCall(FormatText("Unknown output switch \"%s\".", {text})); }

// The first of the files that is missing, said in an error box; false when all are there.
bool ReportMissingFile(std::initializer_list<std::string> fileNames) {
    for (const std::string& fileName : fileNames) {
        // Stops at the first missing file in the order given, so one call reports one problem.
        if (const std::optional<std::string> reason = MissingFileReason(fileName)) {
            ShowError(*reason);
            return true;
        }
    }
    return false;
}

// The file in an error line when it holds no script line; false when it does.
bool ReportNotAScript(const std::string& scriptFile) {
    // HoldsScriptLine raises EFOpenError on an unreadable file; ProgramMain's catch turns that
    // into an error box and exit 1.
    if (HoldsScriptLine(scriptFile)) return false;
    ShowError(FormatText(LanguageMessages.MsgNoScriptLine, {scriptFile}));
    return true;
}

// Warns of the script's lines that name no command; the run passes over them.
void WarnOfUnknownScriptCommands(const std::string& scriptFile) {
    for (const std::string& name : UnknownScriptCommands(scriptFile)) {
        // Information only: the run still goes ahead after these boxes.
        ShowInfo(FormatText(LanguageMessages.MsgUnknownScriptCommand, {name}));
    }
}

// ---- What the command line cannot do on its own.

int NeedsDesktopProgram(std::string_view what) {
    // The desktop program gets here only for a hook it leaves empty, hence the different wording.
    if (DesktopStartup().OpenMainWindow) {
        ShowError(FormatText("%s is not available in this version yet.", {what}));
    } else {
        ShowError(FormatText("%s needs the desktop program (vantrel); vantrel-cli has no windows.", {what}));
    }
    return kExitUsageError;
}

// ---- The engines the switches run; each is one call into the conversion core.

int ExitStatusOf(TSaveResult result) { return result == srFailed ? kExitFileFailed : kExitOk; }

int ExitStatusOf(const TBatchTotals& totals) {
    // A stop outranks failures: a stopped run with failed files still exits 130.
    if (totals.Stopped) return kExitStopped;
    return totals.Failed > 0 ? kExitFileFailed : kExitOk;
}

int ConvertSingleFile(size_t outputType, const std::string& source, const std::string& target, TIParams& params) {
    const auto format = OutputFormatOfBatchType(static_cast<int32_t>(outputType));
    if (!format) return kExitUsageError;
    return ExitStatusOf(ConvertFileTo(*format, source, target, params));
}

int RunScriptOnSingleFile(const std::string& source, const std::string& scriptFile, TIParams& params) {
    // An empty target with useSourceName set: the result is written beside the source.
    return ExitStatusOf(RunScriptOnFile(source, "", scriptFile, params, true));
}

// ---- Helpers of the handlers

// The codec row of an output switch, or null.
const TCodecRow* FindOutputSwitch(std::string_view text) {
    const std::optional<TOutputFormat> format = OutputFormatOfSwitch(text);
    return format ? &OutputFormatInfo(*format) : nullptr;
}

size_t OutputTypeOf(const TCodecRow& outputSwitch) {
    // Dereferences unchecked, so the row must come from FindOutputSwitch, whose switch is known to
    // map to a format.
    return static_cast<size_t>(*OutputFormatOfSwitch(outputSwitch.Switch));
}

TIParams LoadedParams() {
    TIParams params;
    // Settings are read fresh on each call; handlers share no parameter state.
    params.LoadFromIni();
    return params;
}

// A batch engine over the list, stopped by the token.
using TListEngine =
    std::function<TBatchTotals(const TStringList& list, TIParams& params, std::shared_ptr<TStopToken> stop)>;

// Runs a batch engine over the list file, into the folder of its first file that exists: in the
// desktop program's window, else here (the terminal's Ctrl-C stops it).
int RunOverListFile(const std::string& listFile, const TListEngine& engine) {
    TIParams params = LoadedParams();
    const TStringList list = LoadBatchListFile(listFile);
    // An empty list is not an error: it shows an information box and exits 0.
    if (list.Count() == 0) {
        ShowInfo(LanguageMessages.MsgNoFilesInBatch);
        return kExitOk;
    }
    // Batch output always goes to one folder without renaming, whatever the settings say.
    params.OutputPath = BatchOutputFolder(list);
    params.CanRename = false;
    // Captures list and params by reference; both paths run it to the end before this function
    // returns, since each answers the totals.
    const TBatchRun batch = [&](std::shared_ptr<TStopToken> stop) { return engine(list, params, std::move(stop)); };
    const auto& runBatch = DesktopStartup().RunBatch;
    // Without a RunBatch hook, the batch runs on this thread with a fresh token.
    return ExitStatusOf(runBatch ? runBatch(batch) : batch(std::make_shared<TStopToken>()));
}

// ---- The switch handlers

int HandleConvert(const CommandLineArgs& args) {
    // args[1] is the output switch and args[2] the file, e.g. -convert -tobmp pic.gif, whose
    // output lands beside pic.gif.
    const std::string& source = args[2];
    const TCodecRow* output = FindOutputSwitch(args[1]);
    if (output == nullptr) return UnknownOutputSwitch(args[1]);
    if (ReportMissingFile({source})) return kExitFileFailed;
    TIParams params = LoadedParams();
    const TRunScope run(RunContextOf(params, false));
    const std::string target = ChangeFileExt(source, OutputExtensionOf(source, output->Extension));
    return ConvertSingleFile(OutputTypeOf(*output), source, target, params);
}

int HandleOptWeb(const CommandLineArgs& args) {
    // The hook is checked before the file, so vantrel-cli gives the same answer for any argument.
    if (!DesktopStartup().OpenSaveForWeb) return NeedsDesktopProgram("Save For Web (-optweb)");
    if (!IsLoadableImage(args[1])) {
        ShowError(FormatText(LanguageMessages.MsgNotValidFile, {args[1]}));
        return kExitFileFailed;
    }
    return DesktopStartup().OpenSaveForWeb(args[1]);
}

int HandleDoCmd(const CommandLineArgs& args) {
    // args[1] is the picture and args[2] the script; both must exist before the script is read for
    // script lines.
    if (ReportMissingFile({args[1], args[2]}) || ReportNotAScript(args[2])) return kExitFileFailed;
    WarnOfUnknownScriptCommands(args[2]);
    TIParams params = LoadedParams();
    const TRunScope run(RunContextOf(params, false));
    return RunScriptOnSingleFile(args[1], args[2], params);
}

int HandleOpenQxs(const CommandLineArgs& args) {
    if (DesktopStartup().OpenScript) return DesktopStartup().OpenScript(args[1]);
    return NeedsDesktopProgram("Opening a script (-openqxs)");
}

int HandleAddQxsToContextMenu(const CommandLineArgs& args) {
    AddScriptToContextMenuList(args[1]);
    return kExitOk;
}

int HandleCreateExe(const CommandLineArgs& args) {
    if (!DesktopStartup().CreateSlideShow) return NeedsDesktopProgram("The slide-show builder (-createexe)");
    if (ReportMissingFile({args[1]})) return kExitFileFailed;
    const TStringList list = LoadBatchListFile(args[1]);
    std::vector<std::string> pictures;
    for (int i = 0; i < list.Count(); ++i) pictures.push_back(list[i]);
    return DesktopStartup().CreateSlideShow(pictures);
}

int HandleBatchConvert(const CommandLineArgs& args) {
    const std::string& listFile = args[2];
    const TCodecRow* output = FindOutputSwitch(args[1]);
    if (output == nullptr) return UnknownOutputSwitch(args[1]);
    if (ReportMissingFile({listFile})) return kExitFileFailed;
    const auto outputType = static_cast<int32_t>(OutputTypeOf(*output));
    return RunOverListFile(listFile, [outputType](const TStringList& list, TIParams& params,
                                                  std::shared_ptr<TStopToken> stop) {
        return BatchConvert(outputType, list, params, std::move(stop));
    });
}

int HandleBatchScript(const CommandLineArgs& args) {
    const std::string& listFile = args[2];
    if (ReportMissingFile({listFile, args[1]}) || ReportNotAScript(args[1])) return kExitFileFailed;
    WarnOfUnknownScriptCommands(args[1]);
    // The script path is bound by reference into args, which outlives the run because the run
    // finishes inside RunOverListFile.
    return RunOverListFile(listFile, [&scriptFile = args[1]](const TStringList& list, TIParams& params,
                                                             std::shared_ptr<TStopToken> stop) {
        return BatchScriptConvert(scriptFile, list, params, std::move(stop));
    });
}

using SwitchHandler = int (*)(const CommandLineArgs&);

// In the order of StartupSwitches.
constexpr std::array<SwitchHandler, StartupSwitches.size()> kSwitchHandlers = {
    HandleConvert,   HandleOptWeb,       HandleDoCmd,       HandleOpenQxs, HandleAddQxsToContextMenu,
    HandleCreateExe, HandleBatchConvert, HandleBatchScript};

int RunSwitch(const CommandLineArgs& args, size_t argumentCount) {
    // -option is not in StartupSwitches, so it skips the argument count check; a missing page
    // argument reads as empty and gives page -1.
    if (args[0] == "-option") {
        if (DesktopStartup().ShowOptions) return DesktopStartup().ShowOptions(OptionPageOfSwitch(args[1]));
        return NeedsDesktopProgram("The options dialog (-option)");
    }
    const auto found = std::find(StartupSwitches.begin(), StartupSwitches.end(), args[0]);
    if (found == StartupSwitches.end()) return WrongCall(FormatText("Unknown switch \"%s\".", {args[0]}));
    const std::optional<TSwitchArguments> needed = SwitchArgumentsOf(args[0]);
    // argumentCount includes the switch itself, hence the minus one.
    if (needed && argumentCount - 1 < needed->Count) return MissingArguments(args[0]);
    // The switch's index in StartupSwitches selects the handler, so both arrays must keep the same
    // order.
    return kSwitchHandlers[static_cast<size_t>(found - StartupSwitches.begin())](args);
}

int RunSingleArgument(const std::string& argument) {
    // Tried in order: help, a loadable picture, a known switch lacking its arguments, an unknown
    // switch, then a bad file.
    if (argument == "--help" || argument == "-h") return ShowUsage();
    if (IsLoadableImage(argument)) {
        if (DesktopStartup().OpenPicture) return DesktopStartup().OpenPicture(argument);
        return NeedsDesktopProgram("Opening an image");
    }
    if (SwitchArgumentsOf(argument)) return MissingArguments(argument);
    if (argument.starts_with('-')) return WrongCall(FormatText("Unknown switch \"%s\".", {argument}));
    // A missing file gets its reason; a file that exists but does not load gets the not-valid-file
    // message.
    return WrongCall(MissingFileReason(argument).value_or(FormatText(LanguageMessages.MsgNotValidFile, {argument})));
}

int Dispatch(std::span<const std::string> arguments) {
    // Six or more arguments are refused before any is read.
    if (arguments.size() > kMaxCommandLineArgs) return WrongCall("At most five arguments are read.");
    CommandLineArgs args;
    // Unfilled entries stay empty strings, so args[1] can be compared even when fewer arguments
    // were given.
    std::copy(arguments.begin(), arguments.end(), args.begin());
    // "-no" as the second argument turns either registration switch into unregistering.
    const bool unregister = args[1] == "-no";
    if (args[0] == "-regdll") {
        RegisterShellExtension(!unregister);
        return kExitOk;
    }
    if (args[0] == "-regqxs") {
        RegisterScriptFileType(!unregister);
        return kExitOk;
    }
    // Comes after the registration checks; with no arguments args[0] is empty and matches neither.
    if (arguments.empty()) return DesktopStartup().OpenMainWindow ? DesktopStartup().OpenMainWindow() : ShowUsage();
    if (arguments.size() == 1) return RunSingleArgument(args[0]);
    return RunSwitch(args, arguments.size());
}

}  // namespace

void LoadChosenLanguage() {
    const std::string languageFile = GetLanguageFileName();
    // The code page is set first, so the message file loaded next is read with it.
    SetLegacyTextCodePage(LanguageFileCodePage(languageFile));
    LoadLanguageMessages(FindLanguageFile(languageFile).string());
}

int OptionPageOfSwitch(std::string_view argument) {
    if (argument == "-1") return 0;
    if (argument == "-2") return 1;
    return -1;
}

TDesktopStartup& DesktopStartup() {
    // Created on first use and shared by every caller, so hooks set before ProgramMain are the
    // ones Dispatch sees.
    static TDesktopStartup hooks;
    return hooks;
}

void InitializeModules() {
    InstallLzwCoders();
    InstallOverlayPictureLoader();
    RegisterPictureFormats();
    RegisterPNGFormat();
    RegisterGIFImage();
    InstallGdiTextRasterizer();
    InstallIconPngDecoder();
}

int ProgramMain(std::span<const std::string> args) {
    try {
        // Modules come first so that the coders and formats are installed before any file is read.
        InitializeModules();
        LoadChosenLanguage();
        return Dispatch(args);
    } catch (const std::exception& error) {
        // Any exception a handler lets escape ends as an error box and kExitFileFailed.
        ShowError(error.what());
        return kExitFileFailed;
    }
}

}  // namespace vantrel
