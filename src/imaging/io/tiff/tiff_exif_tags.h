#pragma once
#include <cstdint>

#include "imaging/io/tiff/tiff_directory_reader.h"
#include "imaging/io/tiff/tiff_directory_writer.h"
#include "platform/stream.h"

namespace vantrel {

struct TIOParamsVals;
class TIETagsHandler;

// Pointer tags of the Exif and GPS directories, and the maker-note tag of the Exif directory.
inline constexpr uint16_t kTIFFTagExifIFD = 34665;
inline constexpr uint16_t kTIFFTagGPSIFD = 34853;
inline constexpr uint16_t kExifTagMakerNote = 37500;
// Maker-note entries of this many value bytes or more are not written.
inline constexpr uint32_t kMakerNoteSizeLimit = 1024;

// Fills the Exif and GPS fields of params from an image directory, its Exif directory (tag
// 34665, which sets EXIFHasData) and its GPS directory (tag 34853). Missing tags leave their
// fields "not present"; a malformed maker note leaves EXIFMakerNote empty. Never fails.
void IETIFFReadExifTags(const TTIFFDirectory& imageDirectory, TIOParamsVals& params);

// Copies the maker note of the directory's tag into the handler as a self-contained
// little-endian directory. The handler stays empty when the tag is missing, does not lie in
// the stream, or does not start with a count of at most 256 entries that it holds; entries stop
// at the first of an unknown type, and entries whose data lie outside the stream are left out.
void IETIFFReadMakerNote(const TTIFFDirectory& directory, uint16_t tag, TIETagsHandler& handler);

// True when params hold Exif data to write: EXIFHasData, a GPS directory (EXIFGPSVersionID), or
// tags holding values (read from a file or set by the caller), among them the image-directory
// tags such as Make, Artist or an orientation other than upright, which files carry also
// without an Exif directory. A description equal to TIFFImageDescription is a TIFF's own and
// does not count.
bool IEHasExifToWrite(const TIOParamsVals& params);

// Adds the image-directory Exif tags that hold values (the orientation, resolution and its unit
// always; the description unless tagList already holds one) to tagList, writes the Exif directory (when EXIFHasData or its tags hold values) and
// the GPS directory (when EXIFGPSVersionID is set) to the stream, and adds their pointer tags.
// Offsets count from tagList.HeaderPosition. Short writes set aborting.
void IETIFFWriteExifTags(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);

// Writes the GPS directory and adds its pointer tag (34853) to tagList.
void IETIFFWriteGPSDirectory(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting);

// Writes the handler's entries whose data are smaller than sizeLimit as one block at the
// stream's position and adds it to tagList as tag (UNDEFINED); nothing for a handler holding
// fewer than 12 bytes.
void IETIFFWriteMakerNote(TIETIFFTagList& tagList, TStream& stream, uint16_t tag, uint32_t sizeLimit, bool& aborting,
                          const TIETagsHandler& handler);

}  // namespace vantrel
