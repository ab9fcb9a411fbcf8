// The vector view on screen: a sample photo with an object of every kind over it (a graduated
// ruler and a turned text among them), a polyline selected with its grips and editable points,
// and a text object open in its in-place editor. Before the screen
// is saved, the view's area on screen (outside the editor) is compared with what the view
// rendered; a difference fails the run.
#include <cstdio>
#include <cstdlib>

#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/ie_edit.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {
namespace {

void ShowSample(TZozozUdVect& view) {
    const QImage sample(SourcePath("resources/samples/photo.bmp"));
    // Stretched so that every object lies over the picture.
    const QImage picture = sample.scaled(280, 320, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (sample.isNull()) {
        std::fprintf(stderr, "cannot read the sample photo.bmp\n");
        std::exit(1);
    }
    view.IEBitmap->Allocate(picture.width(), picture.height(), ie24RGB);
    IECopyQImageToBitmap(picture, *view.IEBitmap);
    view.Update();
}

int Add(TZozozUdVect& view, TIEVKind kind, QRect box) {
    view.SetObjectKind(kIEVTemplate, kind);
    view.SetObjectRect(kIEVTemplate, box);
    return view.AddNewObject();
}

void AddEveryKind(TZozozUdVect& view) {
    view.SetObjectPenColor(kIEVTemplate, 0x0000C0);
    view.SetObjectPenWidth(kIEVTemplate, 2);
    view.SetObjectEndShape(kIEVTemplate, 2);
    Add(view, ievkLine, QRect(QPoint(10, 10), QPoint(90, 40)));
    view.SetObjectBrushStyle(kIEVTemplate, bsSolid);
    view.SetObjectBrushColor(kIEVTemplate, 0xC0F0FF);
    const int box = Add(view, ievkBox, QRect(110, 10, 60, 40));
    view.GetObjectRecord(box)->SoftShadow = TIEVSoftShadow{true, 3.0, 3, 3};
    Add(view, ievkEllipse, QRect(190, 10, 60, 40));
    view.SetObjectBrushStyle(kIEVTemplate, bsClear);
    const int arc = Add(view, ievkArc, QRect(10, 70, 60, 50));
    view.GetObjectRecord(arc)->ArcEnd = 4.0;
    Add(view, ievkBitmap, QRect(90, 70, 48, 48));
    view.SetObjectFontHeight(kIEVTemplate, -14);
    const int text = Add(view, ievkText, QRect(QPoint(160, 70), QPoint(260, 95)));
    view.SetObjectText(text, "Caption");
    view.SetDpiX(100);
    view.SetDpiY(100);
    view.SetMUnit(ieuINCHES);
    view.SetObjectPenWidth(kIEVTemplate, 1);
    Add(view, ievkRuler, QRect(QPoint(10, 150), QPoint(130, 150)));
    const int polyline = Add(view, ievkPolyline, QRect(0, 0, 1, 1));
    view.SetObjectPolyline(polyline, {{150, 130}, {190, 170}, {220, 135}, {250, 175}});
    const int angle = Add(view, ievkAngle, QRect(10, 180, 60, 60));
    view.GetObjectRecord(angle)->AnglePoints = {QPoint(20, 190), QPoint(20, 240), QPoint(80, 240)};
    const int memo = Add(view, ievkMemo, QRect(100, 190, 90, 50));
    view.SetObjectText(memo, "A memo of two lines");
    const int label = Add(view, ievkLabelledLine, QRect(QPoint(210, 200), QPoint(260, 240)));
    view.SetObjectText(label, "Label");
    const int graduated = Add(view, ievkRuler, QRect(QPoint(10, 268), QPoint(240, 268)));
    view.GetObjectRecord(graduated)->RulerType = 0;
    view.SetObjectPenColor(kIEVTemplate, 0x006000);
    const int turned = Add(view, ievkText, QRect(QPoint(262, 95), QPoint(278, 195)));
    view.SetObjectText(turned, "Turned text");
    view.GetObjectRecord(turned)->Font.Escapement = 900;
    view.SetObjectTextAlign(turned, 2);
    view.SetMouseInteractVect(mivSelectObjects | mivEditPolylinePoints);
    view.AddSelectedObject(polyline);
    view.StartTextEdit(text);
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    using namespace vantrel;
    auto* window = new QWidget;
    window->setObjectName("VectorViewWindow");
    window->setWindowTitle("Vector objects");
    auto* layout = new QVBoxLayout(window);
    auto* view = new TZozozUdVect(window);
    layout->addWidget(view);
    window->resize(720, 640);
    window->move(40, 40);
    ShowSample(*view);
    view->WriteZoom(175);
    // The view's client area on screen must equal its rendering, the open editor excepted.
    screenshots::CheckScreenShowsRendering(
        *view->viewport(), [view] { return view->GrabClient(); }, "the view's area on screen differs from its rendering",
        [view] { return view->TextEditor().geometry(); });
    window->show();
    AddEveryKind(*view);
}
