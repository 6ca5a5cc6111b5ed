/*
 * Implements the platform's dialog and message box calls on top of DialogManager and
 * MessageBoxDialog. Calls that need the current desktop fetch it first and return their own
 * failure value without one. The two creating calls then look up and parse the template through
 * find_template, and pass it on to be shown modeless or modal. MapDialogRect does its work here,
 * from the base sizes stored with the dialog.
 */
#include "platform/api/functions.h"
#include "platform/resource/dialog_template_parser.h"
#include "platform/resource/resource_file.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/message_box.h"
#include "platform/window/module_handle.h"

// Dialogs and message boxes: the platform calls over the dialog manager.

using plat::window::Desktop;
using plat::window::DialogManager;
using plat::window::window_from;

namespace {

// The dialog template `name` of the desktop's module.
std::optional<plat::res::DialogTemplate> find_template(const Desktop& desktop, HINSTANCE instance,
                                                       LPCSTR name) {
    const plat::res::ResourceFile* const resources = desktop.module_resources();
    // Accepts a null instance or this module's own, and templates named by number only. Null is
    // tested separately because IS_INTRESOURCE looks only at the upper bits and would accept it as
    // number 0.
    if ((instance && instance != plat::window::module_handle()) || !name || !IS_INTRESOURCE(name) ||
        !resources) {
        return std::nullopt;
    }
    // MAKEINTRESOURCE stores the number in the pointer value itself, so a name made from 101 gives
    // id 101; the pointer is never followed.
    const auto id = static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name));
    const plat::res::ResourceEntry* entry =
        resources->find(plat::res::ResourceType::Dialog, id, plat::res::lang::kJapanese);
    if (!entry) {
        return std::nullopt;
    }
    auto parsed = plat::res::parse_dialog_template(entry->data);
    // A template that does not parse is reported like a missing one, so callers have a single
    // failure to handle.
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(parsed).value();
}

}  // namespace

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                       LPARAM init_param) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return nullptr;
    }
    const auto dialog_template = find_template(*desktop, instance, template_name);
    // Null stands for a missing desktop, a missing template and an unreadable one alike.
    if (!dialog_template) {
        return nullptr;
    }
    return DialogManager::create(*desktop, *dialog_template, owner, procedure, init_param);
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                       LPARAM init_param) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        // Failure is -1 because 0 is a result that a dialog may pass to EndDialog.
        return -1;
    }
    const auto dialog_template = find_template(*desktop, instance, template_name);
    if (!dialog_template) {
        return -1;
    }
    return DialogManager::run_modal(*desktop, *dialog_template, owner, procedure, init_param);
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!window_from(dialog)) {
        return 0;
    }
    return DialogManager::dialog_procedure(dialog, message, wparam, lparam);
}

BOOL IsDialogMessage(HWND dialog, LPMSG message) {
    Desktop* const desktop = Desktop::current();
    // FALSE tells the caller's message loop that the message was not used, so the loop translates
    // and dispatches it itself.
    if (!message || !desktop || !desktop->window(dialog)) {
        return FALSE;
    }
    return DialogManager::is_dialog_message(*desktop, dialog, *message) ? TRUE : FALSE;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    // The handle is not checked here; end_dialog decides whether the call succeeds.
    return DialogManager::end_dialog(dialog, result) ? TRUE : FALSE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return nullptr;
    }
    // Any nonzero `previous` searches backward.
    return DialogManager::next_tab_item(
        *desktop, dialog, control,
        previous ? plat::window::Direction::Backward : plat::window::Direction::Forward);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        // Without a desktop the given control comes back, where GetNextDlgTabItem returns null.
        return control;
    }
    return DialogManager::next_group_item(
        *desktop, dialog, control,
        previous ? plat::window::Direction::Backward : plat::window::Direction::Forward);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    plat::window::Window* target = window_from(dialog);
    // A window without dialog state has no base sizes; the rectangle is then left as it was.
    if (!rect || !target || !target->dialog()) {
        return FALSE;
    }
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With a base of 6 by 12, left 10 becomes 10 * 6 / 4 = 15 and top 20 becomes 20 *
    // 12 / 8 = 30. The sizes belong to this dialog, so another one may map the same rectangle
    // differently.
    const int w = target->dialog()->base_width;
    const int h = target->dialog()->base_height;
    rect->left = DialogManager::mul_div(rect->left, w, 4);
    rect->right = DialogManager::mul_div(rect->right, w, 4);
    rect->top = DialogManager::mul_div(rect->top, h, 8);
    rect->bottom = DialogManager::mul_div(rect->bottom, h, 8);
    return TRUE;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        // Zero means failure; the platform's button ids, such as IDOK, are all nonzero.
        return 0;
    }
    return plat::window::MessageBoxDialog::run(*desktop, owner, text, caption, type);
}
