// While the About box is open the calculator is disabled, yet its controls keep their look: only
// the window itself takes no input, and its caption shows it inactive. Compared on the headless
// screen, pixel by pixel, before and while the box is open.

#include <gtest/gtest.h>

#include <vector>

#include "app/quorvane_app.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/framework/headless_session.h"

namespace quorvane::test {

namespace {

using plat::framework::test::HeadlessSession;

bool inside(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The fields and labels in screen pixels. The buttons are left out: the OK button loses the
// focus to the box, and its focus mark with it, as a focused control does.
std::vector<RECT> field_and_label_rects(HWND window) {
    std::vector<RECT> rects;
    for (const int id : {IDC_POWER, IDC_MINUTES, IDC_PRICE, IDC_FEE}) {
        RECT rect{};
        ::GetWindowRect(::GetDlgItem(window, id), &rect);
        rects.push_back(rect);
    }
    return rects;
}

TEST(OwnerLookTest, ControlsOfTheDisabledOwnerKeepTheirPixels) {
    HeadlessSession session;
    plat::draw::Surface before;
    plat::draw::Surface during;
    std::vector<RECT> controls;
    RECT about{};
    bool owner_enabled_during = true;
    session.then([&] {
        HWND calculator = AfxGetMainWnd()->m_hWnd;
        // Text in a field and in the label, so that greyed text would show.
        ::SetDlgItemText(calculator, IDC_POWER, "1200");
        ::SetDlgItemText(calculator, IDC_FEE, "26.00");
    });
    session.then([&] {
        HWND calculator = AfxGetMainWnd()->m_hWnd;
        before = session.display().screenshot();
        controls = field_and_label_rects(calculator);
        ::PostMessage(calculator, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    session.then([&] {
        // The box is open, in its own modal loop; moved to the screen's corner so that as much
        // of the calculator as possible shows.
        HWND box = ::GetActiveWindow();
        RECT rect{};
        ::GetWindowRect(box, &rect);
        ::MoveWindow(box, 0, 0, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    });
    session.then([&] {
        HWND box = ::GetActiveWindow();
        ::GetWindowRect(box, &about);
        owner_enabled_during = ::IsWindowEnabled(AfxGetMainWnd()->m_hWnd) != FALSE;
        during = session.display().screenshot();
    });
    session.run_program(quorvane::res::program_resources());

    EXPECT_FALSE(owner_enabled_during) << "the calculator takes no input while the box is open";
    ASSERT_EQ(controls.size(), 4u);
    for (const RECT& rect : controls) {
        int compared = 0;
        int differing = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (inside(about, x, y)) {
                    continue;
                }
                ++compared;
                differing += before.at(x, y) != during.at(x, y) ? 1 : 0;
            }
        }
        // A control hidden under the box would prove nothing: most of each must show.
        ASSERT_GT(compared, (rect.right - rect.left) * (rect.bottom - rect.top) / 2)
            << "control at " << rect.left << "," << rect.top << " is under the box";
        EXPECT_EQ(differing, 0) << "control at " << rect.left << "," << rect.top;
    }
}

}  // namespace

}  // namespace quorvane::test
