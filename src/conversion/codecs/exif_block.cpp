/*
 * Converts between the Exif fields of TIParams and a TIFF-structured Exif block. Reading takes the
 * byte order from the first two bytes, loads the first directory at the offset stored at byte 4
 * and the single sub-directory it points to, fills the fields by walking the tag tables of
 * exif_tags, and gives the maker note to params.MakerNote to parse. Building goes the other way
 * through ExifBlockWriter: the sub-directory is written first so its offset is known when the
 * first directory gets its pointer, and the first directory is written last and handed to Finish.
 * ParseExifApp1 and BuildExifApp1 check and add the six-byte APP1 prefix.
 */
#include "conversion/codecs/exif_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>

#include "coding/exif_block_writer.h"
#include "coding/exif_directory.h"
#include "coding/exif_maker_note.h"
#include "conversion/codecs/exif_tags.h"

namespace vantrel {
namespace {

using namespace exif_tags;

// The five signature bytes plus one more; the builder writes a zero there and the parser does not
// look at it.
constexpr size_t kExifHeaderSize = 6;
// The most one JPEG marker segment can carry: its 16-bit length counts its own two bytes, so 65535
// - 2.
constexpr size_t kMaxMarkerPayload = 65533;
constexpr size_t kUserCommentCodeSize = 8;
// A maker note shorter than this is not written at all.
constexpr size_t kMinMakerNoteSize = 12;

std::string BytesAsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The value holds an 8-byte character code and then the text. A terminator of an ASCII value
// and zero padding after the text are dropped.
void ReadUserComment(const ExifDirectory& exif, TExifFields& fields) {
    std::vector<uint8_t> bytes = exif.RawBytes(kUserComment);
    const ExifEntry* entry = exif.Find(kUserComment);
    // Only an ASCII-typed entry loses one trailing NUL here; e.g. "ASCII\0\0\0Hi\0" gives code
    // "ASCII\0\0\0" and text "Hi". A value of 8 bytes or fewer leaves the text empty.
    if (entry != nullptr && entry->type == kExifAscii && !bytes.empty() && bytes.back() == 0) bytes.pop_back();
    const std::string value = BytesAsText(bytes);
    fields.ExifUserCommentCode = value.substr(0, kUserCommentCodeSize);
    std::string text = value.size() > kUserCommentCodeSize ? value.substr(kUserCommentCodeSize) : std::string{};
    while (!text.empty() && text.back() == '\0') text.pop_back();
    fields.ExifUserComment = text;
}

template <size_t N>
void ReadRationalArray(const ExifDirectory& directory, const RationalArrayTag<N>& tag, TExifFields& fields) {
    // Element i comes from index i of the tag's value.
    for (size_t i = 0; i < N; ++i) (fields.*tag.field)[i] = directory.IndexedRational(tag.tag, static_cast<uint32_t>(i));
}

void ReadIfd0Fields(const ExifDirectory& ifd0, TExifFields& fields) {
    for (const TextTag& tag : kIfd0Texts) {
        // ImageDescription is skipped, so reading never fills it; the table lists it for the
        // builder.
        if (tag.tag != kImageDescription) fields.*tag.field = ifd0.Text(tag.tag);
    }
    for (const WideTextTag& tag : kIfd0WideTexts) fields.*tag.field = ifd0.WideText(tag.tag);
    fields.ExifDateTime = ifd0.Text(kDateTime);
    // Defaults when a tag is missing: orientation 1, resolution unit 2, YCbCr positioning 0.
    fields.ExifOrientation = ifd0.Integer(kOrientation, 1);
    fields.ExifXResolution = ifd0.Rational(kXResolution);
    fields.ExifYResolution = ifd0.Rational(kYResolution);
    fields.ExifResolutionUnit = ifd0.Integer(kResolutionUnit, 2);
    fields.ExifYCbCrPositioning = ifd0.Integer(kYCbCrPositioning, 0);
    ReadRationalArray(ifd0, kWhitePointTag, fields);
    ReadRationalArray(ifd0, kPrimaryChromaticitiesTag, fields);
    ReadRationalArray(ifd0, kYCbCrCoefficientsTag, fields);
    ReadRationalArray(ifd0, kReferenceBlackWhiteTag, fields);
}

void ReadExifDirectoryFields(const ExifDirectory& exif, TExifFields& fields) {
    for (const TextTag& tag : kExifTexts) fields.*tag.field = exif.Text(tag.tag);
    for (const TextTag& tag : kExifVersions) fields.*tag.field = BytesAsText(exif.RawBytes(tag.tag));
    for (const RationalTag& tag : kExifRationals) fields.*tag.field = exif.Rational(tag.tag);
    for (const IntegerTag& tag : kExifShorts) fields.*tag.field = exif.Integer(tag.tag, 0);
    for (const IntegerTag& tag : kExifDimensions) fields.*tag.field = exif.Integer(tag.tag, 0);
    // Both ISO ratings are read by index, whether or not the entry holds two.
    for (uint32_t i = 0; i < 2; ++i) fields.ExifISOSpeedRatings[i] = exif.IndexedShort(kISOSpeedRatings, i);
    ReadUserComment(exif, fields);
}

void ReadMakerNote(const ExifBytes& bytes, const ExifDirectory& exif, conversion::TIETagsHandler& makerNote) {
    const ExifEntry* entry = exif.Find(kMakerNote);
    // With no maker note tag the stream is still cleared and ReadTags still runs, on an empty
    // stream.
    const std::vector<uint8_t> directory = entry == nullptr ? std::vector<uint8_t>{} : SelfContainedMakerNote(bytes, *entry);
    makerNote.Stream().Clear();
    makerNote.Stream().Write(directory.data(), static_cast<int64_t>(directory.size()));
    // Rewound after the write so ReadTags starts at the note's first byte.
    makerNote.Stream().SetPosition(0);
    makerNote.ReadTags();
}

void ReadExifFields(std::span<const uint8_t> block, TIParams& params) {
    // Eight bytes are the least that holds the byte order and the offset read at byte 4; a shorter
    // block or an unknown byte order leaves params untouched.
    if (block.size() < 8) return;
    const bool littleEndian = block[0] == 'I' && block[1] == 'I';
    if (!littleEndian && !(block[0] == 'M' && block[1] == 'M')) return;
    const ExifBytes bytes(block, littleEndian);
    ExifDirectory ifd0(bytes);
    const uint32_t ifd0Offset = bytes.DWord(4);
    // A zero offset or a first directory that fails to load also returns before any field is set.
    if (ifd0Offset == 0 || !ifd0.Load(ifd0Offset)) return;

    // Only the one Exif pointer is followed, never a chain of directories, so no block can
    // make the read loop.
    ExifDirectory exif(bytes);
    const auto exifOffset = static_cast<uint32_t>(ifd0.Integer(kExifPointer, 0));
    // Without a pointer the sub-directory stays unloaded and HasExif is not set, yet its fields
    // are still read from it below.
    if (exifOffset > 0) {
        exif.Load(exifOffset);
        params.HasExif = true;
    }
    ReadIfd0Fields(ifd0, params);
    ReadExifDirectoryFields(exif, params);
    ReadMakerNote(bytes, exif, params.MakerNote);
}

std::string CurrentExifDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm instead of a shared static one.
    localtime_r(&now, &local);
    char text[32];
    // The format gives 19 characters, well inside the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &local);
    return text;
}

template <size_t N>
void AddRationalArray(ExifBlockWriter& writer, ExifBlockWriter::Directory& directory, const RationalArrayTag<N>& tag,
                      const TExifFields& fields) {
    const std::array<double, N>& values = fields.*tag.field;
    // An array of all zeros counts as unset and is left out.
    if (std::any_of(values.begin(), values.end(), [](double v) { return v != 0; })) writer.AddRationals(directory, tag.tag, false, values);
}

void AddShort(ExifBlockWriter& writer, ExifBlockWriter::Directory& directory, uint16_t tag, int32_t value) {
    // Values outside 0..65535 wrap: 70000 is stored as 4464.
    const uint16_t shortValue = static_cast<uint16_t>(value);
    writer.AddShorts(directory, tag, {&shortValue, 1});
}

// Resolution in dots per inch, whole numbers as the block stores them with unit inches.
void AddResolution(ExifBlockWriter& writer, ExifBlockWriter::Directory& directory, uint16_t tag, double value,
                   int32_t unit) {
    // Unit 3 is per centimetre and is multiplied by 2.54; the fraction is then dropped, so 118.11
    // per cm gives 299.9994 and is stored as 299. A whole part of 0 is left out.
    const double perInch = unit == 3 ? value * 2.54 : value;
    const double whole = std::trunc(perInch);
    if (whole != 0) writer.AddRationals(directory, tag, false, {&whole, 1});
}

ExifBlockWriter::Directory BuildIfd0Entries(ExifBlockWriter& writer, TIParams& params) {
    ExifBlockWriter::Directory ifd0;
    AddResolution(writer, ifd0, kXResolution, params.ExifXResolution, params.ExifResolutionUnit);
    AddResolution(writer, ifd0, kYResolution, params.ExifYResolution, params.ExifResolutionUnit);
    AddShort(writer, ifd0, kOrientation, params.ExifOrientation);
    // Always unit 2, because AddResolution has already turned both values into per-inch numbers.
    AddShort(writer, ifd0, kResolutionUnit, 2);
    for (const WideTextTag& tag : kIfd0WideTexts) {
        if (!(params.*tag.field).empty()) writer.AddWideText(ifd0, tag.tag, params.*tag.field);
    }
    for (const TextTag& tag : kIfd0Texts) {
        if (!(params.*tag.field).empty()) writer.AddText(ifd0, tag.tag, params.*tag.field);
    }
    // DateTime is always the build time and params keeps it, so a date read from a file is
    // replaced.
    params.ExifDateTime = CurrentExifDateTime();
    writer.AddText(ifd0, kDateTime, params.ExifDateTime);
    AddRationalArray(writer, ifd0, kWhitePointTag, params);
    AddShort(writer, ifd0, kYCbCrPositioning, params.ExifYCbCrPositioning);
    AddRationalArray(writer, ifd0, kPrimaryChromaticitiesTag, params);
    AddRationalArray(writer, ifd0, kYCbCrCoefficientsTag, params);
    AddRationalArray(writer, ifd0, kReferenceBlackWhiteTag, params);
    return ifd0;
}

void AddMakerNote(ExifBlockWriter& writer, ExifBlockWriter::Directory& exif, const TIParams& params) {
    const std::vector<uint8_t>& note = params.MakerNote.Stream().Data();
    // Notes under kMinMakerNoteSize bytes, an empty stream included, are dropped.
    if (note.size() < kMinMakerNoteSize) return;
    writer.AlignToWord();
    // Alignment happens before Position is taken because the note is rebuilt for that exact
    // offset; an empty answer leaves the tag out.
    const std::vector<uint8_t> placed = RelocatedMakerNote(note, writer.Position());
    if (!placed.empty()) writer.AddValue(exif, kMakerNote, kExifUndefined, static_cast<uint32_t>(placed.size()), placed);
}

ExifBlockWriter::Directory BuildExifEntries(ExifBlockWriter& writer, const TIParams& params, bool withMakerNote) {
    ExifBlockWriter::Directory exif;
    for (const RationalTag& tag : kExifRationals) {
        // Only nonzero values are written; tag.isSigned chooses SRATIONAL.
        if (params.*tag.field != 0) writer.AddRationals(exif, tag.tag, tag.isSigned, {&(params.*tag.field), 1});
    }
    for (const IntegerTag& tag : kExifShorts) {
        if (params.*tag.field != 0) AddShort(writer, exif, tag.tag, params.*tag.field);
    }
    if (params.ExifISOSpeedRatings[0] != 0) {
        // The second rating only when there is one.
        const uint16_t ratings[2] = {static_cast<uint16_t>(params.ExifISOSpeedRatings[0]),
                                     static_cast<uint16_t>(params.ExifISOSpeedRatings[1])};
        // Ratings {200, 0} write one SHORT, {200, 400} write two.
        writer.AddShorts(exif, kISOSpeedRatings, std::span(ratings, ratings[1] != 0 ? 2 : 1));
    }
    for (const TextTag& tag : kExifVersions) {
        const std::string& version = params.*tag.field;
        if (!version.empty()) {
            // The version's bytes go in as UNDEFINED of their own length, with no terminator
            // added.
            writer.AddValue(exif, tag.tag, kExifUndefined, static_cast<uint32_t>(version.size()),
                            {reinterpret_cast<const uint8_t*>(version.data()), version.size()});
        }
    }
    for (const TextTag& tag : kExifTexts) {
        if (!(params.*tag.field).empty()) writer.AddText(exif, tag.tag, params.*tag.field);
    }
    for (const IntegerTag& tag : kExifDimensions) {
        const auto value = static_cast<uint32_t>(params.*tag.field);
        // E.g. 70000 goes in as a LONG, 4000 as a SHORT, and 0 is left out.
        if (value > 0xFFFF) {
            writer.AddLong(exif, tag.tag, value);
        } else if (value != 0) {
            AddShort(writer, exif, tag.tag, params.*tag.field);
        }
    }
    // Code and text are joined back into one value, the reverse of ReadUserComment, and written
    // through AddText.
    const std::string comment = params.ExifUserCommentCode + params.ExifUserComment;
    if (!comment.empty()) writer.AddText(exif, kUserComment, comment);
    if (withMakerNote) AddMakerNote(writer, exif, params);
    return exif;
}

std::vector<uint8_t> BuildExifBytes(TIParams& params, bool withMakerNote) {
    ExifBlockWriter writer;
    ExifBlockWriter::Directory ifd0 = BuildIfd0Entries(writer, params);
    // The sub-directory is written before the first directory so its offset exists when the
    // pointer entry is added.
    const uint32_t exifOffset = writer.WriteDirectory(BuildExifEntries(writer, params, withMakerNote));
    writer.AddLong(ifd0, kExifPointer, exifOffset);
    // Image width and length come from the Exif pixel dimensions and are written even when those
    // are 0.
    writer.AddLong(ifd0, kImageWidth, static_cast<uint32_t>(params.ExifPixelXDimension));
    writer.AddLong(ifd0, kImageLength, static_cast<uint32_t>(params.ExifPixelYDimension));
    const uint16_t pageNumber[2] = {1, 1};
    writer.AddShorts(ifd0, kPageNumber, pageNumber);
    // The first directory is written last, and Finish receives its offset.
    return writer.Finish(writer.WriteDirectory(std::move(ifd0)));
}

}  // namespace

bool ParseExifApp1(std::span<const uint8_t> payload, TIParams& params) {
    if (payload.size() < kExifHeaderSize ||
        std::memcmp(payload.data(), kExifSignature.data(), kExifSignature.size()) != 0) {
        return false;
    }
    TIParams block;
    // The sixth prefix byte is skipped unchecked. Parsing into a fresh TIParams lets missing tags
    // take its defaults instead of keeping old values of params; HasExif is then set whatever the
    // block held.
    ReadExifFields(payload.subspan(kExifHeaderSize), block);
    CopyExifFields(block, params);
    params.HasExif = true;
    return true;
}

void ReadExifBlock(TStream& stream, TIParams& params) {
    // Everything from the position to the end of the stream is taken as the block.
    const int64_t available = stream.Size() - stream.Position();
    if (available <= 0) return;
    std::vector<uint8_t> block(static_cast<size_t>(available));
    // A short read shrinks the block, and a negative count gives an empty one, which
    // ReadExifFields rejects.
    block.resize(static_cast<size_t>(std::max<int64_t>(0, stream.Read(block.data(), available))));
    ReadExifFields(block, params);
}

void CopyExifFields(const TIParams& source, TIParams& dest) {
    const bool hasExif = dest.HasExif;
    // Assigning through the TExifFields base copies only those fields; dest's HasExif is saved
    // before and put back after.
    static_cast<TExifFields&>(dest) = static_cast<const TExifFields&>(source);
    dest.HasExif = hasExif;
    dest.ExifImageDescription.clear();
    TMemoryStream& note = dest.MakerNote.Stream();
    note.Clear();
    const std::vector<uint8_t>& sourceNote = source.MakerNote.Stream().Data();
    // The note's bytes go into dest's own stream, which is rewound and parsed again, so dest's
    // tags come from the same bytes.
    note.Write(sourceNote.data(), static_cast<int64_t>(sourceNote.size()));
    note.SetPosition(0);
    dest.MakerNote.ReadTags();
}

void BuildExifBlock(TStream& stream, TIParams& params) {
    // Always built with the maker note; no marker size limit applies here.
    const std::vector<uint8_t> block = BuildExifBytes(params, true);
    stream.Write(block.data(), static_cast<int64_t>(block.size()));
}

std::vector<uint8_t> BuildExifApp1(TIParams& params) {
    // Tries with the maker note first, then without; a 65528-byte block needs 65534 bytes with the
    // prefix, over 65533, so it is rebuilt without the note. Each try sets ExifDateTime again.
    for (const bool withMakerNote : {true, false}) {
        const std::vector<uint8_t> block = BuildExifBytes(params, withMakerNote);
        if (block.size() + kExifHeaderSize <= kMaxMarkerPayload) {
            std::vector<uint8_t> payload(kExifSignature.begin(), kExifSignature.end());
            // The sixth prefix byte, the zero that kExifHeaderSize counts.
            payload.push_back(0);
            payload.insert(payload.end(), block.begin(), block.end());
            return payload;
        }
    }
    return {};
}

}  // namespace vantrel
