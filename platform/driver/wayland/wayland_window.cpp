#include "platform/driver/wayland/wayland_window.h"

#include "platform/driver/wayland/damage.h"

#include <fractional-scale-v1-client-protocol.h>
#include <gtk-shell-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-dialog-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/draw/display_scale.h"

namespace plat::driver::wayland {
namespace {

// The class by which desktops match the windows to the desktop entry (its StartupWMClass).
constexpr char kAppId[] = "Quorvane";

// mutter's tiling states of a gtk_surface1; this driver's windows are of a fixed size.
const gtk_surface1_listener kGtkSurfaceListener{
    [](void*, gtk_surface1*, wl_array*) {},
    [](void*, gtk_surface1*, wl_array*) {},
};

Event window_event(EventKind kind, NativeWindow window) {
    Event event;
    event.kind = kind;
    event.window = window;
    return event;
}

}  // namespace

// The compositor's calls into a window, as the C listeners that libwayland takes.
struct WindowListeners {
    static void surface_configure(void* data, xdg_surface*, std::uint32_t serial) {
        static_cast<WaylandWindow*>(data)->configured(serial);
    }

    static void toplevel_configure(void* data, xdg_toplevel* toplevel, std::int32_t, std::int32_t,
                                   wl_array* states) {
        // The size the compositor suggests is not taken: the window's size is the program's.
        // Every window of the platform has a fixed size, so it refuses the full-screen and
        // maximised states outright (as on X11) rather than sit small on a black output.
        auto* self = static_cast<WaylandWindow*>(data);
        self->pending_activated_ = false;
        self->pending_refused_ = false;
        const std::size_t count = states->size / sizeof(std::uint32_t);
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < count; ++i) {
            switch (state[i]) {
                case XDG_TOPLEVEL_STATE_ACTIVATED:
                    self->pending_activated_ = true;
                    break;
                case XDG_TOPLEVEL_STATE_FULLSCREEN:
                    xdg_toplevel_unset_fullscreen(toplevel);
                    self->pending_refused_ = true;
                    break;
                case XDG_TOPLEVEL_STATE_MAXIMIZED:
                    xdg_toplevel_unset_maximized(toplevel);
                    self->pending_refused_ = true;
                    break;
                default:
                    break;
            }
        }
    }

    static void toplevel_close(void* data, xdg_toplevel*) {
        auto* self = static_cast<WaylandWindow*>(data);
        self->sink_.push(window_event(EventKind::CloseRequested, self->id_));
    }

    static void toplevel_bounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
    static void toplevel_capabilities(void*, xdg_toplevel*, wl_array*) {}

    static void popup_configure(void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t) {}

    // The compositor ended the popup (a click outside it, another window activated): to the
    // platform that is a click outside the menu, which ends its tracking like any other. The
    // button comes up over the owner, so that the platform sees it released.
    static void popup_done(void* data, xdg_popup*) {
        auto* self = static_cast<WaylandWindow*>(data);
        Event down = window_event(EventKind::MouseDown, self->id_);
        down.x = -1;
        down.y = -1;
        self->sink_.push(down);
        Event up = window_event(EventKind::MouseUp, self->root().id_);
        up.x = -1;
        up.y = -1;
        self->sink_.push(up);
    }

    static void popup_repositioned(void*, xdg_popup*, std::uint32_t) {}

    static void preferred_scale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
        // In 120ths, as the protocol sends it.
        auto* self = static_cast<WaylandWindow*>(data);
        self->preferred_scale_ = scale / 120.0;
        self->follow_outputs();
    }

    static constexpr xdg_surface_listener kXdgSurface{&surface_configure};
    static constexpr xdg_toplevel_listener kToplevel{&toplevel_configure, &toplevel_close,
                                                     &toplevel_bounds, &toplevel_capabilities};
    static constexpr xdg_popup_listener kPopup{&popup_configure, &popup_done, &popup_repositioned};
    static constexpr wp_fractional_scale_v1_listener kFractional{&preferred_scale};
};

const wl_surface_listener WaylandWindow::kSurfaceListener{
    [](void* data, wl_surface*, wl_output* output) {
        auto* self = static_cast<WaylandWindow*>(data);
        self->outputs_.push_back(output);
        self->follow_outputs();
    },
    [](void* data, wl_surface*, wl_output* output) {
        auto* self = static_cast<WaylandWindow*>(data);
        std::erase(self->outputs_, output);
        self->follow_outputs();
    },
};

const wl_callback_listener WaylandWindow::kFrameListener{
    [](void* data, wl_callback*, std::uint32_t) {
        static_cast<WaylandWindow*>(data)->frame_done();
    },
};

Result<std::unique_ptr<WaylandWindow>> WaylandWindow::create(NativeWindow id,
                                                             const WindowSpec& wanted,
                                                             WaylandWindow* owner,
                                                             const WaylandDisplay& display,
                                                             SurfaceScale scale, EventSink& sink) {
    if (wanted.role == WindowRole::PopupMenu && owner == nullptr) {
        return Error{"cannot create a popup window: it has no owner"};
    }
    std::unique_ptr<WaylandWindow> window(
        new WaylandWindow(id, wanted, owner, display, scale, sink));
    if (window->surface_ == nullptr) {
        return Error{"cannot create a window: the compositor refused a surface"};
    }
    return window;
}

WaylandWindow::WaylandWindow(NativeWindow id, const WindowSpec& wanted, WaylandWindow* owner,
                             const WaylandDisplay& display, SurfaceScale scale, EventSink& sink)
    : id_(id),
      popup_role_(wanted.role == WindowRole::PopupMenu),
      modal_(wanted.modal && owner != nullptr),
      owner_(owner),
      display_(display),
      scale_(scale),
      sink_(sink),
      bounds_(wanted.bounds),
      title_(wanted.title),
      asked_scale_(wanted.scale),
      drawn_scale_(wanted.scale) {
    surface_ = wl_compositor_create_surface(display.compositor());
    if (surface_ == nullptr) {
        return;
    }
    wl_surface_set_user_data(surface_, this);
    wl_surface_add_listener(surface_, &kSurfaceListener, this);
    if (scale_.method() == SurfaceScale::Method::Viewport) {
        viewport_ = wp_viewporter_get_viewport(display.viewporter(), surface_);
    }
    if (display.fractional_scale_manager() != nullptr) {
        fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(
            display.fractional_scale_manager(), surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &WindowListeners::kFractional, this);
    }
}

WaylandWindow::~WaylandWindow() {
    drop_role();
    buffers_ = {};
    if (gtk_surface_ != nullptr) {
        gtk_surface1_destroy(gtk_surface_);
    }
    if (fractional_ != nullptr) {
        wp_fractional_scale_v1_destroy(fractional_);
    }
    if (viewport_ != nullptr) {
        wp_viewport_destroy(viewport_);
    }
    if (surface_ != nullptr) {
        wl_surface_destroy(surface_);
    }
}

WaylandWindow* WaylandWindow::of_surface(wl_surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    // Only the windows' surfaces carry a listener of this class; the cursor's has none.
    if (wl_proxy_get_listener(reinterpret_cast<wl_proxy*>(surface)) != &kSurfaceListener) {
        return nullptr;
    }
    return static_cast<WaylandWindow*>(wl_surface_get_user_data(surface));
}

const WaylandWindow& WaylandWindow::root() const {
    const WaylandWindow* window = this;
    while (window->popup_role_ && window->owner_ != nullptr) {
        window = window->owner_;
    }
    return *window;
}

void WaylandWindow::show(wl_seat* seat, std::uint32_t serial) {
    if (xdg_surface_ != nullptr) {
        return;
    }
    if (popup_role_) {
        make_popup(seat, serial);
    } else {
        make_toplevel();
    }
}

void WaylandWindow::make_toplevel() {
    xdg_surface_ = xdg_wm_base_get_xdg_surface(display_.wm_base(), surface_);
    xdg_surface_add_listener(xdg_surface_, &WindowListeners::kXdgSurface, this);
    toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
    xdg_toplevel_add_listener(toplevel_, &WindowListeners::kToplevel, this);
    xdg_toplevel_set_title(toplevel_, title_.c_str());
    xdg_toplevel_set_app_id(toplevel_, kAppId);
    if (owner_ != nullptr && owner_->toplevel_ != nullptr) {
        xdg_toplevel_set_parent(toplevel_, owner_->toplevel_);
    }
    mark_modal();
    if (display_.decoration_manager() != nullptr) {
        // The platform draws frame and caption: the compositor must not add its own.
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(
            display_.decoration_manager(), toplevel_);
        zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
    }
    tell_size();
    wl_surface_commit(surface_);
}

void WaylandWindow::mark_modal() {
    if (!modal_) {
        return;
    }
    if (display_.dialog_manager() != nullptr) {
        dialog_ = xdg_wm_dialog_v1_get_xdg_dialog(display_.dialog_manager(), toplevel_);
        xdg_dialog_v1_set_modal(dialog_);
    } else if (display_.gtk_shell() != nullptr) {
        // One gtk_surface1 a surface, for the surface's life (mutter refuses a second).
        if (gtk_surface_ == nullptr) {
            gtk_surface_ = gtk_shell1_get_gtk_surface(display_.gtk_shell(), surface_);
            gtk_surface1_add_listener(gtk_surface_, &kGtkSurfaceListener, this);
        }
        gtk_surface1_set_modal(gtk_surface_);
    }
}

void WaylandWindow::make_popup(wl_seat* seat, std::uint32_t serial) {
    if (owner_ == nullptr || owner_->xdg_surface_ == nullptr) {
        return;  // A popup of a hidden owner cannot be shown.
    }
    const PixelRect parent = owner_->bounds_;
    const int parent_width = owner_->scale_.logical_length(parent.width);
    const int parent_height = owner_->scale_.logical_length(parent.height);
    // The menu's top-left corner on the owner, in the owner's logical units; the anchor must lie
    // on the owner, and the compositor moves the menu from there to keep it on the output.
    const int x = std::clamp(scale_.to_logical(bounds_.x - parent.x), 0, parent_width - 1);
    const int y = std::clamp(scale_.to_logical(bounds_.y - parent.y), 0, parent_height - 1);
    xdg_positioner* positioner = xdg_wm_base_create_positioner(display_.wm_base());
    xdg_positioner_set_size(positioner, scale_.logical_length(bounds_.width),
                            scale_.logical_length(bounds_.height));
    xdg_positioner_set_anchor_rect(positioner, x, y, 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_constraint_adjustment(positioner,
                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    xdg_surface_ = xdg_wm_base_get_xdg_surface(display_.wm_base(), surface_);
    xdg_surface_add_listener(xdg_surface_, &WindowListeners::kXdgSurface, this);
    popup_ = xdg_surface_get_popup(xdg_surface_, owner_->xdg_surface_, positioner);
    xdg_positioner_destroy(positioner);
    xdg_popup_add_listener(popup_, &WindowListeners::kPopup, this);
    if (seat != nullptr && serial != 0) {
        xdg_popup_grab(popup_, seat, serial);
    }
    wl_surface_commit(surface_);
}

void WaylandWindow::drop_role() {
    if (frame_ != nullptr) {
        wl_callback_destroy(frame_);
        frame_ = nullptr;
    }
    if (decoration_ != nullptr) {
        zxdg_toplevel_decoration_v1_destroy(decoration_);
        decoration_ = nullptr;
    }
    if (dialog_ != nullptr) {
        xdg_dialog_v1_destroy(dialog_);
        dialog_ = nullptr;
    }
    if (toplevel_ != nullptr) {
        xdg_toplevel_destroy(toplevel_);
        toplevel_ = nullptr;
    }
    if (popup_ != nullptr) {
        xdg_popup_destroy(popup_);
        popup_ = nullptr;
    }
    if (xdg_surface_ != nullptr) {
        xdg_surface_destroy(xdg_surface_);
        xdg_surface_ = nullptr;
        // A surface without a role shows nothing; its buffer goes with the next commit.
        wl_surface_attach(surface_, nullptr, 0, 0);
        wl_surface_commit(surface_);
    }
    configured_ = false;
    activated_ = false;
    pending_activated_ = false;
}

void WaylandWindow::tell_size() {
    if (toplevel_ == nullptr) {
        return;
    }
    // Equal least and greatest sizes: only the program sizes the window, so a tiling compositor
    // floats it rather than stretching it.
    const int width = scale_.logical_length(bounds_.width);
    const int height = scale_.logical_length(bounds_.height);
    xdg_toplevel_set_min_size(toplevel_, width, height);
    xdg_toplevel_set_max_size(toplevel_, width, height);
}

void WaylandWindow::set_bounds(PixelRect bounds) {
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    bounds_ = bounds;
    if (resized) {
        tell_size();
    }
}

SurfaceScale WaylandWindow::scale_for(const WaylandDisplay& display, double scale) {
    if (display.viewporter() == nullptr) {
        return SurfaceScale(scale, SurfaceScale::Viewporter::Absent);
    }
    return SurfaceScale(scale, display.fractional_scale_manager() != nullptr
                                   ? SurfaceScale::Viewporter::Always
                                   : SurfaceScale::Viewporter::Offered);
}

void WaylandWindow::set_scale(double scale) {
    drawn_scale_ = scale;
    scale_ = scale_for(display_, scale);
    if (scale_.method() == SurfaceScale::Method::Viewport && viewport_ == nullptr) {
        viewport_ = wp_viewporter_get_viewport(display_.viewporter(), surface_);
    }
    // Double-buffered: the size goes with the next commit, which brings the image at the scale.
    tell_size();
}

void WaylandWindow::follow_outputs() {
    if (popup_role_ || draw::scale_is_fixed()) {
        return;
    }
    double wanted = 0.0;
    if (fractional_ != nullptr) {
        wanted = preferred_scale_;
    } else {
        for (const wl_output* output : outputs_) {
            wanted = std::max(wanted, static_cast<double>(display_.scale_of(output)));
        }
    }
    if (wanted <= 0.0 || std::abs(wanted - asked_scale_) < 1e-6) {
        return;
    }
    asked_scale_ = wanted;
    Event event = window_event(EventKind::ScaleChanged, id_);
    event.scale = wanted;
    sink_.push(event);
}

void WaylandWindow::set_title(const std::string& utf8) {
    title_ = utf8;
    if (toplevel_ != nullptr) {
        xdg_toplevel_set_title(toplevel_, title_.c_str());
    }
}

void WaylandWindow::minimize() {
    if (toplevel_ != nullptr) {
        xdg_toplevel_set_minimized(toplevel_);
        minimized_ = true;
    }
}

void WaylandWindow::begin_move(wl_seat* seat, std::uint32_t serial) {
    if (toplevel_ != nullptr && seat != nullptr) {
        xdg_toplevel_move(toplevel_, seat, serial);
    }
}

void WaylandWindow::configured(std::uint32_t serial) {
    xdg_surface_ack_configure(xdg_surface_, serial);
    configured_ = true;
    if (pending_activated_ != activated_ && toplevel_ != nullptr) {
        activated_ = pending_activated_;
        if (activated_ && minimized_) {
            minimized_ = false;
            sink_.push(window_event(EventKind::Restored, id_));
        }
        sink_.push(window_event(activated_ ? EventKind::FocusGained : EventKind::FocusLost, id_));
    }
    if (pending_refused_ && shown_slot_) {
        // No commit answers a configure whose state a shown window refused: the compositor would
        // take the commit as the state's acceptance and keep the place it gave the state (KWin
        // leaves a window refused full screen at the output's corner). Its answer to the unset
        // request is a new configure, and the commit answers that one. A window not yet shown
        // commits its first image all the same, so that a compositor that insists on the state
        // still shows it.
        return;
    }
    if (pending_) {
        draw_pending();
    } else if (frame_ == nullptr) {
        // A configure asks for a commit in answer, even when the image is unchanged.
        wl_surface_commit(surface_);
    }
}

void WaylandWindow::present(const draw::Surface& image) {
    pending_ = image;
    draw_pending();
}

void WaylandWindow::frame_done() {
    wl_callback_destroy(frame_);
    frame_ = nullptr;
    draw_pending();
}

void WaylandWindow::draw_pending() {
    if (!configured_ || frame_ != nullptr || !pending_ || pending_->width <= 0 ||
        pending_->height <= 0) {
        return;
    }
    const int width = scale_.buffer_length(pending_->width);
    const int height = scale_.buffer_length(pending_->height);
    const PixelRect damage = damage_of(*pending_, width, height);
    if (is_empty(damage)) {
        pending_.reset();  // The compositor already shows this image.
        return;
    }
    const auto pick = slots_.pick(width, height);
    if (!pick) {
        return;  // Both buffers are with the compositor: the image waits for a release.
    }
    const std::size_t slot = pick->slot;
    if (pick->action == BufferSlots::Action::Create) {
        auto buffer = ShmBuffer::create(display_.shm(), width, height, [this, slot] {
            slots_.released(slot);
            draw_pending();
        });
        if (!buffer) {
            pending_.reset();
            return;
        }
        buffers_[slot] = std::move(buffer).value();
        slots_.created(slot, width, height);
    }
    ShmBuffer& buffer = *buffers_[slot];
    copy_into(buffer, *pending_);
    wl_surface_attach(surface_, buffer.buffer(), 0, 0);
    if (scale_.method() == SurfaceScale::Method::Viewport) {
        assert(viewport_ != nullptr);  // Made with the window or by set_scale.
        if (told_buffer_scale_ != 1) {
            wl_surface_set_buffer_scale(surface_, 1);
            told_buffer_scale_ = 1;
        }
        wp_viewport_set_destination(viewport_, scale_.logical_length(pending_->width),
                                    scale_.logical_length(pending_->height));
        destination_set_ = true;
    } else {
        if (destination_set_) {
            // The viewport from an earlier fractional scale would stretch the buffer: unset.
            wp_viewport_set_destination(viewport_, -1, -1);
            destination_set_ = false;
        }
        wl_surface_set_buffer_scale(surface_, scale_.buffer_scale());
        told_buffer_scale_ = scale_.buffer_scale();
    }
    wl_surface_damage_buffer(surface_, damage.x, damage.y, damage.width, damage.height);
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
    wl_surface_commit(surface_);
    slots_.attached(slot);
    shown_slot_ = slot;
    pending_.reset();
}

PixelRect WaylandWindow::damage_of(const draw::Surface& image, int buffer_width,
                                   int buffer_height) const {
    const PixelRect whole{0, 0, buffer_width, buffer_height};
    if (!shown_slot_ || buffers_[*shown_slot_] == nullptr) {
        return whole;
    }
    const ShmBuffer& shown = *buffers_[*shown_slot_];
    if (shown.width() != buffer_width || shown.height() != buffer_height) {
        return whole;
    }
    PixelRect changed = changed_area(image, shown.pixels(), shown.width());
    if (is_empty(changed)) {
        return changed;
    }
    // The padding right of and below the image repeats its edge: it changes with the edge.
    if (changed.x + changed.width == image.width) {
        changed.width = buffer_width - changed.x;
    }
    if (changed.y + changed.height == image.height) {
        changed.height = buffer_height - changed.y;
    }
    return changed;
}

void WaylandWindow::copy_into(ShmBuffer& buffer, const draw::Surface& image) const {
    assert(buffer.width() >= image.width && buffer.height() >= image.height);
    const auto row_bytes = static_cast<std::size_t>(image.width) * sizeof(draw::Pixel);
    for (int y = 0; y < buffer.height(); ++y) {
        // The padding below and right of the image repeats its last row and column.
        const int from = std::min(y, image.height - 1);
        std::uint32_t* target = buffer.pixels() + static_cast<std::size_t>(y) * buffer.width();
        const draw::Pixel* source =
            image.pixels.data() + static_cast<std::size_t>(from) * image.width;
        std::memcpy(target, source, row_bytes);
        std::fill(target + image.width, target + buffer.width(), source[image.width - 1]);
    }
}

}  // namespace plat::driver::wayland
