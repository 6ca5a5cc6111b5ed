#pragma once

#include <string>
#include <vector>

#include "desktop_fixture.h"

namespace plat::window::controls::test {

// The window tests' desktop, dialog templates and fixture module, on which these tests build.
using namespace window::test;

// A notification a control sent its parent: WM_COMMAND's identifier and code.
struct Notification {
    int id;
    WORD code;
    bool operator==(const Notification&) const = default;
};

// A shown, active top-level parent without a frame at (100, 100), 400 x 200, whose procedure
// records the WM_COMMANDs its controls send; and controls made on it.
class ControlTest : public DesktopTest {
protected:
    static constexpr int kParentX = 100;
    static constexpr int kParentY = 100;

    void SetUp() override;
    void TearDown() override;

    HWND parent() const { return parent_; }
    HWND make(const char* class_name, const char* text, DWORD style, int id, int x, int y,
              int width, int height);
    // Notifications with `code` since the last clear.
    int count(WORD code) const;
    std::vector<Notification>& notifications();

    // Screen pixels of a point of a child at (x, y) of its parent's client area.
    static int screen_x(int client_x) { return kParentX + client_x; }
    static int screen_y(int client_y) { return kParentY + client_y; }

    // The screen as presented after every pending message and paint.
    draw::Surface settled_screen();

private:
    HWND parent_ = nullptr;
};

}  // namespace plat::window::controls::test
