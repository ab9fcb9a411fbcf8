#pragma once
// The picture masks of the browser and the open dialogs. Each lists the extensions its window
// reads and, after them, any output format's extension it lacks, so that a new output format
// appears in every one.
#include <span>
#include <string>

#include "conversion/codec_table.h"

namespace vantrel {

// The browser's and the folder scan's mask: "*.bmp;*.ico;…", camera raw files included.
std::string ImageFileMask(std::span<const TCodecRow> formats);
// The main window's open dialog: "Common Image Files (…)", a row per family, "All Files (*)".
std::string PictureOpenFilter(std::span<const TCodecRow> formats);
// The slide-show dialog's open dialog: the common files and camera raw files, "All Files (*)".
std::string SlideShowPictureFilter(std::span<const TCodecRow> formats);
// The ASCII art dialog's open dialog: "All Images (…)".
std::string AsciiPictureFilter(std::span<const TCodecRow> formats);

}  // namespace vantrel
