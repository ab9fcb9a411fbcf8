/*
 * Tag numbers and tables that tie each Exif tag to a TExifFields member, so the reader and the
 * builder in exif_block.cpp walk the same lists. Each entry holds a tag and a pointer to member,
 * applied as fields.*tag.field, and the table an entry sits in decides how it is read and written:
 * as text, UTF-16 text, raw version bytes, a rational, a short or a pixel dimension. When
 * building, a table field that is zero or empty, or an array whose elements are all zero, counts
 * as unset and is left out.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "conversion/iparams.h"

namespace vantrel::exif_tags {

// Tags that the reader and the builder treat specially.
constexpr uint16_t kImageWidth = 256;
constexpr uint16_t kImageLength = 257;
// The reader skips this tag, so a description is only written, through the table entry with the
// same number 270.
constexpr uint16_t kImageDescription = 270;
constexpr uint16_t kOrientation = 274;
constexpr uint16_t kXResolution = 282;
constexpr uint16_t kYResolution = 283;
constexpr uint16_t kResolutionUnit = 296;
// The builder always writes it as the pair 1, 1.
constexpr uint16_t kPageNumber = 297;
constexpr uint16_t kDateTime = 306;
constexpr uint16_t kWhitePoint = 318;
constexpr uint16_t kPrimaryChromaticities = 319;
constexpr uint16_t kYCbCrCoefficients = 529;
constexpr uint16_t kYCbCrPositioning = 531;
constexpr uint16_t kReferenceBlackWhite = 532;
// Its value in the first directory is the offset of the Exif sub-directory; the reader follows it
// once, and the builder adds it after writing that sub-directory.
constexpr uint16_t kExifPointer = 34665;
// Two ratings are read by index; the builder writes the second only when it is nonzero.
constexpr uint16_t kISOSpeedRatings = 34855;
constexpr uint16_t kMakerNote = 37500;
// An 8-byte character code and then the text; the reader splits these into ExifUserCommentCode and
// ExifUserComment, and the builder joins them again.
constexpr uint16_t kUserComment = 37510;
// Written as SHORT up to 65535 and as LONG above; the same values also fill ImageWidth and
// ImageLength of the first directory.
constexpr uint16_t kPixelXDimension = 40962;
constexpr uint16_t kPixelYDimension = 40963;

template <typename Field>
struct TagField {
    uint16_t tag;
    // A pointer to member, so one loop over a table reads or writes every field of that kind.
    Field TExifFields::*field;
};

using TextTag = TagField<std::string>;
using WideTextTag = TagField<std::u16string>;
using IntegerTag = TagField<int32_t>;

// A rational quantity; signed ones are stored as SRATIONAL.
struct RationalTag {
    uint16_t tag;
    double TExifFields::*field;
    // Used only when building, to choose SRATIONAL; the reader calls Rational for every entry
    // alike.
    bool isSigned;
};

// Arrays of rationals, stored when any element is set.
template <size_t N>
struct RationalArrayTag {
    uint16_t tag;
    // Read element by element with IndexedRational; N values are written when any one is nonzero.
    std::array<double, N> TExifFields::*field;
};

// ---- First directory. Texts are read and written when set; ImageDescription is written only.
inline constexpr std::array kIfd0Texts{
    TextTag{270, &TExifFields::ExifImageDescription}, TextTag{271, &TExifFields::ExifMake},
    TextTag{272, &TExifFields::ExifModel},            TextTag{305, &TExifFields::ExifSoftware},
    TextTag{315, &TExifFields::ExifArtist},           TextTag{33432, &TExifFields::ExifCopyright},
};

// Read with WideText and written with AddWideText when not empty.
inline constexpr std::array kIfd0WideTexts{
    WideTextTag{40091, &TExifFields::ExifXPTitle},    WideTextTag{40092, &TExifFields::ExifXPComment},
    WideTextTag{40093, &TExifFields::ExifXPAuthor},   WideTextTag{40094, &TExifFields::ExifXPKeywords},
    WideTextTag{40095, &TExifFields::ExifXPSubject},
};

inline constexpr RationalArrayTag<2> kWhitePointTag{kWhitePoint, &TExifFields::ExifWhitePoint};
inline constexpr RationalArrayTag<6> kPrimaryChromaticitiesTag{kPrimaryChromaticities,
                                                               &TExifFields::ExifPrimaryChromaticities};
inline constexpr RationalArrayTag<3> kYCbCrCoefficientsTag{kYCbCrCoefficients, &TExifFields::ExifYCbCrCoefficients};
inline constexpr RationalArrayTag<6> kReferenceBlackWhiteTag{kReferenceBlackWhite,
                                                             &TExifFields::ExifReferenceBlackWhite};

// ---- Exif sub-directory.
inline constexpr std::array kExifTexts{
    TextTag{36867, &TExifFields::ExifDateTimeOriginal}, TextTag{36868, &TExifFields::ExifDateTimeDigitized},
    TextTag{37520, &TExifFields::ExifSubsecTime},       TextTag{37521, &TExifFields::ExifSubsecTimeOriginal},
    TextTag{37522, &TExifFields::ExifSubsecTimeDigitized}, TextTag{40964, &TExifFields::ExifRelatedSoundFile},
};

// Version strings: up to four bytes stored inside the entry as UNDEFINED.
inline constexpr std::array kExifVersions{
    TextTag{36864, &TExifFields::ExifVersion},
    TextTag{40960, &TExifFields::ExifFlashpixVersion},
};

// A value of exactly 0 counts as unset and is not written.
inline constexpr std::array kExifRationals{
    RationalTag{33434, &TExifFields::ExifExposureTime, false},
    RationalTag{33437, &TExifFields::ExifFNumber, false},
    RationalTag{37122, &TExifFields::ExifCompressedBitsPerPixel, false},
    RationalTag{37377, &TExifFields::ExifShutterSpeedValue, true},
    RationalTag{37378, &TExifFields::ExifApertureValue, false},
    RationalTag{37379, &TExifFields::ExifBrightnessValue, true},
    RationalTag{37380, &TExifFields::ExifExposureBiasValue, true},
    RationalTag{37381, &TExifFields::ExifMaxApertureValue, false},
    RationalTag{37382, &TExifFields::ExifSubjectDistance, false},
    RationalTag{37386, &TExifFields::ExifFocalLength, false},
    RationalTag{41486, &TExifFields::ExifFocalPlaneXResolution, false},
    RationalTag{41487, &TExifFields::ExifFocalPlaneYResolution, false},
    RationalTag{41493, &TExifFields::ExifExposureIndex, false},
};

// 16-bit values written when set.
inline constexpr std::array kExifShorts{
    IntegerTag{34850, &TExifFields::ExifExposureProgram}, IntegerTag{37383, &TExifFields::ExifMeteringMode},
    IntegerTag{37384, &TExifFields::ExifLightSource},     IntegerTag{37385, &TExifFields::ExifFlash},
    IntegerTag{40961, &TExifFields::ExifColorSpace},      IntegerTag{41488, &TExifFields::ExifFocalPlaneResolutionUnit},
    IntegerTag{41495, &TExifFields::ExifSensingMethod},   IntegerTag{41728, &TExifFields::ExifFileSource},
    IntegerTag{41729, &TExifFields::ExifSceneType},
};

// Pixel dimensions: SHORT up to 65535, LONG above.
inline constexpr std::array kExifDimensions{
    IntegerTag{kPixelXDimension, &TExifFields::ExifPixelXDimension},
    IntegerTag{kPixelYDimension, &TExifFields::ExifPixelYDimension},
};

}  // namespace vantrel::exif_tags
