// The pages of the colour and simple geometry commands: RGB, Comm, Rotate, shift,
// replacecolor and gamma.
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "app/params/frm_process.h"
#include "app/params/page_builder.h"
#include "app/params/process_previews.h"
#include "controls/editors/spin_edit.h"

namespace vantrel {

using F = ScriptField;

void TProcessPages::BuildColourPages() {
    {
        TProcessPage& page = NewPage("RGB");
        // Each MirrorBar goes in above the spin bound just before it, so every channel shows its
        // bar and then its edit.
        TPageBuilder b(page, "RGB", OnChange());
        b.MirrorBar("redRV", *b.Spin("RedRvedt", F::Int1, "Red"), 1, "Red");
        b.MirrorBar("greenRv", *b.Spin("GreenRvedt", F::Int2, "Green"), 1, "Green");
        b.MirrorBar("BlueRv", *b.Spin("BlueRvedt", F::Int3, "Blue"), 1, "Blue");
        page.preview = [this] { PreviewRGB(form_); };
    }
    {
        TProcessPage& page = NewPage("Comm");
        // The empty command means no table ranges apply. The page serves several commands, and its
        // preview works from the script line.
        TPageBuilder b(page, "", OnChange());
        controls_.commValue = b.Spin("CommRVedt", F::Int1, "Value");
        // A maximum length of 4 limits what can be typed to four characters.
        controls_.commValue->setMaxLength(4);
        controls_.commBar = b.MirrorBar("CommRV", *controls_.commValue, 1, "Amount");
        page.preview = [this] { PreviewByScriptLine(form_); };
    }
    {
        TProcessPage& page = NewPage("Rotate");
        TPageBuilder b(page, "Rotate", OnChange());
        TDRWSpinEdit* edit = b.RealSpin("RoRvEdt", F::Real1, "Angle", 1);
        // At scale 1 the bar moves in whole degrees, while the edit can hold fractions. An angle
        // of 12.7 puts the bar at 12.
        b.MirrorBar("RoRv", *edit, 1, "Degrees");
        b.Color("rorvbkcolor", F::Color2, "Background");
        page.preview = [this] { PreviewRotate(form_); };
    }
}

void TProcessPages::BuildShiftPage() {
    TProcessPage& page = NewPage("shift");
    TPageBuilder b(page, "Shift", OnChange());
    TDRWSpinEdit* width = b.Spin("shiftw", F::Int1, "% of the width");
    TDRWSpinEdit* height = b.Spin("shifth", F::Int2, "% of the height");
    width->setProperty("Tag", 255);
    height->setProperty("Tag", 255);
    b.MirrorBar("shiftwrv", *width, 1, "Horizontal");
    b.MirrorBar("shifthrv", *height, 1, "Vertical");
    page.preview = [this] { PreviewShift(form_); };
}

void TProcessPages::BuildReplaceAndGammaPages() {
    {
        TProcessPage& page = NewPage("replacecolor");
        TPageBuilder b(page, "ReplaceColor", OnChange());
        controls_.replaceOld = b.Color("rpc_old", F::Color1, "Replace");
        auto* pickOld = new QToolButton;
        pickOld->setObjectName("SpeedButton13");
        pickOld->setText("Pick");
        b.Add(pickOld);
        controls_.replaceNew = b.Color("rpc_new", F::Color2, "With");
        auto* pickNew = new QToolButton;
        pickNew->setObjectName("SpeedButton14");
        pickNew->setText("Pick");
        b.Add(pickNew);
        b.Percent("rpc_t", F::Int1, "Tolerance");
        // The Pick buttons only set the form's picking flag, which EndPicking clears again.
        QObject::connect(pickOld, &QToolButton::clicked, pickOld, [this] { form_.PickingOldColor = true; });
        QObject::connect(pickNew, &QToolButton::clicked, pickNew, [this] { form_.PickingNewColor = true; });
        page.preview = [this] { PreviewReplaceColor(form_); };
    }
    {
        TProcessPage& page = NewPage("gamma");
        TPageBuilder b(page, "Gamma", OnChange());
        TDRWSpinEdit* edit = b.RealSpin("commdb_edt", F::Real1, "Gamma", 0.1);
        // Scale 10 maps each 0.1 step of the edit to one bar step, so gamma 1.5 sits at position
        // 15.
        b.MirrorBar("commdb_bar", *edit, 10, "Gamma");
        page.preview = [this] { PreviewByScriptLine(form_); };
    }
}

}  // namespace vantrel
