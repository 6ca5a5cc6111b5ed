/*
 * Turns a dialog template into a live dialog window with its controls. The font is chosen first,
 * as its character size gives the base units that convert the template's numbers to pixels; then
 * come the window, its items, the default button, WM_INITDIALOG, focus, placement and finally
 * showing. Handlers run along the way and may destroy the dialog, so it is passed around by handle
 * and looked up again.
 */
#include <cstdlib>
#include <optional>
#include <variant>

#include "platform/api/constants.h"
#include "platform/draw/display_scale.h"
#include "platform/draw/scale_scope.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"

// Building dialogs from templates, and their placement.

namespace plat::window {
namespace {

constexpr DWORD kPlacementStyles = DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE;

// An ordinal that is not listed yields an empty name. create_window_of() replaces that with the
// dialog class, while for an item it goes on to the class lookup as it is.
std::string class_name_of(const res::NameOrOrdinal& name) {
    if (const auto* ordinal = std::get_if<std::uint16_t>(&name)) {
        switch (*ordinal) {
            case kButtonClassOrdinal:
                return "Button";
            case kEditClassOrdinal:
                return "Edit";
            case kStaticClassOrdinal:
                return "Static";
            case 0x0083:
                return "ListBox";
            case 0x0084:
                return "ScrollBar";
            case 0x0085:
                return "ComboBox";
            default:
                return "";
        }
    }
    return text::utf16_to_utf8(std::get<std::u16string>(name));
}

std::optional<draw::FontRequest> font_request_of(const res::DialogTemplate& t) {
    if (!(t.style & DS_SETFONT)) {
        return std::nullopt;
    }
    draw::FontRequest request;
    request.face = t.face;
    request.point_size = t.point_size;
    request.weight = t.weight;
    request.italic = t.italic;
    request.charset = t.charset;
    return request;
}

// Pixel size of the font's average character: a horizontal dialog unit is a quarter of the width,
// a vertical one an eighth of the height.
struct BaseUnits {
    int width;
    int height;
};

// With base units of 8 by 16, a 50 by 14 control becomes 50 * 8 / 4 = 100 by 14 * 16 / 8 = 28
// pixels.
PixelRect to_pixels(const BaseUnits& units, int x, int y, int cx, int cy) {
    return {DialogManager::mul_div(x, units.width, 4), DialogManager::mul_div(y, units.height, 8),
            DialogManager::mul_div(cx, units.width, 4),
            DialogManager::mul_div(cy, units.height, 8)};
}

HWND create_window_of(Desktop& desktop, const res::DialogTemplate& t, HWND owner, DLGPROC procedure,
                      const std::shared_ptr<const draw::Font>& font, const BaseUnits& units) {
    const PixelRect client = to_pixels(units, t.x, t.y, t.cx, t.cy);
    CreateParams params;
    params.ex_style = t.ex_style | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    params.class_name = class_name_of(t.window_class);
    if (params.class_name.empty()) {
        params.class_name = DialogManager::kClassName;
    }
    params.text = text::utf16_to_utf32(t.caption);
    // Stays hidden whatever the template says, so that it does not appear before its controls
    // exist; create() shows it at the end.
    params.style = t.style & ~WS_VISIBLE;
    params.dialog_procedure = procedure;
    params.font = font;
    params.parent = owner;
    // The template gives the size of the client area, so the frame is added around it. Only the
    // size is kept, as x and y are overwritten below.
    PixelRect bounds = FrameMetrics::window_for_client({0, 0, client.width, client.height},
                                                       params.style, params.ex_style);
    // The template's position is relative to the owner's client area (the screen's work area
    // for an unowned dialog), or to the screen with DS_ABSALIGN.
    POINT origin{0, 0};
    if (!(t.style & DS_ABSALIGN)) {
        if (owner && desktop.window(owner)) {
            origin = desktop.client_to_screen(owner, POINT{0, 0});
        } else {
            const PixelRect area = desktop.driver().work_area(desktop.driver().screen_bounds());
            origin = POINT{area.x, area.y};
        }
    }
    bounds.x = origin.x + client.x;
    bounds.y = origin.y + client.y;
    params.bounds = bounds;
    return desktop.create_window(params);
}

bool create_items(Desktop& desktop, HWND dialog, const res::DialogTemplate& t,
                  const std::shared_ptr<const draw::Font>& font, const BaseUnits& units) {
    for (const res::DialogItem& item : t.items) {
        CreateParams params;
        params.ex_style = item.ex_style;
        params.class_name = class_name_of(item.window_class);
        if (const auto* ordinal = std::get_if<std::uint16_t>(&item.text)) {
            params.text_ordinal = *ordinal;
        } else {
            params.text = text::utf16_to_utf32(std::get<std::u16string>(item.text));
        }
        // WS_CHILD is forced because create_window() keeps the id only for child windows and would
        // treat the dialog as an owner otherwise.
        params.style = item.style | WS_CHILD;
        params.bounds = to_pixels(units, item.x, item.y, item.cx, item.cy);
        params.parent = dialog;
        params.id = static_cast<int>(item.id);
        params.font = font;
        // Points into the template's own data without copying, so it is valid only as long as that
        // data is.
        params.param = item.creation_data.empty()
                           ? nullptr
                           : const_cast<std::uint8_t*>(item.creation_data.data());
        const HWND created = desktop.create_window(params);
        if (!created && !(t.style & DS_NOFAILCREATE)) {
            return false;
        }
        // A control's creation can run code that destroys the dialog; DS_NOFAILCREATE does not
        // excuse that.
        if (!desktop.window(dialog)) {
            return false;
        }
        if (created) {
            desktop.window(dialog)->dialog()->items.push_back(
                {created, PixelRect{item.x, item.y, item.cx, item.cy}});
        }
    }
    return true;
}

// The first push button that calls itself the default one, else IDOK.
int initial_default_id(Desktop& desktop, HWND dialog) {
    for (HWND child : desktop.window(dialog)->children()) {
        if (desktop.send(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            return desktop.window(child)->id();
        }
    }
    return IDOK;
}

// The placement rule: a template at (0, 0) with no placement style is centred when the dialog
// is neither visible nor moved once its initialisation has run, and its owner is absent or
// disabled (a modal dialog's owner is disabled before the dialog is built). It is centred over
// the owner, or on the work area when there is no owner or the owner is hidden or minimised.
void place(Desktop& desktop, HWND dialog, const res::DialogTemplate& t, HWND owner,
           PixelRect before_init, bool visible_after_init) {
    Window* window = desktop.window(dialog);
    const PixelRect now = window->bounds();
    // Only the position counts as a move; a dialog that was merely resized during initialisation
    // can still be centred.
    const bool moved = now.x != before_init.x || now.y != before_init.y;
    Window* owner_window = desktop.window(owner);
    const bool owner_hidden =
        !owner_window || !desktop.is_shown(owner) || owner_window->is_minimized();
    // An explicit style applies even if the dialog was moved or shown during initialisation, and
    // DS_CENTER wins over DS_CENTERMOUSE.
    if (t.style & DS_CENTER) {
        DialogManager::center(desktop, dialog, owner_hidden ? nullptr : owner);
        return;
    }
    if (t.style & DS_CENTERMOUSE) {
        const POINT cursor = desktop.cursor();
        desktop.move(dialog,
                     {cursor.x - now.width / 2, cursor.y - now.height / 2, now.width, now.height},
                     Repaint::No);
        // Centring the dialog over itself serves only to pull it inside the work area: at x 100
        // and 51 wide, (200 + 51) / 2 - 25 = 100 leaves it in place.
        DialogManager::center(desktop, dialog, dialog);
        return;
    }
    const bool eligible = t.x == 0 && t.y == 0 && !(t.style & kPlacementStyles) &&
                          !visible_after_init && !moved &&
                          (!owner_window || !owner_window->is_enabled());
    if (eligible) {
        DialogManager::center(desktop, dialog, owner_hidden ? nullptr : owner);
    }
}

}  // namespace

// Adding half the divisor before dividing rounds to nearest, and the sign is put back afterwards
// so that halves go away from zero: 7 * 6 / 4 gives (42 + 2) / 4 = 11, and -7 * 6 / 4 gives -11.
// The product is formed in 64 bits so that it cannot overflow, and a zero divisor returns -1.
int DialogManager::mul_div(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void DialogManager::center(Desktop& desktop, HWND window, HWND over) {
    Window* target = desktop.window(window);
    if (!target) {
        return;
    }
    const PixelRect rect = target->bounds();
    const PixelRect area = desktop.work_area_near(over ? over : window);
    const PixelRect around = over ? desktop.screen_rect(over) : area;
    // The middle of the target area less half the window: over an owner at x 100 and 400 wide, a
    // dialog 200 wide gets (200 + 400) / 2 - 100 = 200.
    int x = (2 * around.x + around.width) / 2 - rect.width / 2;
    int y = (2 * around.y + around.height) / 2 - rect.height / 2;
    // Inside the work area: the left and top edges win when the window is larger than the area.
    x = std::max(area.x, std::min(x, area.x + area.width - rect.width));
    y = std::max(area.y, std::min(y, area.y + area.height - rect.height));
    desktop.move(window, {x, y, rect.width, rect.height}, Repaint::No);
}

HWND DialogManager::create(const res::DialogTemplate& t, HWND owner, DLGPROC procedure,
                           LPARAM init_param) {
    Desktop* const desktop = Desktop::current();
    return desktop ? create(*desktop, t, owner, procedure, init_param) : nullptr;
}

HWND DialogManager::create(Desktop& desktop, const res::DialogTemplate& t, HWND owner,
                           DLGPROC procedure, LPARAM init_param) {
    if (owner && !desktop.window(owner)) {
        return nullptr;
    }
    // The dialog is laid out at the scale it will have: its owner's, else the desktop's.
    const Window* owner_window = desktop.window(desktop.top_level_of(owner));
    const draw::ScaleScope scope(owner_window ? owner_window->scale()
                                              : draw::desktop_display_scale());
    const std::optional<draw::FontRequest> request = font_request_of(t);
    const std::shared_ptr<const draw::Font> font =
        request ? desktop.open_font(*request) : desktop.ui_font();
    // Without a font the units fall back to 8 by 16, and the minimum of 1 keeps a font that
    // reports zero from collapsing the layout.
    const BaseUnits units{font ? std::max(1, font->average_char_width()) : 8,
                          font ? std::max(1, font->height()) : 16};
    const HWND dialog = create_window_of(desktop, t, owner, procedure, font, units);
    if (!dialog) {
        return nullptr;
    }
    desktop.window(dialog)->dialog()->base_width = units.width;
    desktop.window(dialog)->dialog()->base_height = units.height;
    desktop.window(dialog)->dialog()->font_request = request;
    desktop.window(dialog)->dialog()->client_units = PixelRect{0, 0, t.cx, t.cy};
    // Taken from the window, not the template, since create_window() may have rounded the size up.
    desktop.window(dialog)->dialog()->templated = desktop.window(dialog)->bounds();
    if (!create_items(desktop, dialog, t, font, units)) {
        desktop.destroy_window(dialog);
        return nullptr;
    }
    desktop.window(dialog)->dialog()->default_id = initial_default_id(desktop, dialog);

    const HWND first = next_tab_item(desktop, dialog, nullptr, Direction::Forward);
    // Recorded right before WM_INITDIALOG so that place() can tell whether the dialog procedure
    // moved the window.
    const PixelRect before_init = desktop.window(dialog)->bounds();
    const LRESULT wants_focus =
        desktop.send(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init_param);
    if (!desktop.window(dialog)) {
        return nullptr;
    }
    // A nonzero answer asks for the focus to go to the first tab item; zero means the procedure
    // has dealt with the focus itself. The item may have been destroyed meanwhile.
    if (wants_focus && first && desktop.window(first)) {
        desktop.set_focus(first);
    }
    place(desktop, dialog, t, owner, before_init, desktop.window(dialog)->is_visible());
    // Shown last so that it appears with its controls and in its final place.
    if ((t.style & WS_VISIBLE) && desktop.window(dialog)) {
        desktop.show(dialog, SW_SHOWNORMAL);
    }
    return desktop.window(dialog) ? dialog : nullptr;
}

}  // namespace plat::window
