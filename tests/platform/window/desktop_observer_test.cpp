#include <gtest/gtest.h>

#include <vector>

#include "desktop_fixture.h"

namespace plat::window::test {
namespace {

// Records what the core tells its observers, in order.
struct Recorder final : DesktopExtension, DesktopObserver {
    void focus_changed(HWND focus) override { events.push_back({"focus", focus}); }
    void window_destroyed(HWND window) override {
        // The handle is still valid while the observers hear of it.
        events.push_back({window_from(window) ? "destroyed" : "destroyed stale", window});
    }
    std::vector<std::pair<std::string, HWND>> events;
};

class DesktopObserverTest : public DesktopTest {};

TEST_F(DesktopObserverTest, HearsOfFocusChangesAndEveryWindowDestroyedWithItsParent) {
    Recorder& recorder = desktop().extension<Recorder>();
    desktop().add_observer(recorder);
    const HWND top = CreateWindowEx(0, "Static", "top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80,
                                    nullptr, nullptr, nullptr, nullptr);
    const HWND child = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, top,
                                      nullptr, nullptr, nullptr);
    recorder.events.clear();
    SetFocus(child);
    SetFocus(child);  // No move, nothing to tell.
    DestroyWindow(top);
    const std::vector<std::pair<std::string, HWND>> expected = {
        {"focus", child}, {"destroyed", child}, {"destroyed", top}};
    EXPECT_EQ(recorder.events, expected);
}

}  // namespace
}  // namespace plat::window::test
