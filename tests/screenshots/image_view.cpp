// The image view on screen: a sample photo at 250 % with a second layer (a texture) whose box
// and grips show, and a rectangle selection on that layer. Before the screen is saved, the
// view's area on screen is compared with what the view rendered; a difference fails the run.
#include <cstdio>
#include <cstdlib>

#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/ie_bitmap_qimage.h"
#include "imaging_view/zozoz_ud_view.h"

namespace vantrel {
namespace {

QImage Sample(const char* name) {
    QImage picture(SourcePath("resources/samples/") + QString::fromLatin1(name));
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read the sample %s\n", name);
        std::exit(1);
    }
    return picture;
}

void ShowPicture(TZozozUdView& view, const QImage& picture) {
    view.IEBitmap->Allocate(picture.width(), picture.height(), ie24RGB);
    IECopyQImageToBitmap(picture, *view.IEBitmap);
    view.Update();
}

}  // namespace
}  // namespace vantrel

void ShowScreenshotScene() {
    using namespace vantrel;
    auto* window = new QWidget;
    window->setObjectName("ImageViewWindow");
    window->setWindowTitle("Image view");
    auto* layout = new QVBoxLayout(window);
    auto* view = new TZozozUdView(window);
    view->setObjectName("ImageView");
    layout->addWidget(view);
    window->resize(720, 560);
    window->move(40, 40);

    ShowPicture(*view, Sample("photo.bmp"));
    view->WriteZoom(250);
    view->AddLayer();
    ShowPicture(*view, Sample("texture.ppm"));
    view->CurrentLayer().PosX = 88;
    view->CurrentLayer().PosY = 10;
    view->SetMouseInteract(miMoveLayers | miResizeLayers);
    view->SetSelectionOptions(iesoSizeable | iesoMoveable);
    view->SelectionBase = iesbBitmap;
    view->Select(8, 10, 52, 44, 0);
    // The view's client area as the X screen shows it must equal the back buffer with the ants.
    screenshots::CheckScreenShowsRendering(*view->viewport(), [view] { return view->GrabClient(); },
                                           "the view's area on screen differs from its back buffer");
    window->show();
}
