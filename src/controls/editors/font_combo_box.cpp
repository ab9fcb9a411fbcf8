/*
 * Provides a combo box whose rows, and in the drop-down-list style its closed field, are painted
 * by a virtual DrawItem and sized by a virtual GetItemHeight. It also provides a font-family list
 * built on that box, whose overrides add a type glyph and the family's own face. The list fills
 * itself from the font database, filtered by its options and device, and refills when those or the
 * database change. It reports a chosen family through OnChange, which updating_ silences while the
 * list is rebuilt.
 */
#include "controls/editors/font_combo_box.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <algorithm>

#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

constexpr int kMinItemHeight = 9;
constexpr int kGlyphGap = 6;
constexpr int kGlyphLeft = 2;
constexpr int kNoGlyphWidth = 20;
constexpr int kFontTypeRole = Qt::UserRole + 1;

// A family that several foundries provide is listed once per foundry, as "C059 [urw]": the
// name alone picks one of them.
QString FamilyWithoutFoundry(const QString& family) {
    static const QRegularExpression foundry(QStringLiteral(R"( \[[^\]]*\]$)"));
    // Strips one trailing " [name]" group, so every foundry variant collapses to the same name,
    // which PopulateFonts then deduplicates.
    return QString(family).remove(foundry);
}

// Draws the list's items through the combo box's DrawItem, each GetItemHeight high.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit TOwnerDrawDelegate(TDWOwnerDrawComboBox& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        combo_.DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width comes from the standard hint and the height from the virtual GetItemHeight, so
        // a subclass's override sets every row.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), combo_.GetItemHeight());
    }

private:
    TDWOwnerDrawComboBox& combo_;
};

}  // namespace

TDWOwnerDrawComboBox::TDWOwnerDrawComboBox(QWidget* parent) : QComboBox(parent) {
    setObjectName("TDWOwnerDrawComboBox");
    setItemDelegate(new TOwnerDrawDelegate(*this));
}

void TDWOwnerDrawComboBox::SetStyle(TOwnerDrawComboStyle style) {
    if (style == style_) return;
    style_ = style;
    // csDropDown and csSimple both just make the box editable; only csDropDownList paints its
    // closed field through DrawItem.
    setEditable(style != TOwnerDrawComboStyle::csDropDownList);
    if (isEditable()) lineEdit()->setObjectName("Edit");
}

// A 13-pixel font height gives 14; a 6-pixel one is raised to 9.
int TDWOwnerDrawComboBox::GetItemHeight() const { return std::max(fontMetrics().height() + 1, kMinItemHeight); }

void TDWOwnerDrawComboBox::ResetItemHeight() {
    // The delegate answers the new height; the list lays its rows out again.
    if (view() != nullptr) view()->doItemsLayout();
    update();
}

void TDWOwnerDrawComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const {
    painter.fillRect(rect, palette().brush(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
}

void TDWOwnerDrawComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) ResetItemHeight();
    QComboBox::changeEvent(event);
}

void TDWOwnerDrawComboBox::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The frame and arrow are drawn without the standard text and icon, then DrawItem fills the
    // edit field, highlighted while the box has the focus.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, field, currentIndex(), hasFocus());
}

TDWFontComboBox::TDWFontComboBox(QWidget* parent) : TDWOwnerDrawComboBox(parent) {
    setObjectName("TDWFontComboBox");
    connect(this, &QComboBox::activated, this, [this] { RunGuarded([this] { DoChange(); }); });
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) { RunGuarded([&] { TextEdited(text); }); });
    // Fonts installed or removed while the program runs refill the list.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] { RunGuarded([this] { Reset(); }); });
    // Filling under updating_ keeps OnChange silent during construction, and the box starts with
    // no family chosen.
    updating_ = true;
    PopulateFonts();
    setCurrentIndex(-1);
    updating_ = false;
}

uint32_t TDWFontComboBox::ItemFontType(int index) const { return itemData(index, kFontTypeRole).toUInt(); }

int TDWFontComboBox::GetItemHeight() const {
    // A 16-pixel glyph makes rows at least 15 high.
    return std::max(TDWOwnerDrawComboBox::GetItemHeight(), TrueTypeGlyph().height() - 1);
}

void TDWFontComboBox::PopulateFonts() {
    clear();
    // Only the screen has fonts: a printer adds none.
    if (device_ == TFontDevice::fdPrinter) return;
    QStringList families;
    for (const QString& family : QFontDatabase::families()) families << FamilyWithoutFoundry(family);
    families.removeDuplicates();
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& family : families) {
        // findText ignores case, so names differing only in case are listed once, the first in
        // sort order.
        if (findText(family, Qt::MatchFixedString) >= 0) continue;
        const bool outline = QFontDatabase::isSmoothlyScalable(family);
        uint32_t fontType = outline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE | DEVICE_FONTTYPE;
        // Faces without the Symbol writing system get kOwnFaceMark, which marks them non-symbol
        // for the filters and lets DrawItem use their own face.
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) fontType |= kOwnFaceMark;
        if (!IsValidFont(family, fontType)) continue;
        addItem(family);
        setItemData(count() - 1, fontType, kFontTypeRole);
    }
}

bool TDWFontComboBox::IsValidFont(const QString& family, uint32_t fontType) const {
    // Faces here have no OEM character set; ANSI means the Latin writing system.
    const bool symbol = (fontType & kOwnFaceMark) == 0;
    if ((options_ & foAnsiOnly) && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) return false;
    if ((options_ & foTrueTypeOnly) && !(fontType & TRUETYPE_FONTTYPE)) return false;
    if ((options_ & foFixedPitchOnly) && !QFontDatabase::isFixedPitch(family)) return false;
    // No face has an OEM character set, so this option rejects every face and leaves the list
    // empty.
    if (options_ & foOEMFontsOnly) return false;
    if ((options_ & foNoSymbolFonts) && symbol) return false;
    if ((options_ & foScalableOnly) && (fontType & RASTER_FONTTYPE)) return false;
    return true;
}

void TDWFontComboBox::SetFontName(const QString& name) {
    // This comparison is case-sensitive, so a name differing only in case still goes on to select
    // the listed item and fire.
    if (currentText() == name) return;
    const int found = findText(name, Qt::MatchFixedString);
    if (found >= 0) {
        setCurrentIndex(found);
    } else if (Style() == TOwnerDrawComboStyle::csDropDownList) {
        setCurrentIndex(-1);
    } else {
        setEditText(name);
    }
    DoChange();
}

void TDWFontComboBox::Reset() {
    const QString name = GetFontName();
    updating_ = true;
    PopulateFonts();
    setCurrentIndex(-1);
    SetFontName(name);
    updating_ = false;
    // A single OnChange follows only if the refilled list lost the old name, such as an unlisted
    // family in the drop-down-list style, which leaves the text empty.
    if (GetFontName() != name) DoChange();
}

void TDWFontComboBox::SetOptions(TFontListOptions options) {
    if (options == options_) return;
    options_ = options;
    Reset();
}

void TDWFontComboBox::SetTrueTypeOnly(bool only) { SetOptions(only ? options_ | foTrueTypeOnly : options_ & ~foTrueTypeOnly); }

void TDWFontComboBox::SetDevice(TFontDevice device) {
    if (device == device_) return;
    device_ = device;
    Reset();
}

void TDWFontComboBox::SetUseFonts(bool use) {
    useFonts_ = use;
    update();
}

void TDWFontComboBox::DoChange() {
    if (!updating_ && OnChange) OnChange(*this);
}

void TDWFontComboBox::TextEdited(const QString& text) {
    if (Style() == TOwnerDrawComboStyle::csDropDownList || updating_) return;
    const int found = findText(text, Qt::MatchFixedString);
    // Selecting sets the edit text to the item's own text; the repeated call then finds the
    // current index and stops.
    if (found >= 0 && found != currentIndex()) {
        setCurrentIndex(found);
        DoChange();
    }
}

void TDWFontComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const {
    painter.fillRect(rect, palette().brush(selected ? QPalette::Highlight : QPalette::Base));
    const uint32_t fontType = ItemFontType(index);
    const QPixmap* glyph = nullptr;
    if (fontType & TRUETYPE_FONTTYPE) {
        glyph = &TrueTypeGlyph();
    } else if (fontType & DEVICE_FONTTYPE) {
        glyph = &DeviceGlyph();
    }
    if (glyph != nullptr)
        painter.drawPixmap(rect.left() + kGlyphLeft, (rect.top() + rect.bottom() + 1 - glyph->height()) / 2, *glyph);
    QRect text = rect;
    // Without a glyph the text starts 26 pixels in.
    text.setLeft(rect.left() + (glyph != nullptr ? glyph->width() : kNoGlyphWidth) + kGlyphGap);
    painter.save();
    // Save and restore leave the caller's painter font untouched after the own face is set at the
    // box's point size.
    if (useFonts_ && (fontType & kOwnFaceMark)) {
        QFont own(itemText(index));
        own.setPointSizeF(font().pointSizeF());
        painter.setFont(own);
    } else {
        painter.setFont(font());
    }
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
    painter.restore();
}

}  // namespace vantrel
