/*
 * Runs a dialog to its end and returns its result. One way in creates the dialog from a template
 * and disables the owner; the other takes a dialog window that already exists, with the owner its
 * caller disabled. Both meet in the same loop, which watches the state that end_dialog marks and,
 * once it stops, enables the owner before destroying the dialog.
 */
#include "platform/api/constants.h"
#include "platform/api/functions.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"

// Modal loops: a nested message loop that runs until the dialog ends, with its owner disabled.

namespace plat::window {

INT_PTR DialogManager::run_modal(const res::DialogTemplate& dialog_template, HWND owner,
                                 DLGPROC procedure, LPARAM init_param, const PreTranslate& filter) {
    Desktop* const desktop = Desktop::current();
    return desktop ? run_modal(*desktop, dialog_template, owner, procedure, init_param, filter)
                   : -1;
}

INT_PTR DialogManager::run_modal(Desktop& desktop, const res::DialogTemplate& dialog_template,
                                 HWND owner, DLGPROC procedure, LPARAM init_param,
                                 const PreTranslate& filter) {
    // Stays null when the owner was already disabled, so an inner dialog does not enable a window
    // that someone else is keeping disabled.
    HWND disabled_owner = nullptr;
    // The owner is disabled before the dialog exists: the dialog's placement and its activation
    // both see a disabled owner, as a modal dialog's do.
    if (desktop.window(owner) && desktop.window(owner)->is_enabled()) {
        desktop.enable(owner, Input::Disabled);
        disabled_owner = owner;
    }
    const HWND dialog = create(desktop, dialog_template, owner, procedure, init_param);
    if (!dialog) {
        if (disabled_owner) {
            desktop.enable(disabled_owner, Input::Enabled);
        }
        return -1;
    }
    return run_modal_window(desktop, dialog, disabled_owner, filter);
}

INT_PTR DialogManager::run_modal_window(Desktop& desktop, HWND dialog,
                                        HWND owner_disabled_by_caller, const PreTranslate& filter) {
    if (desktop.window(dialog) && !end_result(dialog) && !desktop.window(dialog)->is_visible()) {
        desktop.show(dialog, SW_SHOWNORMAL);
    }
    MSG message{};
    while (desktop.window(dialog) && !end_result(dialog)) {
        // WM_QUIT is meant for the outer loop too, so it is posted again with its exit code before
        // this loop stops.
        if (!desktop.get_message(message, nullptr, 0, 0)) {
            desktop.queue().post_quit(static_cast<int>(message.wParam));
            break;
        }
        if (filter && filter(message)) {
            continue;
        }
        if (!is_dialog_message(desktop, dialog, message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // Read before destroy_window, since the result lives in the dialog's own state; -1 stands for
    // a loop that stopped without end_dialog.
    const INT_PTR result = end_result(dialog).value_or(-1);
    const bool was_active = desktop.window(dialog) && desktop.active() == dialog;
    if (desktop.window(owner_disabled_by_caller)) {
        desktop.enable(owner_disabled_by_caller, Input::Enabled);
        if (was_active) {
            desktop.activate(owner_disabled_by_caller);
        }
    }
    desktop.destroy_window(dialog);
    return result;
}

}  // namespace plat::window
