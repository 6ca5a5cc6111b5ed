// The watch of the accessibility bus's status, on a private session bus with a stand-in for the
// bus launcher: the service must hear a screen reader asked for at start-up, turned on later, and
// with a launcher that only appears later; and a session bus that goes away must end the watch.

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/access/descriptor_watch.h"
#include "platform/access/status_watch.h"
#include "tests/dbus/private_session_bus.h"

namespace plat::access::test {
namespace {

using plat::test::PrivateSessionBus;

using namespace std::chrono_literals;

// A generous bound for what takes a few round trips on an idle machine.
constexpr auto kBound = 10s;

// Stands in for at-spi-bus-launcher: owns org.a11y.Bus and answers Properties.Get of
// org.a11y.Status on /org/a11y/bus, announcing each change as the launcher does.
class FakeLauncher {
public:
    FakeLauncher(bool is_enabled, bool screen_reader) {
        values_[0] = is_enabled;
        values_[1] = screen_reader;
        bus_ = dbus_connection_open_private(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
        if (!bus_) {
            return;
        }
        dbus_connection_set_exit_on_disconnect(bus_, FALSE);
        if (!dbus_bus_register(bus_, nullptr)) {
            return;
        }
        dbus_connection_get_unix_fd(bus_, &descriptor_);
        owner_ = dbus_bus_request_name(bus_, "org.a11y.Bus", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                       nullptr) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    }
    ~FakeLauncher() {
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    FakeLauncher(const FakeLauncher&) = delete;
    FakeLauncher& operator=(const FakeLauncher&) = delete;

    bool owns_name() const { return owner_; }
    int descriptor() const { return descriptor_; }

    // Sets a property ("IsEnabled" or "ScreenReaderEnabled") and sends PropertiesChanged.
    void set(const char* property, bool value) {
        values_[index(property)] = value;
        DBusMessage* signal = dbus_message_new_signal(
            "/org/a11y/bus", "org.freedesktop.DBus.Properties", "PropertiesChanged");
        DBusMessageIter args;
        DBusMessageIter changed;
        DBusMessageIter entry;
        DBusMessageIter variant;
        DBusMessageIter invalidated;
        const char* interface = "org.a11y.Status";
        const dbus_bool_t flag = value;
        dbus_message_iter_init_append(signal, &args);
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &interface);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &changed);
        dbus_message_iter_open_container(&changed, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &property);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&changed, &entry);
        dbus_message_iter_close_container(&args, &changed);
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &invalidated);
        dbus_message_iter_close_container(&args, &invalidated);
        dbus_connection_send(bus_, signal, nullptr);
        dbus_connection_flush(bus_);
        dbus_message_unref(signal);
    }

    // Answers the questions that have arrived.
    void serve() {
        dbus_connection_read_write(bus_, 0);
        while (DBusMessage* message = dbus_connection_pop_message(bus_)) {
            if (dbus_message_is_method_call(message, "org.freedesktop.DBus.Properties", "Get")) {
                answer(message);
            }
            dbus_message_unref(message);
        }
    }

private:
    static int index(const char* property) {
        return std::strcmp(property, "IsEnabled") == 0 ? 0 : 1;
    }

    void answer(DBusMessage* question) {
        const char* interface = "";
        const char* property = "";
        dbus_message_get_args(question, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                              &property, DBUS_TYPE_INVALID);
        DBusMessage* reply = dbus_message_new_method_return(question);
        DBusMessageIter args;
        DBusMessageIter variant;
        const dbus_bool_t flag = values_[index(property)];
        dbus_message_iter_init_append(reply, &args);
        dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, "b", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
        dbus_message_iter_close_container(&args, &variant);
        dbus_connection_send(bus_, reply, nullptr);
        dbus_connection_flush(bus_);
        dbus_message_unref(reply);
    }

    DBusConnection* bus_ = nullptr;
    int descriptor_ = -1;
    bool owner_ = false;
    bool values_[2] = {};
};

// Serves the launcher, when there is one, and the watch, as the program's waits would, until the
// watch asks for the bridge or the bound passes. The watch is read only when its descriptor says
// so, as the program reads it.
bool watch_asks(StatusWatch& watch, FakeLauncher* launcher) {
    const auto end = std::chrono::steady_clock::now() + kBound;
    while (!watch.requested() && std::chrono::steady_clock::now() < end) {
        pollfd polled[] = {{watch.descriptor(), POLLIN, 0},
                           {launcher ? launcher->descriptor() : -1, POLLIN, 0}};
        poll(polled, 2, 100);
        if (launcher) {
            launcher->serve();
        }
        if (polled[0].revents != 0 && !watch.read()) {
            return false;
        }
    }
    return watch.requested();
}

// Opens the watch while the launcher answers from a thread of its own: opening waits for the
// answers.
std::unique_ptr<StatusWatch> open_served(FakeLauncher& launcher) {
    std::atomic<bool> opened = false;
    std::thread server([&] {
        while (!opened) {
            pollfd polled{launcher.descriptor(), POLLIN, 0};
            poll(&polled, 1, 20);
            launcher.serve();
        }
    });
    std::unique_ptr<StatusWatch> watch = StatusWatch::open();
    opened = true;
    server.join();
    return watch;
}

class StatusWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus_.running()) {
            GTEST_SKIP() << "dbus-daemon could not start a private session bus";
        }
    }

    PrivateSessionBus bus_;
};

// The launcher runs and asks for the bridge at start-up: the answer is there when open() returns.
TEST_F(StatusWatchTest, HearsTheStatusAtStartUp) {
    for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
        SCOPED_TRACE(property);
        FakeLauncher launcher(std::strcmp(property, "IsEnabled") == 0,
                              std::strcmp(property, "ScreenReaderEnabled") == 0);
        ASSERT_TRUE(launcher.owns_name());
        const std::unique_ptr<StatusWatch> watch = open_served(launcher);
        ASSERT_NE(watch, nullptr);
        EXPECT_TRUE(watch->requested());
    }
}

// Off at start-up, then either property turns on.
TEST_F(StatusWatchTest, HearsTheStatusTurnOnLater) {
    for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
        SCOPED_TRACE(property);
        FakeLauncher launcher(false, false);
        ASSERT_TRUE(launcher.owns_name());
        const std::unique_ptr<StatusWatch> watch = open_served(launcher);
        ASSERT_NE(watch, nullptr);
        EXPECT_FALSE(watch->requested());
        launcher.set(property, true);
        EXPECT_TRUE(watch_asks(*watch, &launcher));
    }
}

// No launcher at start-up (asking starts none), then one appears with a screen reader on.
TEST_F(StatusWatchTest, HearsALauncherThatAppearsLater) {
    const std::unique_ptr<StatusWatch> watch = StatusWatch::open();
    ASSERT_NE(watch, nullptr);
    EXPECT_FALSE(watch->requested());
    FakeLauncher launcher(false, true);
    ASSERT_TRUE(launcher.owns_name());
    EXPECT_TRUE(watch_asks(*watch, &launcher));
}

// The session bus goes away: the watch says so, and its descriptor is not read for nothing again.
TEST_F(StatusWatchTest, EndsWithTheSessionBus) {
    const std::unique_ptr<StatusWatch> watch = StatusWatch::open();
    ASSERT_NE(watch, nullptr);
    bus_.stop();
    const auto end = std::chrono::steady_clock::now() + kBound;
    bool connected = true;
    while (connected && std::chrono::steady_clock::now() < end) {
        pollfd polled{watch->descriptor(), POLLIN, 0};
        poll(&polled, 1, 100);
        connected = watch->read();
    }
    EXPECT_FALSE(connected);
}

TEST(DescriptorWatchTest, WakesTheWaitOnlyWhenTheDescriptorTurnsReadable) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    {
        DescriptorWatch watch(pipe_ends[0], [&] {
            std::lock_guard lock(mutex);
            ++wakes;
            woken.notify_all();
        });
        // A wait that ends for another reason: no wake.
        watch.start();
        watch.stop();
        // The descriptor turns readable during the wait: one wake.
        watch.start();
        ASSERT_EQ(write(pipe_ends[1], "x", 1), 1);
        {
            std::unique_lock lock(mutex);
            EXPECT_TRUE(woken.wait_for(lock, kBound, [&] { return wakes > 0; }));
        }
        watch.stop();
    }
    EXPECT_EQ(wakes, 1);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

}  // namespace
}  // namespace plat::access::test
