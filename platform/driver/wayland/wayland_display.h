#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/result.h"

struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;
struct xdg_activation_v1;
struct xdg_wm_dialog_v1;
struct gtk_shell1;
struct zwp_text_input_manager_v3;
struct zwp_primary_selection_device_manager_v1;

namespace plat::driver::wayland {

// The connection to the compositor and the globals it offers, bound once at start-up. The
// compositor, shared memory and xdg-shell are required; everything else is used where offered.
class WaylandDisplay {
public:
    // One output as the compositor describes it. Sizes are 0 until it has said them.
    struct Output {
        std::uint32_t name = 0;  // The registry's name of the global.
        wl_output* output = nullptr;
        zxdg_output_v1* xdg_output = nullptr;
        int scale = 1;       // wl_output.scale, at least 1.
        int mode_width = 0;  // The current mode's width in pixels.
        int mode_height = 0;
        int logical_width = 0;  // zxdg_output_v1's logical size.
        int logical_height = 0;
        // Called when the compositor has said all of a change of the output (wl_output.done).
        const std::function<void()>* changed = nullptr;
    };

    // Connects to the compositor that WAYLAND_DISPLAY names and binds its globals. Fails with a
    // one-line reason when there is none or it lacks what every window needs.
    static Result<std::unique_ptr<WaylandDisplay>> connect();
    ~WaylandDisplay();
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    xdg_wm_base* wm_base() const { return wm_base_; }
    wl_seat* seat() const { return seat_; }
    wl_data_device_manager* data_device_manager() const { return data_device_manager_; }
    zxdg_decoration_manager_v1* decoration_manager() const { return decoration_manager_; }
    wp_viewporter* viewporter() const { return viewporter_; }
    wp_fractional_scale_manager_v1* fractional_scale_manager() const {
        return fractional_scale_manager_;
    }
    xdg_activation_v1* activation() const { return activation_; }
    // Where a modal dialog is marked modal to its parent: xdg-dialog-v1, else mutter's
    // gtk_shell1 (either may be null).
    xdg_wm_dialog_v1* dialog_manager() const { return dialog_manager_; }
    gtk_shell1* gtk_shell() const { return gtk_shell_; }
    zwp_text_input_manager_v3* text_input_manager() const { return text_input_manager_; }
    zwp_primary_selection_device_manager_v1* primary_selection_manager() const {
        return primary_selection_manager_;
    }

    // Calls `changed` with the seat's devices (wl_seat capability bits) now, and again each time
    // they change. The seat is listened to from the moment it is bound: the compositor names its
    // devices once, right after the bind, and an event for a proxy without a listener is lost.
    void watch_seat(std::function<void(std::uint32_t)> changed);

    const std::vector<std::unique_ptr<Output>>& outputs() const { return outputs_; }
    // Calls `changed` each time an output has changed (its scale, its mode), once the compositor
    // has said all of the change.
    void watch_outputs(std::function<void()> changed) { outputs_changed_ = std::move(changed); }
    // The integer scale (wl_output.scale) of an output, or 1 for one that is not known.
    int scale_of(const wl_output* output) const;
    // The scale of the desktop: the greatest among the outputs. Where the compositor scales
    // fractionally (it offers wp_fractional_scale_manager_v1), an output's scale is its mode's
    // width over its logical width (1.5 and the like); otherwise its integer wl_output.scale.
    double desktop_scale() const;
    // The greatest output's logical size (1024 x 768 before any output is known).
    int logical_width() const;
    int logical_height() const;

    // Ends the process with one line on standard error and exit status 1: the compositor has
    // gone (or closed the connection over a protocol error, which the line then names), and no
    // window of the program can be shown any more.
    [[noreturn]] void end_on_lost_connection() const;

private:
    explicit WaylandDisplay(wl_display* display) : display_(display) {}
    void bind(wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version);
    void add_output(wl_registry* registry, std::uint32_t name, std::uint32_t version);
    void remove(std::uint32_t name);
    void watch_xdg_output(Output& output);

    static const wl_registry_listener kRegistryListener;
    static const wl_output_listener kOutputListener;
    static const wl_seat_listener kSeatListener;

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xdg_wm_base* wm_base_ = nullptr;
    wl_seat* seat_ = nullptr;
    std::uint32_t seat_capabilities_ = 0;  // wl_seat's capability bits, as last said.
    std::function<void(std::uint32_t)> seat_changed_;
    wl_data_device_manager* data_device_manager_ = nullptr;
    zxdg_decoration_manager_v1* decoration_manager_ = nullptr;
    zxdg_output_manager_v1* output_manager_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractional_scale_manager_ = nullptr;
    xdg_activation_v1* activation_ = nullptr;
    xdg_wm_dialog_v1* dialog_manager_ = nullptr;
    gtk_shell1* gtk_shell_ = nullptr;
    zwp_text_input_manager_v3* text_input_manager_ = nullptr;
    zwp_primary_selection_device_manager_v1* primary_selection_manager_ = nullptr;
    // Each output's listeners hold a pointer to it: it stays where it is until removed.
    std::vector<std::unique_ptr<Output>> outputs_;
    std::function<void()> outputs_changed_;
};

}  // namespace plat::driver::wayland
