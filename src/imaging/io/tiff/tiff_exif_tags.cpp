/*
 * Moves Exif and GPS metadata between TIFF directories and the fields of TIOParamsVals. Tables
 * that pair a tag number with a member pointer drive both directions: the Read helpers fill each
 * field from a TTIFFDirectory, and the Add helpers turn the same fields back into entries of a
 * TIETIFFTagList. IETIFFReadExifTags reads the image directory and the Exif and GPS
 * sub-directories named by its pointer tags. IETIFFWriteExifTags adds image tags to the caller's
 * list, then writes each sub-directory and links it from that list. Sentinels (-1, 0, empty,
 * nullopt, all-zero arrays) stand for absent tags and stop them from being written.
 */
#include "imaging/io/tiff/tiff_exif_tags.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "coding/exif_block_writer.h"
#include "coding/exif_orientation.h"
#include "coding/little_endian.h"
#include "imaging/io/ie_stream_peek.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_tags_handler.h"

namespace vantrel {
namespace {

using F = TIOExifFields;

// Highest data type a maker note entry may have; any higher type abandons the whole note.
constexpr uint16_t kLastType = 12;
constexpr int32_t kNotPresent = -1;
// A maker note that declares more entries than this is not read.
constexpr uint32_t kMostMakerNoteEntries = 256;
// 4 << 20 is 4 MiB. Entries whose data would push the copied data past this are dropped.
constexpr uint64_t kMostMakerNoteData = 4 << 20;  // bytes of values kept outside the entries
constexpr size_t kMakerNoteEntrySize = 12;
// The first eight bytes of UserComment name its character code; the rest is the comment.
constexpr size_t kUserCommentCodeLength = 8;
// The Exif directory always gets a version entry, and this one is used when no version is set.
constexpr char kDefaultExifVersion[] = "0220";

// Text tags are written as ASCII with a terminator and read up to their first NUL byte.
struct TTextTag {
    uint16_t Tag;
    std::string F::*Field;
};

// An integer of the Exif directory: -1 while not present, and then not written.
struct TIntegerTag {
    uint16_t Tag;
    int32_t F::*Field;
    bool OneByte = false;  // UNDEFINED, one byte
};

// A single rational: empty while not present, and then not written.
struct TRationalTag {
    uint16_t Tag;
    std::optional<double> F::*Field;
    // Signed selects SRATIONAL when writing. Reading goes through IETIFFGetRational, which reads
    // both halves as signed.
    bool Signed = false;
};

// A fixed number of rationals, read item by item. Items that are missing or past the count read as
// 0.
template <size_t N>
struct TRationalArrayTag {
    uint16_t Tag;
    std::array<double, N> F::*Field;
};

// A text whose bytes sit in the entry's value field (versions and GPS references).
struct TInlineTag {
    uint16_t Tag;
    std::string F::*Field;
    // The type is ASCII for the GPS references and BYTE or UNDEFINED for the versions. Only ASCII
    // texts get cut at a NUL byte or given a terminator.
    uint16_t Type = kExifAscii;
};

// UTF-16LE text tags, written as BYTE.
struct TWideTag {
    uint16_t Tag;
    std::u16string F::*Field;
};

// ---- Image directory

constexpr TTextTag kImageTexts[] = {
    {271, &F::EXIFMake},     {272, &F::EXIFModel},    {305, &F::EXIFSoftware},
    {315, &F::EXIFArtist},   {306, &F::EXIFDateTime}, {33432, &F::EXIFCopyright},
};
constexpr uint16_t kImageDescription = 270;
constexpr uint16_t kOrientation = 274, kXResolution = 282, kYResolution = 283, kResolutionUnit = 296;
constexpr uint16_t kInchUnit = 2;
constexpr uint16_t kYCbCrPositioning = 531;  // 1 or 2; 0 is what a missing tag reads as
constexpr TRationalArrayTag<2> kImageRationals2[] = {{318, &F::EXIFWhitePoint}};
constexpr TRationalArrayTag<3> kImageRationals3[] = {{529, &F::EXIFYCbCrCoefficients}};
constexpr TRationalArrayTag<6> kImageRationals6[] = {{319, &F::EXIFPrimaryChromaticities},
                                                     {532, &F::EXIFReferenceBlackWhite}};
constexpr TWideTag kImageWideTexts[] = {
    {40091, &F::EXIFXPTitle},    {40092, &F::EXIFXPComment}, {40093, &F::EXIFXPAuthor},
    {40094, &F::EXIFXPKeywords}, {40095, &F::EXIFXPSubject},
};

// ---- Exif directory

constexpr TRationalTag kExifRationals[] = {
    {33434, &F::EXIFExposureTime},
    {33437, &F::EXIFFNumber},
    {37122, &F::EXIFCompressedBitsPerPixel},
    {37377, &F::EXIFShutterSpeedValue, true},
    {37378, &F::EXIFApertureValue},
    {37379, &F::EXIFBrightnessValue, true},
    {37380, &F::EXIFExposureBiasValue, true},
    {37381, &F::EXIFMaxApertureValue},
    {37382, &F::EXIFSubjectDistance},
    {37386, &F::EXIFFocalLength},
    {41486, &F::EXIFFocalPlaneXResolution},
    {41487, &F::EXIFFocalPlaneYResolution},
    {41493, &F::EXIFExposureIndex},
};
constexpr uint16_t kDigitalZoomRatio = 41988;  // -1 while not present
constexpr TIntegerTag kExifIntegers[] = {
    {34850, &F::EXIFExposureProgram},
    {37383, &F::EXIFMeteringMode},
    {37384, &F::EXIFLightSource},
    {37385, &F::EXIFFlash},
    {40961, &F::EXIFColorSpace},
    {41488, &F::EXIFFocalPlaneResolutionUnit},
    {41495, &F::EXIFSensingMethod},
    {41728, &F::EXIFFileSource, true},
    {41729, &F::EXIFSceneType, true},
    {41986, &F::EXIFExposureMode},
    {41987, &F::EXIFWhiteBalance},
    {41989, &F::EXIFFocalLengthIn35mmFilm},
    {41990, &F::EXIFSceneCaptureType},
    {41991, &F::EXIFGainControl},
    {41992, &F::EXIFContrast},
    {41993, &F::EXIFSaturation},
    {41994, &F::EXIFSharpness},
    {41996, &F::EXIFSubjectDistanceRange},
};
// PixelXDimension and PixelYDimension: LONG, 0 while not known, and then not written.
constexpr TIntegerTag kExifDimensions[] = {{40962, &F::EXIFExifImageWidth}, {40963, &F::EXIFExifImageHeight}};
constexpr TTextTag kExifTexts[] = {
    {36867, &F::EXIFDateTimeOriginal},   {36868, &F::EXIFDateTimeDigitized},  {37520, &F::EXIFSubsecTime},
    {37521, &F::EXIFSubsecTimeOriginal}, {37522, &F::EXIFSubsecTimeDigitized}, {40964, &F::EXIFRelatedSoundFile},
    {42016, &F::EXIFImageUniqueID},
};
// ISOSpeedRatings is read as its first two items. UserComment holds the character code followed by
// the text.
constexpr uint16_t kISOSpeedRatings = 34855, kUserComment = 37510;
// These are UNDEFINED, so NUL bytes are kept and no terminator is added.
constexpr TInlineTag kExifVersion{36864, &F::EXIFExifVersion, kExifUndefined};
constexpr TInlineTag kFlashPixVersion{40960, &F::EXIFFlashPixVersion, kExifUndefined};

// ---- GPS directory

constexpr TInlineTag kGPSInlines[] = {
    {0, &F::EXIFGPSVersionID, kExifByte},   {1, &F::EXIFGPSLatitudeRef},       {3, &F::EXIFGPSLongitudeRef},
    {5, &F::EXIFGPSAltitudeRef, kExifByte}, {9, &F::EXIFGPSStatus},            {10, &F::EXIFGPSMeasureMode},
    {12, &F::EXIFGPSSpeedRef},              {14, &F::EXIFGPSTrackRef},         {16, &F::EXIFGPSImgDirectionRef},
    {19, &F::EXIFGPSDestLatitudeRef},       {21, &F::EXIFGPSDestLongitudeRef}, {23, &F::EXIFGPSDestBearingRef},
    {25, &F::EXIFGPSDestDistanceRef},
};
constexpr TRationalArrayTag<3> kGPSRationals3[] = {
    {2, &F::EXIFGPSLatitude},      {4, &F::EXIFGPSLongitude},      {7, &F::EXIFGPSTimeStamp},
    {20, &F::EXIFGPSDestLatitude}, {22, &F::EXIFGPSDestLongitude},
};
constexpr TRationalTag kGPSRationals[] = {
    {6, &F::EXIFGPSAltitude}, {11, &F::EXIFGPSDOP},          {13, &F::EXIFGPSSpeed},        {15, &F::EXIFGPSTrack},
    {17, &F::EXIFGPSImgDirection}, {24, &F::EXIFGPSDestBearing}, {26, &F::EXIFGPSDestDistance},
};
constexpr TTextTag kGPSTexts[] = {{8, &F::EXIFGPSSatellites}, {18, &F::EXIFGPSMapDatum}, {29, &F::EXIFGPSDateStamp}};

// ======== Reading

// Text up to its first zero byte.
std::string ReadText(const TTIFFDirectory& directory, uint16_t tag) {
    // IETIFFGetString drops only one trailing NUL, and this cuts at the first one. For example,
    // "abc\0\0" gives "abc".
    std::string text = IETIFFGetString(directory, tag);
    return text.substr(0, text.find('\0'));
}

// BYTE and UNDEFINED values (FileSource, SceneType) keep their number in their first byte.
int32_t ReadInteger(const TTIFFDirectory& directory, uint16_t tag, int32_t fallback) {
    const int32_t index = IETIFFFindTag(directory, tag);
    if (index < 0) return fallback;
    const uint16_t type = directory.Tags[static_cast<size_t>(index)].DataType;
    // Only the first byte is read, so an SBYTE reads as 0..255.
    if (type == kExifByte || type == kExifUndefined || type == kExifSByte) {
        const std::vector<uint8_t> bytes = IETIFFGetRawData(directory, tag);
        // Raw data is empty for a count of 0 or for bytes outside the stream, and then the
        // fallback is returned.
        return bytes.empty() ? fallback : bytes[0];
    }
    // Any other type is read by IETIFFGetInteger: a SHORT's own 16 bits, or the raw value.
    return IETIFFGetInteger(directory, tag, fallback);
}

template <size_t N>
void ReadRationalArrays(const TTIFFDirectory& directory, std::span<const TRationalArrayTag<N>> tags, F& fields) {
    // Missing items read as 0, and an all-zero array later counts as not present.
    for (const auto& tag : tags)
        for (size_t i = 0; i < N; ++i)
            (fields.*tag.Field)[i] = IETIFFGetRationalItem(directory, tag.Tag, static_cast<int32_t>(i));
}

void ReadTexts(const TTIFFDirectory& directory, std::span<const TTextTag> tags, F& fields) {
    for (const TTextTag& tag : tags) fields.*tag.Field = ReadText(directory, tag.Tag);
}

void ReadIntegers(const TTIFFDirectory& directory, std::span<const TIntegerTag> tags, F& fields, int32_t missing) {
    for (const TIntegerTag& tag : tags) fields.*tag.Field = ReadInteger(directory, tag.Tag, missing);
}

std::optional<double> ReadRational(const TTIFFDirectory& directory, uint16_t tag) {
    // The result is nullopt only when no entry has the tag. An entry whose data lies outside the
    // stream reads as IETIFFGetRational's 0.
    if (IETIFFFindTag(directory, tag) < 0) return std::nullopt;
    return IETIFFGetRational(directory, tag);
}

void ReadRationals(const TTIFFDirectory& directory, std::span<const TRationalTag> tags, F& fields) {
    for (const TRationalTag& tag : tags) fields.*tag.Field = ReadRational(directory, tag.Tag);
}

void ReadImageTags(const TTIFFDirectory& directory, TIOParamsVals& params) {
    // Every field is assigned even when its tag is absent, so fields still holding earlier values
    // get that tag's "not present" value.
    params.EXIFImageDescription = ReadText(directory, kImageDescription);
    ReadTexts(directory, kImageTexts, params);
    // A missing orientation reads as 1 and goes through the setter.
    params.SetEXIFOrientation(ReadInteger(directory, kOrientation, 1));
    // A missing resolution reads as 0, and AddImageTags skips 0.
    params.SetEXIFXResolution(IETIFFGetRational(directory, kXResolution));
    params.SetEXIFYResolution(IETIFFGetRational(directory, kYResolution));
    // A missing unit reads as 2 (inch).
    params.EXIFResolutionUnit = ReadInteger(directory, kResolutionUnit, kInchUnit);
    params.EXIFYCbCrPositioning = ReadInteger(directory, kYCbCrPositioning, 0);
    ReadRationalArrays<2>(directory, kImageRationals2, params);
    ReadRationalArrays<3>(directory, kImageRationals3, params);
    ReadRationalArrays<6>(directory, kImageRationals6, params);
    for (const TWideTag& tag : kImageWideTexts) params.*tag.Field = IETIFFGetWideString(directory, tag.Tag);
}

void ReadExifDirectoryTags(const TTIFFDirectory& directory, TIOParamsVals& params) {
    ReadRationals(directory, kExifRationals, params);
    // The zoom ratio is a plain double, so -1 stands for absent.
    params.EXIFDigitalZoomRatio = ReadRational(directory, kDigitalZoomRatio).value_or(kNotPresent);
    ReadIntegers(directory, kExifIntegers, params, kNotPresent);
    // Dimensions fall back to 0, not -1, matching the "0 while not known" rule.
    ReadIntegers(directory, kExifDimensions, params, 0);
    ReadTexts(directory, kExifTexts, params);
    // Only the first two ratings are read.
    for (int32_t i = 0; i < 2; ++i) params.SetEXIFISOSpeedRatings(i, IETIFFGetIntegerItem(directory, kISOSpeedRatings, i));
    // Inline strings keep NUL bytes, so a version round-trips byte for byte.
    params.EXIFExifVersion = IETIFFGetInlineString(directory, kExifVersion.Tag);
    params.EXIFFlashPixVersion = IETIFFGetInlineString(directory, kFlashPixVersion.Tag);
    const std::string comment = IETIFFGetString(directory, kUserComment);
    // For example, the 13 bytes of an 8-byte code followed by "Hello" give that code and "Hello".
    // A text of 8 bytes or fewer leaves the comment empty.
    params.EXIFUserCommentCode = comment.substr(0, std::min(comment.size(), kUserCommentCodeLength));
    params.EXIFUserComment = comment.size() > kUserCommentCodeLength ? comment.substr(kUserCommentCodeLength) : "";
    // The maker note is copied into the handler; see IETIFFReadMakerNote.
    IETIFFReadMakerNote(directory, kExifTagMakerNote, params.EXIFMakerNote);
}

void ReadGPSTags(const TTIFFDirectory& directory, TIOParamsVals& params) {
    for (const TInlineTag& tag : kGPSInlines)
        params.*tag.Field = tag.Type == kExifAscii ? ReadText(directory, tag.Tag) : IETIFFGetInlineString(directory, tag.Tag);
    ReadRationalArrays<3>(directory, kGPSRationals3, params);
    ReadRationals(directory, kGPSRationals, params);
    ReadTexts(directory, kGPSTexts, params);
}

// The sub-directory named by the pointer tag, in the image directory's stream and byte order;
// empty when the tag is missing or the directory cannot be read.
TTIFFDirectory SubDirectory(const TTIFFDirectory& image, uint16_t pointerTag, bool& present) {
    TTIFFDirectory directory;
    directory.IntelOrder = image.IntelOrder;
    directory.Stream = image.Stream;
    directory.BaseOffset = image.BaseOffset;
    // An offset of 0, or one that reads negative as int32_t, counts as absent.
    const int32_t offset = IETIFFGetInteger(image, pointerTag, 0);
    present = offset > 0;
    int32_t count = 0;
    // The read's result and count are not used; only the loaded entries matter.
    if (present) IETIFFReadDirectory(0, static_cast<uint32_t>(offset), directory, count);
    return directory;
}

// ======== Writing

void AddRationalValues(TIETIFFTagList& list, TStream& stream, bool& aborting, uint16_t tag, bool isSigned,
                       std::span<const double> values) {
    std::vector<uint8_t> bytes;
    for (double value : values) {
        // Each value becomes an 8-byte pair, so these values are always written outside the entry.
        const ExifRationalValue rational = EncodeExifRational(value, isSigned);
        AppendLE32(bytes, rational.first);
        AppendLE32(bytes, rational.second);
    }
    IETIFFAddValue(list, stream, aborting, tag, isSigned ? kExifSRational : kExifRational,
                   static_cast<uint32_t>(values.size()), bytes);
}

// The text's first four bytes in the value field; an ASCII text keeps its terminator when it
// fits. Nothing for an empty text.
void AddInline(TIETIFFTagList& list, TStream& stream, bool& aborting, const TInlineTag& tag, const std::string& text) {
    // Texts longer than four bytes are cut. For example, "0220" stays four bytes with no
    // terminator, while the ASCII reference "N" becomes "N\0" with a count of 2.
    std::string held = text.substr(0, 4);
    if (held.empty()) return;
    if (tag.Type == kExifAscii && held.size() < 4 && held.back() != '\0') held.push_back('\0');
    IETIFFAddValue(list, stream, aborting, tag.Tag, tag.Type, static_cast<uint32_t>(held.size()),
                   std::vector<uint8_t>(held.begin(), held.end()));
}

// Speed ratings of 0 are what a missing tag reads as.
bool HoldsISOSpeedRatings(const F& fields) {
    return std::any_of(fields.EXIFISOSpeedRatings.begin(), fields.EXIFISOSpeedRatings.end(),
                       [](int32_t rating) { return rating != 0; });
}

// SHORT when the value fits in one, else LONG.
void AddInteger(TIETIFFTagList& list, uint16_t tag, int32_t value) {
    // Negative values or values over 65535 become LONG with the same 32 bits. For example, 70000
    // is written as LONG.
    if (value >= 0 && value <= 0xFFFF)
        IETIFFAddShort(list, tag, static_cast<uint16_t>(value));
    else
        IETIFFAddLong(list, tag, static_cast<uint32_t>(value));
}

template <size_t N>
bool AllZero(const std::array<double, N>& values) {
    return std::all_of(values.begin(), values.end(), [](double value) { return value == 0; });
}

// Arrays of zeros are what a missing tag reads as (a white point or black and white references
// of zero mean nothing): only arrays that were read are written.
template <size_t N>
void AddRationalArrays(TIETIFFTagList& list, TStream& stream, bool& aborting, std::span<const TRationalArrayTag<N>> tags,
                       const F& fields) {
    for (const auto& tag : tags)
        if (!AllZero(fields.*tag.Field)) AddRationalValues(list, stream, aborting, tag.Tag, false, fields.*tag.Field);
}

void AddTexts(TIETIFFTagList& list, TStream& stream, bool& aborting, std::span<const TTextTag> tags, const F& fields) {
    for (const TTextTag& tag : tags) IETIFFAddString(list, stream, tag.Tag, aborting, fields.*tag.Field);
}

void AddIntegers(TIETIFFTagList& list, std::span<const TIntegerTag> tags, const F& fields) {
    for (const TIntegerTag& tag : tags) {
        const int32_t value = fields.*tag.Field;
        // A OneByte value is written as UNDEFINED with count 1. Its low byte is the Value, which
        // puts it in the field's first byte on write.
        if (value == kNotPresent) continue;
        if (tag.OneByte)
            list.Entries.push_back({tag.Tag, kExifUndefined, 1, static_cast<uint8_t>(value)});
        else
            AddInteger(list, tag.Tag, value);
    }
}

void AddRationals(TIETIFFTagList& list, TStream& stream, bool& aborting, std::span<const TRationalTag> tags,
                  const F& fields) {
    for (const TRationalTag& tag : tags)
        if (const std::optional<double>& value = fields.*tag.Field)
            AddRationalValues(list, stream, aborting, tag.Tag, tag.Signed, {&*value, 1});
}

bool HoldsTag(const TIETIFFTagList& list, uint16_t tag) {
    return std::any_of(list.Entries.begin(), list.Entries.end(), [&](const TTIFFTagEntry& entry) { return entry.Tag == tag; });
}

void AddImageTags(TIETIFFTagList& list, TStream& stream, bool& aborting, const TIOParamsVals& params) {
    // A description already in the caller's list wins over the Exif one.
    if (!HoldsTag(list, kImageDescription))
        IETIFFAddString(list, stream, kImageDescription, aborting, params.EXIFImageDescription);
    AddTexts(list, stream, aborting, kImageTexts, params);
    // Orientation is always written, taken from TIFFOrientation rather than from the Exif field.
    IETIFFAddShort(list, kOrientation, static_cast<uint16_t>(params.TIFFOrientation));
    for (const auto& [tag, value] : {std::pair{kXResolution, params.EXIFXResolution}, std::pair{kYResolution, params.EXIFYResolution}})
        if (value != 0) {
            // Only the whole part is kept. For example, 72.5 is written as 72, and 0 writes
            // nothing.
            const double whole = std::trunc(value);
            AddRationalValues(list, stream, aborting, tag, false, {&whole, 1});
        }
    // The unit is always written as inch, whatever EXIFResolutionUnit holds.
    IETIFFAddShort(list, kResolutionUnit, kInchUnit);
    if (params.EXIFYCbCrPositioning != 0) AddInteger(list, kYCbCrPositioning, params.EXIFYCbCrPositioning);
    AddRationalArrays<2>(list, stream, aborting, kImageRationals2, params);
    AddRationalArrays<3>(list, stream, aborting, kImageRationals3, params);
    AddRationalArrays<6>(list, stream, aborting, kImageRationals6, params);
    for (const TWideTag& tag : kImageWideTexts) IETIFFAddWideString(list, stream, tag.Tag, aborting, params.*tag.Field);
}

void AddExifDirectoryTags(TIETIFFTagList& list, TStream& stream, bool& aborting, const TIOParamsVals& params) {
    AddRationals(list, stream, aborting, kExifRationals, params);
    if (params.EXIFDigitalZoomRatio != kNotPresent)
        AddRationalValues(list, stream, aborting, kDigitalZoomRatio, false, {&params.EXIFDigitalZoomRatio, 1});
    AddIntegers(list, kExifIntegers, params);
    for (const TIntegerTag& tag : kExifDimensions)
        if (params.*tag.Field > 0) IETIFFAddLong(list, tag.Tag, static_cast<uint32_t>(params.*tag.Field));
    AddTexts(list, stream, aborting, kExifTexts, params);
    if (HoldsISOSpeedRatings(params)) {
        // Both ratings are cut to 16 bits. Two SHORTs fit inside the entry.
        const uint16_t ratings[] = {static_cast<uint16_t>(params.EXIFISOSpeedRatings[0]),
                                    static_cast<uint16_t>(params.EXIFISOSpeedRatings[1])};
        IETIFFAddShortArray(list, stream, kISOSpeedRatings, aborting, ratings);
    }
    AddInline(list, stream, aborting, kExifVersion,
              params.EXIFExifVersion.empty() ? kDefaultExifVersion : params.EXIFExifVersion);
    if (!params.EXIFFlashPixVersion.empty()) AddInline(list, stream, aborting, kFlashPixVersion, params.EXIFFlashPixVersion);
    // The code and the text are joined again, counted in bytes, with no terminator.
    const std::string comment = params.EXIFUserCommentCode + params.EXIFUserComment;
    if (!comment.empty())
        IETIFFAddValue(list, stream, aborting, kUserComment, kExifUndefined, static_cast<uint32_t>(comment.size()),
                       std::vector<uint8_t>(comment.begin(), comment.end()));
    IETIFFWriteMakerNote(list, stream, kExifTagMakerNote, kMakerNoteSizeLimit, aborting, params.EXIFMakerNote);
}

// Writes the sub-directory at the next even position and links it from the parent list.
void WriteSubDirectory(TIETIFFTagList& parent, TIETIFFTagList& directory, TStream& stream, bool& aborting,
                       uint16_t pointerTag) {
    // The sub-directory is written now, with a next pointer of 0, so its offset is known for the
    // parent's pointer entry.
    IETIFFAddLong(parent, pointerTag, IETIFFWriteDirectory(directory, stream, aborting, 0));
}

// ---- Which tags hold values: those read from a file, or set by the caller

bool HoldsTexts(std::span<const TTextTag> tags, const F& fields) {
    return std::any_of(tags.begin(), tags.end(), [&](const TTextTag& tag) { return !(fields.*tag.Field).empty(); });
}

bool HoldsIntegers(std::span<const TIntegerTag> tags, const F& fields, int32_t missing) {
    return std::any_of(tags.begin(), tags.end(), [&](const TIntegerTag& tag) { return fields.*tag.Field != missing; });
}

bool HoldsRationals(std::span<const TRationalTag> tags, const F& fields) {
    return std::any_of(tags.begin(), tags.end(), [&](const TRationalTag& tag) { return (fields.*tag.Field).has_value(); });
}

template <size_t N>
bool HoldsArrays(std::span<const TRationalArrayTag<N>> tags, const F& fields) {
    return std::any_of(tags.begin(), tags.end(), [&](const auto& tag) { return !AllZero(fields.*tag.Field); });
}

// A TIFF's image directory gives both descriptions the same text, which is no Exif data alone.
bool HoldsExifDescription(const TIOParamsVals& params) {
    return !params.EXIFImageDescription.empty() && params.EXIFImageDescription != params.TIFFImageDescription;
}

bool ImageDirectoryHoldsValues(const TIOParamsVals& params) {
    // Orientation counts only when IsTurnedExifOrientation holds. Resolution and unit never count.
    return IsTurnedExifOrientation(params.TIFFOrientation) || HoldsExifDescription(params) ||
           HoldsTexts(kImageTexts, params) || params.EXIFYCbCrPositioning != 0 ||
           HoldsArrays<2>(kImageRationals2, params) || HoldsArrays<3>(kImageRationals3, params) ||
           HoldsArrays<6>(kImageRationals6, params) ||
           std::any_of(std::begin(kImageWideTexts), std::end(kImageWideTexts),
                       [&](const TWideTag& tag) { return !(params.*tag.Field).empty(); });
}

bool ExifDirectoryHoldsValues(const TIOParamsVals& params) {
    return HoldsRationals(kExifRationals, params) || params.EXIFDigitalZoomRatio != kNotPresent ||
           HoldsIntegers(kExifIntegers, params, kNotPresent) || HoldsIntegers(kExifDimensions, params, 0) ||
           HoldsTexts(kExifTexts, params) || HoldsISOSpeedRatings(params) ||
           !params.EXIFExifVersion.empty() || !params.EXIFFlashPixVersion.empty() ||
           !params.EXIFUserCommentCode.empty() || !params.EXIFUserComment.empty() ||
           params.EXIFMakerNote.Data().Data().size() >= kMakerNoteEntrySize;
}

// ---- Maker note

uint64_t DataSize(const TTIFFTagEntry& entry) { return uint64_t(uint32_t(entry.Count)) * IETIFFTypeSize(entry.DataType); }

// Turns the values of a big-endian directory into little-endian ones, element by element.
void ToLittleEndian(std::vector<uint8_t>& bytes, uint16_t type, bool intel) {
    // A rational is swapped as two separate 32-bit halves. Types one byte wide are left as they
    // are.
    const size_t unit = type == kExifRational || type == kExifSRational ? 4 : IETIFFTypeSize(type);
    if (intel || unit == 1) return;
    // Trailing bytes shorter than one unit are left unswapped.
    for (size_t at = 0; at + unit <= bytes.size(); at += unit) std::reverse(bytes.begin() + at, bytes.begin() + at + unit);
}

void AppendEntry(std::vector<uint8_t>& out, const TTIFFTagEntry& entry) {
    // Uses the same 12-byte little-endian layout that IETIFFWriteDirectory writes.
    AppendLE16(out, entry.Tag);
    AppendLE16(out, entry.DataType);
    AppendLE32(out, static_cast<uint32_t>(entry.Count));
    AppendLE32(out, entry.Value);
}

}  // namespace

void IETIFFReadExifTags(const TTIFFDirectory& imageDirectory, TIOParamsVals& params) {
    // Both sub-directories are read first. An absent one is empty, so its readers set every field
    // to its sentinel.
    bool exifPresent = false, gpsPresent = false;
    const TTIFFDirectory exif = SubDirectory(imageDirectory, kTIFFTagExifIFD, exifPresent);
    const TTIFFDirectory gps = SubDirectory(imageDirectory, kTIFFTagGPSIFD, gpsPresent);
    // EXIFHasData is only ever set here, never cleared.
    if (exifPresent) params.EXIFHasData = true;
    ReadImageTags(imageDirectory, params);
    ReadExifDirectoryTags(exif, params);
    ReadGPSTags(gps, params);
}

void IETIFFReadMakerNote(const TTIFFDirectory& directory, uint16_t tag, TIETagsHandler& handler) {
    // The handler is cleared first, so any early return leaves an empty note.
    handler.Clear();
    const int32_t index = IETIFFFindTag(directory, tag);
    if (index < 0 || directory.Stream == nullptr) return;
    const TTIFFTagEntry& note = directory.Tags[static_cast<size_t>(index)];
    TStream& stream = *directory.Stream;
    const int64_t size = stream.Size();
    const int64_t start = directory.BaseOffset + int64_t(note.Value);
    // A count below 2 cannot hold the entry count, and a start outside the stream has nothing to
    // read.
    if (note.Count < 2 || start < 0 || start >= size) return;
    // At most the bytes up to the stream's end are read.
    const std::vector<uint8_t> bytes = IEPeekBytesAt(stream, start, std::min<int64_t>(note.Count, size - start));
    if (bytes.size() < 2) return;
    const uint32_t count = IEGet16(bytes.data(), directory.IntelOrder);
    // All declared entries must lie inside the bytes read. Since count is at most 256, count * 12
    // cannot overflow.
    if (count > kMostMakerNoteEntries || bytes.size() < 2 + count * kMakerNoteEntrySize) return;

    const bool intel = directory.IntelOrder;
    // The data area starts after the declared entries. For example, 3 entries make it start at
    // 2+36 = 38.
    const uint32_t dataStart = 2 + count * static_cast<uint32_t>(kMakerNoteEntrySize);
    std::vector<uint8_t> entries, data;
    uint16_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* raw = bytes.data() + 2 + i * kMakerNoteEntrySize;
        TTIFFTagEntry entry{IEGet16(raw, intel), IEGet16(raw + 2, intel), static_cast<int32_t>(IEGet32(raw + 4, intel)),
                            IEGet32(raw + 8, intel)};
        // Returning here leaves the handler empty, not partly filled.
        if (entry.DataType > kLastType) return;
        const uint64_t dataSize = DataSize(entry);
        if (dataSize <= 4) {
            std::vector<uint8_t> field(raw + 8, raw + 12);
            // Each element of the field is swapped and then read as little-endian. For example, a
            // big-endian SHORT field 00 07 00 00 becomes 07 00 00 00, so Value is 7.
            ToLittleEndian(field, entry.DataType, intel);
            entry.Value = GetLE32(field.data());
        } else {
            // Offsets count from BaseOffset. An entry whose data runs past the stream, or past the
            // 4 MiB cap, is skipped and not copied.
            const int64_t from = directory.BaseOffset + int64_t(entry.Value);
            if (from < 0 || uint64_t(from) + dataSize > uint64_t(size) || data.size() + dataSize > kMostMakerNoteData)
                continue;
            // The new offset counts from the start of the rebuilt block.
            entry.Value = dataStart + static_cast<uint32_t>(data.size());
            std::vector<uint8_t> value = IEPeekBytesAt(stream, from, int64_t(dataSize));
            ToLittleEndian(value, entry.DataType, intel);
            data.insert(data.end(), value.begin(), value.end());
        }
        AppendEntry(entries, entry);
        ++kept;
    }
    std::vector<uint8_t> block;
    // The count written is the kept count, which may be less than the declared one.
    AppendLE16(block, kept);
    block.insert(block.end(), entries.begin(), entries.end());
    // The data area starts where the declared entries would end, so offsets stay as computed.
    block.resize(dataStart, 0);
    block.insert(block.end(), data.begin(), data.end());
    handler.Data().Write(block.data(), int64_t(block.size()));
    // The handler parses the block it has just been given.
    handler.ReadTags();
}

bool IEHasExifToWrite(const TIOParamsVals& params) {
    // GPS data counts only through GPSVersionID, the same test IETIFFWriteExifTags uses.
    return params.EXIFHasData || ImageDirectoryHoldsValues(params) || ExifDirectoryHoldsValues(params) ||
           !params.EXIFGPSVersionID.empty();
}

void IETIFFWriteExifTags(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting) {
    AddImageTags(tagList, stream, aborting, params);
    if (params.EXIFHasData || ExifDirectoryHoldsValues(params)) {
        // The Exif list shares the header position, so its offsets agree with the parent's.
        TIETIFFTagList exif{{}, tagList.HeaderPosition};
        AddExifDirectoryTags(exif, stream, aborting, params);
        WriteSubDirectory(tagList, exif, stream, aborting, kTIFFTagExifIFD);
    }
    if (!params.EXIFGPSVersionID.empty()) IETIFFWriteGPSDirectory(tagList, stream, params, aborting);
}

void IETIFFWriteGPSDirectory(TIETIFFTagList& tagList, TStream& stream, const TIOParamsVals& params, bool& aborting) {
    TIETIFFTagList gps{{}, tagList.HeaderPosition};
    // AddInline writes nothing for an empty field.
    for (const TInlineTag& tag : kGPSInlines) AddInline(gps, stream, aborting, tag, params.*tag.Field);
    AddRationalArrays<3>(gps, stream, aborting, kGPSRationals3, params);
    AddRationals(gps, stream, aborting, kGPSRationals, params);
    AddTexts(gps, stream, aborting, kGPSTexts, params);
    WriteSubDirectory(tagList, gps, stream, aborting, kTIFFTagGPSIFD);
}

void IETIFFWriteMakerNote(TIETIFFTagList& tagList, TStream& stream, uint16_t tag, uint32_t sizeLimit, bool& aborting,
                          const TIETagsHandler& handler) {
    const std::vector<uint8_t>& source = handler.Data().Data();
    // A block of fewer than 12 bytes cannot hold one entry, and then no MakerNote tag is added.
    if (source.size() < kMakerNoteEntrySize) return;
    std::vector<const TTIFFTagEntry*> kept;
    for (const TTIFFTagEntry& entry : handler.Tags()) {
        const uint64_t size = DataSize(entry);
        // An entry is kept when its data fits inside the entry or its whole range lies within the
        // source block.
        const bool dataHeld = size <= 4 || uint64_t(entry.Value) + size <= source.size();
        // The size must be strictly below sizeLimit.
        if (size < sizeLimit && dataHeld) kept.push_back(&entry);
    }
    // Padding first makes notePosition the spot where IETIFFAddValue writes the block, since an
    // even position needs no further padding.
    IETIFFPadToWord(tagList, stream, aborting);
    const int64_t notePosition = stream.Position() - tagList.HeaderPosition;
    std::vector<uint8_t> block;
    AppendLE16(block, static_cast<uint16_t>(kept.size()));
    std::vector<uint8_t> data;
    // For example, 4 kept entries put the data at 2+48 = 50 bytes into the block.
    const uint64_t dataStart = 2 + kept.size() * kMakerNoteEntrySize;
    for (const TTIFFTagEntry* entry : kept) {
        TTIFFTagEntry written = *entry;
        const uint64_t size = DataSize(*entry);
        if (size > 4) {
            // The rewritten offsets count from the header, where the block lands in the stream.
            const uint64_t position = uint64_t(notePosition) + dataStart + data.size();
            if (position > UINT32_MAX) aborting = true;
            written.Value = static_cast<uint32_t>(position);
            data.insert(data.end(), source.begin() + entry->Value, source.begin() + int64_t(entry->Value + size));
        }
        AppendEntry(block, written);
    }
    block.insert(block.end(), data.begin(), data.end());
    // The block is written as UNDEFINED. A note that keeps no entries is 2 bytes long and sits
    // inside the entry.
    IETIFFAddValue(tagList, stream, aborting, tag, kExifUndefined, static_cast<uint32_t>(block.size()), block);
}

}  // namespace vantrel
