/*
 * Numbers that name the image formats across the I/O code: detection answers with them, the format
 * registry keys its entries by them, and ioftUnknown stands for no format.
 */
#pragma once
#include <cstdint>

namespace vantrel {

// File-type numbers of the image formats; 0 is unknown, 22 and 23 are unused.
using TIOFileType = int32_t;

inline constexpr TIOFileType ioftUnknown = 0;
inline constexpr TIOFileType ioftTIFF = 1;
inline constexpr TIOFileType ioftGIF = 2;
inline constexpr TIOFileType ioftJPEG = 3;
inline constexpr TIOFileType ioftPCX = 4;
inline constexpr TIOFileType ioftBMP = 5;
inline constexpr TIOFileType ioftICO = 6;
inline constexpr TIOFileType ioftCUR = 7;
inline constexpr TIOFileType ioftPNG = 8;
inline constexpr TIOFileType ioftWMF = 9;
inline constexpr TIOFileType ioftEMF = 10;
inline constexpr TIOFileType ioftTGA = 11;
inline constexpr TIOFileType ioftPXM = 12;
inline constexpr TIOFileType ioftJP2 = 13;
inline constexpr TIOFileType ioftJ2K = 14;
inline constexpr TIOFileType ioftAVI = 15;
inline constexpr TIOFileType ioftWBMP = 16;
inline constexpr TIOFileType ioftPS = 17;
inline constexpr TIOFileType ioftPDF = 18;
inline constexpr TIOFileType ioftDCX = 19;
// Detection gives this only after every other test has failed, or for a TIFF-structured file whose
// extension names this type.
inline constexpr TIOFileType ioftRAW = 20;
inline constexpr TIOFileType ioftRawPixels = 21;
inline constexpr TIOFileType ioftPSD = 24;

}  // namespace vantrel
