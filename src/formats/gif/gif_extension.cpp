/*
 * Reads and writes extension blocks and picks the class for each block met in a stream. Every
 * block starts with the 0x21 introducer and its label; ReadItem checks both before the subclass
 * reads the body, and WriteItem writes both before the body. NewExtensionFor peeks at the label,
 * and for application blocks at the 11-byte identifier, to choose a factory from fixed tables. It
 * then rewinds, so ReadExtensions can step back over the introducer and let the new object read
 * the whole block itself.
 */
#include "formats/gif/gif_extension.h"

#include "engine/gif/gif_exception.h"
#include "engine/gif/gif_stream_routines.h"
#include "formats/gif/gif_application_extensions.h"
#include "formats/gif/gif_graphic_control_extension.h"
#include "formats/gif/gif_sub_image.h"
#include "formats/gif/gif_text_extensions.h"

namespace vantrel {

TGIFExtension::TGIFExtension(TGIFSubImage& frame) : TGIFItem(frame.Image()), frame_(frame) {}

void TGIFExtension::ReadItem(TStream& stream) {
    uint8_t introducer[2];
    StreamReadExact(stream, introducer, 2);
    if (introducer[0] != kGIFExtensionIntroducer) RaiseGIFError("Invalid extension introducer");
    if (introducer[1] != ExtensionLabel()) RaiseGIFError("Internal error: Extension Instance does not match Extension Label");
    ReadBody(stream);
}

void TGIFExtension::WriteItem(TStream& stream) const {
    const uint8_t introducer[2] = {kGIFExtensionIntroducer, ExtensionLabel()};
    stream.WriteBuffer(introducer, 2);
    WriteBody(stream);
}

namespace {

template <class Extension>
std::unique_ptr<TGIFExtension> MakeExtension(TGIFSubImage& frame) {
    return std::make_unique<Extension>(frame);
}

using ExtensionFactory = std::unique_ptr<TGIFExtension> (*)(TGIFSubImage&);

struct LabelEntry {
    uint8_t label;
    ExtensionFactory make;
};

// These are the plain labels and their classes. A label that is neither listed here nor the
// application label yields no class, and ReadExtensions then raises an error.
constexpr LabelEntry kExtensionClasses[] = {
    {0x01, MakeExtension<TGIFTextExtension>},
    {0xF9, MakeExtension<TGIFGraphicControlExtension>},
    {0xFE, MakeExtension<TGIFCommentExtension>},
};

struct ApplicationEntry {
    TGIFApplicationIdentifier identifier;
    ExtensionFactory make;
};

const ApplicationEntry kApplicationClasses[] = {
    {ApplicationIdentifier("NETSCAPE2.0"), MakeExtension<TGIFAppExtNSLoop>},
    {ApplicationIdentifier("ANIMEXTS1.0"), MakeExtension<TGIFAppExtNSLoop>},
};

// The stream stands after the label of an application block. An 11-byte identifier found in
// the registry gives its class; every other block is kept as an unknown application block.
ExtensionFactory ApplicationClassFor(TStream& stream) {
    const uint8_t size = StreamReadByte(stream);
    TGIFApplicationIdentifier identifier{};
    // A size byte other than the identifier's length, or an identifier read that comes up short,
    // leaves the block to the unknown-application class.
    if (size == identifier.size() && stream.Read(identifier.data(), size) == size) {
        for (const ApplicationEntry& entry : kApplicationClasses) {
            if (entry.identifier == identifier) return entry.make;
        }
    }
    return MakeExtension<TGIFUnknownAppExtension>;
}

}  // namespace

std::unique_ptr<TGIFExtension> NewExtensionFor(TStream& stream, TGIFSubImage& frame) {
    const int64_t start = stream.Position();
    uint8_t label = 0;
    ExtensionFactory make = nullptr;
    if (stream.Read(&label, 1) == 1) {
        if (label == kGIFApplicationLabel) make = ApplicationClassFor(stream);
        for (const LabelEntry& entry : kExtensionClasses) {
            if (entry.label == label) make = entry.make;
        }
    }
    // Rewinding to the label lets the caller hand the whole block to the new object's ReadItem.
    stream.SetPosition(start);
    return make ? make(frame) : nullptr;
}

void ReadExtensions(TStream& stream, TGIFSubImage& frame, TGIFExtensions& extensions) {
    uint8_t next = 0;
    if (stream.Read(&next, 1) != 1) return;
    // next holds the byte just read. Leaving the loop puts the stream one byte past it, and the
    // seek after the loop undoes that, so the caller reads the separator or trailer itself.
    while (next != kGIFImageSeparator && next != kGIFTrailer) {
        if (next != kGIFExtensionIntroducer) {
            frame.Warning("Invalid extension introducer");
            break;
        }
        std::unique_ptr<TGIFExtension> extension = NewExtensionFor(stream, frame);
        if (!extension) RaiseGIFError("Unknown extension type");
        // This steps back over the introducer already read, since ReadItem reads and checks it
        // itself.
        stream.Seek(-1, SeekOrigin::Current);
        extension->ReadItem(stream);
        extensions.push_back(std::move(extension));
        if (stream.Read(&next, 1) != 1) return;
    }
    stream.Seek(-1, SeekOrigin::Current);
}

}  // namespace vantrel
