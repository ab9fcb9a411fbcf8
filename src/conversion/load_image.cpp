/*
 * Loads source picture files into platform bitmaps and bridges those bitmaps to TQxDIB.
 * LoadImageFile empties the bitmap and the warnings and refuses non-regular or unreadable files
 * before any reader runs. It then collects warnings in a TReadWarningsScope while ReadImageFile
 * picks a reader: the codec named by the lowercased extension, else the picture format classes
 * through LoadGraphicFile, else a codec found by the file's content. Both routes check the decoded
 * size through IsSizeTooLarge, which shows an error box only outside a batch run. The per-format
 * Load*File functions open a TFileStream and hand it to a stream reader, passing params when
 * given.
 */
#include "conversion/load_image.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "conversion/codec_table.h"
#include "conversion/codecs/content_tests.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/pnm_reader.h"
#include "conversion/codecs/tga_codec.h"
#include "conversion/codecs/upright_picture.h"
#include "conversion/codecs/wbmp_codec.h"
#include "conversion/imaging_raw_loader.h"
#include "conversion/imaging_tiff_loader.h"
#include "conversion/iparams.h"
#include "conversion/load_failure.h"
#include "conversion/message_boxes.h"
#include "conversion/run_context.h"
#include "engine/dib_depth.h"
#include "engine/fast_dib.h"
#include "formats/picture_formats.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/guarded_read.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/picture.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"
#include "platform/regular_file.h"
#include "platform/stream.h"
#include "platform/text_utils.h"

namespace vantrel {

namespace {

// Metafiles are drawn no larger than this on either side.
constexpr int kMaxMetafileSide = 2800;

using StreamReader = std::function<bool(TStream&)>;

// The stream is destroyed when the reader returns, so a reader must not keep it.
bool ReadFileStream(const std::string& fileName, const StreamReader& read) {
    TFileStream stream(fileName, FileMode::OpenRead);
    return read(stream);
}

// True unless a 24-bit bitmap of that size is beyond the picture limits; a size of 0 fits.
bool FitsPictureLimits(int width, int height, bool showError) {
    // A zero or negative side counts as fitting; callers reject empty pictures themselves. For
    // example, IsImageTooLarge on a file that did not load sees 0x0 and answers false.
    if (width <= 0 || height <= 0) return true;
    try {
        // Only the Error that RequirePictureBytes raises is caught and turned into false; other
        // exceptions pass through.
        RequirePictureBytes(width, height, 24);
        return true;
    } catch (const Error& error) {
        if (showError) ShowError(error.what());
        return false;
    }
}

// Loads a platform graphic from the file; false when that raises.
bool TryLoadGraphic(TGraphic& graphic, const std::string& fileName) {
    return GuardedRead([&] {
        graphic.LoadFromFile(fileName);
        return true;
    });
}

// The codec whose content test knows the file; none also for a file that does not open.
const TCodecRow* FindCodecByFileContent(const std::string& fileName) {
    const TCodecRow* codec = nullptr;
    // codec stays null when opening the stream or the content test raises inside GuardedRead; the
    // lambda's own true is discarded.
    GuardedRead([&] {
        TFileStream stream(fileName, FileMode::OpenRead);
        codec = FindCodecByContent(stream);
        return true;
    });
    return codec;
}

bool ReadWithCodec(const TCodecRow& codec, const std::string& fileName, TBitmap& bitmap, TIParams* params) {
    // A codec that reports success but leaves an empty bitmap counts as failed; the bitmap is
    // reset to 0x0 so no partial pixels remain.
    if (!codec.Read(fileName, bitmap, params) || bitmap.Empty()) {
        bitmap.SetSize(0, 0);
        return false;
    }
    // Here an over-limit picture keeps its pixels. LoadImageFile relies on that non-empty bitmap
    // to know that IsSizeTooLarge has already shown the box.
    return !IsSizeTooLarge(bitmap.Width(), bitmap.Height());
}

// Reads the file with the codec its extension names; for any other extension through the
// picture format classes, and when those refuse it with the codec whose content test knows it.
bool ReadImageFile(const std::string& fileName, TBitmap& bitmap, TIParams* params) {
    // An extension with a codec never falls back: if that codec fails, neither the format classes
    // nor the content test are tried, so a misnamed file fails with that codec alone.
    if (const TCodecRow* codec = FindCodecReading(LowerCase(ExtractFileExt(fileName)))) {
        return ReadWithCodec(*codec, fileName, bitmap, params);
    }
    TPicture picture;
    // Once LoadGraphicFile succeeds its result is final; if GraphicToBitmap24 then refuses (empty
    // or too large), the content test is not tried.
    if (LoadGraphicFile(fileName, picture)) return GraphicToBitmap24(picture.Graphic(), bitmap);
    const TCodecRow* codec = FindCodecByFileContent(fileName);
    return codec != nullptr && ReadWithCodec(*codec, fileName, bitmap, params);
}

}  // namespace

bool IsCameraRawExtension(const std::string& ext) {
    const TCodecRow* codec = FindCodecReading(LowerCase(ext));
    // Camera raw is recognised by the codec row's content test being IsCameraRawStream, so every
    // extension mapped to such a codec counts.
    return codec != nullptr && codec->IsFormatStream == &IsCameraRawStream;
}

// A file whose declared size is beyond the picture limits reads as a failure; the user is told
// that size (outside a batch), as a file too large to load is not a damaged one.
bool LoadImageFile(const std::string& fileName, TBitmap& bitmap, TIParams* params, TReadWarnings& warnings) {
    // Reset before any early return, so a refused file leaves an empty bitmap and no stale
    // warnings.
    bitmap.SetSize(0, 0);
    warnings = {};
    // A file the system refuses to open reads as missing, so that its reason is told once.
    if (!IsRegularFile(fileName) || ReadingRefusal(fileName)) return false;
    // Warnings that readers raise during this call land in warnings while collect lives.
    const TReadWarningsScope collect(warnings);
    if (ReadImageFile(fileName, bitmap, params)) {
        // A file cut short still loads and returns true; in a batch the warning stays only in
        // warnings.
        if (warnings.CutShort && !CurrentRun().Batch) ShowInfo(LoadWarning(fileName, warnings));
        return true;
    }
    // A picture read but too large for true colour has had its box already.
    if (warnings.RefusedSize && bitmap.Empty() && !CurrentRun().Batch) {
        ShowError(PictureTooLargeMessage(*warnings.RefusedSize));
    }
    return false;
}

bool LoadImageFile(const std::string& fileName, TBitmap& bitmap, TIParams* params) {
    TReadWarnings warnings;
    return LoadImageFile(fileName, bitmap, params, warnings);
}

bool LoadGraphicFile(const std::string& fileName, TPicture& picture) {
    // Cleared first so that a failed load leaves no earlier graphic.
    picture.SetGraphic(nullptr);
    try {
        // The content test chooses the class; with none, TPicture picks one by extension.
        std::unique_ptr<TGraphic> graphic = CreateReaderForFile(fileName);
        if (graphic) {
            graphic->LoadFromFile(fileName);
            picture.SetGraphic(graphic.get());
        } else {
            picture.LoadFromFile(fileName);
        }
        return true;
    } catch (const std::exception& error) {
        // Any std::exception's message is recorded as the read refusal, and the extension's codec
        // is tried only when its row is marked BacksGraphicClasses, reading into picture.Bitmap()
        // without params.
        NoteReadRefusal(error.what());
        const TCodecRow* codec = FindCodecReading(LowerCase(ExtractFileExt(fileName)));
        return codec != nullptr && codec->BacksGraphicClasses && codec->Read(fileName, picture.Bitmap(), nullptr);
    }
}

bool IsLoadableImage(const std::string& fileName) {
    // A full decode into a scratch bitmap, with the same boxes and warnings as a real load.
    TBitmap scratch;
    return LoadImageFile(fileName, scratch, nullptr);
}

bool LoadGraphicToBitmap(const std::string& fileName, TBitmap& bitmap) {
    if (!IsRegularFile(fileName)) return false;
    TPicture picture;
    const bool loaded = LoadGraphicFile(fileName, picture);
    if (loaded) GraphicToBitmap24(picture.Graphic(), bitmap);
    return loaded;
}

bool LoadImageToQxDIB(const std::string& fileName, TQxDIB& dib, TIParams* params) {
    TBitmap scratch;
    // The DIB is left untouched when the load fails.
    if (!LoadImageFile(fileName, scratch, params)) return false;
    BitmapToQxDIB(scratch, dib);
    return true;
}

bool LoadBitmapFile(const std::string& fileName, TBitmap& bitmap) { return TryLoadGraphic(bitmap, fileName); }

bool LoadMetafileToBitmap(const std::string& fileName, TBitmap& bitmap) {
    TMetafile metafile;
    if (!TryLoadGraphic(metafile, fileName)) return false;
    int width = metafile.Width();
    int height = metafile.Height();
    // Keeps the aspect ratio with the longer side at 2800: 5600x2000 gives height 2000*2800/5600 =
    // 1000 and width 2800.
    if (width > kMaxMetafileSide || height > kMaxMetafileSide) {
        if (width < height) {
            // Multiplied in 64 bits, since a side of 1'000'000 times 2800 would overflow int32.
            width = static_cast<int>(int64_t{width} * kMaxMetafileSide / height);
            height = kMaxMetafileSide;
        } else {
            height = static_cast<int>(int64_t{height} * kMaxMetafileSide / width);
            width = kMaxMetafileSide;
        }
    }
    // The last column and row of the drawing fall outside the bitmap.
    bitmap.SetPixelFormat(pf24bit);
    // A 2800x1000 drawing gives a 2799x999 bitmap; a 1x1 or empty metafile gives an empty bitmap,
    // yet the function still returns true.
    bitmap.SetSize(std::max(width - 1, 0), std::max(height - 1, 0));
    if (!bitmap.Empty()) {
        // Areas the drawing leaves unpainted show as paper, as metafile viewers show them.
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
        canvas.FillRect(TRect{0, 0, bitmap.Width(), bitmap.Height()});
        // Stretched to the full computed size, one pixel beyond the bitmap on each side.
        canvas.StretchDraw(TRect{0, 0, width, height}, metafile);
    }
    return true;
}

bool LoadIconToBitmap(const std::string& fileName, TBitmap& bitmap) {
    TIcon icon;
    if (!TryLoadGraphic(icon, fileName)) return false;
    bitmap.SetPixelFormat(pf24bit);
    // The icon is drawn at its own size onto a 24-bit bitmap.
    bitmap.SetSize(icon.Width(), icon.Height());
    bitmap.Canvas().Draw(0, 0, icon);
    return true;
}

bool LoadRawToGraphic(const std::string& fileName, TBitmap& bitmap) { return LoadRawThroughImaging(fileName, bitmap); }

bool LoadTiffFile(const std::string& fileName, TBitmap& bitmap) { return LoadTiffThroughImaging(fileName, bitmap); }

// The picture comes upright: a photo taken sideways shows, converts and runs scripts as the
// camera's viewer shows it.
bool LoadJpegFile(const std::string& fileName, TBitmap& bitmap, TIParams* params) {
    // With params, the orientation is taken from params->ExifOrientation after ReadJpegStream;
    // without them, the plain reader gets a pointer to this variable.
    int32_t orientation = 1;
    const bool read = ReadFileStream(fileName, [&](TStream& stream) {
        if (params == nullptr) return ReadJpegStreamPlain(stream, bitmap, false, &orientation);
        const bool decoded = ReadJpegStream(stream, bitmap, *params, false);
        orientation = params->ExifOrientation;
        return decoded;
    });
    // The picture is turned only after a successful read.
    if (read) TurnJpegUpright(bitmap, orientation, params);
    return read;
}

bool LoadGifFile(const std::string& fileName, TBitmap& bitmap, TIParams* params) {
    return ReadFileStream(fileName, [&](TStream& stream) {
        // A null params picks the Plain reader, which records nothing.
        return params ? ReadGifStream(stream, bitmap, false, *params) : ReadGifStreamPlain(stream, bitmap, false);
    });
}

bool LoadPngFile(const std::string& fileName, TBitmap& bitmap, TIParams* params) {
    return ReadFileStream(fileName, [&](TStream& stream) {
        return params ? ReadPngStream(stream, bitmap, false, *params) : ReadPngStreamPlain(stream, bitmap, false);
    });
}

bool LoadPcxFile(const std::string& fileName, TBitmap& bitmap) {
    return ReadFileStream(fileName,
                          [&](TStream& stream) { return ReadPcxStream(stream, bitmap, stream.Size(), false); });
}

bool LoadTgaFile(const std::string& fileName, TBitmap& bitmap) {
    return ReadFileStream(fileName, [&](TStream& stream) { return ReadTgaStream(stream, bitmap, false); });
}

bool LoadPnmFile(const std::string& fileName, TBitmap& bitmap) {
    return ReadFileStream(fileName, [&](TStream& stream) { return ReadPnmStream(stream, bitmap, false); });
}

bool LoadWbmpFile(const std::string& fileName, TBitmap& bitmap) {
    return ReadFileStream(fileName, [&](TStream& stream) { return ReadWbmpStream(stream, bitmap); });
}

// The box is suppressed in a batch run; the answer is the same either way.
bool IsSizeTooLarge(int width, int height) { return !FitsPictureLimits(width, height, !CurrentRun().Batch); }

bool IsImageTooLarge(const std::string& fileName) {
    TPicture picture;
    LoadGraphicFile(fileName, picture);
    // showError is always true here, so the box shows in a batch too; a file that does not load
    // has size 0x0 and answers false.
    return !FitsPictureLimits(picture.Width(), picture.Height(), true);
}

bool GraphicToBitmap24(const TGraphic* graphic, TBitmap& bitmap) {
    // Emptied first, so every false answer leaves an empty bitmap.
    bitmap.SetSize(0, 0);
    if (graphic == nullptr || graphic->Empty() || IsSizeTooLarge(graphic->Width(), graphic->Height())) return false;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(graphic->Width(), graphic->Height());
    bitmap.Canvas().Draw(0, 0, *graphic);
    return true;
}

bool PictureToQxDIB(const TPicture* picture, TQxDIB& dib) {
    if (picture == nullptr) return false;
    TBitmap scratch;
    if (!GraphicToBitmap24(picture->Graphic(), scratch)) {
        dib.OwnsBits = true;
        return false;
    }
    BitmapToQxDIB(scratch, dib);
    return true;
}

void BitmapToQxDIB(const TBitmap& bitmap, TQxDIB& dib) {
    dib.LoadFromHandle(bitmap.Handle());
    // Converted only when LoadFromHandle gave another depth.
    if (dib.BitCount() != 24) ConvertDIBBitDepth(dib, 24);
}

void QxDIBToBitmap(const TQxDIB& dib, TBitmap& bitmap) {
    TQxDIB copy;
    copy.MakeCopy(dib, true);
    // With OwnsHandle false, copy's destruction does not free the handle, so the handle stays with
    // the bitmap.
    copy.OwnsHandle = false;
    bitmap.SetHandle(copy.Handle);
}

}  // namespace vantrel
