#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/draw/surface.h"
#include "platform/driver/driver.h"
#include "platform/driver/wayland/buffer_slots.h"
#include "platform/driver/wayland/event_sink.h"
#include "platform/driver/wayland/shm_buffer.h"
#include "platform/driver/wayland/surface_scale.h"
#include "platform/driver/wayland/wayland_display.h"

struct xdg_surface;
struct xdg_toplevel;
struct xdg_popup;
struct zxdg_toplevel_decoration_v1;
struct wp_viewport;
struct wp_fractional_scale_v1;
struct xdg_dialog_v1;
struct gtk_surface1;

namespace plat::driver::wayland {

// One window of the program on the compositor: a wl_surface that is an xdg_toplevel (frame and
// caption drawn by the platform, so decorated by the client) or, for a popup menu, an xdg_popup
// of its owner. The role exists while the window is shown. Images go through two shared-memory
// buffers and are drawn no faster than the compositor shows them: while a frame is pending only
// the latest image is kept.
class WaylandWindow {
public:
    // A hidden window. `owner` (may be null) must outlive it or be forgotten first.
    static Result<std::unique_ptr<WaylandWindow>> create(NativeWindow id, const WindowSpec& wanted,
                                                         WaylandWindow* owner,
                                                         const WaylandDisplay& display,
                                                         SurfaceScale scale, EventSink& sink);
    ~WaylandWindow();
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    // The window that a surface of the compositor's events belongs to, or null (another
    // surface, such as the cursor's).
    static WaylandWindow* of_surface(wl_surface* surface);

    NativeWindow id() const { return id_; }
    wl_surface* surface() const { return surface_; }
    bool is_popup() const { return popup_role_; }
    WaylandWindow* owner() const { return owner_; }
    void forget_owner() { owner_ = nullptr; }
    // The top-level window at the root of the owner chain of a popup; the window itself else.
    const WaylandWindow& root() const;
    const SurfaceScale& scale() const { return scale_; }
    // From now on the window's images are at `scale`: the driver calls this as it hands the
    // platform the EventKind::ScaleChanged that asked for it, so that the next image, laid out
    // at the new scale, is shown at the window's logical size.
    void set_scale(double scale);
    // The scale the window's images are at: its creation's, then the last set_scale's.
    double drawn_scale() const { return drawn_scale_; }
    // How a window at `scale` is shown on this compositor.
    static SurfaceScale scale_for(const WaylandDisplay& display, double scale);
    PixelRect bounds() const { return bounds_; }
    // Looks again at the scale the compositor wants for a top-level window, and sends
    // EventKind::ScaleChanged when it differs from the last one asked for: where the compositor
    // offers wp_fractional_scale_v1 its preferred scale, else the greatest integer scale of the
    // outputs the window is on (none: no change). Nothing changes while the environment fixes
    // the program's scale; popups keep their owner's scale from when they opened.
    void follow_outputs();

    // Shows the window: makes its role (a popup grabs the input with `serial` when it is not 0).
    void show(wl_seat* seat, std::uint32_t serial);
    // Hides the window: drops its role.
    void hide() { drop_role(); }
    void set_bounds(PixelRect bounds);
    void set_title(const std::string& utf8);
    // Asks the compositor to minimise the window. It never says whether it did nor when the
    // window comes back (some compositors, sway among them, do not minimise at all): the window
    // counts as minimised until it is activated again or takes input.
    void minimize();
    bool is_minimized() const { return minimized_; }
    void restored() { minimized_ = false; }
    void set_drag_area(PixelRect caption) { drag_area_ = caption; }
    bool in_drag_area(int x, int y) const { return contains(drag_area_, x, y); }
    // Hands a drag of the caption to the compositor.
    void begin_move(wl_seat* seat, std::uint32_t serial);
    void present(const draw::Surface& image);

private:
    WaylandWindow(NativeWindow id, const WindowSpec& wanted, WaylandWindow* owner,
                  const WaylandDisplay& display, SurfaceScale scale, EventSink& sink);
    void make_toplevel();
    void make_popup(wl_seat* seat, std::uint32_t serial);
    // Marks a modal window modal to its parent, through xdg-dialog-v1 where the compositor
    // offers it, else mutter's gtk_shell1; compositors centre such a dialog over its parent.
    void mark_modal();
    void drop_role();
    void tell_size();
    void draw_pending();
    void copy_into(ShmBuffer& buffer, const draw::Surface& image) const;
    // The part of the buffer that the image changes against what the compositor shows now; the
    // whole buffer when it shows nothing of this size. Empty when nothing changes.
    PixelRect damage_of(const draw::Surface& image, int buffer_width, int buffer_height) const;
    void configured(std::uint32_t serial);
    void frame_done();

    static const wl_surface_listener kSurfaceListener;
    static const wl_callback_listener kFrameListener;

    NativeWindow id_;
    bool popup_role_;
    bool modal_;  // Owned and modal (WindowSpec::modal).
    WaylandWindow* owner_;
    const WaylandDisplay& display_;
    SurfaceScale scale_;
    EventSink& sink_;
    PixelRect bounds_;
    std::string title_;
    PixelRect drag_area_{};

    wl_surface* surface_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    bool destination_set_ = false;  // Whether the viewport's destination is set.
    int told_buffer_scale_ = 1;     // The wl_surface buffer scale last set.
    wp_fractional_scale_v1* fractional_ = nullptr;
    xdg_surface* xdg_surface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    xdg_popup* popup_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    xdg_dialog_v1* dialog_ = nullptr;      // While a modal window has its role.
    gtk_surface1* gtk_surface_ = nullptr;  // From the first marking on, for the surface's life.
    wl_callback* frame_ = nullptr;

    bool configured_ = false;
    bool minimized_ = false;
    bool activated_ = false;          // As last reported to the platform.
    bool pending_activated_ = false;  // As the latest toplevel configure says.
    // The latest toplevel configure has a state that the window refused (full screen,
    // maximised): once the window is shown, its surface configure is acknowledged without a
    // commit.
    bool pending_refused_ = false;
    BufferSlots slots_;
    std::array<std::unique_ptr<ShmBuffer>, BufferSlots::kCount> buffers_;
    std::optional<draw::Surface> pending_;  // The latest image not yet handed over.
    // The slot whose buffer the compositor shows now (attached last), if any.
    std::optional<std::size_t> shown_slot_;
    double preferred_scale_ = 0.0;
    double asked_scale_;  // The scale last asked for: the creation's, then the last event's.
    double drawn_scale_;  // See drawn_scale().
    std::vector<wl_output*> outputs_;  // The outputs the surface is on.

    friend struct WindowListeners;
};

}  // namespace plat::driver::wayland
