#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A clipboard format number, with the platform's values for the standard ones.
using TClipboardFormat = uint32_t;
inline constexpr TClipboardFormat CF_TEXT = 1;
inline constexpr TClipboardFormat CF_DIB = 8;

// The format number for a name, the same for every call with that name (ignoring letter case)
// within the process; numbers start at 0xC000 as the platform's registered formats do.
TClipboardFormat RegisterClipboardFormat(std::string_view name);

// The clipboard: one block of bytes per format. Putting data on it replaces whatever it held.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetData(TClipboardFormat format, std::vector<uint8_t> data) = 0;
    virtual std::optional<std::vector<uint8_t>> GetData(TClipboardFormat format) const = 0;
    // Puts data under one more format beside what the clipboard holds (a picture offered in
    // several formats at once).
    virtual void AddData(TClipboardFormat format, std::vector<uint8_t> data) = 0;
    bool HasFormat(TClipboardFormat format) const { return GetData(format).has_value(); }

    // Text as CF_TEXT.
    void SetAsText(std::string_view text);
    std::string AsText() const;
};

// The clipboard of a process without a desktop: kept in memory for the process's lifetime.
class InProcessClipboard : public Clipboard {
public:
    void Clear() override { formats_.clear(); }
    void SetData(TClipboardFormat format, std::vector<uint8_t> data) override;
    void AddData(TClipboardFormat format, std::vector<uint8_t> data) override { formats_[format] = std::move(data); }
    std::optional<std::vector<uint8_t>> GetData(TClipboardFormat format) const override;

private:
    std::map<TClipboardFormat, std::vector<uint8_t>> formats_;
};

// The clipboard in use: an in-process one until a front end installs another.
Clipboard& CurrentClipboard();
// Installs a clipboard (nullptr restores an in-process one) and hands back the one it replaces.
std::unique_ptr<Clipboard> InstallClipboard(std::unique_ptr<Clipboard> clipboard);

}  // namespace vantrel
