/*
 * Lists every message once as X(name, English text). The macro is expanded here into the fields of
 * TLanguageMessages, and in the table's source into the name, member and default list that the
 * loader walks, so one line added to it adds both. Readers go through the const LanguageMessages
 * reference, LoadLanguageMessages replaces texts at start-up, and TLanguageMessagesScope swaps the
 * whole table for a scope. Entries whose names start with "Section" name INI sections, not
 * messages, and the loader skips them.
 */
#pragma once
#include <string>

namespace vantrel {

// Every run-time message text, by name, with its English default. Texts holding "%s", "%d" or
// "%D" are format templates for FormatText.
#define VANTREL_LANGUAGE_MESSAGES(X)                                                              \
    X(SectionString, "String")                                                                    \
    X(SectionMessages, "Messages")                                                                \
    X(SectionFont, "Font")                                                                        \
    X(MsgColName, "Name")                                                                         \
    X(MsgColSize, "Size")                                                                         \
    X(MsgColType, "Type")                                                                         \
    X(MsgColModified, "Modified")                                                                 \
    X(MsgTotal, "Total")                                                                          \
    X(MsgSpaceAvailable, "Space available")                                                       \
    X(MsgNoFiles, "No Files")                                                                     \
    X(MsgFileExistsOverwrite, "%s already exists, overwrite?")                                    \
    X(MsgRestartConfirm, "You must restart this software, are you sure?")                         \
    X(MsgTotalFiles, "Total files: %d")                                                           \
    X(MsgOutputPath, "Output Path: %s")                                                           \
    X(MsgSameAsOriginal, "Same as original")                                                      \
    X(MsgSameAsInputPath, "Same as Input path")                                                   \
    X(MsgScriptFileHeader, "Vantrel Script File - https://vantrel.example")                       \
    X(MsgScriptFileMissing, "Script file is not existing.")                                       \
    X(MsgSaveChanges, "Save changes to %s?")                                                      \
    X(MsgSaveScript, "Do want to save script?")                                                   \
    X(MsgBatchScriptTitle, "Vantrel - Batch Script Convert")                                      \
    X(MsgScriptFile, "Script File: %s")                                                           \
    X(MsgConverting, "Converting...")                                                             \
    X(MsgConvertSummary, "%d Files Converted, %d Files Skip, %d Files Error.")                    \
    X(MsgConvertStopped, "Convert terminated by user")                                            \
    X(MsgComplete, "Complete!")                                                                   \
    X(MsgFilesNotConverted, "Stopped: %d Files Not Converted.")                                   \
    X(MsgNoScriptLine, "\"%s\" holds no script line.")                                            \
    X(MsgBatchConvertTitle, "Vantrel - Batch Convert")                                            \
    X(MsgSeconds, "%s Sec.")                                                                      \
    X(MsgColorsCount, "Colors - %D")                                                              \
    X(MsgSelectFileFirst, "Please select a file first!")                                          \
    X(MsgExeCreated, "Your EXE files have been created.")                                         \
    X(MsgCreateFailed, "Creating \"%s\" failed!")                                                 \
    X(MsgImageTooBig, "Image too big!")                                                           \
    X(MsgPixels, "Pixels")                                                                        \
    X(MsgOK, "OK")                                                                                \
    X(MsgError, "Error")                                                                          \
    X(MsgSkip, "Skip")                                                                            \
    X(MsgNotValidFile, "\"%s\" is not a valid file.")                                             \
    X(MsgNotFound, "\"%s\" can not be found.")                                                    \
    X(MsgSaveBatchList, "Save Batch List")                                                        \
    X(MsgOpenBatchList, "Open Batch List")                                                        \
    X(MsgSlideList, "Slide List - %d")                                                            \
    X(MsgSlideSkippedOne, "One of the pictures could not be read and was left out of the slide show.") \
    X(MsgSlideSkipped, "%d of the pictures could not be read and were left out of the slide show.") \
    X(MsgPressEscToStop, " - press ESC to stop")                                                  \
    X(MsgSelectFolder, "Select FilePath")                                                         \
    X(MsgNewScript, "New Script")                                                                 \
    X(MsgDeleteHistory, "Are you sure you want to delete your history of information for batch converter?") \
    X(MsgAddedToContextMenu, "Added %d scripts to context menu.")                                 \
    X(MsgAddedToBatch, "Added %d scripts to batch converter.")                                    \
    X(MsgAddToContextMenu, "Add to Context Menu")                                                 \
    X(MsgScriptCommandsAvailable, "Script commands: %d available")                                \
    X(MsgRadius, "Radius %d")                                                                     \
    X(MsgProcessing, "Processing \"%s\" - Press ESC to stop.")                                    \
    X(MsgNoFilesInBatch, "No files in the batch list.")                                           \
    X(MsgSelectedImages, "Selected Images - %d files")                                            \
    X(MsgPdfCreated, "Your PDF files have been created and saved to your hard drive.")            \
    X(MsgLaunchNow, "Do you want to launch it immediately?")                                      \
    X(MsgBatchRename, "Batch Rename")                                                             \
    X(MsgRenaming, "Renaming...")                                                                 \
    X(MsgRenameSummary, "%d Files Renamed, %d Files Skip, %d Files Error.")                       \
    X(MsgEndIf, "EndIF")                                                                          \
    X(MsgMargins, "Margins")                                                                      \
    X(MsgIsFolder, "\"%s\" is a folder, not a file.")                                           \
    X(MsgNotRegularFile, "\"%s\" is a named pipe, a device or a socket, not a regular file.")   \
    X(MsgNotWritten, "\"%s\" could not be written.")                                            \
    X(MsgSkippedExisting, "\"%s\" already exists and was kept: the existing-file setting skips it.") \
    X(MsgRunOutputKept, "\"%s\" was written earlier in this run; this output went to \"%s\".") \
    X(MsgNameTakenMeanwhile, "\"%s\" was made by another program while this output was written; that file was kept.") \
    X(MsgOutputNameIsFolder, "\"%s\" is a folder; the output was not written.")                   \
    X(MsgOutputNameIsBrokenLink, "\"%s\" is a symbolic link that leads to no file; the output was not written.") \
    X(MsgOutputNameNotRegular, "\"%s\" is a named pipe, a device or a socket; the output was not written.") \
    X(MsgCannotRead, "\"%s\" cannot be read: %s.")                                                \
    X(MsgCutShort, "\"%s\" is cut short: the missing part of the picture is filled in.")        \
    X(MsgUnknownScriptCommand, "Unknown script command \"%s\" passed over.")                    \
    X(MsgShowNotStarted, "The slide show \"%s\" could not be started: %s")

// The message texts in force: the English defaults until a language file replaces them.
struct TLanguageMessages {
// Each X(name, english) becomes a string field set to its English text, in the macro's order, so a
// value-initialised TLanguageMessages is the English table. A translation must keep the default's
// conversions in order, letter case aside. MsgConvertSummary needs exactly three "%d",
// MsgCannotRead needs two "%s", and MsgColorsCount takes "%D" or "%d". The loader drops any other
// value and the text in force stays.
#define VANTREL_MESSAGE_FIELD(name, english) std::string name = english;
    VANTREL_LANGUAGE_MESSAGES(VANTREL_MESSAGE_FIELD)
#undef VANTREL_MESSAGE_FIELD
};

// The program-wide table: read-only, written by the language loading of start-up alone.
extern const TLanguageMessages& LanguageMessages;

// Replaces every message but the three section names from the section "Messages" of the
// language file: the key is the message's current text, the value its new text. A value whose
// format conversions differ from the English default's is ignored, so a translation can never
// make a caller format text with the wrong arguments. A missing file or key changes nothing.
// Start-up's call (LoadChosenLanguage), before any job runs.
void LoadLanguageMessages(const std::string& iniFileName);

// Puts the given table (by default the English one) in force for its lifetime and then restores
// the earlier one: for tests that load languages.
class TLanguageMessagesScope {
public:
    // The default argument {} is the English table. The constructor copies the table in force into
    // saved_ before assigning the given one. LanguageMessages names that same object, so every
    // reader sees the new texts at once.
    explicit TLanguageMessagesScope(const TLanguageMessages& messages = {});
    // Assigns saved_ back. Nested scopes restore the first table only when they are destroyed in
    // reverse order of creation: if the outer one ends first, the inner one's end brings back the
    // outer one's table.
    ~TLanguageMessagesScope();
    // Not copyable, because a copy would hold the same saved_ and restore it a second time when
    // destroyed.
    TLanguageMessagesScope(const TLanguageMessagesScope&) = delete;
    // Assignment is deleted for the same reason, so each saved table has exactly one restorer.
    TLanguageMessagesScope& operator=(const TLanguageMessagesScope&) = delete;

private:
    // A full copy of every message text in force when the scope began, not a reference, so later
    // loads or scopes cannot change what is restored.
    TLanguageMessages saved_;
};

}  // namespace vantrel
