// The program's own code where scripts cannot reach: the icon it draws while minimised, and the
// start-up whose calculator window is never created.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/quorvane_app.h"
#include "platform/resource/icon_loader.h"
#include "platform/window/desktop.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/framework/headless_session.h"

namespace quorvane::test {

namespace {

using plat::framework::test::HeadlessSession;

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

// The controls' rectangles in the window's client coordinates. The platform keeps painting a
// minimised window's controls on its (unseen) surface, so they may cover part of the icon.
std::vector<RECT> control_rects(HWND window) {
    std::vector<RECT> rects;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        POINT top_left{rect.left, rect.top};
        POINT bottom_right{rect.right, rect.bottom};
        ::ScreenToClient(window, &top_left);
        ::ScreenToClient(window, &bottom_right);
        rects.push_back({top_left.x, top_left.y, bottom_right.x, bottom_right.y});
    }
    return rects;
}

bool covered(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& rect : rects) {
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
            return true;
        }
    }
    return false;
}

// Where in the window's client area the icon's image lies on the window's surface: the one
// offset near the centre at which every opaque icon pixel that falls inside the client area, and
// on no control, matches the surface. Nothing when no offset, or more than one, matches.
std::optional<Point> find_icon(HWND window) {
    const auto icon = plat::res::load_icon(quorvane::res::program_resources(), IDR_MAINFRAME, 32);
    const plat::draw::Surface* surface = plat::window::Desktop::instance().surface_of(window);
    if (!icon || surface == nullptr) {
        return std::nullopt;
    }
    RECT frame{};
    RECT client{};
    POINT origin{0, 0};
    ::GetWindowRect(window, &frame);
    ::GetClientRect(window, &client);
    ::ClientToScreen(window, &origin);
    const int left = origin.x - frame.left;
    const int top = origin.y - frame.top;
    const std::vector<RECT> controls = control_rects(window);
    std::optional<Point> found;
    int matches = 0;
    for (int y = -4; y <= 4; ++y) {
        for (int x = -4; x <= 4; ++x) {
            bool all_match = true;
            for (int j = 0; j < icon.value().height && all_match; ++j) {
                for (int i = 0; i < icon.value().width && all_match; ++i) {
                    const std::uint32_t pixel =
                        icon.value().rgba[static_cast<std::size_t>(j * icon.value().width + i)];
                    const int cx = x + i;
                    const int cy = y + j;
                    if ((pixel >> 24) != 0xFF || cx < 0 || cy < 0 || cx >= client.right ||
                        cy >= client.bottom || covered(controls, cx, cy)) {
                        continue;
                    }
                    all_match = surface->at(left + cx, top + cy) == pixel;
                }
            }
            if (all_match) {
                found = Point{x, y};
                ++matches;
            }
        }
    }
    return matches == 1 ? found : std::nullopt;
}

TEST(MinimisedIconTest, IsCentredWithDivisionTruncatingTowardZero) {
    struct Case {
        int client_width;
        int client_height;
        Point expected;
    };
    // With a 32-pixel icon: (33 - 32 + 1) / 2 = 1, (30 - 32 + 1) / 2 = 0 (not -1),
    // (28 - 32 + 1) / 2 = -1 (not -2).
    const Case cases[] = {
        {33, 33, {1, 1}},
        {30, 28, {0, -1}},
        {28, 30, {-1, 0}},
    };
    HeadlessSession session;
    std::vector<std::optional<Point>> found;
    std::vector<bool> iconic;
    for (const Case& c : cases) {
        session.then([c] {
            HWND window = AfxGetMainWnd()->m_hWnd;
            RECT frame{};
            RECT client{};
            ::ShowWindow(window, SW_RESTORE);
            ::GetWindowRect(window, &frame);
            ::GetClientRect(window, &client);
            const int extra_width = (frame.right - frame.left) - client.right;
            const int extra_height = (frame.bottom - frame.top) - client.bottom;
            ::MoveWindow(window, frame.left, frame.top, c.client_width + extra_width,
                         c.client_height + extra_height, TRUE);
            ::ShowWindow(window, SW_MINIMIZE);
        });
        session.then([&found, &iconic] {
            HWND window = AfxGetMainWnd()->m_hWnd;
            iconic.push_back(::IsIconic(window) != FALSE);
            found.push_back(find_icon(window));
        });
    }
    session.run_program(quorvane::res::program_resources());
    ASSERT_EQ(found.size(), std::size(cases));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_TRUE(iconic[i]) << i;
        EXPECT_EQ(found[i], std::optional<Point>(cases[i].expected))
            << cases[i].client_width << " x " << cases[i].client_height;
    }
}

TEST(StartUpTest, ACalculatorWindowNeverCreatedLeavesNoMainWindowBehind) {
    // A module without resources: the calculator's template is not there.
    const plat::res::ResourceFile none;
    HeadlessSession session;
    session.then([] { ADD_FAILURE() << "no window should wait for input"; });
    // DoModal gives -1; InitInstance empties the main-window reference before its dialog goes,
    // so the framework's end touches nothing; no message was ever taken, so the status is 0.
    EXPECT_EQ(session.run_program(none), 0);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST(StartUpTest, ACalculatorWindowTheDisplayRefusesEndsTheProgramSayingWhy) {
    HeadlessSession session;
    session.display().refuse_next_window("the display has no room left");
    session.then([] { ADD_FAILURE() << "no window should wait for input"; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(session.run_program(quorvane::res::program_resources()), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(": the display has no room left\n"), std::string::npos) << said;
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

}  // namespace

}  // namespace quorvane::test
