/*
 * Maps the program's clipboard formats onto Qt's MIME-based clipboard. Text travels as UTF-8
 * text/plain. Bitmaps travel as a whole .bmp file, made by putting a 14-byte file header before
 * the bitmap bytes and cut off again on reading. Registered formats use fixed MIME types, and any
 * other format uses a numbered one. SetData replaces the clipboard with one format, while AddData
 * first copies every format already there into a fresh QMimeData so that formats sit side by side.
 */
#include "qt_support/qt_clipboard.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include "coding/little_endian.h"

namespace vantrel {

namespace {

constexpr char kBmpMimeType[] = "image/bmp";
// The file header in front of a device-independent bitmap in a .bmp file.
constexpr size_t kBmpFileHeaderSize = 14;

// The registered formats the program uses, with the MIME types they travel under.
struct TRegisteredMime {
    // Name passed to RegisterClipboardFormat.
    const char* name;
    const char* mimeType;
};
// Matched by the format number each name registers as, not by position.
constexpr TRegisteredMime kRegisteredMimeTypes[] = {
    {"Vantrel_Script", "application/x-vantrel-script"},
    {"GIF Image", "image/gif"},
    {"VANTREL_MEMO_TEXT", "application/x-vantrel-memo-text"},
};

QByteArray ToBytes(const std::vector<uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

std::vector<uint8_t> ToVector(const QByteArray& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

// A .bmp file of the bitmap: the file header says where the pixels start, after the header and
// its colour table.
QByteArray BmpFileOfDib(const std::vector<uint8_t>& dib) {
    const uint64_t fileSize = kBmpFileHeaderSize + dib.size();
    uint64_t pixelOffset = kBmpFileHeaderSize;
    // A shorter bitmap leaves the pixels right after the file header.
    if (dib.size() >= 40) {
        const uint32_t headerSize = GetLE32(dib.data());
        const uint16_t bitCount = GetLE16(dib.data() + 14);
        const uint32_t compression = GetLE32(dib.data() + 16);
        uint64_t colors = GetLE32(dib.data() + 32);
        // Zero colours with 8 bits or fewer means a full table: 8 bits gives 256.
        if (colors == 0 && bitCount <= 8) colors = uint64_t{1} << bitCount;
        // A 40-byte header with compression 3 is followed by three 4-byte colour masks.
        const uint64_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
        // E.g. 40-byte header, 8 bits, no count: 14 + 40 + 1024 = 1078. Capped at the file size so
        // a header claiming more than is present cannot point past the end.
        pixelOffset = std::min(fileSize, pixelOffset + headerSize + masks + colors * 4);
    }
    // The other header bytes stay zero.
    uint8_t header[kBmpFileHeaderSize] = {'B', 'M'};
    PutLE32(header + 2, static_cast<uint32_t>(std::min<uint64_t>(fileSize, UINT32_MAX)));
    PutLE32(header + 10, static_cast<uint32_t>(std::min<uint64_t>(pixelOffset, UINT32_MAX)));
    return QByteArray(reinterpret_cast<const char*>(header), kBmpFileHeaderSize) + ToBytes(dib);
}

std::optional<std::vector<uint8_t>> DibOfBmpFile(const QByteArray& file) {
    // A file of only the header, or without the "BM" mark, gives nothing; the pixel offset field
    // is not read, because the bitmap keeps its header, colours and pixels in one run.
    if (file.size() <= static_cast<qsizetype>(kBmpFileHeaderSize) || !file.startsWith("BM")) return std::nullopt;
    return ToVector(file.mid(kBmpFileHeaderSize));
}

std::optional<std::vector<uint8_t>> DibOfImage(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes a whole .bmp file, whose header is then stripped like any other.
    if (!image.save(&buffer, "BMP")) return std::nullopt;
    return DibOfBmpFile(file);
}

}  // namespace

QString ClipboardMimeType(TClipboardFormat format) {
    if (format == CF_TEXT) return "text/plain";
    if (format == CF_DIB) return kBmpMimeType;
    for (const TRegisteredMime& registered : kRegisteredMimeTypes) {
        // Registers each name again on every call, relying on the same name returning the same
        // number.
        if (RegisterClipboardFormat(registered.name) == format) return registered.mimeType;
    }
    // A format with no known name still gets a stable, distinct type.
    return QString("application/x-vantrel-format-%1").arg(format);
}

void QtClipboard::Clear() { QApplication::clipboard()->clear(); }

void QtClipboard::PutInto(QMimeData& mime, TClipboardFormat format, const std::vector<uint8_t>& data) {
    if (format == CF_TEXT) {
        mime.setText(QString::fromUtf8(ToBytes(data)));
    } else if (format == CF_DIB) {
        mime.setData(kBmpMimeType, BmpFileOfDib(data));
    } else {
        mime.setData(ClipboardMimeType(format), ToBytes(data));
    }
}

void QtClipboard::SetData(TClipboardFormat format, std::vector<uint8_t> data) {
    auto mime = std::make_unique<QMimeData>();
    PutInto(*mime, format, data);
    // The clipboard takes ownership of the released data.
    QApplication::clipboard()->setMimeData(mime.release());
}

void QtClipboard::AddData(TClipboardFormat format, std::vector<uint8_t> data) {
    auto mime = std::make_unique<QMimeData>();
    if (const QMimeData* current = QApplication::clipboard()->mimeData()) {
        // Copies raw bytes of every type present; a type written again by PutInto overwrites its
        // copy.
        for (const QString& type : current->formats()) mime->setData(type, current->data(type));
    }
    PutInto(*mime, format, data);
    QApplication::clipboard()->setMimeData(mime.release());
}

std::optional<std::vector<uint8_t>> QtClipboard::GetData(TClipboardFormat format) const {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime == nullptr) return std::nullopt;
    if (format == CF_TEXT) {
        if (!mime->hasText()) return std::nullopt;
        // Whatever text Qt offers comes back as UTF-8.
        return ToVector(mime->text().toUtf8());
    }
    if (format == CF_DIB) {
        // An exact image/bmp is preferred; otherwise any image Qt can offer is re-encoded as a
        // bitmap.
        if (mime->hasFormat(kBmpMimeType)) return DibOfBmpFile(mime->data(kBmpMimeType));
        return mime->hasImage() ? DibOfImage(qvariant_cast<QImage>(mime->imageData())) : std::nullopt;
    }
    const QString type = ClipboardMimeType(format);
    if (!mime->hasFormat(type)) return std::nullopt;
    return ToVector(mime->data(type));
}

}  // namespace vantrel
