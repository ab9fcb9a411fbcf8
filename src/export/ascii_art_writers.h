#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "export/launcher.h"

namespace vantrel {

// The progress bar an ASCII art writer drives: its maximum (the picture's height) and position
// (0, then one step per row), and the message pump called after every cell. Each may be empty.
struct AsciiProgress {
    std::function<void(int)> SetMaximum;
    std::function<void(int)> SetPosition;
    std::function<void()> Pump;
};

// The ASCII art writers turn a picture into text, every sampled pixel becoming a short string
// from the converter's settings ([ASCIIset] of the settings file, read at the start of each
// run). Every writer:
// - raises EInvalidGraphic with the reason, writing no file, when the picture does not load,
//   and EInvalidArgument for a mode it does not take;
// - writes the output under a temporary name and puts it in place when complete, so a failure
//   (EFCreateError, EWriteError) leaves no partial file and keeps an existing one;
// - escapes the strings for the output's markup; an empty string becomes two blanks;
// - when open is set, has the launcher open the finished file, raising EFOpenError when it
//   cannot (the file is complete then).
// Modes 0 to 3 sample every pixel, every 2nd, 3rd or 12th row and column (indices 1, 3, 5 ...;
// 1, 4, 7 ...; 1, 13, 25 ...); modes 4 and 5 write every pixel in its colour with the single
// string (4) or the strings by brightness (5).

// HTML in black, strings by brightness; modes 0 to 3.
void WriteAsciiHtmlMono(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode,
                        bool open, const AsciiProgress& progress, FileLauncher& launcher);
// HTML in the pixels' colours; modes 4 and 5.
void WriteAsciiHtmlColor(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode,
                         bool open, const AsciiProgress& progress, FileLauncher& launcher);
// Rich text with one colour-table entry per pixel; modes 4 and 5.
void WriteAsciiRtf(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode, bool open,
                   const AsciiProgress& progress, FileLauncher& launcher);
// Plain text, strings by brightness; modes 0 to 3.
void WriteAsciiText(const std::string& sourceFile, const std::filesystem::path& outputFile, uint8_t mode, bool open,
                    const AsciiProgress& progress, FileLauncher& launcher);

}  // namespace vantrel
