#pragma once
#include <QComboBox>
#include <QPixmap>
#include <cstdint>
#include <functional>

namespace vantrel {

// The editing style of an owner-drawn combo box.
enum class TOwnerDrawComboStyle { csDropDown, csSimple, csDropDownList };

// A combo box whose items are drawn by the control, one line each, as high as its font.
class TDWOwnerDrawComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDWOwnerDrawComboBox(QWidget* parent = nullptr);

    TOwnerDrawComboStyle Style() const { return style_; }
    void SetStyle(TOwnerDrawComboStyle style);
    // The font's text height + 1, at least 9.
    virtual int GetItemHeight() const;
    void ResetItemHeight();
    // Draws one item into rect; the default draws its text.
    virtual void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TOwnerDrawComboStyle style_ = TOwnerDrawComboStyle::csDropDownList;
};

// Font-type bits of a listed family, and the mark that it may be drawn in its own face.
enum TFontTypeBits : uint32_t { RASTER_FONTTYPE = 1, DEVICE_FONTTYPE = 2, TRUETYPE_FONTTYPE = 4, kOwnFaceMark = 0x100 };

// Filters of the font list.
enum TFontListOption : uint32_t {
    foAnsiOnly = 1, foTrueTypeOnly = 2, foFixedPitchOnly = 4, foNoOEMFonts = 8, foOEMFontsOnly = 16, foScalableOnly = 32,
    foNoSymbolFonts = 64
};
using TFontListOptions = uint32_t;

// Where fonts are listed from; there are no printer fonts here, so fdPrinter adds nothing.
enum class TFontDevice { fdScreen, fdPrinter, fdBoth };

// The installed font families, sorted, with the outline mark on scalable faces and the device
// mark on bitmap faces; each name can be drawn in its own face (never a symbol face). FontName
// is the chosen family.
class TDWFontComboBox : public TDWOwnerDrawComboBox {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TDWFontComboBox& sender)>;

    explicit TDWFontComboBox(QWidget* parent = nullptr);

    QString GetFontName() const { return currentText(); }
    // Selects the listed family of that name (ignoring case) and fires OnChange; an unlisted
    // name clears the selection in the drop-down-list style (and fires), or becomes the text.
    // The current text itself changes nothing.
    void SetFontName(const QString& name);
    TFontListOptions Options() const { return options_; }
    void SetOptions(TFontListOptions options);
    bool TrueTypeOnly() const { return (options_ & foTrueTypeOnly) != 0; }
    void SetTrueTypeOnly(bool only);
    TFontDevice Device() const { return device_; }
    void SetDevice(TFontDevice device);
    bool UseFonts() const { return useFonts_; }
    void SetUseFonts(bool use);

    // The type bits of the item at index.
    uint32_t ItemFontType(int index) const;
    static const QPixmap& TrueTypeGlyph();
    static const QPixmap& DeviceGlyph();

    int GetItemHeight() const override;
    void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const override;
    // Refills the list, keeping the chosen name where it is still listed.
    void Reset();

    TNotifyEvent OnChange;

private:
    void PopulateFonts();
    bool IsValidFont(const QString& family, uint32_t fontType) const;
    void DoChange();
    void TextEdited(const QString& text);

    TFontListOptions options_ = 0;
    TFontDevice device_ = TFontDevice::fdScreen;
    bool useFonts_ = false;
    bool updating_ = false;
};

}  // namespace vantrel
