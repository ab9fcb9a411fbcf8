/*
 * Writes pictures as PostScript level 2 documents of one or more pages, calling IEPSBeginDocument,
 * then IEPSAddPage for each page, then IEPSEndDocument on a stream that can be read back and
 * sought. Begin writes the header with a blank-padded "%%Pages: " count and records where that
 * line and the first page start. Each page reads that count back, rewrites it in place and writes
 * its page at NextPagePos, and the trailer goes there at the end. A page's image data is first
 * encoded into a memory stream as ASCII85 text over run-length, fax or JPEG coding. That way an
 * aborted encoding writes nothing, and %%BeginData can give the data's size.
 */
#include "imaging/io/formats/ie_ps_writer.h"

#include <charconv>
#include <ctime>
#include <vector>

#include "imaging/io/formats/ie_document_image_data.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_stream_encoders.h"
#include "imaging/model/ie_stream_text.h"
#include "imaging/model/ie_utils_geometry.h"

namespace vantrel {

namespace {

enum TPSCompression : uint8_t { psRunLength = 0, psGroup4 = 1, psGroup3 = 2, psJPEG = 3 };

constexpr size_t kPagesNumberStart = 9;  // after "%%Pages: "
// IEPadRight pads the count to this width, so a rewrite of up to six digits covers exactly the old
// field.
constexpr size_t kPagesNumberWidth = 6;

std::string Text(int64_t number) { return std::to_string(number); }

std::string LocalCreationDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // strftime returns 0 when the text does not fit, which gives an empty date; localtime_r is the
    // POSIX thread-safe form.
    return std::string(text, std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local));
}

void AppendASCII85(TMemoryStream& data, std::span<const uint8_t> bytes) {
    std::string text;
    int64_t groups = 0;
    // The group count is not used.
    IEASCII85EncodeBuffer(bytes, text, groups);
    IEWriteTextToStream(data, text);
}

void AppendRunLengthASCII85(TMemoryStream& data, std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packed;
    // Packed with PackBits, then ASCII85 encoded; the "/ASCII85Decode filter /RunLengthDecode
    // filter" chains in the page's source lines undo the two in reverse order.
    IEPackBitsEncode(bytes, packed);
    AppendASCII85(data, packed);
}

// The number on the "%%Pages: " line; 1 when it cannot be read.
int64_t PageCountInHeader(TStream& stream, int64_t linePos) {
    // 15 bytes: the 9 of "%%Pages: " and the 6-character field.
    char line[kPagesNumberStart + kPagesNumberWidth] = {};
    stream.SetPosition(linePos);
    if (stream.Read(line, sizeof line) != int64_t{sizeof line}) return 1;
    std::string_view field(line + kPagesNumberStart, kPagesNumberWidth - 1);
    // Five characters of the field are parsed, cut at the first blank. "%%Pages: 3     " gives 3,
    // the fresh "0     " gives 0, and "1a" gives 1 because the parse stops short of the end.
    field = field.substr(0, field.find(' '));
    int64_t count = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), count);
    return field.empty() || result.ec != std::errc() || result.ptr != field.data() + field.size() ? 1 : count;
}

bool IsBilevel(TIEBitmap& bitmap) { return bitmap.GetPixelFormat() == ie1g; }

// Fax codings apply to bilevel pages, JPEG to colour pages; anything else is run-length
// encoded (a bilevel page asked for JPEG too).
uint8_t PageCompression(TIEBitmap& bitmap, const TIOParamsVals& params) {
    const uint8_t asked = params.PSCompression;
    if (IsBilevel(bitmap)) return asked == psGroup4 || asked == psGroup3 ? asked : uint8_t{psRunLength};
    return asked == psJPEG ? psJPEG : psRunLength;
}

void EncodeColourRows(TMemoryStream& data, TIEBitmap& bitmap, const TIECodecProgress& progress) {
    const int height = bitmap.GetHeight();
    const auto width = static_cast<size_t>(bitmap.GetWidth());
    // Reused for each channel of each row.
    std::vector<uint8_t> plane(width);
    for (int y = 0; y < height; ++y) {
        const std::vector<uint8_t> rgb = IERGBRow(bitmap, y);
        // Each row goes out as three planes, red, green and blue, each packed and encoded alone.
        // Each call of a rstr, gstr or bstr procedure opens fresh decode filters on currentfile
        // and reads one plane of width bytes.
        for (size_t channel = 0; channel < 3; ++channel) {
            for (size_t x = 0; x < width; ++x) plane[x] = rgb[3 * x + channel];
            AppendRunLengthASCII85(data, plane);
        }
        // Reports by row: row 50 of 200 reports 25.
        progress.Report(y * 100 / height);
    }
}

std::string FaxSourceLine(TIEBitmap& bitmap, bool group4) {
    // In CCITTFaxDecode, K -1 selects Group 4 and K 1 mixed one- and two-dimensional Group 3
    // coding; Columns and Rows give the picture's size.
    return std::string("currentfile /ASCII85Decode filter << /K ") + (group4 ? "-1" : "1") +
           " /BlackIs1 true /Columns " + Text(bitmap.GetWidth()) + " /Rows " + Text(bitmap.GetHeight()) +
           " /EndOfLine false /Uncompressed true /EncodedByteAlign false /EndOfBlock false >> /CCITTFaxDecode filter";
}

void WriteBilevelSource(TStream& stream, TIEBitmap& bitmap, uint8_t compression) {
    if (compression == psRunLength) {
        IEWriteLineCRLF(stream, "currentfile /ASCII85Decode filter /RunLengthDecode filter");
    } else {
        IEWriteLineCRLF(stream, FaxSourceLine(bitmap, compression == psGroup4));
    }
}

void WriteColourSource(TStream& stream, TIEBitmap& bitmap, uint8_t compression, int jpegComponents) {
    if (compression == psJPEG) {
        IEWriteLineCRLF(stream, "currentfile /ASCII85Decode filter << >> /DCTDecode filter");
        // The last two colorimage operands: one combined data source, and the component count of
        // the JPEG data.
        IEWriteLineCRLF(stream, "false " + Text(jpegComponents));
        return;
    }
    static constexpr const char* kStrings[] = {"rstr", "gstr", "bstr"};
    // One string per colour plane, each width bytes long, filled by the procedures below.
    for (const char* name : kStrings) IEWriteLineCRLF(stream, std::string("/") + name + " " + Text(bitmap.GetWidth()) + " string def");
    for (const char* name : kStrings) {
        IEWriteLineCRLF(stream, std::string("{currentfile /ASCII85Decode filter /RunLengthDecode filter ") + name +
                                    " readstring pop}");
    }
    // Separate data sources for the three procedures, and 3 components.
    IEWriteLineCRLF(stream, "true 3");
}

void CopyData(TStream& stream, const TMemoryStream& data) {
    stream.WriteBuffer(data.Data().data(), static_cast<int64_t>(data.Data().size()));
}

}  // namespace

// The width is a minimum: longer numbers are kept whole, and 12 with width 6 gives "12    ".
std::string IEPadRight(int64_t number, size_t width) {
    std::string text = Text(number);
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::unique_ptr<TPSDocument> IEPSBeginDocument(TStream& stream, const TIOParamsVals& params) {
    auto document = std::make_unique<TPSDocument>();
    IEWriteLineCRLF(stream, "%!PS-Adobe-3.0");
    IEWriteLineCRLF(stream, "%%Creator: Vantrel imaging library");
    IEWriteLineCRLF(stream, "%%Title: " + params.PSTitle);
    IEWriteLineCRLF(stream, "%%CreationDate: " + LocalCreationDate());
    IEWriteLineCRLF(stream, "%%DocumentData: Clean7Bit");
    IEWriteLineCRLF(stream, "%%LanguageLevel: 2");
    // Kept so IEPSAddPage can read the count back and rewrite it in place.
    document->PagesLinePos = stream.Position();
    // Starts at 0; the padding gives the field a fixed width for later rewrites.
    IEWriteLineCRLF(stream, "%%Pages: " + IEPadRight(0, kPagesNumberWidth));
    // The box spans the paper, from 0 to its size minus one in each direction.
    IEWriteLineCRLF(stream, "%%BoundingBox: 0 0 " + Text(params.PSPaperWidth - 1) + " " + Text(params.PSPaperHeight - 1));
    for (const char* line : {"%%EndComments", "%%BeginProlog", "10 dict begin", "%%EndProlog"}) {
        IEWriteLineCRLF(stream, line);
    }
    // The first page goes straight after the prolog.
    document->NextPagePos = stream.Position();
    return document;
}

void IEPSAddPage(TPSDocument& document, TStream& stream, TIEBitmap& bitmap, TIECodecProgress& progress,
                 TIOParamsVals& params) {
    // Checked before the header is touched, so an empty picture leaves the count unchanged.
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) {
        progress.Abort();
        return;
    }
    const int64_t count = PageCountInHeader(stream, document.PagesLinePos);
    stream.SetPosition(document.PagesLinePos);
    // Written without a line end, so the CRLF that already follows the padded field stays in
    // place.
    IEWriteTextToStream(stream, "%%Pages: " + IEPadRight(count + 1, kPagesNumberWidth));
    stream.SetPosition(document.NextPagePos);
    // The page number is the new count: the first page after Begin reads 0 and becomes page 1.
    IEPSWritePage(stream, bitmap, params, params.PSPaperWidth, params.PSPaperHeight, static_cast<int32_t>(count + 1),
                  progress);
    // The next page, or the trailer, goes right after this page.
    document.NextPagePos = stream.Position();
}

void IEPSWritePage(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, int32_t paperWidth, int32_t paperHeight,
                   int32_t pageNumber, TIECodecProgress& progress) {
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    TMemoryStream data;
    // These overwrite the caller's parameters; BitsPerSample goes into the image operands below.
    params.BitsPerSample = IsBilevel(bitmap) ? 1 : 8;
    params.SamplesPerPixel = IsBilevel(bitmap) ? 1 : 3;
    // Encoded before anything is written, so an aborted encoding leaves the stream as it was and
    // the data size is known for %%BeginData.
    IEPSEncodeImage(data, bitmap, params, progress);
    if (progress.Aborted()) return;

    IEWriteLineCRLF(stream, "%%Page: " + Text(pageNumber) + " " + Text(pageNumber));
    // Moving the origin to the paper's top and scaling y by a negative fitted height places the
    // picture's first row at the top edge. The image matrix below maps the picture onto the unit
    // square that these two lines set up.
    IEWriteLineCRLF(stream, "0 " + Text(paperHeight) + " translate");
    int fittedWidth = 0;
    int fittedHeight = 0;
    // The fitted size keeps the picture's aspect ratio within the paper.
    IEFitSizeKeepAspect(width, height, paperWidth, paperHeight, fittedWidth, fittedHeight);
    IEWriteLineCRLF(stream, Text(fittedWidth) + " -" + Text(fittedHeight) + " scale");
    IEWriteLineCRLF(stream, Text(width) + " " + Text(height) + " " + Text(params.BitsPerSample));
    IEWriteLineCRLF(stream, "[ " + Text(width) + " 0 0 " + Text(height) + " 0 0 ]");
    const uint8_t compression = PageCompression(bitmap, params);
    if (IsBilevel(bitmap)) {
        WriteBilevelSource(stream, bitmap, compression);
    } else {
        WriteColourSource(stream, bitmap, compression, IEJPEGComponents(params));
    }
    // The byte count of the encoded data copied in below.
    IEWriteLineCRLF(stream, "%%BeginData:      " + Text(data.Size()) + " ASCII Bytes");
    // image takes the five operands written for bilevel pages; colorimage also takes the
    // source-count and component operands written by WriteColourSource.
    IEWriteLineCRLF(stream, IsBilevel(bitmap) ? "image" : "colorimage");
    CopyData(stream, data);
    IEWriteLineCRLF(stream, "%%EndData");
    IEWriteLineCRLF(stream, "showpage");
}

void IEPSEncodeImage(TMemoryStream& data, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    switch (PageCompression(bitmap, params)) {
        case psGroup4:
        case psGroup3: {
            // A Group 3 request is encoded two-dimensionally, matching K 1 in FaxSourceLine.
            const auto coding = PageCompression(bitmap, params) == psGroup4 ? TCcittCoding::Group4 : TCcittCoding::Group3TwoD;
            AppendASCII85(data, IEFaxEncodePicture(bitmap, coding, progress));
            break;
        }
        case psJPEG: {
            const std::vector<uint8_t> jpeg = IEJPEGEncodePicture(bitmap, params, progress, true);
            // JPEG data is dropped when the encoder aborted; the fax and run-length paths append
            // whatever their encoders return.
            if (!progress.Aborted()) AppendASCII85(data, jpeg);
            break;
        }
        default:
            if (IsBilevel(bitmap)) {
                AppendRunLengthASCII85(data, IEBilevelRows(bitmap, progress));
            } else {
                EncodeColourRows(data, bitmap, progress);
            }
    }
}

// Takes ownership, ending the document. The trailer goes where the next page would have started,
// and "end" closes the dictionary that the prolog's "10 dict begin" opened.
void IEPSEndDocument(std::unique_ptr<TPSDocument> document, TStream& stream) {
    if (!document) return;
    stream.SetPosition(document->NextPagePos);
    for (const char* line : {"%%Trailer", "end", "%%EOF"}) IEWriteLineCRLF(stream, line);
}

void IEWritePSStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    // Checked before IEPSBeginDocument, so an empty picture writes no header at all.
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) {
        progress.Abort();
        return;
    }
    auto document = IEPSBeginDocument(stream, params);
    IEPSAddPage(*document, stream, bitmap, progress, params);
    // An aborted page leaves the document without its trailer.
    if (progress.Aborted()) return;
    IEPSEndDocument(std::move(document), stream);
}

void IEPSCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras&) {
    IEWritePSStream(stream, bitmap, params, progress);
}

}  // namespace vantrel
