#pragma once

#include <functional>
#include <optional>

#include "platform/api/types.h"
#include "platform/resource/dialog_template.h"
#include "platform/window/class_registry.h"
#include "platform/window/desktop_extension.h"
#include "platform/window/desktop_observer.h"
#include "platform/window/options.h"

namespace plat::window {

class Desktop;

// A filter that sees each message of a modal loop before the dialog manager; true consumes it.
// This is where a framework's pre-translation (and a program's Escape filter) plugs in.
using PreTranslate = std::function<bool(MSG&)>;

// The dialog manager: the dialog class "#32770", dialogs built from templates, their default
// processing, keyboard navigation, default buttons, placement and modal loops.
//
// Its work is done on the desktop that its callers hand it. The functions without a Desktop
// parameter are entry points (for the platform's calls, the dialog class's window procedure and
// the tests): each finds the desktop of the process once, does nothing (failing as the
// platform's calls fail) when there is none, and hands it on.
class DialogManager {
public:
    static constexpr const char* kClassName = "#32770";

    static void register_dialog_class(ClassRegistry& registry);

    // Builds a dialog from a template: the window, then its controls in template order, then
    // WM_INITDIALOG (lParam = init_param) and its focus rule, then placement, then showing it
    // when the template has WS_VISIBLE. Null when the window or a control cannot be created (a
    // control failure is tolerated with DS_NOFAILCREATE).
    static HWND create(const res::DialogTemplate& dialog_template, HWND owner, DLGPROC procedure,
                       LPARAM init_param);
    static HWND create(Desktop& desktop, const res::DialogTemplate& dialog_template, HWND owner,
                       DLGPROC procedure, LPARAM init_param);

    // Runs a dialog modally: disables the owner, builds and shows the dialog, pumps messages
    // through `filter` and the dialog manager until EndDialog, then re-enables the owner,
    // re-activates it if the dialog was active and destroys the dialog. Returns the EndDialog
    // result, or -1 when the dialog cannot be built. A WM_QUIT ends the loop and is posted again.
    static INT_PTR run_modal(const res::DialogTemplate& dialog_template, HWND owner,
                             DLGPROC procedure, LPARAM init_param, const PreTranslate& filter = {});
    static INT_PTR run_modal(Desktop& desktop, const res::DialogTemplate& dialog_template,
                             HWND owner, DLGPROC procedure, LPARAM init_param,
                             const PreTranslate& filter = {});
    // The same loop over a dialog that exists already (used by message boxes).
    static INT_PTR run_modal_window(Desktop& desktop, HWND dialog, HWND owner_disabled_by_caller,
                                    const PreTranslate& filter = {});

    // The dialog class's window procedure (DefDlgProc): the dialog procedure first, then the
    // dialog's default processing.
    static LRESULT dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
    // The dialog's default processing alone.
    static LRESULT default_processing(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

    // IsDialogMessage: the dialog's keyboard interface. True when the message was for the dialog
    // or one of its controls, whether it was handled as navigation or dispatched.
    static bool is_dialog_message(Desktop& desktop, HWND dialog, MSG& message);

    static bool end_dialog(HWND dialog, INT_PTR result);
    // How the dialog ended, or nothing while it runs.
    static std::optional<INT_PTR> end_result(HWND dialog);

    static HWND next_tab_item(Desktop& desktop, HWND dialog, HWND control, Direction direction);
    static HWND next_group_item(Desktop& desktop, HWND dialog, HWND control, Direction direction);

    // Whenever the focus moves (DialogFocus passes it on): a push button with the focus looks
    // like the default button; elsewhere the dialog's default button does.
    static void focus_changed(Desktop& desktop, HWND focus);

    // Centres a window over `over` (its window rectangle) or, when `over` is null, on the work
    // area of its screen, then moves it where needed to lie inside that work area.
    static void center(Desktop& desktop, HWND window, HWND over);

    // MulDiv as the platform rounds it: a * b / c rounded half away from zero.
    static int mul_div(int a, int b, int c);
};

// The dialog manager's ear on a desktop: it learns of every focus change there.
class DialogFocus final : public DesktopExtension, public DesktopObserver {
public:
    // Precondition: before the first focus change, listening to `desktop`, which owns it.
    void listen_to(Desktop& desktop) { desktop_ = &desktop; }
    void focus_changed(HWND focus) override { DialogManager::focus_changed(*desktop_, focus); }

private:
    Desktop* desktop_ = nullptr;
};

// Builds a dialog from a template (see DialogManager::create): for CreateDialogParam and tests.
inline HWND create_dialog(const res::DialogTemplate& dialog_template, HWND owner, DLGPROC procedure,
                          LPARAM init_param) {
    return DialogManager::create(dialog_template, owner, procedure, init_param);
}

}  // namespace plat::window
