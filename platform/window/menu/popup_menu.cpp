/*
 * Shows menu items in a popup window of its own and blocks the caller until one is chosen or the
 * menu closes. run() builds the PopupMenu as a local object, registers it with the desktop's
 * MenuRegistry through OpenGuard, opens the window and pumps messages; menu input goes through
 * handle() to the MenuTracker, whose TrackStep ends the loop or keeps it going. The window
 * procedure and describe() get only a window, so they find the object through the registry, which
 * therefore has to hold it from before the window is created until after it is destroyed.
 */
#include "platform/window/menu/popup_menu.h"

#include <algorithm>

#include "platform/api/functions.h"
#include "platform/draw/classic/prefix_text.h"
#include "platform/draw/scale_scope.h"
#include "platform/text/access_key.h"
#include "platform/window/class_registry.h"
#include "platform/window/control_description.h"
#include "platform/window/device_context.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/menu/menu_registry.h"
#include "platform/window/window.h"
#include "platform/window/window_services.h"

namespace plat::window::menu {
namespace {

// Gives one look per item in the same order, separators included, so an index from the layout or
// the hit test is also an index into the tracker's items.
std::vector<draw::classic::MenuItemLook> looks_of(const std::vector<MenuItem>& items) {
    std::vector<draw::classic::MenuItemLook> looks;
    looks.reserve(items.size());
    for (const MenuItem& item : items) {
        using namespace draw::classic;
        MenuItemLook look;
        look.text = item.text;
        look.kind = item.separator ? MenuItemKind::Separator : MenuItemKind::String;
        // A separator stays Enabled even when enabled() is false for it; Grayed is left to real
        // items that cannot be chosen.
        look.state =
            item.enabled() || item.separator ? MenuItemState::Enabled : MenuItemState::Grayed;
        look.checked = (item.state & MF_CHECKED) != 0;
        looks.push_back(look);
    }
    return looks;
}

// The whole range counts, so messages in it that mouse() has no case for are swallowed there
// instead of being dispatched.
bool is_client_mouse(UINT message) {
    return message >= WM_MOUSEMOVE && message <= 0x020D;
}
bool is_frame_mouse(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= 0x00AD;
}

// Restores the "no popup open" state of the desktop's menus however the popup ends.
class OpenGuard {
public:
    OpenGuard(MenuRegistry& menus, PopupMenu* open) : menus_(menus) { menus_.set_open_popup(open); }
    // Resets to null and not to an earlier popup, because run() refuses to start while one is
    // open.
    ~OpenGuard() { menus_.set_open_popup(nullptr); }
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;

private:
    MenuRegistry& menus_;
};

}  // namespace

// Members are initialised in the order the header declares them, and this depends on it: looks_
// reads tracker_, and layout_ reads both font_ and looks_. Moving one of these declarations can
// make a member read another that does not exist yet.
PopupMenu::PopupMenu(const PopupRequest& request, WindowServices& services)
    : owner_(request.owner),
      services_(services),
      tracker_(request.items),
      looks_(looks_of(tracker_.items())),
      font_(services.ui_font()),
      layout_(draw::classic::compute_menu_layout(*font_, looks_)) {}

const PopupMenu* PopupMenu::open_on_desktop_of(HWND window) {
    const MenuRegistry* menus = MenuRegistry::of(window);
    return menus ? menus->open_popup() : nullptr;
}

std::optional<UINT> PopupMenu::run(const PopupRequest& request) {
    const Window* owner = window_from(request.owner);
    if (!owner) {
        return std::nullopt;
    }
    WindowServices& services = owner->services();
    MenuRegistry& menus = services.extension<MenuRegistry>();
    if (menus.open_popup()) {
        return std::nullopt;
    }
    // The menu is measured and drawn at its owner's scale (a window has its top level's),
    // wherever the call comes from.
    const draw::ScaleScope scope(owner->scale());
    // The constructor already computes the layout, so the scale scope has to be in force before
    // this line.
    PopupMenu popup(request, services);
    // Starting from the present cursor position lets mouse() recognise a first move message that
    // reports the same point as no movement.
    popup.pointer_ = services.cursor();
    if (request.keyboard) {
        popup.tracker_.highlight_first();
    }
    TrackStep step;
    // The access key is applied before there is a window: if it chooses an item, the menu never
    // appears and the command is returned straight away. If it only moves the highlight or does
    // nothing, the popup opens as usual.
    if (request.initial_key != 0) {
        step = popup.tracker_.character(request.initial_key);
    }
    if (step.kind == TrackStep::Kind::Continue) {
        // Opening the window paints it at once, and the painting looks the popup up in the
        // registry, so the guard comes first. It ends with this block, after close_window().
        const OpenGuard guard(menus, &popup);
        popup.open_window(request.at);
        step = popup.loop();
        popup.close_window();
    }
    if (step.kind != TrackStep::Kind::Choose) {
        return std::nullopt;
    }
    return popup.tracker_.items()[step.index].id;
}

void PopupMenu::open_window(POINT at) {
    // Kept inside the work area of the owner's screen.
    RECT work{};
    SystemParametersWorkArea(owner_, &work);
    // The inner min pulls the menu back from the right edge and the outer max then favours the
    // left one, so a menu wider than the work area keeps its left side visible. With a work area
    // from 0 to 1920 and a menu 200 wide, a request at 1800 opens at 1720.
    const int x = std::max<int>(work.left, std::min<int>(at.x, work.right - layout_.width));
    const int y = std::max<int>(work.top, std::min<int>(at.y, work.bottom - layout_.height));

    // Read before the popup exists, so that loop() can tell the activation the menu started with
    // from a later change.
    active_at_start_ = GetActiveWindow();
    window_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "", WS_POPUP, x, y,
                             layout_.width, layout_.height, services_.top_level_of(owner_), nullptr,
                             nullptr, nullptr);
    // No error is reported here: window_ stays null, the first check in loop() cancels, and
    // close_window() finds nothing to destroy.
    if (!window_) {
        return;
    }
    // SW_SHOWNA shows the window without activating it, so the owner keeps its active look.
    ShowWindow(window_, SW_SHOWNA);
    UpdateWindow(window_);
    services_.set_capture(window_);
}

void PopupMenu::close_window() {
    if (!IsWindow(window_)) {
        return;
    }
    // Capture that has already passed to another window is left with that window.
    if (services_.capture() == window_) {
        services_.release_capture();
    }
    DestroyWindow(window_);
}

TrackStep PopupMenu::loop() {
    MSG message{};
    while (true) {
        // A desktop may hand the activation to the popup's own window when it appears; only
        // activation going elsewhere means the user left the menu.
        const HWND active = GetActiveWindow();
        const bool owner_lost =
            !IsWindow(owner_) || (active != active_at_start_ && active != window_);
        // Checked before each wait, because the message dispatched last may have destroyed a
        // window, taken the capture or moved the activation.
        if (!IsWindow(window_) || services_.capture() != window_ || owner_lost) {
            return TrackStep::cancel();
        }
        if (!GetMessage(&message, nullptr, 0, 0)) {
            // The wParam of WM_QUIT is the exit code, so the outer loop receives the quit with the
            // same code.
            PostQuitMessage(static_cast<int>(message.wParam));
            return TrackStep::cancel();
        }
        // Remembered so that input which leaves the highlight where it was, such as a move within
        // one item, causes no repaint.
        const std::optional<std::size_t> hot_before = tracker_.hot();
        const std::optional<TrackStep> step = handle(message);
        // An empty result means the message is not menu input and goes to its own window; a
        // Continue step means it was consumed here.
        if (!step) {
            DispatchMessage(&message);
            continue;
        }
        if (tracker_.hot() != hot_before) {
            services_.invalidate(window_, false);
        }
        if (step->kind != TrackStep::Kind::Continue) {
            return *step;
        }
    }
}

std::optional<TrackStep> PopupMenu::handle(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return key_down(message);
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Releases are consumed without effect, so they do not reach the window that has the
            // focus.
            return TrackStep::keep();
        case WM_CHAR:
        case WM_SYSCHAR:
            return tracker_.character(static_cast<char32_t>(message.wParam));
        default:
            break;
    }
    if (is_client_mouse(message.message) || is_frame_mouse(message.message)) {
        return mouse(message);
    }
    return std::nullopt;
}

std::optional<TrackStep> PopupMenu::key_down(const MSG& message) {
    struct KeyMap {
        WPARAM key;
        MenuKey menu_key;
    };
    static constexpr KeyMap kKeys[] = {
        {VK_UP, MenuKey::Up},   {VK_DOWN, MenuKey::Down},    {VK_HOME, MenuKey::Home},
        {VK_END, MenuKey::End}, {VK_RETURN, MenuKey::Enter}, {VK_ESCAPE, MenuKey::Escape},
    };
    // Keys in the table return before TranslateMessage below, so Enter and Escape do not come back
    // as characters for the access-key search.
    for (const KeyMap& entry : kKeys) {
        if (entry.key == message.wParam) {
            return tracker_.key(entry.menu_key);
        }
    }
    // Alt or F10 pressed anew closes the menu, as they would open a menu bar.
    const bool first_press = (message.lParam & (LPARAM{1} << 30)) == 0;
    // Bit 30 of lParam is set when the key was already down, so the repeats of an Alt still held
    // from Alt+Space do not close the menu that it has just opened.
    if ((message.wParam == VK_MENU || message.wParam == VK_F10) && first_press) {
        return TrackStep::cancel();
    }
    // Letters reach the menu as characters: typed text arrives as WM_CHAR by itself, and
    // translation makes WM_SYSCHAR of Alt+letter.
    TranslateMessage(&message);
    return TrackStep::keep();
}

TrackStep PopupMenu::mouse(const MSG& message) {
    POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    // Client messages carry coordinates relative to their own window, frame messages carry screen
    // coordinates. Both are brought to screen pixels for the comparison with pointer_, then to the
    // popup's client area: with its origin at (100, 200), client point (10, 30) becomes (110, 230)
    // and then (10, 30) again.
    if (is_client_mouse(message.message)) {
        ClientToScreen(message.hwnd, &point);
    }
    const bool pointer_moved = point.x != pointer_.x || point.y != pointer_.y;
    // Stored before ScreenToClient overwrites point, since pointer_ is kept in screen pixels.
    pointer_ = point;
    ScreenToClient(window_, &point);
    const MenuHit hit = hit_at(point);
    switch (message.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            // A menu shown under a resting pointer hears of the pointer without its moving (the
            // display reports it entering the new window); the keyboard's highlight stays until
            // the pointer really moves, so that a screen reader still has an item to speak.
            return pointer_moved ? tracker_.mouse_move(hit) : TrackStep::keep();
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        // The second press of a quick pair arrives as a double-click message in place of a
        // button-down, so it is handled as a press.
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            return tracker_.mouse_down(hit);
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP:
            return tracker_.mouse_up(hit);
        default:
            return TrackStep::keep();
    }
}

MenuHit PopupMenu::hit_at(POINT client) const {
    MenuHit hit;
    hit.inside = contains(PixelRect{0, 0, layout_.width, layout_.height}, client.x, client.y);
    const int index = draw::classic::menu_item_at(layout_, client.x, client.y);
    // A negative index means no item at that point; the hit then counts as inside but carries no
    // item, as over the frame.
    if (hit.inside && index >= 0) {
        hit.item = static_cast<std::size_t>(index);
    }
    return hit;
}

void PopupMenu::register_class(ClassRegistry& registry) {
    WindowClass popup_class;
    popup_class.name = kClassName;
    popup_class.procedure = &PopupMenu::procedure;
    popup_class.kind = ClassKind::PopupMenu;
    popup_class.describe = &PopupMenu::describe;
    registry.add(popup_class);
}

void PopupMenu::describe(const Window& window, ControlDescription& description) {
    description.role = ControlRole::PopupMenu;
    const PopupMenu* popup = window.services().extension<MenuRegistry>().open_popup();
    // Only the window of the popup that is open now can list items; another window of this class
    // gets the role alone.
    if (!popup || popup->window_ != window.handle()) {
        return;
    }
    const std::vector<MenuItem>& items = popup->tracker_.items();
    description.items.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemDescription item;
        item.separator = items[i].separator;
        // Separators get a place and an entry too, which keeps positions in the description equal
        // to positions in the menu.
        item.extents = popup->item_on_screen(i);
        if (!item.separator) {
            item.label = items[i].text;
            item.command = items[i].id;
            item.text = draw::classic::read_as(items[i].text, draw::classic::PrefixMode::Hide);
            item.access_key = text::access_key(items[i].text);
            item.enabled = items[i].enabled();
            // The highlight is an optional: while it is empty, it compares unequal to every index.
            item.highlighted = popup->tracker_.hot() == i;
        }
        description.items.push_back(std::move(item));
    }
}

PixelRect PopupMenu::item_on_screen(std::size_t index) const {
    // An unknown index or a window that is not open gives an empty rectangle. Otherwise the
    // layout's offset is added to the window's corner: an item at (3, 25) in a popup at (100, 200)
    // lies at (103, 225).
    if (index >= layout_.items.size() || !IsWindow(window_)) {
        return {};
    }
    const PixelRect origin = services_.screen_rect(window_);
    const PixelRect item = layout_.items[index];
    return PixelRect{origin.x + item.x, origin.y + item.y, item.width, item.height};
}

LRESULT PopupMenu::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // The painting covers every pixel.
        case WM_PAINT:
            // A window of this class that is not the registered popup falls through to
            // DefWindowProc, which validates the area so that WM_PAINT does not keep returning.
            if (const PopupMenu* open = open_on_desktop_of(window);
                open && open->window_ == window) {
                open->paint();
                return 0;
            }
            break;
        case WM_MOUSEACTIVATE:
            return 3;  // MA_NOACTIVATE: the owner keeps the activation.
        default:
            break;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

void PopupMenu::paint() const {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    if (draw::Canvas* canvas = canvas_of(dc)) {
        // The painter takes the highlight as an int, with -1 for none.
        const draw::classic::MenuLook look{*font_, services_.colors(), looks_,
                                           tracker_.hot() ? static_cast<int>(*tracker_.hot()) : -1,
                                           draw::classic::PrefixMode::Underline};
        draw::classic::paint_menu(*canvas, 0, 0, layout_, look);
    }
    // Also reached without a canvas, because every BeginPaint needs its EndPaint.
    EndPaint(window_, &paint);
}

}  // namespace plat::window::menu
