/*
 * Keeps a TPNGImage's chunk list in step with its bitmap. Loading checks the signature, reads
 * chunks up to IEND, checks the header and data chunks and calls AfterLoad on each. Saving first
 * completes the list for the present bitmap, then writes every chunk in order. The list is held by
 * pointer, so the const methods ResetChunkList and CompleteChunks can rebuild it during a const
 * save. Chunk class registration runs once per process, from the constructor and from
 * RegisterPNGFormat alike.
 */
#include "formats/png/png_image.h"

#include <array>

#include "formats/png/chunk_classes.h"
#include "formats/png/chunk_idat.h"
#include "formats/png/png_chunks.h"
#include "formats/png/png_error.h"
#include "platform/graphics/picture.h"

namespace vantrel {

namespace {

// Compared whole against the first eight bytes on load, and written ahead of all chunks on save.
constexpr std::array<uint8_t, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kIEND = ChunkTypeOf("IEND");

// Chunks whose layout follows the header's colour type and depth.
constexpr std::array<uint32_t, 3> kLayoutBoundChunks = {ChunkTypeOf("bKGD"), ChunkTypeOf("sBIT"), ChunkTypeOf("hIST")};

// One static class object, so registering and unregistering the format pass the same instance.
const TGraphicClass& PNGGraphicClass() {
    static const TGraphicClass graphicClass{"TPNGImage", [] { return std::make_unique<TPNGImage>(); }};
    return graphicClass;
}

// The static's initializer runs the seven registrations only on the first call, whichever caller
// makes it.
void RegisterChunkClassesOnce() {
    static const bool registered = [] {
        RegisterChunkClass("IEND", &CreateChunk<TChunkIEND>);
        RegisterChunkClass("IHDR", &CreateChunk<TChunkIHDR>);
        RegisterChunkClass("gAMA", &CreateChunk<TChunkGAMA>);
        RegisterChunkClass("IDAT", &CreateChunk<TChunkIDAT>);
        RegisterChunkClass("PLTE", &CreateChunk<TChunkPLTE>);
        RegisterChunkClass("tEXt", &CreateChunk<TChunkTEXT>);
        RegisterChunkClass("tRNS", &CreateChunk<TChunkTRNS>);
        return true;
    }();
    (void)registered;
}

// Callers read a negative result as "no such chunk" and 0 as the first place in the list.
template <class T>
int IndexOf(const TChunkList& list) {
    return list.IndexOfChunkClass(&CreateChunk<T>);
}

}  // namespace

TPNGImage::TPNGImage() : chunkList_(std::make_unique<TChunkList>(*this)) {
    // Registration comes first, before ResetChunks builds the default header, data and end chunks.
    RegisterChunkClassesOnce();
    ResetChunks();
}

TPNGImage::~TPNGImage() = default;

// Const because SaveToStream rebuilds through it; the list sits behind a pointer, so a const
// method may change it. It leaves a header, a data chunk and an end chunk, in that order.
void TPNGImage::ResetChunkList() const {
    TChunkList& list = *chunkList_;
    list.ClearChunks();
    TChunk& header = list.AddChunkOfClass(&CreateChunk<TChunkIHDR>);
    header.Data.Memory()[8] = 2;
    header.Data.Memory()[9] = ctPalette;
    list.AddChunkOfClass(&CreateChunk<TChunkIDAT>);
    list.AddChunkOfClass(&CreateChunk<TChunkIEND>);
}

void TPNGImage::ResetChunks() {
    ResetChunkList();
    SetColors({});
}

// Any format other than 1, 4 or 8 bits, for instance 24-bit, is saved as 8-bit RGB.
TPNGImage::TSavedLayout TPNGImage::SavedLayout() const {
    switch (PixelFormat()) {
        case pf1bit: return {ctPalette, 1};
        case pf4bit: return {ctPalette, 4};
        case pf8bit: return {ctPalette, 8};
        default: return {ctRGB, 8};
    }
}

// Example: four colours at depth 2 become sixteen, with index i taking colour i % 4, so 5, 10 and
// 15 read colours 1, 2 and 3. Fewer than four are first padded with zeroed entries; sixteen or
// more pass unchanged.
void TPNGImage::SetColorsForDepth(std::vector<RGBQUAD> colors, uint8_t bitDepth) {
    if (bitDepth == 2 && colors.size() < 16) {
        colors.resize(4);
        for (size_t i = 4; i < 16; ++i) colors.push_back(colors[i % 4]);
    }
    SetColors(colors);
}

void TPNGImage::ReportDrawing(uint8_t percentDone) {
    Progress(TProgressStage::psRunning, percentDone, true, TRect{0, 0, Width(), Height()}, "Drawing...");
}

void TPNGImage::LoadFromStream(TStream& stream) {
    TChunkList& list = *chunkList_;
    // ResetChunks clears the colours; the list is then emptied so that only the file's own chunks
    // remain.
    ResetChunks();
    list.ClearChunks();
    SetTransparent(false);
    std::array<uint8_t, 8> signature{};
    if (stream.Read(signature.data(), 8) != 8 || signature != kSignature) {
        RaisePNGError("Invalid Portable Graphics Network image, it has an invalid file header.");
    }
    // Chunks after IEND are never read; a file without IEND stops at the end of the stream.
    while (stream.Position() < stream.Size()) {
        if (list.LoadChunk(stream).ChunkType == kIEND) break;
    }
    // The header must come first; a header found later in the list fails as well.
    if (IndexOf<TChunkIHDR>(list) != 0) {
        RaisePNGError("This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk.");
    }
    if (IndexOf<TChunkIDAT>(list) < 0) RaisePNGError("The current image being loaded has no data and could not be loaded.");
    // Runs only after the header and data checks have passed, in list order.
    for (int i = 0; i < list.Count(); ++i) list.ChunkAt(i).AfterLoad();
    if (const auto* transparency = list.FirstOf<TChunkTRNS>()) {
        if (const std::optional<PlatformColor> color = transparency->ReadTransparentColor()) {
            SetTransparentColor(*color);
            SetTransparent(true);
        }
    }
}

void TPNGImage::CompleteChunks() const {
    TChunkList& list = *chunkList_;
    // When the header is not at the front, a new default header is inserted there.
    if (IndexOf<TChunkIHDR>(list) != 0) list.InsertChunkOfClass(&CreateChunk<TChunkIHDR>, 0);
    const TSavedLayout layout = SavedLayout();
    const auto& header = static_cast<const TChunkIHDR&>(list.ChunkAt(0));
    // When the header no longer matches what will be saved, every bKGD, sBIT and hIST chunk is
    // dropped; the inner loop repeats until no chunk of that type is left.
    if (TSavedLayout{header.ColorType(), header.BitDepth()} != layout) {
        for (const uint32_t chunkType : kLayoutBoundChunks) {
            for (int i; (i = list.IndexOfChunkType(chunkType)) >= 0;) list.RemoveChunk(list.ChunkAt(i));
        }
    }
    if (list.IndexOfChunkType(kIEND) < 0) list.AddChunkOfClass(&CreateChunk<TChunkIEND>);
    // Inserted before IEND, which the line above guarantees exists.
    if (IndexOf<TChunkIDAT>(list) < 0) list.InsertChunkOfClass(&CreateChunk<TChunkIDAT>, list.IndexOfChunkType(kIEND));
    // Palette, transparency and a new text chunk go before the image data.
    if (layout.ColorType == ctPalette && IndexOf<TChunkPLTE>(list) < 0) {
        list.InsertChunkOfClass(&CreateChunk<TChunkPLTE>, IndexOf<TChunkIDAT>(list));
    }
    while (auto* transparency = list.FirstOf<TChunkTRNS>()) list.RemoveChunk(*transparency);
    if (Transparent()) list.InsertChunkOfClass(&CreateChunk<TChunkTRNS>, IndexOf<TChunkIDAT>(list));
    if (IndexOf<TChunkTEXT>(list) < 0) list.InsertChunkOfClass(&CreateChunk<TChunkTEXT>, IndexOf<TChunkIDAT>(list));
}

void TPNGImage::SaveToStream(TStream& stream) const {
    if (Empty()) throw EInvalidGraphicOperation("Cannot save an empty bitmap");
    stream.WriteBuffer(kSignature.data(), 8);
    // A list left empty, as a load that failed on the signature leaves it, is rebuilt before
    // completing.
    if (chunkList_->Count() == 0) ResetChunkList();
    CompleteChunks();
    for (int i = 0; i < chunkList_->Count(); ++i) chunkList_->ChunkAt(i).SaveChunk(stream);
}

void TPNGImage::Assign(const TBitmap& source) {
    if (&source == this) return;
    // Chunks of another PNG image are recreated with the class registered for their type, or with
    // plain TChunk for unknown types, and then take the source's contents.
    if (const auto* png = dynamic_cast<const TPNGImage*>(&source)) {
        TChunkList& list = *chunkList_;
        list.ClearChunks();
        const TChunkList& from = png->ChunkList();
        for (int i = 0; i < from.Count(); ++i) {
            const TChunk& chunk = from.ChunkAt(i);
            const int index = ChunkClassRegistry().IndexOfType(chunk.ChunkType);
            const TChunkClass chunkClass = index < 0 ? &CreateChunk<TChunk> : ChunkClassRegistry().Item(index).Class;
            list.AddChunkOfClass(chunkClass).AssignChunk(chunk);
        }
        filters_ = png->filters_;
        Interlacing = png->Interlacing;
    }
    // The base class copy runs for every source, whether PNG or not.
    TBitmap::Assign(source);
}

std::unique_ptr<TGraphic> TPNGImage::Clone() const {
    auto copy = std::make_unique<TPNGImage>();
    copy->Assign(*this);
    return copy;
}

void RegisterPNGFormat() {
    RegisterChunkClassesOnce();
    TPicture::RegisterFileFormat("png", "Portable Graphics Network", PNGGraphicClass());
}

void UnregisterPNGFormat() { TPicture::UnregisterGraphicClass(PNGGraphicClass()); }

}  // namespace vantrel
