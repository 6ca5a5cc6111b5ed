/*
 * Gives the menu tests a live dialog whose procedure notes the commands it receives. SetUp empties
 * the two records, then creates the dialog; a test feeds scripted steps to run(), and reads the
 * records once the loop has ended.
 */
#include "menu_fixture.h"

#include "platform/text/code_page_932.h"
#include "platform/window/dialog_manager.h"

namespace plat::window::menu::test {
namespace {

// Kept at namespace scope because the dialog procedure is a plain function and has no fixture
// object to write to.
std::vector<WPARAM> recorded_system_commands;
std::vector<WPARAM> recorded_commands;

INT_PTR procedure(HWND, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_SYSCOMMAND: {
            // The low four bits are masked for the comparison only: SC_MOUSEMENU with 3 in those
            // bits is 0xF093 and still matches 0xF090. The record keeps the unmasked value.
            const WPARAM command = wparam & 0xFFF0;
            if (command == SC_KEYMENU || command == SC_MOUSEMENU) {
                return FALSE;
            }
            recorded_system_commands.push_back(wparam);
            return TRUE;
        }
        case WM_COMMAND:
            recorded_commands.push_back(wparam);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void MenuTest::SetUp() {
    DesktopTest::SetUp();
    recorded_system_commands.clear();
    recorded_commands.clear();
    const res::DialogTemplate calculator = dialog_template(
        u"Quorvane", kCalculatorStyle,
        {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 50, 50, 16)});
    dialog_ = create_dialog(calculator, nullptr, &procedure, 0);
    ASSERT_NE(dialog_, nullptr);
    pump();
}

const std::vector<WPARAM>& MenuTest::system_commands() const {
    return recorded_system_commands;
}
const std::vector<WPARAM>& MenuTest::commands() const {
    return recorded_commands;
}

void MenuTest::append_about() {
    const HMENU menu = GetSystemMenu(dialog_, FALSE);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    const std::string text = text::to_cp932(kAboutText);
    AppendMenu(menu, MF_STRING, kAboutCommand, text.c_str());
}

void MenuTest::run(std::vector<std::function<void()>> steps) {
    script(std::move(steps));
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        // A message that the dialog has handled must not be dispatched a second time.
        if (!IsDialogMessage(dialog_, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

}  // namespace plat::window::menu::test
