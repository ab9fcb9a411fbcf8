/*
 * Dumps a slide show payload for inspection. Its settings go out as text lines on a stream. Then
 * each slide is decoded, serialized into a memory stream and written with WriteFileAtomically
 * under a numbered BMP name. Slides are handled one at a time, so the first failing slide stops
 * the loop and leaves the files already written.
 */
#include "export/slide_show_dump.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "export/slide_show_payload.h"
#include "platform/atomic_file.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

void PrintSettings(const TSlideShowSettings& settings, std::ostream& out) {
    // The one-byte fields go through int{} so that the stream prints them as numbers rather than
    // as characters.
    out << "Magic=" << settings.Magic << "\n"
        << "Compression=" << int{settings.Compression} << "\n"
        << "RandomOrder=" << int{settings.RandomOrder} << "\n"
        << "HideCursor=" << int{settings.HideCursor} << "\n"
        << "Reserved1=" << int{settings.Reserved1} << "\n"
        << "AutoPlay=" << int{settings.AutoPlay} << "\n"
        << "Reserved2=" << int{settings.Reserved2} << "\n"
        << "BackgroundColor=" << settings.BackgroundColor << "\n"
        << "LeftButtonAction=" << int{settings.LeftButtonAction} << "\n"
        << "RightButtonAction=" << int{settings.RightButtonAction} << "\n"
        << "DisplayTime=" << settings.DisplayTime << "\n"
        << "PictureCount=" << settings.PictureCount << "\n";
}

std::string SlideFileName(int index) {
    char name[32];
    // The index is zero-based while the names count from 1: index 0 gives slide-001.bmp, and index
    // 999 gives slide-1000.bmp, since %03d only pads and never truncates.
    std::snprintf(name, sizeof name, "slide-%03d.bmp", index + 1);
    return name;
}

}  // namespace

void DumpSlideShow(const TSlideShowPayload& payload, const std::filesystem::path& folder, std::ostream& out) {
    PrintSettings(payload.Settings(), out);
    out << "Slides=" << payload.SlideCount() << "\n";
    // Flushing before any decoding means the settings are already shown when a later slide raises.
    out.flush();
    std::filesystem::create_directories(folder);
    for (int index = 0; index < payload.SlideCount(); ++index) {
        // DecodeSlide inflates and decodes this one slide on demand, so only one bitmap is held at
        // a time.
        const std::unique_ptr<TBitmap> slide = payload.DecodeSlide(index);
        TMemoryStream file;
        slide->SaveToStream(file);
        WriteFileAtomically(folder / SlideFileName(index),
                            std::string_view(reinterpret_cast<const char*>(file.Memory()), static_cast<size_t>(file.Size())));
    }
}

}  // namespace vantrel
