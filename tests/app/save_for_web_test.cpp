// The Save For Web window: opening, the output types and their settings, estimates, saving.
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "artifacts_folder.h"
#include "conversion/common_helpers.h"
#include "save_for_web_fixture.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {
namespace {

using SaveForWeb = SaveForWebTest;

// Saves in the output type under the name, as the Save button does.
void SaveAs(TWebImg& window, int outputType, const std::filesystem::path& target) {
    // The output type is set first and its steps must have ended, or the Save click below would be
    // held back until they do.
    window.savetypeClick(outputType);
    ASSERT_TRUE(StepsEnded(window));
    QString folderShown;
    // The save dialog is replaced: it records the folder it was offered and answers with the
    // target.
    window.Dialogs.SaveFile = [&](const QString& folder, const QString&, const QString&, const QString&) {
        folderShown = folder;
        return QString::fromStdString(target.string());
    };
    window.findChild<QPushButton*>("Button1")->click();
    // The dialog was offered a starting folder, which shows the click reached it.
    EXPECT_FALSE(folderShown.isEmpty());
}

TEST_F(SaveForWeb, LargePicturesOpenAsJpegOthersAsPng) {
    // 800 x 500 opens as JPEG and 600 x 600 as PNG; the image info shows each size as width x
    // height.
    const struct {
        const char* Name;
        int Width, Height;
        const char* Type;
    } cases[] = {{"wide.bmp", 800, 500, "JPEG Images"}, {"square.bmp", 600, 600, "PNG Images"}};
    for (const auto& c : cases) {
        Open(WritePicture(c.Name, c.Width, c.Height));
        EXPECT_EQ(ComboText("savetype"), c.Type) << c.Width;
        EXPECT_EQ(Text("imginfo"), QString("%1 x %2").arg(c.Width).arg(c.Height));
    }
}

TEST_F(SaveForWeb, CaptionShowsTheFileAndItsSize) {
    const std::string picture = Sample("sunset.jpg");
    TWebImg& window = Open(picture);
    // The caption joins the program's version, the file name, and its size on disk in kilobytes as
    // FormatKiloBytes writes it.
    EXPECT_EQ(window.windowTitle().toStdString(),
              "Vantrel 5.2 - sunset.jpg (" +
                  FormatKiloBytes(static_cast<int64_t>(std::filesystem::file_size(picture))) + "Kb)");
}

TEST_F(SaveForWeb, UnreadablePictureDoesNotOpen) {
    testing::WriteFileBytes(Folder() / "broken.png", "not a picture");
    TWebImg window;
    // OpenImage answers false for bytes that are no picture.
    EXPECT_FALSE(window.OpenImage((Folder() / "broken.png").string()));
}

TEST_F(SaveForWeb, GifOpensWithItsOwnPaletteAsCustom) {
    TWebImg& window = Open(Sample("logo.gif"));
    // A GIF brings its own 16-colour palette, so the reduction is Custom.
    EXPECT_EQ(ComboText("credu"), "Custom");
    EXPECT_EQ(Find<QComboBox>("ColorBox").currentText(), "16");
    EXPECT_EQ(window.Pipeline().ColorMap().OriginalCount(), 16);
    window.ColorBoxClick(8);  // "256"
    // A larger count is refused: the box stays at 16 and the map never grows past the GIF's own
    // colours.
    EXPECT_EQ(Find<QComboBox>("ColorBox").currentText(), "16");
    EXPECT_LE(window.Pipeline().ColorMap().EntryCount(), 16);
}

TEST_F(SaveForWeb, BlackAndWhiteShowsTwoAndSixteenTurnsItToGrayScale) {
    TWebImg& window = Open(Sample("photo.bmp"));
    // Reduction 5 is Black & White, which shows a count of two.
    window.creduClick(5);
    WaitForSteps();
    auto& colorBox = Find<QComboBox>("ColorBox");
    EXPECT_EQ(colorBox.currentText(), "2");
    int saveDialogs = 0;
    // Counts save dialogs, since Enter in the colour box must not reach the Save button.
    window.Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&) {
        ++saveDialogs;
        return QString();
    };
    // Typing 16 and Enter leaves two colours behind, so the reduction becomes GrayScale with 16
    // entries.
    colorBox.setEditText("16");
    QTest::keyClick(colorBox.lineEdit(), Qt::Key_Return);
    WaitForSteps();
    EXPECT_EQ(ComboText("credu"), "GrayScale");
    EXPECT_EQ(saveDialogs, 0);  // Enter confirms the count, it does not save
    EXPECT_EQ(window.Pipeline().ColorMap().EntryCount(), 16);
}

TEST_F(SaveForWeb, ColorBoxTakesDigitsOnlyAndEmptyMeansTheMapsCount) {
    TWebImg& window = Open(Sample("photo.bmp"));
    auto& colorBox = Find<QComboBox>("ColorBox");
    colorBox.setEditText("");
    colorBox.lineEdit()->setFocus();
    // The box drops the dot and the letter as they are typed, leaving 16.
    QTest::keyClicks(colorBox.lineEdit(), "1.x6");
    EXPECT_EQ(colorBox.currentText(), "16");
    // Enter on an empty box keeps the map's count and writes that count back into the box.
    colorBox.setEditText("");
    const int entries = window.Pipeline().ColorMap().EntryCount();
    window.ColorBoxEnter();
    WaitForSteps();
    EXPECT_EQ(window.Pipeline().ColorMap().EntryCount(), entries);
    EXPECT_EQ(colorBox.currentText(), QString::number(entries));
}

TEST_F(SaveForWeb, Bmp8EstimateIsTheWrittenFilesSize) {
    TWebImg& window = Open(WritePicture("even.bmp", 100, 50));
    // An 8-bit BMP estimate is not a guess: it must equal the bytes a save writes.
    window.savetypeClick(kWebBmp8);
    WaitForSteps();
    EXPECT_EQ(window.Pipeline().EstimatedSize, 6078);
    EXPECT_EQ(Text("filesizelb").toStdString(), FormatKiloBytes(6078) + " Kb");

    // A width of 101 gives one-byte-per-pixel rows that BMP pads to a multiple of four bytes, so
    // the estimate must count that padding to match the saved file.
    Open(WritePicture("odd.bmp", 101, 50));
    Window().savetypeClick(kWebBmp8);
    WaitForSteps();
    const int64_t estimate = Window().Pipeline().EstimatedSize;
    SaveAs(Window(), kWebBmp8, Folder() / "odd8.bmp");
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(Folder() / "odd8.bmp")), estimate);
}

TEST_F(SaveForWeb, StepsRunInTheOrderAskedAndAControlWaitsForThem) {
    TWebImg& window = Open(Sample("photo.bmp"));
    int typeWhenSaving = -1;
    window.Dialogs.SaveFile = [&](const QString&, const QString&, const QString&, const QString&) {
        typeWhenSaving = window.Pipeline().OutputType();
        return QString();
    };
    // Two changes are asked back to back; the second waits for the first.
    window.savetypeClick(kWebGif);
    window.creduClick(5);  // Black & White, asked while the output type changes
    // Steps are still running when Save is clicked.
    ASSERT_TRUE(window.Stepping());
    window.findChild<QPushButton*>("Button1")->click();
    // The click is held: no dialog has opened yet.
    EXPECT_EQ(typeWhenSaving, -1);
    WaitForSteps();
    // Once the steps end, the held click opens the dialog with the new output type already in
    // place.
    EXPECT_EQ(typeWhenSaving, kWebGif);
    // Both changes took effect in the order asked: Black & White under GIF, with two colours.
    EXPECT_EQ(ComboText("savetype"), "GIF Images");
    EXPECT_EQ(ComboText("credu"), "Black & White");
    EXPECT_EQ(Find<QComboBox>("ColorBox").currentText(), "2");
}

TEST_F(SaveForWeb, DownloadTimeIsWholeSecondsPlusOne) {
    TWebImg& window = Open(Sample("photo.bmp"));
    auto& speed = Find<QComboBox>("speedbox");
    // 56.6 Kbps is the starting speed.
    EXPECT_EQ(speed.currentText(), "56.6 Kbps");
    for (const auto& [bytes, text] : {std::pair<int64_t, const char*>{12000, "3 Sec. @ "}, {5027, "1 Sec. @ "}}) {
        // The estimate is set directly and speedboxClick recomputes the label. 5027 bytes come to
        // no whole second, which leaves only the added one.
        window.Pipeline().EstimatedSize = bytes;
        window.speedboxClick();
        EXPECT_EQ(Text("downtime"), text) << bytes;
    }
}

TEST_F(SaveForWeb, SavesTheFiveTypesReadableByAnIndependentDecoder) {
    // The test is skipped without ImageMagick's identify, which reads each saved file on its own
    // terms.
    VANTREL_REQUIRE_ORACLE(HasTool("identify"), "ImageMagick identify");
    TWebImg& window = Open(Sample("sunset.jpg"));
    const std::filesystem::path folder = test::ArtifactsFolder("save-for-web");
    const struct {
        int Type;
        const char* Extension;
        const char* Expected;  // identify's width, height and, per type, what is checked
    } cases[] = {
        {kWebPng, "png", "320 240"},     {kWebJpeg, "jpg", "320 240"},
        {kWebGif, "gif", "320 240"},     {kWebBmp8, "bmp", "320 240 8 Palette"},
        {kWebWbmp, "wbmp", "320 240 2"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path target = folder / (std::string("save-for-web.") + c.Extension);
        // Any file from an earlier run is removed first, so the existence check below proves this
        // run wrote it.
        std::filesystem::remove(target);
        window.savetypeClick(c.Type);
        WaitForSteps();
        // The estimate for the type is read before saving, so it can be compared with the JPEG's
        // written size.
        const int64_t estimate = window.Pipeline().EstimatedSize;
        SaveAs(window, c.Type, target);
        ASSERT_TRUE(std::filesystem::exists(target)) << target;
        const std::string file = target.string();
        // identify prints width and height; the sample keeps its 320 x 240 because no resize was
        // asked.
        const std::optional<std::string> size = ToolOutput("identify -format '%w %h' '" + file + "'");
        ASSERT_TRUE(size) << file;
        EXPECT_EQ(*size, "320 240") << file;
        // %k is the number of distinct colours. A missing answer counts as 0 instead of letting
        // stoi throw.
        const int colors = std::stoi(ToolOutput("identify -format '%k' '" + file + "'").value_or("0"));
        if (c.Type == kWebPng || c.Type == kWebGif) {
            // PNG and GIF come out with at most 128 colours.
            EXPECT_LE(colors, 128) << file;
        }
        if (c.Type == kWebWbmp) {
            // WBMP is monochrome, so exactly two colours.
            EXPECT_EQ(colors, 2) << file;
        }
        if (c.Type == kWebBmp8) {
            // %z is the depth and %[type] the colour type: 8 bits with a palette.
            EXPECT_EQ(ToolOutput("identify -format '%z %[type]' '" + file + "'").value_or(""), "8 Palette") << file;
        }
        if (c.Type == kWebJpeg) {
            // For JPEG the estimate is the exact size written.
            EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(target)), estimate);
        }
    }
}

TEST_F(SaveForWeb, DeleteOriginalKeepsTheSourceWhenSavingOverIt) {
    const std::string source = Sample("photo.bmp");
    // A symbolic link to the source is a second path to the same file.
    std::filesystem::create_symlink(source, Folder() / "link.bmp");
    // Saving over the source with delete-original checked must keep it, whether by its own path or
    // through the link; deleting it would remove the file just written.
    for (const std::filesystem::path& target : {std::filesystem::path(source), Folder() / "link.bmp"}) {
        TWebImg& window = Open(source);
        Find<QCheckBox>("anddel").setChecked(true);
        SaveAs(window, kWebBmp8, target);
        EXPECT_TRUE(std::filesystem::exists(source)) << target;
    }
}

TEST_F(SaveForWeb, DeleteOriginalDeletesTheSourceAfterSavingElsewhere) {
    const std::string source = Sample("photo.bmp");
    TWebImg& window = Open(source);
    Find<QCheckBox>("anddel").setChecked(true);
    SaveAs(window, kWebPng, Folder() / "photo-web.png");
    EXPECT_TRUE(std::filesystem::exists(Folder() / "photo-web.png"));
    // The source is deleted only after the save elsewhere succeeded, and the caption switches to
    // the new file.
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_TRUE(window.windowTitle().startsWith("Vantrel 5.2 - photo-web.png ("));
}

TEST_F(SaveForWeb, FailedSaveKeepsTheSourceAndTheCaption) {
    const std::string source = Sample("photo.bmp");
    TWebImg& window = Open(source);
    Find<QCheckBox>("anddel").setChecked(true);
    const QString caption = window.windowTitle();
    std::filesystem::path target;
    if (geteuid() == 0) {
        // Permissions do not stop the superuser: a folder that is a file cannot be written either.
        testing::WriteFileBytes(Folder() / "plain", "");
        target = Folder() / "plain" / "out.png";
    } else {
        std::filesystem::create_directories(Folder() / "locked");
        // The owner may read and enter the folder but cannot create files in it.
        std::filesystem::permissions(Folder() / "locked",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        target = Folder() / "locked" / "out.png";
    }
    // The failed save keeps the source despite delete-original, keeps the caption and reports the
    // error in a message box.
    SaveAs(window, kWebPng, target);
    EXPECT_TRUE(std::filesystem::exists(source));
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_FALSE(boxes_.Boxes().empty());
    std::error_code ignored;
    // Write access is given back. The error_code form does not throw when the folder does not
    // exist, as in the superuser branch.
    std::filesystem::permissions(Folder() / "locked", std::filesystem::perms::owner_all, ignored);
}

TEST_F(SaveForWeb, SaveDialogStartsInTheSourcesFolder) {
    TWebImg& window = Open(Sample("photo.bmp"));
    QString folderShown, nameShown;
    window.Dialogs.SaveFile = [&](const QString& folder, const QString& name, const QString&, const QString&) {
        folderShown = folder;
        nameShown = name;
        return QString();
    };
    // The hook answers with an empty name, so nothing is saved.
    window.Button1Click();
    // The dialog starts in the source's folder and offers the source's name without its extension.
    EXPECT_EQ(std::filesystem::path(folderShown.toStdString()), Folder());
    EXPECT_EQ(nameShown, "photo");
}

}  // namespace
}  // namespace vantrel::testing
