#include <algorithm>
#include <vector>

#include "platform/api/functions.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/menu/popup_menu.h"

// The field's edit menu. Each item's command is the message that carries it out, so a choice is
// sent back to the field as that message.

namespace plat::window::controls {
namespace {

// What the field can do now; an item that cannot act is greyed.
struct MenuState {
    bool editable = false;
    bool can_undo = false;
    bool has_selection = false;
    bool clipboard_has_text = false;
    bool all_selected = false;  // Nothing more to select (an empty text included).
};

struct EditMenuEntry {
    UINT command;  // 0 for a separator.
    const char32_t* text;
    bool (*enabled)(const MenuState&);
};

constexpr EditMenuEntry kEditMenu[] = {
    {WM_UNDO, U"元に戻す(&U)", [](const MenuState& s) { return s.editable && s.can_undo; }},
    {0, nullptr, nullptr},
    {WM_CUT, U"切り取り(&T)", [](const MenuState& s) { return s.editable && s.has_selection; }},
    {WM_COPY, U"コピー(&C)", [](const MenuState& s) { return s.has_selection; }},
    {WM_PASTE, U"貼り付け(&P)",
     [](const MenuState& s) { return s.editable && s.clipboard_has_text; }},
    {WM_CLEAR, U"削除(&D)", [](const MenuState& s) { return s.editable && s.has_selection; }},
    {0, nullptr, nullptr},
    {EM_SETSEL, U"すべて選択(&A)", [](const MenuState& s) { return !s.all_selected; }},
};

std::vector<menu::MenuItem> menu_items(const MenuState& state) {
    std::vector<menu::MenuItem> items;
    for (const EditMenuEntry& entry : kEditMenu) {
        menu::MenuItem item;
        if (entry.command == 0) {
            item.separator = true;
        } else {
            item.id = entry.command;
            item.text = entry.text;
            item.state = entry.enabled(state) ? 0 : MF_GRAYED;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

LRESULT EditControl::context_menu(HWND window, EditControl& self, LPARAM where) {
    const EditBuffer& buffer = self.buffer_;
    const MenuState state{
        editable(window),
        buffer.can_undo(),
        buffer.has_selection(),
        !ControlSupport::services_of(window).clipboard_text().empty(),
        buffer.selection_start() == 0 && buffer.selection_end() == buffer.text().size(),
    };
    menu::PopupRequest request;
    request.owner = window;
    request.items = menu_items(state);
    if (where == -1) {
        // From the keyboard: below the caret, with the first item that can act highlighted.
        request.keyboard = true;
        const PixelRect rect = ControlSupport::client_rect(window);
        POINT at{std::clamp(buffer.caret_x() - buffer.scroll(), 0, rect.width), rect.height};
        ClientToScreen(window, &at);
        request.at = at;
    } else {
        request.at = POINT{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    }
    const std::optional<UINT> chosen = menu::PopupMenu::run(request);
    if (!chosen || !of(window)) {
        return 0;
    }
    if (*chosen == EM_SETSEL) {
        SendMessage(window, EM_SETSEL, 0, -1);
        if (EditControl* self_now = of(window)) {
            offer_selection(window, *self_now);
        }
    } else {
        SendMessage(window, *chosen, 0, 0);
    }
    return 0;
}

}  // namespace plat::window::controls
