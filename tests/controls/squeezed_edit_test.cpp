// The edits with buttons inside, squeezed by a layout below the height they grow back to: they
// come to rest instead of asking the layout for room on every resize.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "controls/editors/spin_edit.h"
#include "controls/editors/track_bar_edit.h"
#include "gui_support/event_counter.h"

namespace vantrel {
namespace {

struct SqueezedCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
};

TEST(SqueezedEdit, AnEditGivenNoHeightByItsLayoutAsksForNoFurtherLayout) {
    const SqueezedCase cases[] = {
        {"spin edit", [](QWidget* parent) { return new TDRWSpinEdit(parent); }},
        {"track-bar edit", [](QWidget* parent) { return new TDRWTrackBarEdit(parent); }},
    };
    for (const SqueezedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A closed group's panel: shown, but given no height.
        QWidget window;
        auto* panel = new QWidget(&window);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* edit = c.make(panel);
        layout->addWidget(edit);
        window.resize(100, 100);
        panel->setGeometry(0, 0, 100, 0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A new size hint asks the layout again; once the edit has grown back, nothing asks
        // any more (the edit asked in every round).
        edit->updateGeometry();
        for (int round = 0; round < 10; ++round) QApplication::processEvents();
        const testing::LayoutRequestCounter counter;
        for (int round = 0; round < 10; ++round) QApplication::processEvents();
        EXPECT_GT(edit->height(), 0);
        EXPECT_EQ(counter.Count(), 0);
    }
}

}  // namespace
}  // namespace vantrel
