#pragma once
// The numbers of the print dialogs: the texts of their boxes turned into a layout or stored
// parameters and back, the step buttons and the unit switch.
#include <string>
#include <string_view>

#include "imaging/io/ie_print_layout.h"

namespace vantrel {

// What the print dialogs' controls hold. Lengths in the dialogs' unit.
struct TIEPrintFormTexts {
    std::string MarginTop, MarginLeft, MarginRight, MarginBottom;
    std::string Width, Height;
    std::string Gamma;
    // The position button that is down, 0..8 row by row; -1 for none.
    int Position = -1;
    // The size-mode item selected; -1 for none.
    int SizeIndex = -1;
};

// A number as the dialogs show it: general format, 4 significant digits, "." as separator.
std::string IEPrintNumberText(double value);

// The layout a preview or a print uses: lengths divided by unitFactor, unreadable margins 0,
// unreadable sizes and gamma 1, a size of exactly 0 becomes 0.001 inch; a size item outside
// 0..3 fits to the page; no position button counts as the centre.
TIEPrintLayout IEPrintLayoutOfTexts(const TIEPrintFormTexts& texts, double unitFactor);

// Writes the texts back into params as typed, unreadable numbers taking the stored defaults
// (margins 1, width 6, height 4, gamma 1). No position button keeps the stored one; a size mode
// other than 3 stores -1 for width and height.
void IEStorePrintTexts(const TIEPrintFormTexts& texts, TIOPrintPreviewParams& params);

// The texts params show: the specified size when it is above 0, else the picture's size at its
// resolution in the unit of unitFactor. A stored position outside 0..8 gives no button.
TIEPrintFormTexts IEPrintTextsOfParams(const TIOPrintPreviewParams& params, const TIEPrintPicture& picture,
                                       double unitFactor);

// One step of an up-down button: the number (unreadable: 0) plus step, never below 0.
std::string IEStepPrintNumber(std::string_view text, double step);

// A length converted for a switch of unit from oldUnit (unreadable: 0).
std::string IEConvertPrintNumber(std::string_view text, TIEDialogsMeasureUnit oldUnit);

}  // namespace vantrel
