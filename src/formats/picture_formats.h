#pragma once
#include <memory>
#include <string>

#include "platform/graphics/graphic.h"

namespace vantrel {

// Fills FileFormats with the program's picture formats, in the order their content tests run,
// and hands each extension to TPicture. Runs once; later calls do nothing.
void RegisterPictureFormats();

// A new, empty picture of the first registered reader whose content test accepts the file, or
// none. An error opening the file raises.
std::unique_ptr<TGraphic> CreateReaderForFile(const std::string& fileName);

}  // namespace vantrel
