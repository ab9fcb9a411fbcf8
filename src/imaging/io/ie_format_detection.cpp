/*
 * Works out a stream's format in a fixed order. First come header tests on the first 128 bytes for
 * the component's stream headers and a few signatures, then the built-in content tests in table
 * order, then the tests of registered formats, and last the camera-raw test. The first test that
 * answers decides, so the order settles streams that several formats would match.
 * IEFindStreamFormat turns stream exceptions into unknown. IEFindFileFormat detects from the
 * file's content and then reconciles the result with the name's extension.
 */
#include "imaging/io/ie_format_detection.h"

#include <array>
#include <cstring>
#include <string_view>

#include "coding/little_endian.h"
#include "imaging/io/formats/camera_raw.h"
#include "imaging/io/ie_content_tests.h"
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/ie_stream_peek.h"
#include "imaging/io/tiff/tiff_directory_reader.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

// Text of the first bytes up to the first zero byte.
bool TextIs(const std::vector<uint8_t>& bytes, size_t length, std::string_view text) {
    const auto* chars = reinterpret_cast<const char*>(bytes.data());
    // strnlen stops at the first zero byte or after length bytes, so "JFIF" followed by a zero
    // matches while "JFIFX" does not.
    return std::string_view(chars, strnlen(chars, length)) == text;
}

// The header tests: stream headers of the component and the fixed signatures.
TIOFileType HeaderFormat(TStream& stream, int64_t size) {
    const auto head = IEPeekBytes(stream, 128);
    // Each header test also requires the stream to be longer than the bytes it reads.
    if (size > 12 && TextIs(head, 5, "JFIF")) return ioftJPEG;
    if (size > 13 && std::memcmp(head.data(), "GIF", 3) == 0) return ioftGIF;
    if (size > 12 && TextIs(head, 12, "PCX2")) return ioftPCX;
    if (size > 4 && std::memcmp(head.data(), "PCX\0", 4) == 0) return ioftPCX;
    if (size > 14 && GetLE16(head.data()) == 0x4D42) return ioftBMP;
    // A first byte of 0x0A with a second byte of 5 or less counts as PCX only in streams longer
    // than 128 bytes.
    if (size > 128 && head[0] == 0x0A && head[1] <= 5) return ioftPCX;
    if (size > 12 && TextIs(head, 12, "TIFF")) return ioftTIFF;
    return ioftUnknown;
}

struct SignatureTest {
    bool (*test)(TStream&);
    TIOFileType fileType;
};

// TIFF-structured camera raw files are not taken as TIFF here, which leaves them to the camera-raw
// test at the end.
bool IsPlainTIFF(TStream& stream) { return IETIFFIsTIFF(stream) && !IETIFFIsCameraRaw(stream); }
bool HasJPEGStart(TStream& stream) { return IEFindJPEGStart(stream) >= 0; }

// Tested in this order, and the first true answer wins, so a stream that several tests accept gets
// the earlier format.
constexpr std::array kSignatureTests{
    SignatureTest{IsPlainTIFF, ioftTIFF},      SignatureTest{IEIsPNGStream, ioftPNG},
    SignatureTest{IEIsICOStream, ioftICO},     SignatureTest{IEIsCURStream, ioftCUR},
    SignatureTest{IEIsTGAStream, ioftTGA},     SignatureTest{IEIsPNMStream, ioftPXM},
    SignatureTest{HasJPEGStart, ioftJPEG},     SignatureTest{IEIsJP2Stream, ioftJP2},
    SignatureTest{IEIsJ2KStream, ioftJ2K},     SignatureTest{IEIsAVIStream, ioftAVI},
    SignatureTest{IEIsDCXStream, ioftDCX},     SignatureTest{IEIsWMFStream, ioftWMF},
    SignatureTest{IEIsEMFStream, ioftEMF},     SignatureTest{IEIsPSDStream, ioftPSD},
};

TIOFileType RegisteredFormat(TStream& stream, int64_t position) {
    TIOFileType found = ioftUnknown;
    IEForEachFileFormat([&](const TIEFileFormatEntry& entry) {
        // Once a format has been found, later entries are skipped; entries without a TryFunction
        // are never asked.
        if (found != ioftUnknown || !entry.TryFunction) return;
        // Each registered test starts at the same position, whatever the previous test left.
        stream.SetPosition(position);
        if (entry.TryFunction(stream, entry.FileType)) found = entry.FileType;
    });
    return found;
}

TIOFileType DetectFormat(TStream& stream, int64_t position) {
    const int64_t size = stream.Size();
    if (TIOFileType type = HeaderFormat(stream, size); type != ioftUnknown) return type;
    for (const auto& [test, fileType] : kSignatureTests) {
        // A stream of 8 bytes or less skips the PNG test.
        if (fileType == ioftPNG && size <= 8) continue;
        if (test(stream)) return fileType;
    }
    const TIOFileType registered = RegisteredFormat(stream, position);
    // Returns to the start position after the registered tests and before the camera-raw test.
    stream.SetPosition(position);
    if (registered != ioftUnknown) return registered;
    return IEIsRAWStream(stream) ? ioftRAW : ioftUnknown;
}

}  // namespace

TIOFileType IEFindStreamFormat(TStream& stream) {
    try {
        // Detection starts at the current position, not at the start of the stream.
        return DetectFormat(stream, stream.Position());
    } catch (const std::exception&) {
        return ioftUnknown;
    }
}

TIOFileType IEFindFileFormat(const std::filesystem::path& fileName, bool verifyExtension) {
    if (fileName.empty()) return ioftUnknown;
    TIOFileType found = ioftUnknown;
    try {
        TFileStream file(fileName, FileMode::OpenRead);
        found = IEFindStreamFormat(file);
    } catch (const std::exception&) {
        return ioftUnknown;
    }
    const TIEFileFormatEntry* byName = IEFindFileFormatByExt(fileName.extension().string());
    const TIOFileType named = byName != nullptr ? byName->FileType : ioftUnknown;
    // A TIFF-structured file named with a camera-raw extension gives RAW even without
    // verifyExtension.
    if (named == ioftRAW && found == ioftTIFF) return ioftRAW;
    if (!verifyExtension || found == ioftUnknown) return found;
    // Example: content ICO with a name whose extension lists CUR gives CUR; an extension that no
    // format lists gives ioftUnknown.
    if (byName == nullptr || found == ioftICO || found == ioftCUR) return named;
    // Content JPEG under a PNG extension gives 0, while the same content under a JPEG extension
    // gives JPEG.
    return named == found ? found : ioftUnknown;
}

}  // namespace vantrel
