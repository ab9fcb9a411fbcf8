// A memo being edited in place over a photo: characters in several faces, sizes, styles and
// colours, a centred heading, a justified paragraph, a highlighted word, the caret at the end.
// Beside it a second memo drawn by the view with the same kinds of formats.
#include <cstdio>
#include <cstdlib>

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/ie_text_control.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {
namespace {

void ShowSample(TZozozUdVect& view) {
    const QImage sample(SourcePath("resources/samples/photo.bmp"));
    if (sample.isNull()) {
        std::fprintf(stderr, "cannot read the sample photo.bmp\n");
        std::exit(1);
    }
    const QImage picture = sample.scaled(420, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    view.IEBitmap->Allocate(picture.width(), picture.height(), ie24RGB);
    IECopyQImageToBitmap(picture, *view.IEBitmap);
    view.Update();
}

int AddMemo(TZozozUdVect& view, QRect box) {
    view.SetObjectKind(kIEVTemplate, ievkMemo);
    view.SetObjectRect(kIEVTemplate, box);
    view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
    view.SetObjectBrushColor(kIEVTemplate, 0xF0FAFF);
    view.SetObjectFontHeight(kIEVTemplate, -15);
    const int memo = view.AddNewObject();
    TIEVObjectRecord& record = *view.GetObjectRecord(memo);
    record.FixedFont = false;
    record.BorderColor = 0x804000;
    record.MarginLeft = record.MarginRight = 4;
    record.MarginTop = 3;
    return memo;
}

void Key(QWidget& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&editor, key, modifiers);
}

// Types a heading and a paragraph, formatting as a user would with the shortcuts.
void TypeFormattedText(TIETextControl& editor) {
    QTest::keyClicks(&editor, "Harbour notes");
    Key(editor, Qt::Key_Home);
    Key(editor, Qt::Key_End, Qt::ShiftModifier);
    QFont heading("DejaVu Serif");
    heading.setPixelSize(17);
    editor.SetSelectionFont(heading, 0x703010);
    Key(editor, Qt::Key_B, Qt::ControlModifier);
    Key(editor, Qt::Key_F2, Qt::ShiftModifier);
    Key(editor, Qt::Key_F2, Qt::ShiftModifier);
    Key(editor, Qt::Key_E, Qt::ControlModifier);
    editor.ClearTextSelection();
    Key(editor, Qt::Key_End);
    Key(editor, Qt::Key_Return);
    editor.CurrentFormat = editor.GetCharFormat(0);
    editor.CurrentFormat.Style = 0;
    editor.CurrentFormat.Height = -14;
    editor.CurrentFormat.Alignment = ievaJustified;
    editor.CurrentFormat.TextColor = 0x202020;
    editor.CurrentFormat.SetFaceName("DejaVu Sans");
    QTest::keyClicks(&editor, "The boats left at dawn and came back with a full catch before the wind turned. ");
    QTest::keyClicks(&editor, "Prices stayed low.");
    Key(editor, Qt::Key_Left, Qt::ControlModifier);
    Key(editor, Qt::Key_Left, Qt::ControlModifier);
    Key(editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    Key(editor, Qt::Key_I, Qt::ControlModifier);
    editor.SetSelectionBackColor(0x80FFFF);
    Key(editor, Qt::Key_End, Qt::ControlModifier);
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    using namespace vantrel;
    auto* window = new QWidget;
    window->setObjectName("MemoEditorWindow");
    window->setWindowTitle("Memo editing");
    auto* layout = new QVBoxLayout(window);
    auto* view = new TZozozUdVect(window);
    layout->addWidget(view);
    window->resize(820, 600);
    window->move(40, 40);
    ShowSample(*view);
    view->WriteZoom(175);
    window->show();

    const int drawn = AddMemo(*view, QRect(QPoint(240, 30), QPoint(400, 200)));
    const int edited = AddMemo(*view, QRect(QPoint(20, 30), QPoint(220, 200)));
    // The drawn memo gets its formats through the same editor, then is closed.
    view->StartTextEdit(drawn);
    TypeFormattedText(view->MemoEditor());
    view->EndTextEdit(true);
    view->StartTextEdit(edited);
    TypeFormattedText(view->MemoEditor());
    window->activateWindow();
    vantrel::screenshots::CheckShownWhole(*window);
}
