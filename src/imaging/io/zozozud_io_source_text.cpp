// TZozozUdIO::SaveToSourceText.
#include "imaging/io/ie_source_text.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/atomic_file.h"

namespace vantrel {

void TZozozUdIO::SaveToSourceText(const std::string& fileName, TIOFileType fileType, int32_t kind) {
    std::string text;
    // The byte-dump kinds first encode the picture in memory as fileType; character art is made
    // straight from the bitmap.
    if (kind == iestConstArray || kind == iestHexList || kind == iestBase64) {
        TMemoryStream encoded;
        SaveToStream(encoded, fileType);
        // A picture that could not be encoded leaves the text file as it was.
        if (Aborting) return;
        const std::span<const uint8_t> bytes(encoded.Data());
        if (kind == iestConstArray) text = IESourceTextConstArray(bytes, fileName);
        else if (kind == iestHexList) text = IESourceTextHexList(bytes);
        else text = IESourceTextBase64(bytes);
    } else if (kind == iestCharacterArt && bitmap_) {
        text = IESourceTextCharacterArt(*bitmap_);
    }
    // For any other kind, or character art without a bitmap, the file is written with empty text.
    WriteFileAtomically(fileName, text);
    params_->FileName = fileName;
}

}  // namespace vantrel
