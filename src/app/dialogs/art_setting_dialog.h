#pragma once
#include <QDialog>
#include <QImage>
#include <array>
#include <filesystem>

#include "app/desktop/main_dialogs.h"
#include "export/ascii_art_set.h"

class QLabel;
class QLineEdit;

namespace vantrel {

class TDRWSpinEdit;

// "ArtSetting": edits the ASCII art strings kept in [ASCIIset] of the settings file and
// exchanges them with set files (".pts").
class TArtSetting : public QDialog {
public:
    explicit TArtSetting(TMainDialogs dialogs, QWidget* parent = nullptr);

    // The edits' values to and from a settings or set file.
    void LoadSet(const std::filesystem::path& fileName);
    void SaveSet(const std::filesystem::path& fileName, bool withInfo) const;
    // Shows the picture whose pixels choose the edit under the mouse.
    void ShowPicture(const QImage& picture);
    // Focuses the edit of the pixel's brightness and shows its colour.
    void PointAt(QPoint pixel);

    // Handlers named after their components.
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildStringsGroup();
    QWidget* BuildSingleGroup();
    QWidget* BuildImageGroup();
    QWidget* BuildButtons();
    AsciiArtSet EditedSet() const;
    void ShowSet(const AsciiArtSet& set);

    TMainDialogs dialogs_;
    std::array<QLineEdit*, kAsciiStringCount> edits_{};
    QLineEdit* oneAsc_ = nullptr;
    TDRWSpinEdit* oneSize_ = nullptr;
    QLabel* viewImg_ = nullptr;
    QLabel* colorX_ = nullptr;
    QImage picture_;
};

}  // namespace vantrel
