#pragma once
// What the Save For Web window's tests share: the window on a picture, its controls by name,
// and pictures made for a case.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <filesystem>
#include <memory>
#include <string>

#include "support/build_tree.h"
#include "app/web/platform_color_qt.h"
#include "app/web/web_img.h"
#include "app/web/web_palette_grid.h"
#include "desktop_fixture.h"

namespace vantrel::testing {

// Waits until the window's steps have ended.
inline bool StepsEnded(const TWebImg& window) {
    return QTest::qWaitFor([&] { return !window.Stepping(); }, kEventWaitMs);
}

class SaveForWebTest : public DesktopTest {
protected:
    void TearDown() override {
        window_.reset();
        DesktopTest::TearDown();
    }

    // The window on the picture (opened, shown).
    TWebImg& Open(const std::string& fileName) {
        window_ = std::make_unique<TWebImg>();
        EXPECT_TRUE(window_->OpenImage(fileName)) << fileName;
        window_->show();
        return *window_;
    }
    TWebImg& Window() { return *window_; }
    void WaitForSteps() { ASSERT_TRUE(StepsEnded(*window_)); }

    // A copy of a sample picture in the test's folder.
    std::string Sample(const std::string& name) const {
        const std::filesystem::path target = Folder() / name;
        std::filesystem::copy_file(vantrel::testing::SourceTree() / "resources" / "samples" / name, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target.string();
    }

    // A picture of vertical stripes, one per colour, with the colours as its palette (the
    // format by the extension).
    std::string WriteStripes(const std::string& name, const std::vector<QRgb>& colors, int stripe = 8) const {
        QImage image(stripe * static_cast<int>(colors.size()), stripe, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (QRgb color : colors) table.append(qRgb(qRed(color), qGreen(color), qBlue(color)));
        image.setColorTable(table);
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) image.setPixel(x, y, static_cast<uint>(x / stripe));
        }
        const std::filesystem::path path = Folder() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
        return path.string();
    }

    template <typename Widget = QWidget>
    Widget& Find(const char* name) {
        auto* widget = window_->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    QString Text(const char* labelName) { return Find<QLabel>(labelName).text(); }
    QString ComboText(const char* name) { return Find<QComboBox>(name).currentText(); }

    // The entry of the colour map holding the colour (0xRRGGBB).
    int EntryOf(QRgb rgb) { return window_->Pipeline().ColorMap().IndexOf(PlatformColorOf(rgb)); }

private:
    std::unique_ptr<TWebImg> window_;
};

}  // namespace vantrel::testing
