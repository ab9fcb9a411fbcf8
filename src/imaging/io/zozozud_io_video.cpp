/*
 * Opens an AVI file for reading frame by frame, loads one frame at a time into the component's
 * bitmap and fills the I/O parameters from it. OpenAVIFile keeps the file stream and reader as
 * members until CloseAVIFile or the next open, and LoadAVIFrame does nothing unless they are open.
 */
#include <utility>

#include "imaging/io/formats/ie_avi_reader.h"
#include "imaging/io/ie_finish_work.h"
#include "imaging/io/ie_load_target.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "platform/errors.h"

namespace vantrel {

namespace {

// Bits per sample and samples per pixel of a frame of the given bits per pixel.
std::pair<int32_t, int32_t> SampleLayout(int bitCount) {
    // E.g. 15 bits per pixel is 5 bits for each of 3 samples; 16, 24, 32 and any other count give
    // 8 × 3.
    switch (bitCount) {
        case 1: return {1, 1};
        case 4: return {4, 1};
        case 8: return {8, 1};
        case 15: return {5, 3};
        default: return {8, 3};
    }
}

}  // namespace

int32_t TZozozUdIO::OpenAVIFile(const std::string& fileName) {
    Aborting = false;
    // The previous file is closed first, so a failed open leaves no file open.
    CloseAVIFile();
    params_->AVIFrameCount = 0;
    params_->FileName = fileName;
    params_->FileType = 0;
    try {
        aviFile_ = std::make_unique<TFileStream>(fileName, FileMode::OpenRead);
        // The reader refers to aviFile_, which is why CloseAVIFile resets the reader before the
        // file.
        aviReader_ = std::make_unique<TIEAVIReader>(*aviFile_);
    } catch (const Error&) {
        CloseAVIFile();
        Aborting = true;
        return 0;
    }
    params_->AVIFrameCount = aviReader_->FrameCount();
    params_->AVIFrameDelay = 0;
    return params_->AVIFrameCount;
}

void TZozozUdIO::CloseAVIFile() {
    aviReader_.reset();
    aviFile_.reset();
}

void TZozozUdIO::LoadAVIFrame(int32_t index) {
    // When the call is handed to the I/O thread it returns at once, and the thread repeats it.
    if (StartedInIOThread([this, index] { LoadAVIFrame(index); })) return;
    Aborting = false;
    IERunThenFinish(*this, [&]() -> int32_t {
        // An index outside 0..FrameCount-1 leaves the bitmap unchanged.
        if (!MakeConsistentBitmap({}) || !aviReader_ || index < 0 || index >= aviReader_->FrameCount()) return 0;
        params_->AVIFrameCount = aviReader_->FrameCount();
        params_->AVIFrameDelay = aviReader_->FrameDelay();
        TIEBitmap frame;
        int bitCount = 0;
        try {
            bitCount = aviReader_->ReadFrame(index, frame);
        } catch (const EInvalidGraphic&) {
            Aborting = true;
            return 0;
        }
        IERunLoadStep(Aborting, [&] { bitmap_->Assign(frame); });
        if (Aborting) return 0;
        std::tie(params_->BitsPerSample, params_->SamplesPerPixel) = SampleLayout(bitCount);
        params_->SetDpiX(IEDefaultResolution().X);
        params_->SetDpiY(IEDefaultResolution().Y);
        params_->Width = bitmap_->GetWidth();
        params_->Height = bitmap_->GetHeight();
        params_->ColorMap.clear();
        params_->ColorMapCount = 0;
        Update();
        return 0;
    });
}

}  // namespace vantrel
