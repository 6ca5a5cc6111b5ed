// Every line of text that the program's windows show lies whole inside its control, at every
// scale a desktop asks for: the dialog units, the font's line height and its baseline agree, so a
// static text one line high shows the descenders of p, y, g and of the parentheses. Checked on
// the headless screen against the same lines drawn with no clip at all.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/quorvane_app.h"
#include "platform/base/pixel_rect.h"
#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/static_text.h"
#include "platform/draw/classic/text_lines.h"
#include "platform/draw/display_scale.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/introspection.h"
#include "platform/window/window.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/framework/headless_session.h"

namespace quorvane::test {

namespace {

using plat::framework::test::HeadlessSession;
namespace introspection = plat::window::introspection;

struct LineCheck {
    std::string text;
    int ink_outside = 0;  // Pixels of the unclipped lines that fall outside the control.
    int differing = 0;    // Pixels inside the control that differ from the unclipped lines.
};

// Draws the control's text as its painter lays it out (left-aligned lines, one font height
// apart) on a face-coloured screen with no clip, and compares that with the screen around and
// inside the control.
LineCheck check_static_text(HWND control, const plat::draw::Surface& screen) {
    const plat::window::Window* window = plat::window::Desktop::instance().window(control);
    const plat::PixelRect rect = introspection::screen_rect(control);
    LineCheck check{introspection::text(control)};
    if (window == nullptr || window->font() == nullptr) {
        ADD_FAILURE() << "no font for \"" << check.text << "\"";
        return check;
    }
    const plat::draw::Font& font = *window->font();
    const std::u32string text = plat::text::utf8_to_utf32(check.text);
    const plat::draw::Pixel face = plat::draw::classic::colors().face;
    plat::draw::Surface unclipped(screen.width, screen.height, face);
    const plat::PixelRect everywhere{0, 0, screen.width, screen.height};
    int y = rect.y;
    for (const auto& line : plat::draw::classic::break_lines(font, text, rect.width,
                                                             plat::draw::classic::TextWrap::Word)) {
        font.draw(unclipped, everywhere, rect.x, y,
                  std::u32string_view(text).substr(line.start, line.length),
                  plat::draw::classic::colors().window_text);
        y += font.height();
    }
    for (int py = 0; py < screen.height; ++py) {
        for (int px = 0; px < screen.width; ++px) {
            if (!plat::contains(rect, px, py)) {
                check.ink_outside += unclipped.at(px, py) != face ? 1 : 0;
            } else {
                check.differing += unclipped.at(px, py) != screen.at(px, py) ? 1 : 0;
            }
        }
    }
    return check;
}

// The left-aligned static texts of the window (icons and other controls left out).
std::vector<LineCheck> check_window(HWND window) {
    const auto screen = introspection::screenshot();
    EXPECT_TRUE(screen.ok());
    std::vector<LineCheck> checks;
    if (!screen.ok()) {
        return checks;
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const auto control = introspection::describe(child);
        const auto style = static_cast<DWORD>(::GetWindowLongPtr(child, GWL_STYLE));
        if (control && control->role == plat::window::ControlRole::Label &&
            (style & SS_TYPEMASK) == SS_LEFT) {
            checks.push_back(check_static_text(child, screen.value()));
        }
    }
    return checks;
}

class WholeGlyphsTest : public ::testing::TestWithParam<double> {
protected:
    void TearDown() override { plat::draw::set_display_scale(1.0); }

    // The steps once the About box has been asked for: it is checked and closed; then F1, with
    // no help viewer there, makes the framework say so in a message box, which is checked and
    // closed too.
    static void check_about_and_help_boxes(HeadlessSession& session,
                                           const std::function<void()>& check_active) {
        session.then(check_active);
        session.then([&session] { session.display().press_key(VK_ESCAPE); });
        session.then([&session] { session.display().press_key(VK_F1); });
        session.then(check_active);
        session.then([&session] { session.display().press_key(VK_RETURN); });
    }

    // Four labels and the fee in the calculator, two lines in the About box and the message's
    // text: each shown whole and inside its control.
    static void expect_every_line_whole(const std::vector<LineCheck>& checks) {
        ASSERT_EQ(checks.size(), 8u);
        for (const LineCheck& check : checks) {
            EXPECT_EQ(check.ink_outside, 0)
                << "\"" << check.text << "\" reaches out of its control";
            EXPECT_EQ(check.differing, 0) << "\"" << check.text << "\" is not shown whole";
        }
    }
};

TEST_P(WholeGlyphsTest, EveryStaticLineShowsWholeInItsControl) {
    plat::draw::set_display_scale(GetParam());
    HeadlessSession session;
    std::vector<LineCheck> checks;
    const auto check_active = [&] {
        const auto found = check_window(introspection::active_window());
        checks.insert(checks.end(), found.begin(), found.end());
    };
    session.then([&] {
        // A fee with digits below the label's baseline, as a computation leaves it.
        ::SetDlgItemText(AfxGetMainWnd()->m_hWnd, IDC_FEE, "26.00\x89\x7e");
    });
    session.then(check_active);
    session.then([&] { ::PostMessage(AfxGetMainWnd()->m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
    check_about_and_help_boxes(session, check_active);
    session.run_program(quorvane::res::program_resources());
    expect_every_line_whole(checks);
}

// The same when the program starts at scale 1 and its window is then shown at another scale (an
// output of another scale): the calculator is laid out anew at it, and the About box and the
// message box that it owns open at it.
TEST_P(WholeGlyphsTest, EveryStaticLineShowsWholeAfterTheWindowChangesScale) {
    HeadlessSession session;
    std::vector<LineCheck> checks;
    const auto check_active = [&] {
        const HWND active = introspection::active_window();
        EXPECT_EQ(plat::window::Desktop::instance().window(active)->scale(), GetParam());
        const auto found = check_window(active);
        checks.insert(checks.end(), found.begin(), found.end());
    };
    plat::PixelRect before{};
    session.then([&] {
        const HWND main = AfxGetMainWnd()->m_hWnd;
        before = introspection::screen_rect(main);
        ::SetDlgItemText(main, IDC_FEE, "26.00\x89\x7e");
        session.display().change_scale(
            plat::window::Desktop::instance().window(main)->native_window(), GetParam());
    });
    session.then(check_active);
    session.then([&] {
        // The window takes its layout's size at the new scale: about as large to the eye, within
        // what whole-pixel fonts change of it (the exact size is checked in the window core's
        // tests and the lanes).
        const plat::PixelRect after = introspection::screen_rect(AfxGetMainWnd()->m_hWnd);
        EXPECT_NEAR(after.width, before.width * GetParam(), before.width * GetParam() / 10);
        EXPECT_NEAR(after.height, before.height * GetParam(), before.height * GetParam() / 10);
        ::PostMessage(AfxGetMainWnd()->m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    check_about_and_help_boxes(session, check_active);
    session.run_program(quorvane::res::program_resources());
    expect_every_line_whole(checks);
}

// The desktop's larger text (1.5), set before the program starts and changed while it runs: the
// calculator grows with its font to about half again as wide, and the About box and the message
// box open at it, every line of each still whole in its control.
class TextSizeTest : public WholeGlyphsTest {};

TEST_F(TextSizeTest, LargerTextGrowsTheCalculatorWithEveryLineWhole) {
    plat::PixelRect normal{};
    {
        HeadlessSession session;
        session.then([&] { normal = introspection::screen_rect(AfxGetMainWnd()->m_hWnd); });
        session.run_program(quorvane::res::program_resources());
    }
    ASSERT_GT(normal.width, 0);
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "changed while running" : "set before start");
        HeadlessSession session;
        if (!live) {
            session.display().change_settings({.text_scale = 1.5});
        }
        std::vector<LineCheck> checks;
        const auto check_active = [&] {
            const auto found = check_window(introspection::active_window());
            checks.insert(checks.end(), found.begin(), found.end());
        };
        plat::PixelRect grown{};
        session.then([&] {
            if (live) {
                session.display().change_settings({.text_scale = 1.5});
            }
        });
        session.then([&] {
            grown = introspection::screen_rect(AfxGetMainWnd()->m_hWnd);
            ::SetDlgItemText(AfxGetMainWnd()->m_hWnd, IDC_FEE, "26.00\x89\x7e");
        });
        session.then(check_active);
        session.then(
            [&] { ::PostMessage(AfxGetMainWnd()->m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
        check_about_and_help_boxes(session, check_active);
        session.run_program(quorvane::res::program_resources());
        EXPECT_GE(grown.width * 100, normal.width * 135);
        EXPECT_GE(grown.height * 100, normal.height * 120);
        expect_every_line_whole(checks);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, WholeGlyphsTest, ::testing::Values(1.0, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& param) {
                             return "Scale" + std::to_string(static_cast<int>(param.param * 10));
                         });

}  // namespace

}  // namespace quorvane::test
