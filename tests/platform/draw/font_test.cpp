#include <gtest/gtest.h>

#include "platform/draw/display_scale.h"
#include "platform/draw/face_resolver.h"
#include "platform/draw/font.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::test {
namespace {

TEST(FaceResolver, TemplateFacesMapToProportionalJapaneseFaces) {
    const struct {
        std::u16string face;
        std::string family;
    } cases[] = {
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},   // The calculator's face.
        {u"MS UI Gothic", "IPAPGothic"},  // The About box's face.
        {u"MS Shell Dlg", "IPAPGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
        {u"ＭＳ ゴシック", "IPAGothic"}, {u"Some Face Nobody Has", "IPAPGothic"},
        {u"Unknown 明朝", "IPAPMincho"}, {u"", "IPAPGothic"},
    };
    for (const auto& c : cases) {
        const auto face = FaceResolver::resolve(c.face);
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(face->family, c.family);
        EXPECT_FALSE(face->file.empty());
    }
}

TEST(FaceResolver, AnInstalledFaceNamedInATemplateIsUsedAsIs) {
    const auto face = FaceResolver::resolve(u"IPAGothic");
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->family, "IPAGothic");
}

TEST(FaceResolver, ExactLookupRefusesSubstitutes) {
    EXPECT_TRUE(FaceResolver::find_exact("IPAPMincho").has_value());
    EXPECT_FALSE(FaceResolver::find_exact("No Such Family 12345").has_value());
}

TEST(FontSize, PointsBecomePixelsAt96Dpi) {
    EXPECT_EQ(pixel_size_for_points(11), 15);
    EXPECT_EQ(pixel_size_for_points(9), 12);
    EXPECT_EQ(pixel_size_for_points(8), 11);
    EXPECT_EQ(pixel_size_for_points(0), 1);
}

TEST(Font, DialogFacesGiveSaneBaseUnits) {
    const Font& mincho = test::mincho_11();
    // A 15-pixel em: the line is about as tall, and the average Latin letter about half as wide.
    EXPECT_GE(mincho.height(), 15);
    EXPECT_LE(mincho.height(), 19);
    EXPECT_GE(mincho.average_char_width(), 6);
    EXPECT_LE(mincho.average_char_width(), 10);
    EXPECT_GT(mincho.ascent(), mincho.height() / 2);
    EXPECT_LT(mincho.ascent(), mincho.height());

    const Font& ui = test::ui_font();
    EXPECT_GE(ui.height(), 12);
    EXPECT_LE(ui.height(), 16);
    EXPECT_GE(ui.average_char_width(), 5);
    EXPECT_LE(ui.average_char_width(), 8);
}

TEST(Font, ProportionalFaceGivesNarrowLettersLessRoom) {
    const Font& mincho = test::mincho_11();
    EXPECT_LT(mincho.text_width(U"iiii"), mincho.text_width(U"MMMM"));
    EXPECT_EQ(mincho.text_width(U""), 0);
    // Full-width Japanese characters take about one em each.
    const int kanji = mincho.text_width(U"電気代金");
    EXPECT_GE(kanji, 4 * 13);
    EXPECT_LE(kanji, 4 * 17);
}

TEST(Font, JapaneseTextRendersInkOnlyInsideTheClip) {
    const Font& font = test::mincho_11();
    Surface s(120, 40, 0xFFC0C0C0u);
    const PixelRect clip{0, 0, 60, 40};
    font.draw(s, clip, 4, 4, U"消費電力(W)円", 0xFF000000u);
    EXPECT_GT(test::count_ink(s, clip, 0xFFC0C0C0u), 40);
    EXPECT_EQ(test::count_ink(s, PixelRect{60, 0, 60, 40}, 0xFFC0C0C0u), 0);
}

// The IPA faces declare in their OS/2 table how far their glyphs reach (usWinAscent 1802 of
// 2048; usWinDescent 401 in the Gothic, 455 in the Mincho, beyond the horizontal header's 246),
// and the line is that extent rounded up to whole pixels at every size, so that the descenders
// of "g", "y" and of the parentheses lie inside it.
TEST(Font, LineHoldsTheWholeGlyphsOfEveryDialogFaceAtEverySize) {
    const struct {
        std::u16string face;
        int descent_units;
    } faces[] = {{u"ＭＳ Ｐ明朝", 455}, {u"MS UI Gothic", 401}};
    const std::u32string text = U"Copyright (C) pygj 消費電力(W)円 help.";
    for (const auto& face : faces) {
        for (const int point_size : {6, 8, 9, 11, 14, 17, 18, 22, 33}) {
            FontRequest request;
            request.face = face.face;
            request.point_size = point_size;
            const auto font = FontLibrary::instance().open(request);
            const int pixels = pixel_size_for_points(point_size);
            SCOPED_TRACE(testing::Message() << point_size << " points");
            EXPECT_EQ(font->ascent(), (1802 * pixels + 2047) / 2048);
            EXPECT_EQ(font->height() - font->ascent(), (face.descent_units * pixels + 2047) / 2048);

            const int width = font->text_width(text) + 8;
            const int top = font->height();
            Surface s(width, 3 * font->height(), 0xFFFFFFFFu);
            font.get()->draw(s, PixelRect{0, 0, s.width, s.height}, 4, top, text, 0xFF000000u);
            // Not a pixel touched above or below the line, however faint.
            const PixelRect above{0, 0, width, top};
            const PixelRect below{0, top + font->height(), width, s.height - top - font->height()};
            EXPECT_EQ(test::count_color(s, above, 0xFFFFFFFFu), above.width * above.height);
            EXPECT_EQ(test::count_color(s, below, 0xFFFFFFFFu), below.width * below.height);
        }
    }
}

TEST(FontLibrary, SameRequestSharesOneFaceAndStylesDiffer) {
    FontLibrary& library = FontLibrary::instance();
    FontRequest request;
    request.face = u"ＭＳ Ｐ明朝";
    request.point_size = 11;
    EXPECT_EQ(library.open(request).get(), &test::mincho_11());
    request.weight = 700;
    const auto bold = library.open(request);
    EXPECT_NE(bold.get(), &test::mincho_11());
    const auto ink = [](const Font& font) {
        Surface s(120, 20, 0xFFFFFFFFu);
        font.draw(s, PixelRect{0, 0, 120, 20}, 0, 0, U"OK Quorvane", 0xFF000000u);
        return test::count_ink(s, PixelRect{0, 0, 120, 20}, 0xFFFFFFFFu);
    };
    EXPECT_GT(ink(*bold), ink(test::mincho_11()) + 10);
    // Bold overstrikes the regular glyphs one pixel to the right: same line, one pixel wider.
    EXPECT_EQ(bold->text_width(U"OK"), test::mincho_11().text_width(U"OK") + 1);
    EXPECT_EQ(bold->text_width(U""), 0);
    EXPECT_EQ(bold->height(), test::mincho_11().height());
    EXPECT_NE(library.caption_font().get(), library.ui_font().get());
}

}  // namespace
}  // namespace plat::draw::test
