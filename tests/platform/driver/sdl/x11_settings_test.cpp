// The X settings and the pointer on a real X server (run under xvfb-run): a settings manager of the
// test's own publishes the settings as GNOME's and Xfce's do, and the driver reports them at start
// and after each change; the pointer over a window is the theme's arrow at the size asked for,
// times the desktop's scale.
// Google Test before Xlib, whose None and Bool are macros.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/display_scale.h"
#include "platform/driver/sdl/sdl_driver.h"
#include "tests/platform/driver/sdl/xsettings_writer.h"

namespace plat::driver::sdl::test {
namespace {

using namespace std::chrono_literals;

// A settings manager as desktops run one: it owns _XSETTINGS_S0 with a window
// of its own, keeps the settings in that window's _XSETTINGS_SETTINGS, and announces itself with a
// MANAGER client message to the root window.
class SettingsManager {
public:
    SettingsManager() : display_(XOpenDisplay(nullptr)) {}
    ~SettingsManager() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    bool connected() const { return display_ != nullptr; }

    void take_selection(const std::vector<std::uint8_t>& settings) {
        const Window root = DefaultRootWindow(display_);
        window_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
        publish(settings);
        const Atom selection = atom("_XSETTINGS_S0");
        XSetSelectionOwner(display_, selection, window_, CurrentTime);
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = root;
        message.xclient.message_type = atom("MANAGER");
        message.xclient.format = 32;
        message.xclient.data.l[0] = CurrentTime;
        message.xclient.data.l[1] = static_cast<long>(selection);
        message.xclient.data.l[2] = static_cast<long>(window_);
        XSendEvent(display_, root, False, StructureNotifyMask, &message);
        XSync(display_, False);
    }

    void publish(const std::vector<std::uint8_t>& settings) {
        const Atom property = atom("_XSETTINGS_SETTINGS");
        XChangeProperty(display_, window_, property, property, 8, PropModeReplace, settings.data(),
                        static_cast<int>(settings.size()));
        XSync(display_, False);
    }

    // The manager ends: its window goes, and the selection with it.
    void quit() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        window_ = 0;
    }

private:
    Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

    Display* display_;
    Window window_ = 0;
};

std::vector<std::uint8_t> settings(const std::string& theme, int cursor_size) {
    return PropertyWriter(false)
        .string("Net/ThemeName", theme)
        .integer("Gtk/CursorThemeSize", cursor_size)
        .string("Gtk/CursorThemeName", "Adwaita")
        .finish();
}

class X11SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(manager_.connected()); }

    void start_driver() {
        auto created = SdlDriver::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        driver_ = std::move(created).value();
    }

    // Pumps the driver's events until it reports a change of the settings.
    bool settings_changed(std::chrono::milliseconds limit = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto event = driver_->wait_event(100ms);
            if (event && event->kind == EventKind::SettingsChanged) {
                return true;
            }
        }
        return false;
    }

    SettingsManager manager_;
    std::unique_ptr<SdlDriver> driver_;
};

TEST_F(X11SettingsTest, ReadsTheSettingsAtStartAndFollowsTheirChanges) {
    manager_.take_selection(settings("HighContrast", 48));
    start_driver();
    DesktopSettings now = driver_->desktop_settings();
    EXPECT_EQ(now.contrast, Contrast::HighLight);
    EXPECT_EQ(now.cursor_size, 48);
    EXPECT_EQ(now.cursor_theme, "Adwaita");

    manager_.publish(settings("HighContrastInverse", 64));
    ASSERT_TRUE(settings_changed());
    now = driver_->desktop_settings();
    EXPECT_EQ(now.contrast, Contrast::HighDark);
    EXPECT_EQ(now.cursor_size, 64);

    // A property that is not well formed counts as no settings at all.
    manager_.publish({0, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0});
    ASSERT_TRUE(settings_changed());
    EXPECT_EQ(driver_->desktop_settings(), DesktopSettings{});
}

TEST_F(X11SettingsTest, FollowsAManagerThatStartsAndEndsWhileTheProgramRuns) {
    start_driver();
    EXPECT_EQ(driver_->desktop_settings(), DesktopSettings{});

    manager_.take_selection(settings("HighContrast", 32));
    ASSERT_TRUE(settings_changed());
    EXPECT_EQ(driver_->desktop_settings().contrast, Contrast::HighLight);
    EXPECT_EQ(driver_->desktop_settings().cursor_size, 32);

    manager_.quit();
    ASSERT_TRUE(settings_changed());
    EXPECT_EQ(driver_->desktop_settings(), DesktopSettings{});
}

// The size of the pointer the server shows now, through XFixes; nothing without it.
std::optional<int> shown_cursor_width(Display* display) {
    int event_base = 0;
    int error_base = 0;
    if (!XFixesQueryExtension(display, &event_base, &error_base)) {
        return std::nullopt;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        return std::nullopt;
    }
    const int width = image->width;
    XFree(image);
    return width;
}

TEST_F(X11SettingsTest, ThePointerOverAWindowIsTheThemesArrowAtTheSizeTimesTheScale) {
    start_driver();
    WindowSpec wanted;
    wanted.bounds = PixelRect{50, 50, 200, 150};
    wanted.title = "Quorvane pointer";
    const auto window = driver_->create_window(wanted);
    ASSERT_TRUE(window.ok()) << window.error().message;
    driver_->show(window.value(), Visibility::Shown);
    driver_->present(window.value(), draw::Surface(200, 150, 0xFFC0C0C0u));

    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    const auto width_becomes = [&](int wanted_width) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            // The pointer rests in the window's middle; SDL sets the cursor as it sees it enter.
            XWarpPointer(probe, None, DefaultRootWindow(probe), 0, 0, 0, 0, 150, 125);
            XSync(probe, False);
            while (driver_->poll_event()) {
            }
            const auto width = shown_cursor_width(probe);
            if (!width || *width == wanted_width) {
                return width.has_value();
            }
            driver_->wait_event(50ms);
        }
        return false;
    };
    if (!shown_cursor_width(probe)) {
        XCloseDisplay(probe);
        GTEST_SKIP() << "the X server has no XFixes to show its cursor";
    }
    driver_->set_pointer_style(48, "Adwaita");
    EXPECT_TRUE(width_becomes(48));
    // At the desktop's scale 2 the pointer has twice the pixels.
    draw::set_display_scale(2.0);
    driver_->set_pointer_style(48, "Adwaita");
    draw::forget_display_scale();
    EXPECT_TRUE(width_becomes(96));
    XCloseDisplay(probe);
}

}  // namespace
}  // namespace plat::driver::sdl::test
