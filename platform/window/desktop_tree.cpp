/*
 * Creates, links, stacks and destroys the desktop's windows, and answers questions about position
 * and ancestry. A child hangs in its parent's children_, while a top-level window sits in
 * top_levels_, topmost first, and may have an owner. Creation stores and links a window before
 * sending it any message; destruction ends in forget(), which drops the references to it and parks
 * the object in graveyard_. Message handlers can destroy windows, so handles are looked up again
 * after a send.
 */
#include <algorithm>

#include "platform/api/constants.h"
#include "platform/draw/display_scale.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"

// Creating and destroying windows, and questions about the window tree.

namespace plat::window {
namespace {

// True when `handle` names a window and `holds` is true of it and of every ancestor.
bool holds_up_the_tree(const Desktop& desktop, HWND handle, bool (Window::*holds)() const) {
    const Window* current = desktop.window(handle);
    // An unknown handle must fail here: the loop below would run zero times for it and report
    // true.
    if (!current) {
        return false;
    }
    for (; current; current = desktop.window(current->parent())) {
        if (!(current->*holds)()) {
            return false;
        }
    }
    return true;
}

}  // namespace

HWND Desktop::create_window(const CreateParams& params) {
    const StateChange change(*this);
    const WindowClass* window_class = classes_.find(params.class_name);
    if (!window_class) {
        return nullptr;
    }
    const bool child = (params.style & WS_CHILD) != 0;
    if (child && !window(params.parent)) {
        return nullptr;
    }
    HWND handle = windows_.insert(std::make_unique<Window>(nullptr, *window_class));
    Window& created = *windows_.get(handle);
    created.handle_ = handle;
    created.services_ = &services_;
    // WS_VISIBLE is held back until the creation messages have succeeded, when show() takes over;
    // the CREATESTRUCT below still carries the style as asked for.
    created.style_ = params.style & ~WS_VISIBLE;
    created.ex_style_ = params.ex_style;
    created.text_ = params.text;
    created.text_ordinal_ = params.text_ordinal;
    created.bounds_ = params.bounds;
    created.id_ = child ? params.id : 0;
    created.font_ = params.font;
    if (params.dialog_procedure || window_class->kind == ClassKind::Dialog) {
        created.make_dialog();
        created.dialog()->procedure = params.dialog_procedure;
    }
    link(created, params);
    // Has to follow link(), which sets the scale that the size step depends on.
    created.bounds_ = shown_exactly(created, created.bounds_);

    // Kept in a local because the CREATESTRUCT only points at its characters, which must last
    // through both messages.
    const std::string narrow_text = text::to_cp932(params.text);
    CREATESTRUCT create{params.param,
                        nullptr,
                        nullptr,
                        params.parent,
                        params.bounds.height,
                        params.bounds.width,
                        params.bounds.y,
                        params.bounds.x,
                        static_cast<LONG>(params.style),
                        narrow_text.c_str(),
                        params.class_name.c_str(),
                        params.ex_style};
    const LPARAM create_param = reinterpret_cast<LPARAM>(&create);
    // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the window, and either handler may
    // already have destroyed it. In that case destroy_window() finds no window and just returns
    // false.
    if (!send(handle, WM_NCCREATE, 0, create_param) || !window(handle) ||
        send(handle, WM_CREATE, 0, create_param) == -1 || !window(handle)) {
        destroy_window(handle);
        return nullptr;
    }
    if (params.style & WS_VISIBLE) {
        show(handle, SW_SHOW);
    }
    return window(handle) ? handle : nullptr;
}

// A child is appended to its parent's list; a top-level window goes to the front of top_levels_,
// which makes it topmost. create_window() has already checked that a child's parent exists.
void Desktop::link(Window& created, const CreateParams& params) {
    if (created.is_child()) {
        created.scale_ = window(params.parent)->scale_;
        created.parent_ = params.parent;
        window(params.parent)->children_.push_back(created.handle_);
        return;
    }
    // The parent given for a top-level window may itself be a child, so the owner becomes the
    // top-level window above it.
    created.owner_ = params.parent ? top_level_of(params.parent) : nullptr;
    // An owned window most likely opens where its owner is shown, so at its owner's scale.
    const Window* owner = window(created.owner_);
    created.scale_ = owner ? owner->scale_ : draw::desktop_display_scale();
    top_levels_.insert(top_levels_.begin(), created.handle_);
    created.frame_pending_ = true;
}

// Rounds a top-level window's size up to a multiple of the driver's step: with a step of 2, 101
// becomes (101 + 1) / 2 * 2 = 102. Zero and negative lengths pass unchanged, and the minimum step
// of 1 prevents a division by zero.
PixelRect Desktop::shown_exactly(const Window& window, PixelRect bounds) const {
    if (window.is_child()) {
        return bounds;
    }
    const int step = std::max(1, driver_->size_step(window.scale_));
    const auto rounded = [step](int length) {
        return length > 0 ? (length + step - 1) / step * step : length;
    };
    bounds.width = rounded(bounds.width);
    bounds.height = rounded(bounds.height);
    return bounds;
}

bool Desktop::create_native(HWND handle) {
    Window& top = *window(handle);
    // The native window is made when the window is first shown, so that it starts where it is
    // shown: a window manager places a window from where it was created, not from where it was
    // moved to while hidden.
    driver::WindowSpec wanted;
    wanted.bounds = top.bounds_;
    wanted.title = text::utf32_to_utf8(top.text_);
    const bool popup_menu = top.class_.kind == ClassKind::PopupMenu;
    wanted.role = popup_menu && driver_->has_popup_windows() ? driver::WindowRole::PopupMenu
                                                             : driver::WindowRole::Normal;
    if (const Window* owner = window(top.owner_)) {
        wanted.owner = owner->native_;
        // A modal loop disables the owner before its window is first shown.
        wanted.modal = !owner->is_enabled();
    }
    wanted.taskbar = top.owner_ == nullptr;
    wanted.scale = top.scale_;
    const HICON icon = top.icon(ICON_BIG) ? top.icon(ICON_BIG) : top.icon(ICON_SMALL);
    wanted.icon = icons_.image(icon, 32);
    Result<driver::NativeWindow> created = driver_->create_window(wanted);
    if (!created) {
        native_failure_ = created.error().message;
        return false;
    }
    top.native_ = created.value();
    return true;
}

// Returns false only for an unknown handle. A nested call for a window that is already going down
// returns true and leaves the work to the outer call.
bool Desktop::destroy_window(HWND handle) {
    const StateChange change(*this);
    Window* target = window(handle);
    if (!target) {
        return false;
    }
    if (target->destroying_) {
        return true;
    }
    target->destroying_ = true;
    if (!target->is_child()) {
        // Owned windows go first, as they cannot outlive their owner.
        std::vector<HWND> owned;
        // Collected first because each destruction erases entries from top_levels_ itself.
        for (HWND other : top_levels_) {
            if (window(other)->owner_ == handle) {
                owned.push_back(other);
            }
        }
        for (HWND other : owned) {
            destroy_window(other);
        }
    }
    if (window(handle) && window(handle)->is_visible()) {
        show(handle, SW_HIDE);
    }
    destroy_tree(handle);
    collect_garbage();
    return true;
}

// For a parent P with a child C the order is WM_DESTROY to P, WM_DESTROY and WM_NCDESTROY to C,
// then WM_NCDESTROY to P, so P gets its last message after C is gone.
void Desktop::destroy_tree(HWND handle) {
    if (!window(handle)) {
        return;
    }
    window(handle)->destroying_ = true;
    send(handle, WM_DESTROY, 0, 0);
    if (Window* still = window(handle)) {
        // A copy, since forgetting each child erases it from the parent's children_. A child that
        // a handler destroyed meanwhile is skipped by the check at the top.
        const std::vector<HWND> children = still->children_;
        for (HWND child : children) {
            destroy_tree(child);
        }
    }
    send(handle, WM_NCDESTROY, 0, 0);
    forget(handle);
}

// The handle still resolves while the observers are told, and unlink() needs the object, so
// windows_.remove() has to come last.
void Desktop::forget(HWND handle) {
    Window* gone = window(handle);
    if (!gone) {
        return;
    }
    activation_.forget(handle);
    if (pressed_frame_window_ == handle) {
        pressed_frame_window_ = nullptr;
        pressed_frame_button_ = HTNOWHERE;
    }
    for (DesktopObserver* observer : observers_) {
        observer->window_destroyed(handle);
    }
    compositor_.forget(handle);
    unlink(*gone);
    queue_.drop_window(handle);
    timers_.drop_window(handle);
    if (gone->native_) {
        driver_->destroy_window(gone->native_);
    }
    graveyard_.push_back(windows_.remove(handle));
}

void Desktop::unlink(Window& gone) {
    if (Window* parent = window(gone.parent_)) {
        std::erase(parent->children_, gone.handle_);
    }
    std::erase(top_levels_, gone.handle_);
}

void Desktop::collect_garbage() {
    // A destroyed window's object lives on while any message to it is still being handled.
    if (pump_.dispatch_depth() == 0) {
        graveyard_.clear();
    }
}

// Changes the order in top_levels_ only. With O owning A and B, [X, A, B, O] first becomes [O, X,
// A, B]; raising B and then A gives [A, B, O, X], so the owned windows keep their relative order.
// Recursion does the same for the windows they own.
void Desktop::raise(HWND top_level) {
    if (!window(top_level) || window(top_level)->is_child()) {
        return;
    }
    std::erase(top_levels_, top_level);
    top_levels_.insert(top_levels_.begin(), top_level);
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    for (HWND other : top_levels_) {
        if (window(other)->owner_ == top_level) {
            owned.push_back(other);
        }
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        raise(*it);
    }
}

// Carries the order of top_levels_ over to the driver without changing the list itself. For [A, B,
// O] with O as the owner, B is raised first and then A.
void Desktop::raise_owned_on_display(HWND owner) {
    // top_levels_ is topmost first: walked from the bottom, each raise lands above the one
    // before, and a window's own owned windows land right above it, as raise() stacks them. A
    // hidden owned window is not raised (the display does not show it), but the windows it owns
    // still are.
    for (auto it = top_levels_.rbegin(); it != top_levels_.rend(); ++it) {
        const Window& candidate = *window(*it);
        if (candidate.owner_ != owner) {
            continue;
        }
        if (candidate.native_ && is_shown(*it)) {
            driver_->raise(candidate.native_);
        }
        raise_owned_on_display(*it);
    }
}

HWND Desktop::top_level_of(HWND handle) const {
    Window* current = window(handle);
    while (current && current->is_child()) {
        current = window(current->parent_);
    }
    return current ? current->handle_ : nullptr;
}

bool Desktop::is_ancestor(HWND ancestor, HWND handle) const {
    if (!ancestor) {
        return false;
    }
    for (Window* current = window(handle); current; current = window(current->parent_)) {
        if (current->handle_ == ancestor) {
            return true;
        }
    }
    return false;
}

bool Desktop::is_shown(HWND handle) const {
    return holds_up_the_tree(*this, handle, &Window::is_visible);
}

bool Desktop::accepts_input(HWND handle) const {
    return holds_up_the_tree(*this, handle, &Window::is_enabled);
}

// The first match in children_ order is final: later siblings are not tried even if the search
// below it finds nothing deeper. With no match the parent is returned, without checking that the
// point lies inside it.
HWND Desktop::child_at(HWND parent, int client_x, int client_y) const {
    Window* current = window(parent);
    if (!current) {
        return nullptr;
    }
    for (HWND child : current->children_) {
        const Window& candidate = *window(child);
        // Hidden and disabled children are passed over, as the platform's WindowFromPoint does:
        // a click on a disabled control goes to its parent.
        if (candidate.is_visible() && candidate.is_enabled() &&
            contains(candidate.bounds_, client_x, client_y)) {
            return child_at(child, client_x - candidate.bounds_.x, client_y - candidate.bounds_.y);
        }
    }
    return parent;
}

// Measured from the top-level window's outer corner, not its client area: a child at (10, 10) in a
// window whose client area starts at (4, 24) yields (14, 34). A top-level window yields (0, 0).
POINT Desktop::offset_in_top_level(HWND handle) const {
    POINT out{0, 0};
    for (Window* current = window(handle); current && current->is_child();
         current = window(current->parent_)) {
        const Window& parent = *window(current->parent_);
        const PixelRect parent_client = parent.client_area();
        out.x += current->bounds_.x + parent_client.x;
        out.y += current->bounds_.y + parent_client.y;
    }
    return out;
}

// A child's bounds_ are relative to its parent, so its screen position is the top-level window's
// plus the offset.
PixelRect Desktop::screen_rect(HWND handle) const {
    Window* target = window(handle);
    Window* top = window(top_level_of(handle));
    if (!target || !top) {
        return {};
    }
    const POINT offset_in_top = offset_in_top_level(handle);
    return {top->bounds_.x + offset_in_top.x, top->bounds_.y + offset_in_top.y,
            target->bounds_.width, target->bounds_.height};
}

POINT Desktop::client_to_screen(HWND handle, POINT client) const {
    Window* target = window(handle);
    if (!target) {
        return client;
    }
    const PixelRect rect = screen_rect(handle);
    const PixelRect area = target->client_area();
    return {rect.x + area.x + client.x, rect.y + area.y + client.y};
}

// Inverts client_to_screen() by mapping the client origin. For an unknown handle that origin stays
// (0, 0), so the point comes back unchanged.
POINT Desktop::screen_to_client(HWND handle, POINT screen) const {
    const POINT origin = client_to_screen(handle, POINT{0, 0});
    return {screen.x - origin.x, screen.y - origin.y};
}

HWND Desktop::window_of_native(driver::NativeWindow native) const {
    for (HWND handle : top_levels_) {
        if (window(handle)->native_ == native) {
            return handle;
        }
    }
    return nullptr;
}

}  // namespace plat::window
