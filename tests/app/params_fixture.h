#pragma once
// What the parameter dialog's tests share: one dialog, a picture to work on, opening a command
// new or in edit mode through the caller's hand-off, and the controls by name.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/params/frm_process.h"
#include "app/params/process_handoff.h"
#include "gui_support/scoped_message_boxes.h"

namespace vantrel::testing {

// A picture with a different colour in every pixel.
inline QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    }
    return image;
}

class ParamsTest : public ::testing::Test {
protected:
    // Opens the command as the script editor does: new without a line, else editing it.
    void Open(const std::string& name, const std::string& line = {}, QImage image = Gradient(300, 200)) {
        TProcessRequest request;
        request.caption = QString::fromStdString(name);
        request.commandName = name;
        request.commandLine = line;
        request.image = std::move(image);
        request.editorFileName = "/pictures/holiday.jpg";
        PrepareProcessDialog(form_, request);
        form_.hide();
        form_.show();  // prepares the page, as each use of the dialog does
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }
    // OK and the line it gives (empty when refused).
    std::string Ok() { return form_.OKbtnClick() ? form_.ResultLine() : std::string(); }

    // A click on a check box's indicator (its row may be wider than its text).
    static void Click(QWidget& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2)); }

    template <typename Control = QWidget>
    Control& Get(const char* name) {
        auto* control = form_.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        if (control == nullptr) throw std::runtime_error(name);
        return *control;
    }

    ScopedMessageBoxes boxes_;
    TfrmProcess form_;
};

}  // namespace vantrel::testing
