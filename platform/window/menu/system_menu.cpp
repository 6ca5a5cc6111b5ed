/*
 * Builds the standard system menu and later greys or enables its items to match the window's style
 * and state. Both functions walk the same table and take their state bits from state_for(), so a
 * new menu and an updated one agree for the same window.
 */
#include "platform/window/menu/system_menu.h"

#include <array>

#include "platform/api/constants.h"

namespace plat::window::menu {
namespace {

// The predicate is a plain function pointer, so the lambdas in the table cannot capture anything.
struct StandardItem {
    UINT id;
    const char32_t* text;
    bool (*enabled)(const WindowMenuState&);
};

bool normal(const WindowMenuState& s) {
    return !s.minimized && !s.maximized;
}

// The standard items in menu order; the separator comes before the last one.
const std::array<StandardItem, 6> kStandardItems{{
    {SC_RESTORE, U"元のサイズに戻す(&R)",
     [](const WindowMenuState& s) { return s.minimized || s.maximized; }},
    {SC_MOVE, U"移動(&M)", [](const WindowMenuState& s) { return !s.maximized; }},
    {SC_SIZE, U"サイズ変更(&S)",
     [](const WindowMenuState& s) { return (s.style & WS_THICKFRAME) != 0 && normal(s); }},
    {SC_MINIMIZE, U"最小化(&N)",
     [](const WindowMenuState& s) { return (s.style & WS_MINIMIZEBOX) != 0 && !s.minimized; }},
    {SC_MAXIMIZE, U"最大化(&X)",
     [](const WindowMenuState& s) { return (s.style & WS_MAXIMIZEBOX) != 0 && !s.maximized; }},
    {SC_CLOSE, U"閉じる(&C)\tAlt+F4", [](const WindowMenuState&) { return true; }},
}};

UINT state_for(const StandardItem& item, const WindowMenuState& state) {
    return item.enabled(state) ? MF_ENABLED : MF_GRAYED;
}

}  // namespace

Menu make_system_menu(const WindowMenuState& state) {
    Menu menu;
    for (const StandardItem& item : kStandardItems) {
        // Tied to the command and not to a position, so the separator stays in front of close if
        // the table is reordered.
        if (item.id == SC_CLOSE) {
            menu.append(MenuItem{0, {}, true, 0});
        }
        menu.append(MenuItem{item.id, item.text, false, state_for(item, state)});
    }
    return menu;
}

void update_system_menu(Menu& menu, const WindowMenuState& state) {
    for (const StandardItem& standard : kStandardItems) {
        // A standard item the program has deleted is not found and is skipped, not added again.
        if (MenuItem* item = menu.item(standard.id, ItemLookup::ByCommand)) {
            // Both disabling bits are cleared before the new one is set; other bits survive, so a
            // checked, greyed item that becomes available stays checked.
            item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | state_for(standard, state);
        }
    }
}

}  // namespace plat::window::menu
