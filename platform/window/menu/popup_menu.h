#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/classic/menu.h"
#include "platform/draw/font.h"
#include "platform/window/menu/menu.h"
#include "platform/window/menu/menu_tracker.h"
#include "platform/window/window_class.h"

namespace plat::window {
class ClassRegistry;
class WindowServices;
}  // namespace plat::window

namespace plat::window::menu {

// What to open: the items (a copy, so the program cannot change them under the open menu),
// the window that owns the popup, and where.
struct PopupRequest {
    HWND owner = nullptr;
    std::vector<MenuItem> items;
    POINT at{0, 0};            // Screen pixels: the popup's top-left corner, kept on screen.
    bool keyboard = false;     // Opened by a key: the first choosable item is highlighted.
    char32_t initial_key = 0;  // An access key to apply at once, or 0.
};

// An open popup menu: its own top-level window without a caption (class kClassName), drawn with
// the classic menu painter, and a modal loop that pumps the core's messages until an item is
// chosen or the menu closes. The popup holds the mouse capture while it is open; keys and mouse
// input go to the menu and nowhere else, every other message is dispatched as usual.
//
// The menu closes without a choice on Escape, a press outside it, the loss of its capture, the
// owner's window losing the activation or being destroyed, and a quit request (which is posted
// again for the program's own loop).
class PopupMenu {
public:
    static constexpr const char* kClassName = "#32768";

    // The class of the popup's window, on a new desktop.
    static void register_class(ClassRegistry& registry);
    // The open popup's window describes itself by its items.
    static void describe(const Window& window, ControlDescription& description);

    // Runs the popup and returns the chosen item's command, or none. One popup at a time: a
    // request while another is open gets none.
    static std::optional<UINT> run(const PopupRequest& request);

    // The popup open now on the desktop that `window` lives on, or null.
    static const PopupMenu* open_on_desktop_of(HWND window);

    const MenuTracker& tracker() const { return tracker_; }
    HWND window() const { return window_; }
    // An item's rectangle in screen pixels.
    PixelRect item_on_screen(std::size_t index) const;

private:
    PopupMenu(const PopupRequest& request, WindowServices& services);

    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    void open_window(POINT at);
    void close_window();
    TrackStep loop();
    std::optional<TrackStep> handle(const MSG& message);
    std::optional<TrackStep> key_down(const MSG& message);
    TrackStep mouse(const MSG& message);
    MenuHit hit_at(POINT client) const;
    void paint() const;

    HWND owner_;
    WindowServices& services_;  // The owner's desktop's, which outlives the popup.
    HWND active_at_start_ = nullptr;
    MenuTracker tracker_;
    POINT pointer_{0, 0};  // Where the pointer was last seen, in screen pixels.
    std::vector<draw::classic::MenuItemLook> looks_;
    std::shared_ptr<const draw::Font> font_;
    draw::classic::MenuLayout layout_;
    HWND window_ = nullptr;
};

}  // namespace plat::window::menu
