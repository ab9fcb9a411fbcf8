#pragma once
#include "platform/clipboard.h"

#include <QString>

class QMimeData;

namespace vantrel {

// The desktop's clipboard: text as text/plain, device-independent bitmaps as image/bmp (so
// other programs paste them as pictures), and each registered format under a MIME type of its
// own, e.g. "Vantrel_Script" as application/x-vantrel-script.
class QtClipboard : public Clipboard {
public:
    void Clear() override;
    void SetData(TClipboardFormat format, std::vector<uint8_t> data) override;
    std::optional<std::vector<uint8_t>> GetData(TClipboardFormat format) const override;
    void AddData(TClipboardFormat format, std::vector<uint8_t> data) override;

private:
    static void PutInto(QMimeData& mime, TClipboardFormat format, const std::vector<uint8_t>& data);
};

// The MIME type a clipboard format travels under.
QString ClipboardMimeType(TClipboardFormat format);

}  // namespace vantrel
