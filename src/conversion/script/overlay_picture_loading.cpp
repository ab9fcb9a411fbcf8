/*
 * Plugs a file-reading callback into the engine's overlay picture loader. Overlay, mask and
 * background operations then read image files through it, and it shows a not-found message when
 * the caller asks for one.
 */
#include "conversion/script/overlay_picture_loading.h"

#include "conversion/load_image.h"
#include "conversion/message_boxes.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "engine/ops/overlay_picture_loader.h"
#include "platform/errors.h"
#include "platform/guarded_read.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

bool LoadPictureFile(const std::string& fileName, TQxDIB& dib) {
    return GuardedRead([&] {
        TBitmap bitmap;
        if (!LoadImageFile(fileName, bitmap, nullptr)) return false;
        dib.LoadFromHandle(bitmap.Handle());
        // A picture that decodes but leaves no scan lines counts as a failure, just like an
        // unreadable file.
        return !dib.Scanlines.empty();
    });
}

}  // namespace

void InstallOverlayPictureLoader() {
    OverlayPictureLoader() = [](const std::string& fileName, TQxDIB& dib, bool reportFailure) {
        if (LoadPictureFile(fileName, dib)) return true;
        if (reportFailure) ShowInfo(FormatText(LanguageMessages.MsgNotFound, {fileName}));
        return false;
    };
}

}  // namespace vantrel
