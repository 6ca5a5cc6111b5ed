/*
 * Gives control tests a parent window that records the commands its children send. The window
 * procedure appends to a list shared by the whole process, and the fixture reads that list back.
 * SetUp prepares the desktop before it registers the class and creates the parent, and controls
 * can be made only after that.
 */
#include "control_fixture.h"

namespace plat::window::controls::test {
namespace {

// Lives outside the fixture because a window procedure is a plain function with no fixture object
// to reach. It outlasts a test, so it is cleared at both ends.
std::vector<Notification> recorded;

LRESULT parent_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND) {
        // The low word of wparam is the control's identifier and the high word its notification
        // code.
        recorded.push_back(Notification{static_cast<int>(LOWORD(wparam)), HIWORD(wparam)});
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

}  // namespace

void ControlTest::SetUp() {
    DesktopTest::SetUp();
    recorded.clear();
    WNDCLASS parent_class{};
    parent_class.lpfnWndProc = &parent_procedure;
    parent_class.lpszClassName = "ControlTestParent";
    // A system colour stands in for a brush as its index plus one, so that index 0 differs from a
    // null brush.
    parent_class.hbrBackground = reinterpret_cast<void*>(static_cast<LONG_PTR>(COLOR_BTNFACE + 1));
    RegisterClass(&parent_class);
    parent_ = CreateWindowEx(0, "ControlTestParent", "", WS_POPUP, kParentX, kParentY, 400, 200,
                             nullptr, nullptr, nullptr, nullptr);
    ShowWindow(parent_, SW_SHOW);
    pump();
}

void ControlTest::TearDown() {
    recorded.clear();
    DesktopTest::TearDown();
}

HWND ControlTest::make(const char* class_name, const char* text, DWORD style, int id, int x, int y,
                       int width, int height) {
    // For a child window the menu parameter carries the control's identifier.
    const HWND control = CreateWindowEx(
        0, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent_,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
    pump();
    return control;
}

int ControlTest::count(WORD code) const {
    int n = 0;
    for (const Notification& notification : recorded) {
        n += notification.code == code ? 1 : 0;
    }
    return n;
}

std::vector<Notification>& ControlTest::notifications() {
    return recorded;
}

draw::Surface ControlTest::settled_screen() {
    // The order matters: messages first, then the parent's painting, then presenting, and only
    // then the picture.
    pump();
    UpdateWindow(parent_);
    desktop().present_pending();
    return screen().screenshot();
}

}  // namespace plat::window::controls::test
