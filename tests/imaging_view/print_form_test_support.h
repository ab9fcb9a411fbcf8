#pragma once
// Opens the print forms through ShowPrintDialog on a 600 x 300 picture at 300 dpi and drives
// them while they are shown.
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging_view/fake_print_device.h"
#include "imaging_view/print_form.h"
#include "imaging_view/zozozud_io_print.h"

namespace vantrel::test {

class PrintFormRun {
public:
    PrintFormRun() : Printer(600, 8.5, 11) {
        IO.IEBitmap()->Allocate(600, 300, ie24RGB);
        IO.IEBitmap()->Fill(0x0000C0);
        IO.Params().SetDpiX(300);
        IO.Params().SetDpiY(300);
        IO.ResetPrinter = false;
        IO.DialogsMeasureUnit = ieduSelectableDefCm;
    }

    // Opens the form of kind on the fake printer, runs actions once it is shown and answers the
    // form's result; a form the actions left open is cancelled.
    bool Run(int kind, const std::function<void(TIEPrintForm&)>& actions, const std::string& taskName = "") {
        return ShowPrintDialog(IO, kind, taskName, PrintAnnotations, "", [&](TZozozUdIO&, QDialog& dialog) {
            auto& form = dynamic_cast<TIEPrintForm&>(dialog);
            if (UseFakePrinter) form.Printer = &Printer;
            QTimer::singleShot(0, &form, [&form, &actions] {
                actions(form);
                if (form.isVisible()) form.reject();
            });
        });
    }

    static void Type(TIEPrintForm& form, int edit, const char* text) { form.Edit(edit).setText(text); }

    TZozozUdIO IO;
    FakePrintDevice Printer;
    bool UseFakePrinter = true;
    bool PrintAnnotations = false;
};

}  // namespace vantrel::test
