// TZozozUdIO::ImportMetafile: WMF and EMF files played into a 24-bit picture.
#include "imaging/io/ie_finish_work.h"
#include "imaging/io/ie_load_target.h"
#include "imaging/io/ie_metafile_size.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"

namespace vantrel {
namespace {

// The background of the second drawing, which tells drawn pixels from undrawn ones.
constexpr PlatformColor kAlphaKeyColor = RGB(3, 2, 1);

// A 24-bit bitmap of the size filled with background, with the metafile drawn over it.
void DrawMetafile(const TMetafile& metafile, TIEMetafileSize size, PlatformColor background, TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(size.Width, size.Height);
    const TRect rect = Rect(0, 0, size.Width, size.Height);
    bitmap.Canvas().Brush.Color = background;
    bitmap.Canvas().Brush.Style = TBrushStyle::bsSolid;
    bitmap.Canvas().FillRect(rect);
    bitmap.Canvas().StretchDraw(rect, metafile);
}

// Alpha 0 where the metafile left the key colour, 255 where it drew.
void SetAlphaFromKeyDrawing(TIEBitmap& picture, TBitmap& keyed) {
    TIEBitmap& alpha = *picture.GetAlphaChannel();
    constexpr TBGRPixel key{GetBValue(kAlphaKeyColor), GetGValue(kAlphaKeyColor), GetRValue(kAlphaKeyColor)};
    for (int y = 0; y < keyed.Height(); ++y) {
        const auto* row = reinterpret_cast<const TBGRPixel*>(keyed.ScanLine(y));
        uint8_t* alphaRow = alpha.GetScanLine(y);
        for (int x = 0; x < keyed.Width(); ++x) alphaRow[x] = row[x] == key ? 0 : 255;
    }
    alpha.SyncFull();
}

}  // namespace

void TZozozUdIO::ImportMetafile(const std::string& fileName, int width, int height, bool withAlpha) {
    Aborting = false;
    if (width == 0 || height == 0) {
        DoFinishWork();
        return;
    }
    IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        params_->ResetForLoad();
        TFileStream file(fileName, FileMode::OpenRead);
        // A broken or oversized metafile, or one the memory cannot hold, ends the import.
        IERunLoadStep(Aborting, [&] { PlayMetafile(file, fileName, width, height, withAlpha); });
        return 0;
    });
}

void TZozozUdIO::PlayMetafile(TStream& file, const std::string& fileName, int width, int height, bool withAlpha) {
    TMetafile metafile;
    metafile.LoadFromStream(file);
    const TIEMetafileSize size = IEMetafilePictureSize(metafile.Width(), metafile.Height(), width, height);
    if (size.Width == 0) {
        Aborting = true;
        return;
    }
    TBitmap drawn;
    DrawMetafile(metafile, size, Background(), drawn);
    std::unique_ptr<TBitmap> keyed;
    if (withAlpha) {
        keyed = std::make_unique<TBitmap>();
        DrawMetafile(metafile, size, kAlphaKeyColor, *keyed);
    }
    params_->FileName = fileName;
    params_->FileType = metafile.Enhanced() ? ioftEMF : ioftWMF;
    params_->BitsPerSample = 8;
    params_->SamplesPerPixel = 3;
    params_->Width = size.Width;
    params_->Height = size.Height;
    params_->SetDpiX(IEDefaultResolution().X);
    params_->SetDpiY(IEDefaultResolution().Y);
    bitmap_->CopyFromTBitmap(drawn);
    bitmap_->RemoveAlphaChannel();
    if (keyed) SetAlphaFromKeyDrawing(*bitmap_, *keyed);
    Update();
}

}  // namespace vantrel
