#pragma once
// The controls of the options dialog's pages that belong together, shared by its source files.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <array>

#include "app/dialogs/options_dialog.h"
#include "controls/editors/color_picker.h"
#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"

namespace vantrel {

struct TfrmOption::IconPage {
    // The size buttons: 16, 24, 32, 48, 64, 128, 256, then Custom.
    static constexpr std::array<int, 7> kSizes = {16, 24, 32, 48, 64, 128, 256};
    static constexpr int kCustom = 7;
    // Only these sizes are chosen again when both edits match them.
    static constexpr int kMatchedSizes = 5;

    TRadioGroup Sizes;
    TDRWSpinEdit* Width = nullptr;
    TDRWSpinEdit* Height = nullptr;
    QCheckBox* Square = nullptr;
    TRadioGroup Colors;
    TColorBtn* TransparentColor = nullptr;
};

struct TfrmOption::JpegPage {
    TDRWSpinEdit* Quality = nullptr;
    QSlider* QualityBar = nullptr;
    TDRWSpinEdit* Smoothing = nullptr;
    QSlider* SmoothingBar = nullptr;
    QCheckBox* Progressive = nullptr;
    QCheckBox* Huffman = nullptr;
};

struct TfrmOption::GifPage {
    QComboBox* Colors = nullptr;
    QCheckBox* Interlaced = nullptr;
    TDRWTrackBarEdit* Dither = nullptr;
    QCheckBox* Transparent = nullptr;
    TColorBtn* TransparentColor = nullptr;
};

struct TfrmOption::PngPage {
    QRadioButton* Palette = nullptr;
    QRadioButton* TrueColor = nullptr;
    QComboBox* Colors = nullptr;
    QCheckBox* Interlaced = nullptr;
    TDRWTrackBarEdit* Dither = nullptr;
};

struct TfrmOption::ConvertPage {
    QCheckBox* SameAs = nullptr;
    QLineEdit* Path = nullptr;
    QCheckBox* Rename = nullptr;
    QWidget* NamingGroup = nullptr;
    QLineEdit* Prefix = nullptr;
    QLineEdit* Suffix = nullptr;
    TDRWSpinEdit* Start = nullptr;
    TDRWSpinEdit* Length = nullptr;
    QLabel* Sample = nullptr;
    QComboBox* Existing = nullptr;
    QLineEdit* Char = nullptr;
};

// The widget, given its component name.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The colour counts the editable lists offer.
inline const QStringList kColorCountItems = {"2", "4", "8", "16", "24", "32", "64", "128", "256"};

}  // namespace vantrel
