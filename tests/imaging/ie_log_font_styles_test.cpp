/*
 * Checks that IELogFontStyles maps each LOGFONT field to its TFontStyles flag, with one table row
 * for each field, a row that sets them all, and the null-pointer case.
 */
#include "imaging/model/ie_log_font_styles.h"

#include <gtest/gtest.h>

#include "platform/gdi/text_out.h"

namespace vantrel {
namespace {

TEST(IELogFontStyles, EachFieldGivesItsStyle) {
    struct Case {
        const char* name;
        LOGFONT font;
        TFontStyles styles;
    };
    // Applies a single change to a fresh LOGFONT, so each row states only the field it tests.
    const auto with = [](auto change) {
        LOGFONT font;
        change(font);
        return font;
    };
    const Case cases[] = {
        {"regular", LOGFONT{}, 0},
        {"weight 699", with([](LOGFONT& f) { f.Weight = 699; }), 0},
        {"weight 700", with([](LOGFONT& f) { f.Weight = 700; }), fsBold},
        {"weight 900", with([](LOGFONT& f) { f.Weight = 900; }), fsBold},
        {"italic", with([](LOGFONT& f) { f.Italic = true; }), fsItalic},
        {"underline", with([](LOGFONT& f) { f.Underline = true; }), fsUnderline},
        {"strike-out", with([](LOGFONT& f) { f.StrikeOut = true; }), fsStrikeOut},
        {"all", with([](LOGFONT& f) { f = {0, 800, true, true, true, "Sans"}; }),
         TFontStyles(fsBold | fsItalic | fsUnderline | fsStrikeOut)},
    };
    for (const Case& c : cases) EXPECT_EQ(IELogFontStyles(&c.font), c.styles) << c.name;
    // A null pointer gives no styles at all.
    EXPECT_EQ(IELogFontStyles(nullptr), 0);
}

}  // namespace
}  // namespace vantrel
