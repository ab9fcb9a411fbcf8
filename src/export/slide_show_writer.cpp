/*
 * Builds a self-running slide show: the viewer program is copied into a pending output file, then
 * length-prefixed blocks are appended, first the packed settings and then one per picture that
 * loads. One bitmap and one memory stream are reused for every picture, and AppendBlock empties
 * the stream after each block. Loading runs under a batch run context, so a picture that fails is
 * counted as skipped. The file is committed only after the last block, then made executable.
 */
#include "export/slide_show_writer.h"

#include <system_error>

#include "coding/little_endian.h"
#include "conversion/codecs/block_packer.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/iparams.h"
#include "conversion/load_image.h"
#include "conversion/run_context.h"
#include "export/pending_file.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Packs the stream's contents into a block and appends it with its length; empties the stream.
void AppendBlock(TStream& file, TMemoryStream& block) {
    // The stream's contents are replaced by their packed form, so the size read next is the L of
    // the block, stored as an unsigned 32-bit little-endian value before the bytes.
    CompressStreamBlock(block, TCompressionLevel::clDefault);
    uint8_t length[4];
    PutLE32(length, static_cast<uint32_t>(block.Size()));
    file.WriteBuffer(length, sizeof length);
    file.WriteBuffer(block.Memory(), block.Size());
    // Emptied so that the next payload is written from the start of the same stream.
    block.Clear();
}

// The picture's payload in the block stream; false when the picture does not load or encode.
bool WritePicturePayload(const std::string& fileName, uint8_t compression, TBitmap& bitmap, TMemoryStream& block) {
    // A load failure returns before the stream is touched; an encode failure may leave bytes in
    // it, which the caller clears.
    if (!LoadImageFile(fileName, bitmap, nullptr)) return false;
    if (compression == kSlideLossless) {
        bitmap.SaveToStream(block);
        return true;
    }
    TIParams params;
    params.JpegQuality = SlideJpegQuality(compression);
    return WriteJpegStream(block, bitmap, params);
}

}  // namespace

fs::path DefaultSlideShowStub() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (error ? fs::current_path() : self.parent_path()) / "vantrel-slideshow";
}

int WriteSlideShowExe(const std::vector<std::string>& files, const fs::path& exeName, const TSlideShowSettings& settings,
                      const TSlideShowProgress& progress, const fs::path& stub) {
    // Checked before the stub is opened or the target created, so a bad value leaves no file
    // behind.
    if (settings.Compression > kSlideLess) {
        throw EInvalidArgument("Unknown slide-show compression " + std::to_string(settings.Compression));
    }
    TFileStream viewer(stub, FileMode::OpenRead);
    PendingFile file(exeName);
    file.Stream().CopyFrom(viewer, 0);

    // For 5 files the maximum is 4; an empty list gives -1, still reported with position 0.
    const int maximum = static_cast<int>(files.size()) - 1;
    if (progress) progress(maximum, 0);
    TMemoryStream block;
    const TSlideShowSettings::TBytes settingsBytes = settings.Pack();
    block.WriteBuffer(settingsBytes.data(), settingsBytes.size());
    AppendBlock(file.Stream(), block);

    // Pictures that do not load are skipped without a message box.
    TRunContext quiet = CurrentRun();
    quiet.Batch = true;
    const TRunScope scope(quiet);
    TBitmap bitmap;
    int skipped = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!WritePicturePayload(files[i], settings.Compression, bitmap, block)) {
            ++skipped;
            // Drops whatever a failed encode left, so it cannot end up in front of the next
            // picture's payload.
            block.Clear();
            continue;
        }
        AppendBlock(file.Stream(), block);
        // The position is the list index, so the index of a skipped picture is never reported.
        if (progress) progress(maximum, static_cast<int>(i));
    }
    file.Commit();
    std::error_code error;
    // Applied to the committed target, after the pending file has taken its final name.
    fs::permissions(file.Target(), fs::perms(0755), error);
    if (error) throw EWriteError("Cannot make \"" + file.Target().string() + "\" executable: " + error.message());
    return skipped;
}

}  // namespace vantrel
