#pragma once
#include <filesystem>

#include "imaging/io/ie_file_type.h"
#include "platform/stream.h"

namespace vantrel {

// The format of the bytes at the stream's position, from their content; 0 when unknown.
// Never raises: a stream error ends the tests with what was found so far.
TIOFileType IEFindStreamFormat(TStream& stream);

// The format of a file from its content. With verifyExtension the answer must agree with the
// name's extension: 0 when they differ; an icon or cursor, or a file whose extension no format
// lists, takes the extension's type. A TIFF-structured file named as camera raw is camera raw.
// A file that cannot be opened or read gives 0.
TIOFileType IEFindFileFormat(const std::filesystem::path& fileName, bool verifyExtension);

}  // namespace vantrel
