/*
 * Holds the picture readers' messages as constants filled in through FormatReaderMessage. The
 * number of %s places in each message must match the number of arguments its callers pass, or the
 * extra places stay as written.
 */
#pragma once
#include <string_view>

namespace vantrel {

// Messages of the picture readers; %s takes a format label or a phrase, in order.
inline constexpr std::string_view kInvalidImageFormat = "Cannot load image. Invalid or unexpected %s image format.";
inline constexpr std::string_view kInvalidColorFormat = "Invalid color format in %s file.";
inline constexpr std::string_view kStreamReadError = "Stream read error in %s file.";
// Takes a phrase, then a label: with kCompressionSchemePhrase and "GIF" it reads "Cannot load
// image. The compression scheme is not supported for GIF files."
inline constexpr std::string_view kNotSupported = "Cannot load image. %s not supported for %s files.";
inline constexpr std::string_view kCompressionSchemePhrase = "The compression scheme is";
inline constexpr std::string_view kCrcError = "Cannot load image. CRC error found in %s file.";
inline constexpr std::string_view kCompressionError = "Cannot load image. Compression error found in %s file.";
inline constexpr std::string_view kExtraCompressedData = "Cannot load image. Extra compressed data found in %s file.";
inline constexpr std::string_view kStripsTooShort =
    "Cannot load image. The strips of the %s file hold less than its picture.";
// Three arguments, in order: the label, the byte count the strips hold, and the byte count the
// rows need.
inline constexpr std::string_view kStripBytesFarTooFew =
    "Cannot load image. The strips of the %s file hold %s bytes of data, far from the %s its rows need.";
// Three arguments, in order: the label, the rows covered, and the total rows.
inline constexpr std::string_view kStripRowsFarTooFew =
    "Cannot load image. The strips of the %s file hold data for only %s of its %s rows.";
inline constexpr std::string_view kInvalidPalette = "Cannot load image. Palette in %s file is invalid.";
inline constexpr std::string_view kUnknownCriticalChunk = "Cannot load PNG image. Unexpected but critical chunk detected.";
inline constexpr std::string_view kRegisteredTwice = "Attempt to register %s twice.";
// Its one %s takes the error number as text.
inline constexpr std::string_view kJpegError = "JPEG error #%s";

// Progress messages of a load.
inline constexpr std::string_view kPreparing = "Preparing...";
inline constexpr std::string_view kLoadingData = "Loading data...";
inline constexpr std::string_view kUpsampling = "Upsampling...";
inline constexpr std::string_view kTransfering = "Transfering...";

}  // namespace vantrel
