#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "res/resource.h"

namespace plat::window::menu::test {

// The window tests' desktop, dialog templates and fixture module, on which these tests build.
using namespace window::test;

// The calculator's window style, as its template gives it.
inline constexpr DWORD kCalculatorStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT;
inline constexpr UINT kAboutCommand = IDM_ABOUTBOX;
// The fixture's own text for that item: Japanese, with an access key.
inline constexpr char32_t kAboutText[] = U"バージョン情報(&A)...";

// A dialog with the calculator's style and one OK button. Its procedure records every
// WM_SYSCOMMAND and WM_COMMAND; it leaves SC_KEYMENU and SC_MOUSEMENU to the default processing
// (which opens the system menu) and consumes every other system command, so that a chosen
// Close or Minimise is only recorded.
class MenuTest : public DesktopTest {
protected:
    void SetUp() override;

    HWND dialog() const { return dialog_; }
    // Commands recorded, system menu openings left out.
    const std::vector<WPARAM>& system_commands() const;
    const std::vector<WPARAM>& commands() const;

    // Appends the separator and the About item as the calculator does.
    void append_about();
    // Runs the program's loop until the script is spent: each step runs when the program
    // (or a menu's loop inside it) waits for input.
    void run(std::vector<std::function<void()>> steps);

private:
    HWND dialog_ = nullptr;
};

}  // namespace plat::window::menu::test
