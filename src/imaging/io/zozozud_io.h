#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/io/ie_file_type.h"
#include "imaging/io/ie_io_view.h"
#include "imaging/io/ie_preview_font.h"
#include "imaging/io/ie_io_thread.h"
#include "imaging/io/ie_print_layout.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_pixel_format.h"
#include "imaging/model/ie_word_table.h"
#include "imaging/proc/zozoz_ud_proc.h"
#include "platform/gdi/platform_color.h"
#include "platform/stream.h"

namespace vantrel {

class TBitmap;
class TIEAVIReader;
class TIEBitmap;
class TIEDirectShow;
class TIETWainParams;
class TIEWia;

// Loads and saves one picture with its parameters. The reader or writer is chosen by a file's
// extension, a stream's content or an explicit file type; every load and save runs through the
// per-format entry points (LoadTIFFFromFile, SaveJPEGToStream, ...), which prepare the picture
// and the parameters, run the format's codec and report progress and completion.
//
// Failures of codecs are reported through Aborting: every entry point clears it when it starts,
// and it keeps its value afterwards for the caller to test. Loads of the built-in formats end a
// reader's failure as Aborting also when the reader raised it (a project error, a refused
// allocation), with the reason noted for the caller's job. What does raise: a file that cannot
// be opened for loading (EFOpenError) or written (EFCreateError, EWriteError), and exceptions
// of writers and (but in LoadFromFile) of readers registered from outside, which pass on
// after the finish event.
// Saves work on a converted copy when the format needs another pixel format; the component's
// picture is never changed by a save, and an empty picture is saved in no format (Aborting).
// File saves are built in memory and replace the target only when the writer succeeded.
class TZozozUdIO : private TIOParamsOwner {
public:
    // An own empty picture and parameters at the library's default resolution.
    TZozozUdIO();
    virtual ~TZozozUdIO();
    TZozozUdIO(const TZozozUdIO&) = delete;
    TZozozUdIO& operator=(const TZozozUdIO&) = delete;

    // ---- Picture and parameters
    // The picture every operation works on; null after SetAttachedBitmap(nullptr).
    TIEBitmap* IEBitmap() const { return bitmap_; }
    // Works on the caller's picture, which must outlive the component or be replaced first; the
    // own picture is freed and an attached view let go. Null while a view is attached does
    // nothing.
    void SetAttachedBitmap(TIEBitmap* bitmap);
    // Works on the view's picture and follows it when the view replaces it; loads repaint the
    // view and give it the file's resolution, and PSD files exchange layers with it. Null lets
    // the view go and gives the component an empty picture of its own. A view destroyed first
    // leaves the component an empty picture of its own.
    void SetAttachedZozozUd(TIEIOView* view);
    TIEIOView* AttachedZozozUd() const { return view_; }
    // The attached view's picture was replaced, or (destroying) the view is going away.
    void BitmapChangeHandler(bool destroying);
    // The platform bitmap behind the picture when it is stored in one, else null.
    virtual TBitmap* GetTBitmap();
    TIOParamsVals& Params() { return *params_; }
    bool NativePixelFormat() const;
    void SetNativePixelFormat(bool value);

    // ---- Settings
    // A platform colour: the ground metafiles are drawn on; GIF loads set it to the file's
    // transparent or background colour. With a view attached it is the view's, which a set
    // does not change.
    PlatformColor Background() const;
    void SetBackground(PlatformColor color);
    // The font of the library's dialogs (print and parameters preview).
    TIEPreviewFont PreviewFont;
    // Stream loads and saves of TIFF and PCX carry the 12-byte stream header, and JPEG saves too.
    bool StreamHeaders = false;
    // Loads resample the picture to square pixels (AdjustDPI), filtered or nearest-neighbour.
    bool AutoAdjustDPI = false;
    bool FilteredAdjustDPI = false;

    // ---- Events and state
    std::function<void(TZozozUdIO& sender, int percent)> OnProgress;
    std::function<void(TZozozUdIO& sender)> OnFinishWork;
    // Set by codecs and by the component when an operation fails; cleared when one starts.
    bool Aborting = false;

    virtual void DoProgress(int percent);
    // Progress 100, then OnFinishWork.
    virtual void DoFinishWork();
    // After a load: a picture stored in a platform bitmap loses its alpha channel; an attached
    // view forgets the canvas of a document's layers it took earlier, is repainted and runs its
    // image-change event.
    void Update();
    // False without a picture, or when allowed is not empty and holds not the picture's format.
    bool MakeConsistentBitmap(const TIEPixelFormatSet& allowed);
    // A resolution below 2 becomes the library's default.
    void FixDPI();
    // Resamples the picture to square pixels, stretching its smaller side: a 400 x 300 picture
    // at 200 x 100 dpi becomes 400 x 600 at 200 x 200. Nothing when the resolutions are equal
    // or not positive. The alpha channel follows nearest-neighbour.
    void AdjustDPI();

    // ---- Dispatch by name, content or type (file types of TIOFileType)
    // By the name's extension through the format registry. A name whose extension no format
    // lists, or whose format cannot be read (PostScript, PDF), sets Aborting.
    virtual void LoadFromFile(const std::string& fileName);
    // By content, else by extension.
    virtual void LoadFromFileAuto(const std::string& fileName);
    virtual void LoadFromFileFormat(const std::string& fileName, TIOFileType fileType);
    // By the name's extension; an empty name does nothing. An extension without a writer (XIF,
    // cursors, metafiles, camera raw, unknown ones) sets Aborting and writes nothing.
    virtual void SaveToFile(const std::string& fileName);
    // By content from the stream's position; nothing for unknown content.
    virtual void LoadFromStream(TStream& stream);
    virtual void LoadFromStreamFormat(TStream& stream, TIOFileType fileType);
    virtual void SaveToStream(TStream& stream, TIOFileType fileType);
    // The memory block is read in place.
    virtual void LoadFromBuffer(const void* buffer, int64_t size, TIOFileType fileType);

    // ---- Parameters only (the picture is left alone). Failures, missing files included, give
    // Params().FileType 0; nothing raises.
    virtual void ParamsFromFile(const std::string& fileName);
    virtual void ParamsFromFileFormat(const std::string& fileName, TIOFileType fileType);
    virtual void ParamsFromStream(TStream& stream);
    virtual void ParamsFromStreamFormat(TStream& stream, TIOFileType fileType);

    // ---- Source text: the picture encoded as fileType (kinds 0 to 2) or drawn in characters
    // (kind 3) into the text file fileName. Other kinds write an empty file.
    virtual void SaveToSourceText(const std::string& fileName, TIOFileType fileType, int32_t kind);

    // ---- Metafiles: plays a WMF or EMF file into a 24-bit picture of width x height (-1 keeps
    // the aspect from the other side, both -1 the metafile's size; sides are limited to 16000).
    // withAlpha makes the undrawn background transparent.
    void ImportMetafile(const std::string& fileName, int width, int height, bool withAlpha);

    // ---- Per-format entry points. Loads answer, where they do, the number of images in the
    // file (0 when the load failed before the reader ran).
    int32_t LoadTIFFFromFile(const std::string& fileName);
    int32_t LoadTIFFFromStream(TStream& stream);
    void SaveTIFFToFile(const std::string& fileName);
    void SaveTIFFToStream(TStream& stream);
    int32_t LoadGIFFromFile(const std::string& fileName);
    int32_t LoadGIFFromStream(TStream& stream);
    void SaveGIFToFile(const std::string& fileName);
    void SaveGIFToStream(TStream& stream);
    void LoadJPEGFromFile(const std::string& fileName);
    void LoadJPEGFromStream(TStream& stream);
    void SaveJPEGToFile(const std::string& fileName);
    void SaveJPEGToStream(TStream& stream);
    void LoadPCXFromFile(const std::string& fileName);
    void LoadPCXFromStream(TStream& stream);
    void SavePCXToFile(const std::string& fileName);
    void SavePCXToStream(TStream& stream);
    void LoadBMPFromFile(const std::string& fileName);
    void LoadBMPFromStream(TStream& stream);
    void SaveBMPToFile(const std::string& fileName);
    void SaveBMPToStream(TStream& stream);
    void LoadICOFromFile(const std::string& fileName);
    void LoadICOFromStream(TStream& stream);
    void SaveICOToFile(const std::string& fileName);
    void SaveICOToStream(TStream& stream);
    void LoadCURFromFile(const std::string& fileName);
    void LoadCURFromStream(TStream& stream);
    void LoadPNGFromFile(const std::string& fileName);
    void LoadPNGFromStream(TStream& stream);
    void SavePNGToFile(const std::string& fileName);
    void SavePNGToStream(TStream& stream);
    void LoadTGAFromFile(const std::string& fileName);
    void LoadTGAFromStream(TStream& stream);
    void SaveTGAToFile(const std::string& fileName);
    void SaveTGAToStream(TStream& stream);
    void LoadPXMFromFile(const std::string& fileName);
    void LoadPXMFromStream(TStream& stream);
    // The file form keeps 48-bit pictures, the stream form makes them 24-bit.
    void SavePXMToFile(const std::string& fileName);
    void SavePXMToStream(TStream& stream);
    void LoadJP2FromFile(const std::string& fileName);
    void LoadJP2FromStream(TStream& stream);
    void SaveJP2ToFile(const std::string& fileName);
    void SaveJP2ToStream(TStream& stream);
    void LoadJ2KFromFile(const std::string& fileName);
    void LoadJ2KFromStream(TStream& stream);
    void SaveJ2KToFile(const std::string& fileName);
    void SaveJ2KToStream(TStream& stream);
    void LoadWBMPFromFile(const std::string& fileName);
    void LoadWBMPFromStream(TStream& stream);
    void SaveWBMPToFile(const std::string& fileName);
    void SaveWBMPToStream(TStream& stream);
    void SavePSToFile(const std::string& fileName);
    void SavePSToStream(TStream& stream);
    void SavePDFToFile(const std::string& fileName);
    void SavePDFToStream(TStream& stream);
    void LoadDCXFromFile(const std::string& fileName);
    void LoadDCXFromStream(TStream& stream);
    void SaveDCXToFile(const std::string& fileName);
    // The stream's content is replaced by a one-page container of the picture.
    void SaveDCXToStream(TStream& stream);
    void LoadRAWFromFile(const std::string& fileName);
    void LoadRAWFromStream(TStream& stream);
    // Headerless pixel data has no registry row: it is read only through these two, with the
    // layout its codec reads from Params.
    void LoadRawPixelsFromFile(const std::string& fileName);
    void LoadRawPixelsFromStream(TStream& stream);
    void LoadPSDFromFile(const std::string& fileName);
    void LoadPSDFromStream(TStream& stream);
    void SavePSDToFile(const std::string& fileName);
    void SavePSDToStream(TStream& stream);

    // ---- Video frames and web addresses
    // Opens the AVI file's first video stream; answers its frame count (AVIFrameCount), 0 and
    // Aborting when the file cannot be read.
    int32_t OpenAVIFile(const std::string& fileName);
    void CloseAVIFile();
    // Loads a frame of the open AVI file; nothing for an index beyond the frames, Aborting for a
    // frame that cannot be decoded. AVIFrameDelay receives the milliseconds per frame.
    void LoadAVIFrame(int32_t index);
    // Loads the picture at an "http://" address (format by content), through the proxy when
    // ProxyAddress is set. Other addresses, a failed transfer and replies beyond the picture
    // limits set Aborting; an address without a path does nothing.
    void LoadFromURL(const std::string& url);
    std::string ProxyAddress;
    std::string ProxyUser;
    std::string ProxyPassword;

    // ---- Acquisition: nothing acquires on this system; the objects hold their settings.
    TIETWainParams& TWainParams() { return *twainParams_; }
    // Made on first use; its progress goes to WIAProgress.
    TIEWia& GetWIAParams();
    TIEDirectShow& GetDShowParams();
    // Makes the attached view the window the video notices go to.
    void SyncDShowNotifyWindow();
    // Reports the percentage; answers whether to go on (not Aborting).
    bool WIAProgress(int percent);
    // Takes an acquired picture with its parameters as the component's, unless DoAcquireBitmap
    // (OnAcquireBitmap) handles it.
    virtual void AcquireBitmap(TIEBitmap& bitmap, TIOParamsVals& params);
    virtual void DoAcquireBitmap(TIEBitmap& bitmap, bool& handled);
    std::function<void(TZozozUdIO& sender, TIEBitmap& bitmap, bool& handled)> OnAcquireBitmap;
    virtual void ResetAcquireCount() { AcquireCount = 0; }
    int32_t AcquireCount = 0;

    // ---- Printing (the drawing and the print dialogs are in the view library)
    // The layout the print dialogs show and store; it lives as long as the component.
    TIOPrintPreviewParams& PrintPreviewParams() { return printPreviewParams_; }
    TIEDialogsMeasureUnit DialogsMeasureUnit = ieduInches;
    // The filter a print shrinks the picture with.
    TResampleFilter PrintFilter = rfFastLinear;
    // The print dialogs re-read the system's printer before they open.
    bool ResetPrinter = true;

    // ---- Background operation
    // Off: every operation runs on the caller's thread. On, for a component working on an
    // attached picture, the video and web entry points run on an I/O thread of their own and
    // return at once; WaitThreads (also called by the destructor) waits for them.
    bool AsyncMode = false;
    bool IsInsideIOThread() const { return ioThreads_.IsInsideIOThread(); }
    void WaitThreads() { ioThreads_.WaitThreads(); }

    // ---- Parameters preview dialog: the user chooses the saving parameters of a format while
    // seeing the compressed size and the look after saving. Shown by the dialog the GUI library
    // installs in IEParamsPreviewDialogHook.
    enum TIOPreviewsParamsItems : uint8_t { ioppDefaultLockPreview = 1, ioppApplyButton = 2 };
    uint8_t PreviewsParams = 0;  // TIOPreviewsParamsItems bits
    bool SimplifiedParamsDialogs = true;
    // The language of the library's dialogs (print and parameters preview).
    TMsgLanguage MsgLanguage = msSystem;
    // Setting handled makes DoPreviews answer true without showing anything.
    std::function<void(TZozozUdIO& sender, bool& handled)> OnDoPreviews;
    // The dither method of colour reductions in the dialog; also set as the picture's.
    uint8_t DefaultDitherMethod() const { return defaultDitherMethod_; }
    void SetDefaultDitherMethod(uint8_t value);
    // Shows the dialog on the pages (TIEDialogPage bits; 1 every page, 2 the page of
    // Params().FileType) for the picture, made ie24RGB unless it is ie1g. True when the user
    // closed it with OK, the chosen values then in Params(). False without a picture, without an
    // installed dialog, and when the file type has no page of those asked for.
    virtual bool DoPreviews(uint16_t pages);

private:
    // The parameters' view of the component.
    TIEBitmap* ParamsOwnerPicture() override { return bitmap_; }
    void PassDpiXToView(int32_t value) override;
    void PassDpiYToView(int32_t value) override;
    void DetachView();
    // The load skeleton of a built-in file type on a stream: prepare, header, reader, alpha,
    // resolution, the view's layers, finish.
    int32_t LoadFormat(TStream& stream, TIOFileType fileType, bool useHeader);
    int32_t LoadFormatFile(const std::string& fileName, TIOFileType fileType);
    // The save skeleton on a stream (useHeader: a stream entry point, not a file's memory
    // stream), with the view's layers when the format takes them.
    void SaveFormat(TStream& stream, TIOFileType fileType, bool useHeader);
    // Prepare, convert a copy, header, writer, finish; the writer gets the given extras and
    // picture, when given, in place of the component's.
    void SaveFormatPicture(TStream& stream, TIOFileType fileType, bool useHeader, TIECodecExtras* extras,
                           TIEBitmap* picture);
    void SaveFormatFile(const std::string& fileName, TIOFileType fileType);
    void SaveFormatStream(TStream& stream, TIOFileType fileType);
    // An empty picture (no pixels, as a failed load leaves a new component's) is saved in no
    // format: sets Aborting, notes why and answers true, before anything is written.
    bool RefusedEmptyPicture(const TIEBitmap& picture);
    // Runs the stream save on a memory stream and, when it succeeded, replaces the file with it.
    void SaveFileThrough(const std::string& fileName, const std::function<void(TStream&)>& save);
    // The loads of a built-in file type, by its row's route.
    void LoadBuiltInFile(const std::string& fileName, TIOFileType fileType);
    // Starts the operation on an I/O thread when the asynchronous mode asks for it.
    bool StartedInIOThread(std::function<void()> operation);
    // The frame Params().ImageIndex of an AVI file.
    void LoadAVIFile(const std::string& fileName);
    void LoadBuiltInStream(TStream& stream, TIOFileType fileType);
    // Formats registered from outside, through their entry's routines.
    void LoadRegisteredFile(const std::string& fileName, TIOFileType fileType, bool catchReaderErrors);
    void LoadRegisteredStream(TStream& stream, TIOFileType fileType);
    void SaveRegistered(TStream& stream, TIOFileType fileType);
    // Runs the reader of fileType with preview on the stream; false when there is none.
    bool ReadParams(TStream& stream, TIOFileType fileType);
    // Loads, sizes and draws the metafile, then takes it as the picture; EInvalidGraphic for a
    // metafile that cannot be read or drawn, before the picture changes.
    void PlayMetafile(TStream& file, const std::string& fileName, int width, int height, bool withAlpha);
    TIECodecProgress MakeProgress(bool withCallback);
    // Update's repaint of an attached view alone.
    void RepaintView();
    // Aborting and DoFinishWork, for operations that cannot run.
    void Fail();

    std::unique_ptr<TIEBitmap> ownBitmap_;
    TIEBitmap* bitmap_ = nullptr;
    TIEIOView* view_ = nullptr;
    TIEIOView::THandle viewListener_ = -1;
    PlatformColor background_ = 0;
    std::unique_ptr<TIOParamsVals> params_;
    std::unique_ptr<TFileStream> aviFile_;
    std::unique_ptr<TIEAVIReader> aviReader_;
    std::unique_ptr<TIETWainParams> twainParams_;
    std::unique_ptr<TIEWia> wia_;
    std::unique_ptr<TIEDirectShow> directShow_;
    TIEIOThreadList ioThreads_;
    uint8_t defaultDitherMethod_ = 1;
    TIOPrintPreviewParams printPreviewParams_;
};

// The parameters preview dialog of DoPreviews; null until the GUI library installs it.
using TIEParamsPreviewDialog = bool (*)(TZozozUdIO& io, uint16_t pages);
inline TIEParamsPreviewDialog IEParamsPreviewDialogHook = nullptr;

}  // namespace vantrel
