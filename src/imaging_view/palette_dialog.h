#pragma once
#include <QDialog>
#include <cstdint>
#include <span>

#include "imaging/model/ie_pixel_format.h"

class QPushButton;

namespace vantrel {

// "Palette": a modal grid of up to 256 swatches, 32 a row; the swatch clicked is the colour
// chosen. The selection follows the pointer and is kept between executions. From the keyboard
// the grid takes the focus first: the arrow keys move the selection, Enter or Space picks it.
class TZozozUdPaletteDialog : public QDialog {
public:
    static constexpr int kMaxColors = 256;
    static constexpr int kColumns = 32;
    static constexpr int kCell = 16;

    explicit TZozozUdPaletteDialog(QWidget* parent = nullptr);

    // The entries shown: the first count, cut to 256 and to the entries given. The colours must
    // outlive the dialog's use.
    void SetPalette(std::span<const TBGRPixel> colors, int32_t count);
    // Shows the window modally; true when a colour was picked, then ChosenColor holds it.
    bool Execute();

    int32_t Selected() const { return selected_; }
    int32_t Count() const { return count_; }
    // The colour picked, as a platform colour value 0x00BBGGRR.
    uint32_t ChosenColor() const { return chosenColor_; }
    // The entry under the point, or -1.
    int32_t IndexAt(QPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Select(int32_t index);
    // Takes the selected entry as the colour chosen and closes the window.
    void PickSelected();

    int32_t selected_ = -1;
    std::span<const TBGRPixel> colors_;
    int32_t count_ = 0;
    QPushButton* cancel_ = nullptr;
    uint32_t chosenColor_ = 0;
};

}  // namespace vantrel
