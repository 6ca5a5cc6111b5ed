// The desktop portal's settings, read from a portal on a private session bus: a stand-in portal
// on a thread of the test answers ReadAll and sends SettingChanged, as xdg-desktop-portal does.

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/driver/desktop/settings_following_driver.h"
#include "platform/driver/headless/headless_driver.h"
#include "tests/dbus/private_session_bus.h"

namespace plat::driver::desktop::test {
namespace {

using namespace std::chrono_literals;
using plat::test::PrivateSessionBus;

// Appends one key with its variant to an open a{sv} array. `type` and `signature` have to name the
// same D-Bus type, such as DBUS_TYPE_BOOLEAN with "b", and `value` has to point to a value of that
// type, because libdbus reads it through an untyped pointer.
void append_entry(DBusMessageIter* dict, const char* key, int type, const char* signature,
                  const void* value) {
    DBusMessageIter entry;
    DBusMessageIter variant;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    // libdbus takes the address of the value, which for a string is the address of the char
    // pointer and not the pointer itself.
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    // Containers close from the inside out; the parent iterator cannot be used again until its
    // child is closed.
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// The stand-in portal: GNOME's high contrast and text size 1.5 in ReadAll's answer; then, when
// told, a SettingChanged of the cursor size to 48.
class StandInPortal {
public:
    // Without a connection no thread starts and ok() returns false, which the tests assert on
    // before they go on.
    explicit StandInPortal(const PrivateSessionBus& session) {
        bus_ = session.connect();
        if (!bus_) {
            return;
        }
        // Waits for the bus to answer, so the request for the name is settled before the
        // constructor returns and a driver created afterwards can find the portal.
        dbus_bus_request_name(bus_, "org.freedesktop.portal.Desktop", 0, nullptr);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread is told to stop and joined before the connection is closed, since serve() uses
    // the connection until its last round. After a failed connect there is neither a thread to
    // join nor a connection to close.
    ~StandInPortal() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (bus_) {
            // A private libdbus connection has to be closed by its owner before the last reference
            // is dropped.
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    bool ok() const { return bus_ != nullptr; }
    // Just sets a flag: the signal is sent by the serving thread, so the test's thread does not
    // touch the connection while that thread runs.
    void change_cursor_size() { send_change_ = true; }
    int read_alls() const { return read_alls_; }

private:
    void serve() {
        while (!stop_) {
            // Waits at most 20 ms for traffic, so the stop and send flags are noticed soon even
            // when the bus is quiet.
            dbus_connection_read_write(bus_, 20);
            while (DBusMessage* message = dbus_connection_pop_message(bus_)) {
                if (dbus_message_is_method_call(message, "org.freedesktop.portal.Settings",
                                                "ReadAll")) {
                    answer_read_all(message);
                }
                // A popped message belongs to the caller, whether it was answered or not.
                dbus_message_unref(message);
            }
            // Reads and clears the flag in one step, so one request sends one signal.
            if (send_change_.exchange(false)) {
                send_cursor_size();
            }
        }
    }
    // The reply is an a{sa{sv}}: each namespace maps to its keys, and each key to a variant. The
    // namespaces the caller asked for are not looked at; both are sent whatever the call contains.
    void answer_read_all(DBusMessage* call) {
        ++read_alls_;
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter top;
        DBusMessageIter spaces;
        dbus_message_iter_init_append(reply, &top);
        dbus_message_iter_open_container(&top, DBUS_TYPE_ARRAY, "{sa{sv}}", &spaces);
        // Writes one namespace: opens its entry and key array, lets `fill` append the keys, then
        // closes both in reverse order.
        const auto space = [&](const char* name, auto fill) {
            DBusMessageIter entry;
            DBusMessageIter keys;
            dbus_message_iter_open_container(&spaces, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
            dbus_message_iter_open_container(&entry, DBUS_TYPE_ARRAY, "{sv}", &keys);
            fill(&keys);
            dbus_message_iter_close_container(&entry, &keys);
            dbus_message_iter_close_container(&spaces, &entry);
        };
        space("org.gnome.desktop.a11y.interface", [](DBusMessageIter* keys) {
            const dbus_bool_t high = TRUE;
            append_entry(keys, "high-contrast", DBUS_TYPE_BOOLEAN, "b", &high);
        });
        space("org.gnome.desktop.interface", [](DBusMessageIter* keys) {
            const double factor = 1.5;
            append_entry(keys, "text-scaling-factor", DBUS_TYPE_DOUBLE, "d", &factor);
        });
        dbus_message_iter_close_container(&top, &spaces);
        // Sending only queues the message and keeps a reference of its own, so ours can go at
        // once; the flush then writes the queue out.
        dbus_connection_send(bus_, reply, nullptr);
        dbus_message_unref(reply);
        dbus_connection_flush(bus_);
    }
    // The signal carries the namespace, the key and the new value in a variant, so a listener can
    // apply it without reading everything again.
    void send_cursor_size() {
        DBusMessage* signal = dbus_message_new_signal(
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
        DBusMessageIter args;
        DBusMessageIter variant;
        const char* name_space = "org.gnome.desktop.interface";
        const char* key = "cursor-size";
        const dbus_int32_t size = 48;
        dbus_message_iter_init_append(signal, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &name_space);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "i", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_INT32, &size);
        dbus_message_iter_close_container(&args, &variant);
        dbus_connection_send(bus_, signal, nullptr);
        dbus_message_unref(signal);
        dbus_connection_flush(bus_);
    }

    DBusConnection* bus_ = nullptr;
    // The flags and the counter are atomic because the test's thread and the serving thread share
    // them.
    std::atomic<bool> stop_{false};
    std::atomic<bool> send_change_{false};
    std::atomic<int> read_alls_{0};
    std::thread thread_;
};

// Polls the driver until a SettingsChanged comes out of it or 10 s of real time pass.
bool settings_changed(Driver& driver) {
    // The limit keeps a change that does not come from hanging the test; the wait ends as soon as
    // the event is seen.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        // Events before the SettingsChanged are dropped, and those behind it stay queued, so a
        // second call can wait for the next change.
        while (const std::optional<Event> event = driver.poll_event()) {
            if (event->kind == EventKind::SettingsChanged) {
                return true;
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Follows the two ways a value arrives: first the answer to ReadAll, then a SettingChanged signal.
// A signal of the same form from another connection must leave the settings alone.
TEST(PortalReaderTest, ReadsTheRunningPortalAndFollowsItsOwnChanges) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    StandInPortal portal(bus);
    ASSERT_TRUE(portal.ok());
    SettingsFollowingDriver driver(std::make_unique<headless::HeadlessDriver>());
    // The portal's answer arrives as an event, so its values are checked after the wait and not
    // right after construction.
    ASSERT_TRUE(settings_changed(driver));
    EXPECT_EQ(driver.desktop_settings().contrast, Contrast::HighLight);
    EXPECT_EQ(driver.desktop_settings().text_scale, 1.5);
    // Not in the portal's answer, so it is still the default here; the later signal sets it to 48.
    EXPECT_EQ(driver.desktop_settings().cursor_size, DesktopSettings::kDefaultCursorSize);

    // Another client on the bus sends a SettingChanged as the portal would, just before the
    // portal's own: only the portal's is taken.
    DBusConnection* impostor = bus.connect();
    ASSERT_NE(impostor, nullptr);
    DBusMessage* signal = dbus_message_new_signal(
        "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
    DBusMessageIter args;
    DBusMessageIter variant;
    const char* name_space = "org.gnome.desktop.a11y.interface";
    const char* key = "high-contrast";
    const dbus_bool_t off = FALSE;
    dbus_message_iter_init_append(signal, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &name_space);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "b", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &off);
    dbus_message_iter_close_container(&args, &variant);
    // Path, interface and member are the same as the portal's. The sender still tells them apart,
    // because the bus stamps each message with the unique name of the connection it came from.
    dbus_connection_send(impostor, signal, nullptr);
    dbus_message_unref(signal);
    dbus_connection_flush(impostor);

    portal.change_cursor_size();
    ASSERT_TRUE(settings_changed(driver));
    EXPECT_EQ(driver.desktop_settings().cursor_size, 48);
    // Still one: the new cursor size was taken from the signal, without a second ReadAll.
    EXPECT_EQ(portal.read_alls(), 1);
    // Gives a late effect of the other client's signal time to show, and empties the queue, before
    // the contrast is checked again.
    std::this_thread::sleep_for(200ms);
    while (driver.poll_event()) {
    }
    EXPECT_EQ(driver.desktop_settings().contrast, Contrast::HighLight);
    dbus_connection_close(impostor);
    dbus_connection_unref(impostor);
}

// The portal's values stand where it published them; the display's own settings (on X11 the X
// settings) for the rest, followed when they change while the portal runs.
TEST(PortalReaderTest, TheDisplaysOwnSettingsStandWhereThePortalPublishedNone) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    StandInPortal portal(bus);
    ASSERT_TRUE(portal.ok());
    // The contrast conflicts with the portal's high contrast, while the cursor size and theme are
    // missing from its answer, so each result shows which side it came from.
    headless::HeadlessDriver::Config config;
    config.settings.contrast = Contrast::HighDark;
    config.settings.cursor_size = 40;
    config.settings.cursor_theme = "own";
    auto display = std::make_unique<headless::HeadlessDriver>(config);
    // Moving the unique_ptr hands over ownership but not the object's address, so this pointer
    // still reaches the display while `driver` lives.
    headless::HeadlessDriver* own = display.get();
    SettingsFollowingDriver driver(std::move(display));
    ASSERT_TRUE(settings_changed(driver));
    EXPECT_EQ(driver.desktop_settings().contrast, Contrast::HighLight);
    EXPECT_EQ(driver.desktop_settings().text_scale, 1.5);
    EXPECT_EQ(driver.desktop_settings().cursor_size, 40);
    EXPECT_EQ(driver.desktop_settings().cursor_theme, "own");

    // Still holds HighDark, so the contrast check after the change shows that new settings from
    // the display do not displace what the portal published.
    DesktopSettings changed = config.settings;
    changed.cursor_size = 32;
    own->change_settings(changed);
    ASSERT_TRUE(settings_changed(driver));
    EXPECT_EQ(driver.desktop_settings().cursor_size, 32);
    EXPECT_EQ(driver.desktop_settings().contrast, Contrast::HighLight);

    // From here the portal has published a cursor size too: 48 replaces the display's 32, while
    // the theme, still unpublished, stays the display's.
    portal.change_cursor_size();
    ASSERT_TRUE(settings_changed(driver));
    EXPECT_EQ(driver.desktop_settings().cursor_size, 48);
    EXPECT_EQ(driver.desktop_settings().cursor_theme, "own");
}

// The display's capabilities pass through unchanged, whichever way each is set: a capability lost
// behind the interface's default would change what the window core does on that display.
TEST(SettingsFollowingDriverTest, KeepsEveryCapabilityOfTheDisplay) {
    // Both settings are needed: a wrapper that gave a fixed answer would match one of them by
    // chance.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "capabilities on" : "capabilities off");
        headless::HeadlessDriver::Config config;
        config.places_windows = on;
        config.popup_windows = on;
        config.relates_owners = on;
        config.keyboard_moves = on;
        config.whole_logical_sizes = on;
        auto display = std::make_unique<headless::HeadlessDriver>(config);
        const headless::HeadlessDriver& own = *display;
        SettingsFollowingDriver driver(std::move(display));
        EXPECT_EQ(driver.places_windows(), own.places_windows());
        EXPECT_EQ(driver.has_popup_windows(), own.has_popup_windows());
        EXPECT_EQ(driver.relates_owners(), own.relates_owners());
        // The step depends on the scale, so whole and fractional scales are both compared.
        for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
            EXPECT_EQ(driver.size_step(scale), own.size_step(scale)) << scale;
        }
        const Result<NativeWindow> window = driver.create_window({});
        // The keyboard move needs a window to act on, and value() may be read only from a
        // successful result.
        ASSERT_TRUE(window.ok());
        // Compared with the configured flag, so no second move has to be started on the display
        // itself.
        EXPECT_EQ(driver.begin_keyboard_move(window.value()), on);
    }
}

// Without a portal on the bus the display's own settings (with the environment's pointer) stand, at
// once, and the question never starts one.
TEST(PortalReaderTest, WithoutAPortalTheDisplaysOwnSettingsStand) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    headless::HeadlessDriver::Config config;
    config.settings.text_scale = 1.25;
    // The environment names the pointer the desktop gives its programs.
    setenv("XCURSOR_SIZE", "32", 1);
    // The variable is set around the construction alone, so the size has to be read there;
    // removing it afterwards keeps it out of later tests in the same process.
    SettingsFollowingDriver driver(std::make_unique<headless::HeadlessDriver>(config));
    unsetenv("XCURSOR_SIZE");
    // Read before any poll: the display's scale and the environment's size have to stand from
    // construction on.
    EXPECT_EQ(driver.desktop_settings().text_scale, 1.25);
    EXPECT_EQ(driver.desktop_settings().cursor_size, 32);
    // Leaves time for an answer to the portal question to come in; with no portal it must not
    // appear as an event or alter the settings.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(driver.poll_event().has_value());
    EXPECT_EQ(driver.desktop_settings().text_scale, 1.25);
}

}  // namespace
}  // namespace plat::driver::desktop::test
