/*
 * Tests the PDF-making dialog through its child widgets, with its file dialogs replaced by
 * callbacks that answer from the fixture's fields. A test sets openAnswer_, saveAnswer_ or
 * folderAnswer_ before clicking the button that asks for it. Adding pictures and making documents
 * are jobs that end when Working() turns false, which JobEnded waits for. Message boxes are read
 * through boxes_ from the base fixture. The made PDFs are checked by searching their raw bytes
 * and, when poppler's command-line tools are installed, through pdfinfo and pdfimages output.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/build_tree.h"
#include "app/dialogs/create_pdf_dialog.h"
#include "desktop_fixture.h"
#include "support/oracles/command_line_tools.h"

namespace vantrel::testing {
namespace {

// A file that cannot be opened gives an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Single quotes keep spaces in the path together on the shell command lines passed to ToolOutput.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = path.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

class CreatePdfDialog : public DesktopTest {
protected:
    // A dialog whose file dialogs answer from the test's fields.
    TPDFFrm& Dialog() {
        // Built on first use; the callbacks read the fields when they are called, so answers set
        // after construction still count.
        if (!dialog_) {
            TMainDialogs dialogs;
            dialogs.OpenFiles = [this](const QString&, const QString&) { return openAnswer_; };
            dialogs.SaveFileIn = [this](const QString&, const QString& folder, const QString&, const QString&) {
                // Records the folder the save dialog was asked to start in, which a test compares
                // with the pictures' folder.
                saveFolder_ = folder;
                return saveAnswer_;
            };
            dialogs.ChooseFolder = [this](const QString&) { return folderAnswer_; };
            dialog_ = std::make_unique<TPDFFrm>(std::move(dialogs), "Pictures (*.*)");
        }
        return *dialog_;
    }
    QPushButton& Button(const char* name) { return *Dialog().findChild<QPushButton*>(name); }
    QListWidget& List() { return *Dialog().findChild<QListWidget*>("ListView1"); }
    void AddPictures(const QStringList& files) {
        openAnswer_ = files;
        // Button1 asks OpenFiles, which hands back openAnswer_.
        QTest::mouseClick(&Button("Button1"), Qt::LeftButton);
        EXPECT_TRUE(JobEnded());
    }
    // Waits until the dialog's thumbnails or documents are made.
    bool JobEnded() {
        // False when the job is still running after kEventWaitMs.
        return QTest::qWaitFor([this] { return !Dialog().Working(); }, kEventWaitMs);
    }

    QStringList openAnswer_;
    QString saveAnswer_;
    QString saveFolder_;
    QString folderAnswer_;
    std::unique_ptr<TPDFFrm> dialog_;
};

TEST_F(CreatePdfDialog, CaptionsCutNamesLongerThanSixteenCharacters) {
    // "abcdefghijklm.png" has 17 characters, so it becomes its first 13 followed by "..." (16 in
    // all), while the 16-character "abcdefghijkl.png" stays whole.
    EXPECT_EQ(PdfItemCaption("/a/abcdefghijklm.png"), "abcdefghijklm...");
    EXPECT_EQ(PdfItemCaption("/a/abcdefghijkl.png"), "abcdefghijkl.png");
}

TEST_F(CreatePdfDialog, ListOperationsKeepOrderAndIgnoreImpossibleMoves) {
    const QStringList files = {QString::fromStdString(WritePicture("a.png")),
                               QString::fromStdString(WritePicture("b.jpg", 120, 40)),
                               QString::fromStdString(WritePicture("c.bmp"))};
    // Button4 makes the documents and is only enabled while the list holds files.
    EXPECT_FALSE(Button("Button4").isEnabled());
    AddPictures(files);
    EXPECT_EQ(Dialog().Files(), files);
    EXPECT_TRUE(Button("Button4").isEnabled());
    EXPECT_EQ(Dialog().findChild<QGroupBox*>("GroupBox1")->title(), "Selected Images - 3 files");

    List().clearSelection();
    // Delete with nothing selected leaves the list as it is.
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Dialog().Files(), files);
    List().setCurrentRow(0);
    // Button3 moves the current row up, so on row 0 nothing moves.
    QTest::mouseClick(&Button("Button3"), Qt::LeftButton);
    EXPECT_EQ(Dialog().Files(), files);
    List().setCurrentRow(2);
    // Button6 moves the current row down, so on the last row nothing moves.
    QTest::mouseClick(&Button("Button6"), Qt::LeftButton);
    EXPECT_EQ(Dialog().Files(), files);
    QTest::mouseClick(&Button("Button3"), Qt::LeftButton);
    // Row 2 moved up turns a, b, c into a, c, b.
    EXPECT_EQ(Dialog().Files(), (QStringList{files[0], files[2], files[1]}));

    List().clearSelection();
    List().item(0)->setSelected(true);
    // Removing the selected first item, a, leaves c, b.
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Dialog().Files(), (QStringList{files[2], files[1]}));
    // Button7 empties the list without showing a message box and disables Button4 again.
    QTest::mouseClick(&Button("Button7"), Qt::LeftButton);
    EXPECT_TRUE(Dialog().Files().isEmpty());
    EXPECT_FALSE(Button("Button4").isEnabled());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(CreatePdfDialog, ItemsDrawTheirThumbnailInAFrameOrOnTheHighlight) {
    AddPictures({QString::fromStdString(WritePicture("a.png", 8, 8)), QString::fromStdString(WritePicture("b.png", 8, 8))});
    Dialog().resize(700, 500);
    Dialog().show();
    List().clearSelection();
    List().item(1)->setSelected(true);
    // The viewport is grabbed after show and selection, so the image holds both drawn states.
    const QImage shot = List().viewport()->grab().toImage();
    const QRect plain = List().visualItemRect(List().item(0));
    const QRect selected = List().visualItemRect(List().item(1));
    EXPECT_EQ(plain.height(), 105);
    // Near the item's edges the frame is expected in grey 192; at the centre, 45 pixels down, the
    // thumbnail in darkCyan; and at the very top the list's base colour.
    EXPECT_EQ(shot.pixelColor(plain.left() + 7, plain.top() + 40), QColor(192, 192, 192));
    EXPECT_EQ(shot.pixelColor(plain.left() + 40, plain.top() + 88), QColor(192, 192, 192));
    EXPECT_EQ(shot.pixelColor(plain.center().x(), plain.top() + 45), QColor(Qt::darkCyan));
    EXPECT_EQ(shot.pixelColor(plain.center().x(), plain.top() + 2), List().palette().color(QPalette::Base));
    // A selected item draws the highlight colour where a plain item has its frame and background.
    EXPECT_EQ(shot.pixelColor(selected.left() + 3, selected.top() + 3), List().palette().color(QPalette::Highlight));
    EXPECT_EQ(shot.pixelColor(selected.center().x(), selected.top() + 45), QColor(Qt::darkCyan));
}

TEST_F(CreatePdfDialog, UnreadableFilesAreSkippedAndNamed) {
    const std::string bad = (Folder() / "broken.png").string();
    std::ofstream(bad) << "no picture";
    // The text-only broken.png cannot be read, so one file stays and a single message box names
    // the skipped one.
    AddPictures({QString::fromStdString(WritePicture("a.png")), QString::fromStdString(bad)});
    EXPECT_EQ(Dialog().Files().size(), 1);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_NE(boxes_.Boxes()[0].text.find("broken.png"), std::string::npos);
}

TEST_F(CreatePdfDialog, OneDocumentHoldsEveryPictureAsAJpegPage) {
    AddPictures({QString::fromStdString(WritePicture("a.png", 30, 20)),
                 QString::fromStdString(WritePicture("b.jpg", 40, 50)),
                 QString::fromStdString(WritePicture("c.bmp", 16, 16))});
    const std::filesystem::path target = (vantrel::testing::BuildTree() / "artifacts") / "export" / "create-pdf.pdf";
    std::filesystem::create_directories(target.parent_path());
    // Removed first, so the exists check below can only pass on a newly written file.
    std::filesystem::remove(target);
    saveAnswer_ = QString::fromStdString(target.string());
    QTest::mouseClick(&Button("Button4"), Qt::LeftButton);
    ASSERT_TRUE(JobEnded());
    EXPECT_EQ(saveFolder_, QString::fromStdString(Folder().string())) << "starts where the pictures were opened";
    ASSERT_TRUE(std::filesystem::exists(target));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // Making the document ends with one question box.
    EXPECT_EQ(boxes_.Boxes()[0].kind, ScriptedMessageBoxes::Kind::Question);
    // With the fullbox option left as the dialog starts, the document carries /FullScreen.
    EXPECT_NE(ReadWhole(target).find("/FullScreen"), std::string::npos);
    if (!HasTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    const std::string quoted = Quoted(target);
    // Three pictures give three pages and three images stored as JPEG.
    EXPECT_EQ(ToolOutput("pdfinfo " + quoted + " | awk '/^Pages:/ {print $2}'"), "3\n");
    EXPECT_EQ(ToolOutput("pdfimages -list " + quoted + " | grep -c ' jpeg '"), "3\n");
}

// The pages come in the order the list shows, after a move too.
TEST_F(CreatePdfDialog, PagesFollowTheListsOrder) {
    const QStringList files = {QString::fromStdString(WritePicture("c.png", 30, 20)),
                               QString::fromStdString(WritePicture("a.jpg", 40, 50)),
                               QString::fromStdString(WritePicture("b.bmp", 16, 16))};
    AddPictures(files);
    Dialog().show();
    List().setCurrentRow(2);
    QTest::mouseClick(&Button("Button3"), Qt::LeftButton);
    QStringList shown;
    // Scanning the viewport every 10 pixels, row by row, collects each item's tooltip (its path)
    // the first time it is hit, which gives the order shown on screen.
    for (int y = 0; y < List().viewport()->height(); y += 10) {
        for (int x = 0; x < List().viewport()->width(); x += 10) {
            const QListWidgetItem* item = List().itemAt(x, y);
            if (item != nullptr && !shown.contains(item->toolTip())) shown << item->toolTip();
        }
    }
    // Moving row 2 up turns c, a, b into c, b, a.
    ASSERT_EQ(shown, (QStringList{files[0], files[2], files[1]}));
    const std::filesystem::path target = Folder() / "ordered.pdf";
    saveAnswer_ = QString::fromStdString(target.string());
    QTest::mouseClick(&Button("Button4"), Qt::LeftButton);
    ASSERT_TRUE(JobEnded());
    ASSERT_TRUE(std::filesystem::exists(target));
    if (!HasTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    // pdfinfo prints lines like "Page 1 size: 30 x 20 pts", so fields 4 and 6 give the page sizes,
    // which match the pixel sizes of c, b and a in list order.
    EXPECT_EQ(ToolOutput("pdfinfo -f 1 -l 3 " + Quoted(target) + " | awk '/^Page .* size:/ {print $4 \"x\" $6}'"),
              "30x20\n16x16\n40x50\n");
}

TEST_F(CreatePdfDialog, OneDocumentPerPictureMakesNamesUnique) {
    AddPictures({QString::fromStdString(WritePicture("photo.jpg")), QString::fromStdString(WritePicture("photo.png"))});
    const std::filesystem::path out = Folder() / "out";
    std::filesystem::create_directories(out);
    folderAnswer_ = QString::fromStdString(out.string());
    // This radio button picks the mode that makes one document per picture, written into the
    // folder returned by ChooseFolder.
    Dialog().findChild<QRadioButton*>("PDFGroupItem1")->setChecked(true);
    Dialog().findChild<QCheckBox*>("fullbox")->setChecked(false);
    QTest::mouseClick(&Button("Button4"), Qt::LeftButton);
    ASSERT_TRUE(JobEnded());
    ASSERT_TRUE(std::filesystem::exists(out / "photo.pdf"));
    // Both pictures have the stem "photo", so the second document gets "_2" added instead of
    // overwriting the first.
    ASSERT_TRUE(std::filesystem::exists(out / "photo_2.pdf"));
    EXPECT_EQ(ReadWhole(out / "photo.pdf").find("/FullScreen"), std::string::npos);
    // Exactly two files, so nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2);
}

TEST_F(CreatePdfDialog, CancelledSaveWritesNothing) {
    AddPictures({QString::fromStdString(WritePicture("a.png"))});
    // saveAnswer_ stays empty, which is what a cancelled save dialog returns; no message box is
    // expected after it.
    QTest::mouseClick(&Button("Button4"), Qt::LeftButton);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
}  // namespace vantrel::testing
