#include "tests/lanes/mutter_input.h"

#include <gio/gio.h>
#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace quorvane::test {
namespace {

constexpr const char* kService = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kSessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";
constexpr int kTimeoutMs = 5000;
// mutter adds the session's keyboard and pointer to the seat at their first event, and that event
// is lost: a Shift, which types nothing, makes the keyboard, and a motion by nothing the pointer;
// clients have bound them after a moment.
constexpr std::uint32_t kShiftKeysym = 0xFFE1;
constexpr auto kSettle = std::chrono::milliseconds(300);

// Calls the method and gives its reply (owned by the caller), or null after saying why.
GVariant* call(GDBusConnection* bus, const std::string& path, const char* interface,
               const char* method, GVariant* arguments) {
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus, kService, path.c_str(), interface, method, arguments,
                                    nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error);
    if (reply == nullptr) {
        std::fprintf(stderr, "mutter %s: %s\n", method, error->message);
        g_error_free(error);
    }
    return reply;
}

}  // namespace

MutterInput::MutterInput() {
    GError* error = nullptr;
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus_ == nullptr) {
        std::fprintf(stderr, "session bus: %s\n", error->message);
        g_error_free(error);
        return;
    }
    GVariant* created =
        call(bus_, "/org/gnome/Mutter/RemoteDesktop", kService, "CreateSession", nullptr);
    if (created == nullptr) {
        return;
    }
    const gchar* path = nullptr;
    g_variant_get(created, "(&o)", &path);
    const std::string session = path;
    g_variant_unref(created);
    if (GVariant* started = call(bus_, session, kSessionInterface, "Start", nullptr)) {
        g_variant_unref(started);
        session_ = session;
        const Key shift{kShiftKeysym, 0};
        send({{shift, true}, {shift, false}});
        move_by(0.0, 0.0);
        std::this_thread::sleep_for(kSettle);
    }
}

MutterInput::~MutterInput() {
    if (!session_.empty()) {
        // Quietly: a test may have ended mutter, and the session with it.
        GVariant* stopped = g_dbus_connection_call_sync(
            bus_, kService, session_.c_str(), kSessionInterface, "Stop", nullptr, nullptr,
            G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, nullptr);
        if (stopped != nullptr) {
            g_variant_unref(stopped);
        }
    }
    if (bus_ != nullptr) {
        g_object_unref(bus_);
    }
}

bool MutterInput::move_by(double dx, double dy) {
    return notify("NotifyPointerMotionRelative", g_variant_new("(dd)", dx, dy));
}

bool MutterInput::left_button(bool press) {
    return notify("NotifyPointerButton", g_variant_new("(ib)", BTN_LEFT, press ? TRUE : FALSE));
}

bool MutterInput::left_tap() {
    if (!ready()) {
        return false;
    }
    // Both calls go out before either answer is awaited; each answer counts one down.
    struct Pending {
        int calls = 2;
        int refused = 0;
    } pending;
    const GAsyncReadyCallback answered = [](GObject* bus, GAsyncResult* result, gpointer data) {
        auto* waiting = static_cast<Pending*>(data);
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
        if (reply != nullptr) {
            g_variant_unref(reply);
        } else {
            ++waiting->refused;
        }
        --waiting->calls;
    };
    for (const bool press : {true, false}) {
        g_dbus_connection_call(bus_, kService, session_.c_str(), kSessionInterface,
                               "NotifyPointerButton",
                               g_variant_new("(ib)", BTN_LEFT, press ? TRUE : FALSE), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, answered, &pending);
    }
    // Each call ends within its timeout, answered or not.
    while (pending.calls > 0) {
        g_main_context_iteration(nullptr, TRUE);
    }
    return pending.refused == 0;
}

bool MutterInput::notify(const char* method, GVariant* arguments) {
    if (!ready()) {
        g_variant_unref(g_variant_ref_sink(arguments));
        return false;
    }
    GVariant* reply = call(bus_, session_, kSessionInterface, method, arguments);
    if (reply == nullptr) {
        return false;
    }
    g_variant_unref(reply);
    return true;
}

bool MutterInput::send(const std::vector<KeyStep>& steps) {
    for (const KeyStep& step : steps) {
        if (!notify("NotifyKeyboardKeysym",
                    g_variant_new("(ub)", step.key.keysym, step.press ? TRUE : FALSE))) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvane::test
