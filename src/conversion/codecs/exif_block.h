#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "conversion/iparams.h"
#include "platform/stream.h"

namespace vantrel {

// The Exif block of a JPEG APP1 marker: a TIFF-structured block of a first directory and an
// Exif sub-directory, read into and built from the Exif fields of TIParams.

// Software name that the JPEG writer stores in the block.
inline constexpr const char* kExifSoftwareName = "Vantrel 5";

// The start of an APP1 payload that holds an Exif block.
inline constexpr std::string_view kExifSignature{"Exif\0", 5};

// Reads an APP1 payload that starts with "Exif\0": every Exif field of params takes the block's
// value or its default, and HasExif is set. False, with params untouched, for another payload.
bool ParseExifApp1(std::span<const uint8_t> payload, TIParams& params);

// Parses the block that starts at the stream's position into params; fields of missing tags
// take their defaults. A block with a bad byte order or an empty first directory changes
// nothing.
void ReadExifBlock(TStream& stream, TIParams& params);

// Copies every Exif field read from a block and the maker note; ExifImageDescription of dest
// becomes empty and its HasExif stays.
void CopyExifFields(const TIParams& source, TIParams& dest);

// Writes the block for params at the stream's position. DateTime is the current local time,
// also stored in ExifDateTime.
void BuildExifBlock(TStream& stream, TIParams& params);

// The APP1 payload: "Exif", two zero bytes, the block. A block too long for one marker is built
// without the maker note; when even that does not fit, the answer is empty.
std::vector<uint8_t> BuildExifApp1(TIParams& params);

}  // namespace vantrel
