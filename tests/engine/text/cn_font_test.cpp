/*
 * Tests how TCnFont batches its change notifications. Nested BeginUpdate/EndUpdate brackets hold
 * OnChange back until the outermost EndUpdate. The shadow forwards its changes through the font
 * only while the text style carries the shadow flag. DrawWatermark and DrawWatermarkScaled each
 * change the picture's font with a single notification. ChangeCounter hooks OnChange so that each
 * test can count the calls.
 */
#include "engine/text/cn_font.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/fast_dib.h"
#include "engine/ops/watermark.h"

namespace vantrel {
namespace {

// Counts the font's change notifications.
struct ChangeCounter {
    explicit ChangeCounter(TCnFont& font) {
        // The lambda captures this, so the counter must outlive every notification the font
        // raises, and it replaces any OnChange the font held before.
        font.OnChange = [this](TCnFont&) { ++count; };
    }
    int count = 0;
};

TEST(CnFontTest, AnUpdateBracketEndsWithOneNotification) {
    TCnFont font;
    ChangeCounter changes(font);
    font.BeginUpdate();
    font.BeginUpdate();
    font.SetQuality(TFontQuality::fqHigh);
    font.Alpha = 50;
    // Inside the bracket this Changed is deferred, so the quality, alpha and explicit change
    // together produce one notification at the outer EndUpdate.
    font.Changed();
    font.EndUpdate();
    EXPECT_EQ(changes.count, 0);
    font.EndUpdate();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(font.UpdateCount(), 0);
    font.SetQuality(TFontQuality::fqLow);
    font.SetQuality(TFontQuality::fqLow);  // no change, no notification
    EXPECT_EQ(changes.count, 2);
    // The second SetQuality with the same value raises nothing, so the count moves from 1 to 2
    // only, and fqLow leaves a supersampling scale of 2.
    EXPECT_EQ(font.Scale, 2);
    try {
        // The update count is already 0 here, so EndUpdate throws logic_error instead of going
        // negative.
        font.EndUpdate();
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Unpaired TCnFont.EndUpdate");
    }
}

TEST(CnFontTest, TheShadowNotifiesThroughTheFontWhileTheTextHasOne) {
    TCnFont font;
    ChangeCounter changes(font);
    font.Shadow.BeginUpdate();
    font.Shadow.OffsetX = -3;
    font.Shadow.EndUpdate();
    // StyleEx lacks fsShadow at this point, so the shadow's bracket reaches no listener on the
    // font.
    EXPECT_EQ(changes.count, 0);
    font.StyleEx = fsShadow;
    font.Shadow.Changed();
    EXPECT_EQ(changes.count, 1);
    // The shadow's own update count is 0, so its EndUpdate is unpaired as well.
    EXPECT_THROW(font.Shadow.EndUpdate(), std::logic_error);

    // A copy listens to its own shadow, and assigning keeps the listener.
    TCnFont copy = font;
    // Copying a font does not carry its OnChange handler.
    EXPECT_FALSE(copy.OnChange);
    // Assign takes the copy's values into font, keeps font's own handler and raises one
    // notification on it.
    font.Assign(copy);
    EXPECT_EQ(changes.count, 2);
    // The copy's shadow notifies the copy, which has no listener yet, so the original's count
    // stays at 2.
    copy.Shadow.Changed();
    EXPECT_EQ(changes.count, 2);
    ChangeCounter copyChanges(copy);
    copy.Shadow.Changed();
    EXPECT_EQ(copyChanges.count, 1);
    EXPECT_EQ(copy.Shadow.OffsetX, -3);
}

TEST(CnFontTest, AWatermarkChangesTheFontInOneNotification) {
    TQxDIB dib;
    dib.SetSize(40, 20, 24);
    ChangeCounter changes(dib.GetFont());
    TQXFont record;
    record.Text = "A";
    record.FontName = "DejaVu Sans";
    record.Size = 9;
    record.Alpha = 100;
    record.Quality = 1;
    record.Shadow = 1;
    TRandomSequence random;
    // The watermark sets size, quality and shadow on the picture's font under one bracket, so
    // exactly one notification arrives, and record quality 1 leaves a scale of 4.
    DrawWatermark(dib, record, random);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(dib.GetFont().Size, 9);
    EXPECT_EQ(dib.GetFont().Scale, 4);
    DrawWatermarkScaled(dib, record, 2.0, random);
    EXPECT_EQ(changes.count, 2);
}

}  // namespace
}  // namespace vantrel
