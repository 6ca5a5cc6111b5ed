/*
 * Connects to the Wayland compositor, binds the globals the driver can use and keeps a record of
 * each output. Registry events drive it: bind() stores a proxy by interface name, add_output()
 * attaches listeners that write into an Output, and remove() undoes that for an output that goes
 * away. The scale and size queries are computed from those records on each call. An optional
 * global that was not offered stays null, which callers must check, while connect() fails if a
 * required one is missing.
 */
#include "platform/driver/wayland/wayland_display.h"

#include <fractional-scale-v1-client-protocol.h>
#include <gtk-shell-client-protocol.h>
#include <primary-selection-unstable-v1-client-protocol.h>
#include <text-input-unstable-v3-client-protocol.h>
#include <unistd.h>
#include <viewporter-client-protocol.h>
#include <xdg-activation-v1-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-dialog-v1-client-protocol.h>
#include <xdg-output-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace plat::driver::wayland {
namespace {

// The versions this driver speaks; a compositor's older version is taken as it is.
constexpr std::uint32_t kCompositorVersion = 4;  // wl_surface.damage_buffer
constexpr std::uint32_t kSeatVersion = 5;        // wl_keyboard.release, wl_pointer.frame
constexpr std::uint32_t kOutputVersion = 2;      // wl_output.scale and done
constexpr std::uint32_t kWmBaseVersion = 2;
// WaylandClipboard's destructor relies on the bound version to choose between release, which came
// with version 2, and a plain destroy.
constexpr std::uint32_t kDataDeviceVersion = 3;
// Version 2 adds the name and description events, so the listener below needs handlers for them
// even though they do nothing.
constexpr std::uint32_t kXdgOutputVersion = 2;

// Binds at the lower of the two versions: offered 3 and wanted 4 gives 3, offered 6 and wanted 4
// gives 4. Asking for more than was offered is a protocol error that ends the connection, and
// taking more than wanted could bring events that the listeners have no handler for. T must be the
// type that `interface` describes, because the cast is unchecked.
template <class T>
T* bind_global(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
               std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// gtk_shell1 says which of GTK's extras the shell has; none of them concerns this driver.
const gtk_shell1_listener kGtkShellListener{
    [](void*, gtk_shell1*, std::uint32_t) {},
};

// A null proxy stands for a global that was never bound; libwayland's destroy functions do not
// accept null.
template <class T>
void destroy_if(T* proxy, void (*destroy)(T*)) {
    if (proxy != nullptr) {
        destroy(proxy);
    }
}

// The pong must carry the ping's serial; a compositor may treat a client that does not answer as
// hung.
void ping(void*, xdg_wm_base* base, std::uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmBaseListener{&ping};

void output_geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t, const char*, const char*, std::int32_t) {}

void output_mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                 std::int32_t height, std::int32_t) {
    // A compositor may list modes that are not in use, and one of those must not overwrite the
    // current size.
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) {
        return;
    }
    auto* output = static_cast<WaylandDisplay::Output*>(data);
    output->mode_width = std::max(0, width);
    output->mode_height = std::max(0, height);
}

// Mode and scale events arrive one by one, so watchers are told here, once the set is complete.
// `changed` points to the display's outputs_changed_, which is empty until watch_outputs() is
// called and again after it is given nullptr, hence both tests.
void output_done(void* data, wl_output*) {
    const auto* output = static_cast<WaylandDisplay::Output*>(data);
    if (output->changed != nullptr && *output->changed) {
        (*output->changed)();
    }
}

// The lower bound also protects logical_width() and logical_height(), which divide by this value.
// A factor of 0 is stored as 1, and 20 as 16.
void output_scale(void* data, wl_output*, std::int32_t factor) {
    // The protocol says positive; anything else counts as 1.
    static_cast<WaylandDisplay::Output*>(data)->scale = std::clamp(factor, 1, 16);
}

void xdg_output_position(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
// Negative sizes become 0, which the readers of these fields take as "not known" and answer from
// the mode instead.
void xdg_output_size(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* output = static_cast<WaylandDisplay::Output*>(data);
    output->logical_width = std::max(0, width);
    output->logical_height = std::max(0, height);
}
void xdg_output_done(void*, zxdg_output_v1*) {}
void xdg_output_name(void*, zxdg_output_v1*, const char*) {}
void xdg_output_description(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener{&xdg_output_position, &xdg_output_size,
                                                 &xdg_output_done, &xdg_output_name,
                                                 &xdg_output_description};

// An output's scale as the compositor draws it. Modes are in the output's own orientation and
// logical sizes in the desktop's, so the longer sides are compared.
double fractional_scale(const WaylandDisplay::Output& output) {
    // A 3840x2160 mode shown as 2560x1440 gives 3840 / 2560 = 1.5. Turned to portrait, the logical
    // size is 1440x2560 and the longer sides still give 1.5, where comparing widths would give
    // about 2.67.
    const int physical = std::max(output.mode_width, output.mode_height);
    const int logical = std::max(output.logical_width, output.logical_height);
    // Without both sizes there is no ratio to take, so the integer scale stands in, and the
    // division below cannot be by zero.
    if (physical <= 0 || logical <= 0) {
        return output.scale;
    }
    return static_cast<double>(physical) / logical;
}

// Fills both the name and the description slot of the listener. Those events came with version 4
// of wl_output, above the version bound here.
void output_text(void*, wl_output*, const char*) {}

}  // namespace

// The handlers are matched to events by position, so their order must follow the protocol:
// geometry, mode, done, scale, name, description.
const wl_output_listener WaylandDisplay::kOutputListener{
    &output_geometry, &output_mode, &output_done, &output_scale, &output_text, &output_text};

// The numeric `name` identifies a global in both events: add_output() stores it so that remove()
// can find the output again when the second event comes.
const wl_registry_listener WaylandDisplay::kRegistryListener{
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t version) {
        static_cast<WaylandDisplay*>(data)->bind(registry, name, interface, version);
    },
    [](void* data, wl_registry*, std::uint32_t name) {
        static_cast<WaylandDisplay*>(data)->remove(name);
    },
};

const wl_seat_listener WaylandDisplay::kSeatListener{
    [](void* data, wl_seat*, std::uint32_t capabilities) {
        auto* self = static_cast<WaylandDisplay*>(data);
        // The bits are kept even when nobody is watching yet, so that watch_seat() can pass them
        // on to a watcher that registers later.
        self->seat_capabilities_ = capabilities;
        if (self->seat_changed_) {
            self->seat_changed_(capabilities);
        }
    },
    [](void*, wl_seat*, const char*) {},
};

// An empty function ends the watching and is not called. WaylandDriver's destructor uses this
// before it frees the keyboard and pointer that its callback would touch.
void WaylandDisplay::watch_seat(std::function<void(std::uint32_t)> changed) {
    seat_changed_ = std::move(changed);
    if (seat_changed_) {
        seat_changed_(seat_capabilities_);
    }
}

Result<std::unique_ptr<WaylandDisplay>> WaylandDisplay::connect() {
    // libwayland writes its own complaints on standard error (no XDG_RUNTIME_DIR, a protocol
    // error); the program's one line says what matters instead, and a fallback to X11 is silent.
    wl_log_set_handler_client([](const char*, va_list) {});
    // With null, libwayland takes the name from WAYLAND_DISPLAY, or wayland-0 if that is unset;
    // the error text below follows the same rule.
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        return Error{std::string("cannot connect to the Wayland compositor ") +
                     (name != nullptr ? name : "wayland-0") + ": " + std::strerror(errno)};
    }
    // From here `self` owns the connection, so each early return below also frees the bound
    // proxies and disconnects through the destructor.
    std::unique_ptr<WaylandDisplay> self(new WaylandDisplay(display));
    self->registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(self->registry_, &kRegistryListener, self.get());
    // The first roundtrip binds the globals; the second reads the outputs' scales and sizes.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        return Error{"the Wayland compositor closed the connection at start-up"};
    }
    // These three are the globals whose absence is fatal. The check has to wait for the
    // roundtrips, since bind() fills the fields while events are dispatched.
    if (self->compositor_ == nullptr || self->shm_ == nullptr || self->wm_base_ == nullptr) {
        return Error{"the Wayland compositor offers no xdg-shell windows in shared memory"};
    }
    return self;
}

// Objects made from these globals by other classes have to be gone before this runs, as their
// proxies need the live connection. WaylandDriver's destructor resets its windows and devices
// first for that reason.
WaylandDisplay::~WaylandDisplay() {
    for (const auto& output : outputs_) {
        if (output->xdg_output != nullptr) {
            zxdg_output_v1_destroy(output->xdg_output);
        }
        wl_output_destroy(output->output);
    }
    // Each global's proxy is freed before the connection goes (a bound global left to the
    // disconnect would leak its proxy).
    destroy_if(primary_selection_manager_, &zwp_primary_selection_device_manager_v1_destroy);
    destroy_if(text_input_manager_, &zwp_text_input_manager_v3_destroy);
    destroy_if(activation_, &xdg_activation_v1_destroy);
    destroy_if(dialog_manager_, &xdg_wm_dialog_v1_destroy);
    destroy_if(gtk_shell_, &gtk_shell1_destroy);
    destroy_if(fractional_scale_manager_, &wp_fractional_scale_manager_v1_destroy);
    destroy_if(viewporter_, &wp_viewporter_destroy);
    destroy_if(output_manager_, &zxdg_output_manager_v1_destroy);
    destroy_if(decoration_manager_, &zxdg_decoration_manager_v1_destroy);
    destroy_if(data_device_manager_, &wl_data_device_manager_destroy);
    destroy_if(seat_, &wl_seat_destroy);
    destroy_if(wm_base_, &xdg_wm_base_destroy);
    destroy_if(shm_, &wl_shm_destroy);
    destroy_if(compositor_, &wl_compositor_destroy);
    destroy_if(registry_, &wl_registry_destroy);
    wl_display_disconnect(display_);
}

void WaylandDisplay::bind(wl_registry* registry, std::uint32_t name, const char* interface,
                          std::uint32_t version) {
    // A string is built so that the comparisons below test the text, not the pointers. An
    // interface that matches no branch is left unbound.
    const std::string which(interface);
    if (which == wl_compositor_interface.name) {
        compositor_ = bind_global<wl_compositor>(registry, name, &wl_compositor_interface, version,
                                                 kCompositorVersion);
    } else if (which == wl_shm_interface.name) {
        shm_ = bind_global<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (which == xdg_wm_base_interface.name) {
        wm_base_ = bind_global<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version,
                                            kWmBaseVersion);
        // The listener is attached right after the bind, before control returns to the dispatcher,
        // so no ping can be missed. It needs no state, hence the null data.
        xdg_wm_base_add_listener(wm_base_, &kWmBaseListener, nullptr);
    } else if (which == wl_seat_interface.name && seat_ == nullptr) {
        // The first seat announced is the one used. A further seat fails the null test in this
        // branch's condition, matches no later branch and is ignored.
        seat_ = bind_global<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        wl_seat_add_listener(seat_, &kSeatListener, this);
    } else if (which == wl_output_interface.name) {
        add_output(registry, name, version);
    } else if (which == wl_data_device_manager_interface.name) {
        data_device_manager_ = bind_global<wl_data_device_manager>(
            registry, name, &wl_data_device_manager_interface, version, kDataDeviceVersion);
    } else if (which == zxdg_decoration_manager_v1_interface.name) {
        decoration_manager_ = bind_global<zxdg_decoration_manager_v1>(
            registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
    } else if (which == zxdg_output_manager_v1_interface.name) {
        output_manager_ = bind_global<zxdg_output_manager_v1>(
            registry, name, &zxdg_output_manager_v1_interface, version, kXdgOutputVersion);
        // Globals come in no fixed order. Outputs announced before this manager get their
        // xdg_output here, and those announced after it get theirs in add_output().
        for (const auto& output : outputs_) {
            watch_xdg_output(*output);
        }
    } else if (which == wp_viewporter_interface.name) {
        viewporter_ =
            bind_global<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
    } else if (which == wp_fractional_scale_manager_v1_interface.name) {
        fractional_scale_manager_ = bind_global<wp_fractional_scale_manager_v1>(
            registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (which == zwp_text_input_manager_v3_interface.name) {
        text_input_manager_ = bind_global<zwp_text_input_manager_v3>(
            registry, name, &zwp_text_input_manager_v3_interface, version, 1);
    } else if (which == zwp_primary_selection_device_manager_v1_interface.name) {
        primary_selection_manager_ = bind_global<zwp_primary_selection_device_manager_v1>(
            registry, name, &zwp_primary_selection_device_manager_v1_interface, version, 1);
    } else if (which == xdg_activation_v1_interface.name) {
        activation_ = bind_global<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface,
                                                     version, 1);
    } else if (which == xdg_wm_dialog_v1_interface.name) {
        dialog_manager_ =
            bind_global<xdg_wm_dialog_v1>(registry, name, &xdg_wm_dialog_v1_interface, version, 1);
    } else if (which == gtk_shell1_interface.name) {
        // Version 1 has set_modal; its capabilities event says nothing this driver uses.
        gtk_shell_ = bind_global<gtk_shell1>(registry, name, &gtk_shell1_interface, version, 1);
        gtk_shell1_add_listener(gtk_shell_, &kGtkShellListener, nullptr);
    }
}

void WaylandDisplay::add_output(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
    if (version < kOutputVersion) {
        return;  // Without the scale event the output says nothing this driver needs.
    }
    auto output = std::make_unique<Output>();
    output->name = name;
    // This is the address of the member, not a copy of the function, so a watcher set or cleared
    // later takes effect for outputs that already exist.
    output->changed = &outputs_changed_;
    output->output =
        bind_global<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion);
    // The listener keeps the raw pointer. Moving the unique_ptr into the vector below, or the
    // vector growing, does not move the Output itself.
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    watch_xdg_output(*output);
    outputs_.push_back(std::move(output));
}

// Both bind() and add_output() call this, whichever global comes second. The test makes it do
// nothing while the manager is missing or when the output already has its xdg_output, so none is
// created twice.
void WaylandDisplay::watch_xdg_output(Output& output) {
    if (output_manager_ == nullptr || output.xdg_output != nullptr) {
        return;
    }
    output.xdg_output = zxdg_output_manager_v1_get_xdg_output(output_manager_, output.output);
    zxdg_output_v1_add_listener(output.xdg_output, &kXdgOutputListener, &output);
}

void WaylandDisplay::remove(std::uint32_t name) {
    const auto gone = std::find_if(outputs_.begin(), outputs_.end(),
                                   [name](const auto& output) { return output->name == name; });
    // The registry reports the removal of globals of each kind here, but only outputs are tracked
    // by name. For another global the call does nothing, and its proxy stays until the destructor.
    if (gone == outputs_.end()) {
        return;
    }
    // Both proxies are destroyed before the Output is erased, because their listeners hold a
    // pointer to it and a later event would write into freed memory. The xdg_output goes first, as
    // it was made from the wl_output.
    if ((*gone)->xdg_output != nullptr) {
        zxdg_output_v1_destroy((*gone)->xdg_output);
    }
    wl_output_destroy((*gone)->output);
    outputs_.erase(gone);
}

// A null or already removed output matches nothing and gets 1, so callers can divide by the
// result.
int WaylandDisplay::scale_of(const wl_output* output) const {
    for (const auto& known : outputs_) {
        if (known->output == output) {
            return known->scale;
        }
    }
    return 1;
}

double WaylandDisplay::desktop_scale() const {
    // Starting at 1.0 gives the answer for no outputs and keeps the result from falling below 1: a
    // 1920 pixel mode shown as 2560 logical has a ratio of 0.75 and counts as 1. Outputs at 1.0
    // and 1.5 give 1.5.
    double greatest = 1.0;
    for (const auto& output : outputs_) {
        const double scale =
            fractional_scale_manager_ != nullptr ? fractional_scale(*output) : output->scale;
        greatest = std::max(greatest, scale);
    }
    return greatest;
}

// An output without a logical size is estimated from its mode and integer scale: 3840 pixels at
// scale 2 count as 1920. The fallback applies only if no output yields a positive width.
int WaylandDisplay::logical_width() const {
    int width = 0;
    for (const auto& output : outputs_) {
        width = std::max(width, output->logical_width > 0 ? output->logical_width
                                                          : output->mode_width / output->scale);
    }
    return width > 0 ? width : 1024;
}

// The height is maximised separately from the width, so the two can come from different outputs:
// 2560x1440 beside 1080x1920 gives 2560 by 1920.
int WaylandDisplay::logical_height() const {
    int height = 0;
    for (const auto& output : outputs_) {
        height = std::max(height, output->logical_height > 0 ? output->logical_height
                                                             : output->mode_height / output->scale);
    }
    return height > 0 ? height : 768;
}

void WaylandDisplay::end_on_lost_connection() const {
    // This stays null unless libwayland reports a protocol error and knows the object concerned.
    // The test below relies on that to choose between the detailed line and the general one.
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_error(display_) == EPROTO
                                   ? wl_display_get_protocol_error(display_, &interface, &id)
                                   : 0;
    if (interface != nullptr) {
        std::fprintf(stderr,
                     "%s: the Wayland compositor closed the connection: error %u on %s@%u\n",
                     program_invocation_short_name, code, interface->name, id);
    } else {
        std::fprintf(stderr, "%s: the connection to the Wayland compositor was lost\n",
                     program_invocation_short_name);
    }
    std::fflush(stderr);
    // _exit() runs no static destructors or atexit handlers, which might still use the dead
    // connection. It does not flush stdio either, so stderr is flushed just before.
    _exit(1);
}

}  // namespace plat::driver::wayland
