// The SDL driver on a real X server (run under xvfb-run): windows appear where asked, show what
// they are given, and deliver keys, text, close requests and clipboard contents.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>

#include <SDL2/SDL_syswm.h>
#include "platform/driver/sdl/sdl_driver.h"

#include "tests/x11/x11_client.h"

namespace plat::driver::sdl::test {
namespace {

using namespace std::chrono_literals;

// The X connection and window behind one of SDL's windows in this process.
struct NativeX11 {
    void* display = nullptr;
    unsigned long window = 0;
};

std::optional<NativeX11> native_x11(std::uint32_t sdl_window_id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(sdl_window_id);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return NativeX11{info.info.x11.display, info.info.x11.window};
}

class SdlDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = SdlDriver::create();
        ASSERT_TRUE(created.ok()) << created.error().message;
        driver_ = std::move(created).value();
        ASSERT_TRUE(probe_.connected());
    }

    // Creates, paints and shows a window, then waits until the desktop has exposed it.
    NativeWindow open(const std::string& title, PixelRect bounds, draw::Pixel fill) {
        const NativeWindow window = make(bounds, title);
        driver_->show(window, driver::Visibility::Shown);
        driver_->present(window, draw::Surface(bounds.width, bounds.height, fill));
        EXPECT_TRUE(wait_for(
            [&](const Event& e) { return e.kind == EventKind::Exposed && e.window == window; }));
        driver_->present(window, draw::Surface(bounds.width, bounds.height, fill));
        return window;
    }

    // A hidden window, or 0 when the driver refused it (a failed expectation).
    NativeWindow make(PixelRect bounds, const std::string& title) {
        WindowSpec wanted;
        wanted.bounds = bounds;
        wanted.title = title;
        const auto created = driver_->create_window(wanted);
        EXPECT_TRUE(created.ok()) << created.error().message;
        return created.ok() ? created.value() : 0;
    }

    // Pumps events until one satisfies `wanted`, recording every event seen.
    bool wait_for(const std::function<bool(const Event&)>& wanted,
                  std::chrono::milliseconds limit = 3000ms) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto event = driver_->wait_event(100ms);
            if (event) {
                seen_.push_back(*event);
                if (wanted(*event)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::string typed_text() const {
        std::string text;
        for (const Event& e : seen_) {
            if (e.kind == EventKind::Text) {
                text += e.text;
            }
        }
        return text;
    }

    std::unique_ptr<SdlDriver> driver_;
    plat::driver::sdl::test::X11Client probe_;
    std::vector<Event> seen_;
};

int field(const std::string& text, const std::string& name) {
    std::smatch match;
    const std::regex pattern(name + R"(:\s*(-?\d+))");
    return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

TEST_F(SdlDriverTest, WindowAppearsWithTheRequestedSizeAndPosition) {
    open("Quorvane geometry", PixelRect{120, 80, 283, 239}, 0xFFC0C0C0u);
    const std::string info = run("xwininfo -name 'Quorvane geometry'");
    EXPECT_EQ(field(info, "Absolute upper-left X"), 120) << info;
    EXPECT_EQ(field(info, "Absolute upper-left Y"), 80) << info;
    EXPECT_EQ(field(info, "Width"), 283) << info;
    EXPECT_EQ(field(info, "Height"), 239) << info;
    EXPECT_NE(info.find("IsViewable"), std::string::npos) << info;
}

TEST_F(SdlDriverTest, MovesResizesAndHides) {
    const NativeWindow window = open("Quorvane moved", PixelRect{10, 10, 100, 50}, 0xFFC0C0C0u);
    driver_->set_bounds(window, PixelRect{300, 200, 150, 90});
    const auto moved_to = [&](int x, int y) {
        return [=](const Event& e) {
            return e.kind == EventKind::Moved && e.window == window && e.x == x && e.y == y;
        };
    };
    // The display's word on where the window is, after the platform's own move too.
    EXPECT_TRUE(wait_for(moved_to(300, 200), 2s));
    // Another client (a window manager, xdotool) moves the window: the platform learns where.
    const auto id = probe_.find_window("Quorvane moved");
    ASSERT_TRUE(id.has_value());
    probe_.move(*id, 600, 400);
    EXPECT_TRUE(wait_for(moved_to(600, 400), 2s));
    probe_.move(*id, 300, 200);
    EXPECT_TRUE(wait_for(moved_to(300, 200), 2s));
    std::string info = run("xwininfo -name 'Quorvane moved'");
    EXPECT_EQ(field(info, "Absolute upper-left X"), 300) << info;
    EXPECT_EQ(field(info, "Width"), 150) << info;
    EXPECT_EQ(field(info, "Height"), 90) << info;
    driver_->show(window, driver::Visibility::Hidden);
    driver_->poll_event();
    info = run("xwininfo -name 'Quorvane moved'");
    EXPECT_NE(info.find("IsUnMapped"), std::string::npos) << info;
}

TEST_F(SdlDriverTest, PresentedImageIsWhatTheScreenShows) {
    const PixelRect bounds{50, 50, 64, 32};
    const NativeWindow window = open("Quorvane pixels", bounds, 0xFF000000u);
    draw::Surface image(64, 32, 0xFFC0C0C0u);
    image.at(0, 0) = 0xFF000080u;
    image.at(63, 31) = 0xFFFFFFFFu;
    image.at(10, 20) = 0xFF123456u;
    driver_->present(window, image);
    const auto id = probe_.find_window("Quorvane pixels");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(probe_.pixel(*id, 0, 0), 0xFF000080u);
    EXPECT_EQ(probe_.pixel(*id, 63, 31), 0xFFFFFFFFu);
    EXPECT_EQ(probe_.pixel(*id, 10, 20), 0xFF123456u);
    EXPECT_EQ(probe_.pixel(*id, 30, 10), 0xFFC0C0C0u);
}

TEST_F(SdlDriverTest, WindowIconIsSetForTheDesktop) {
    const NativeWindow window = open("Quorvane icon", PixelRect{0, 0, 40, 40}, 0xFFC0C0C0u);
    driver_->set_icon(window, draw::Surface(32, 32, 0xFFFF0000u));
    driver_->poll_event();
    const auto id = probe_.find_window("Quorvane icon");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(probe_.icon_width(*id), 32);
}

// Window managers, taskbars and tools such as xprop and wmctrl read WM_NAME and WM_ICON_NAME
// in the encoding the property names: Latin-1 text as STRING, anything else as COMPOUND_TEXT.
TEST_F(SdlDriverTest, WindowNamesAreEncodedAsXReadsThem) {
    const struct {
        std::string title;
        std::string retitled;
        std::string encoding;  // Of the new title.
    } cases[] = {
        {"Quorvane names", "バージョン情報 Quorvane", "COMPOUND_TEXT"},
        {"電気代金(円)", "Quorvane café", "STRING"},
        {"Quorvane ASCII", "料金 26.00円", "COMPOUND_TEXT"},
    };
    for (const auto& c : cases) {
        const NativeWindow window = open(c.title, PixelRect{0, 0, 60, 40}, 0xFFC0C0C0u);
        const auto id = probe_.find_window(c.title);
        ASSERT_TRUE(id.has_value()) << c.title;
        driver_->set_title(window, c.retitled);
        driver_->poll_event();
        for (const char* name : {"WM_NAME", "WM_ICON_NAME"}) {
            const auto property = probe_.text_property(*id, name);
            ASSERT_TRUE(property.has_value()) << name << " of " << c.retitled;
            EXPECT_EQ(property->utf8, c.retitled) << name;
            EXPECT_EQ(property->encoding, c.encoding) << name << " of " << c.retitled;
        }
        driver_->destroy_window(window);
    }
}

TEST_F(SdlDriverTest, TypedKeysArriveAsVirtualKeysAndText) {
    const NativeWindow window = open("Quorvane keys", PixelRect{0, 0, 200, 100}, 0xFFC0C0C0u);
    // The test server has no window manager: the driver itself gives the window the keyboard.
    driver_->raise_and_focus(window);
    driver_->start_text_input(window, PixelRect{10, 10, 1, 15});
    run("xdotool type --delay 30 '26.5'");
    ASSERT_TRUE(
        wait_for([](const Event& e) { return e.kind == EventKind::Text && e.text == "5"; }));
    EXPECT_EQ(typed_text(), "26.5");
    const auto down = std::find_if(seen_.begin(), seen_.end(),
                                   [](const Event& e) { return e.kind == EventKind::KeyDown; });
    ASSERT_NE(down, seen_.end());
    EXPECT_EQ(down->key, static_cast<unsigned>('2'));
    EXPECT_EQ(down->window, window);

    const struct {
        const char* keys;
        unsigned vk;
        Modifiers modifiers;
    } chords[] = {
        {"Escape", 0x1B, {}},
        {"F1", 0x70, {}},
        {"Return", 0x0D, {}},
        {"ctrl+a", 'A', Modifier::Ctrl},
        {"alt+space", 0x20, Modifier::Alt},
        {"shift+Tab", 0x09, Modifier::Shift},
    };
    for (const auto& chord : chords) {
        seen_.clear();
        run(std::string("xdotool key ") + chord.keys);
        EXPECT_TRUE(wait_for([&](const Event& e) {
            return e.kind == EventKind::KeyDown && e.key == chord.vk &&
                   e.modifiers == chord.modifiers;
        })) << chord.keys;
        wait_for([&](const Event& e) { return e.kind == EventKind::KeyUp && e.key == chord.vk; },
                 500ms);
        // Chords with Ctrl or Alt give no committed text; the platform makes their characters.
        if (!(chord.modifiers & (Modifier::Ctrl | Modifier::Alt)).empty()) {
            EXPECT_EQ(typed_text(), "") << chord.keys;
        }
    }
}

TEST_F(SdlDriverTest, JapaneseTextArrivesAsText) {
    const NativeWindow window = open("Quorvane kana", PixelRect{0, 0, 200, 100}, 0xFFC0C0C0u);
    driver_->raise_and_focus(window);
    driver_->start_text_input(window, PixelRect{10, 10, 1, 15});
    // The test server's keyboard map has no kana; bind them to spare key codes first and let the
    // driver read the mapping change before typing.
    ASSERT_TRUE(probe_.bind_character(U'あ'));
    ASSERT_TRUE(probe_.bind_character(U'円'));
    wait_for([](const Event&) { return false; }, 300ms);
    run("xdotool type --delay 50 'あ円'");
    EXPECT_TRUE(
        wait_for([](const Event& e) { return e.kind == EventKind::Text && e.text == "円"; }));
    EXPECT_EQ(typed_text(), "あ円");
}

TEST_F(SdlDriverTest, CloseRequestArrivesForItsWindow) {
    open("Quorvane other", PixelRect{300, 0, 50, 50}, 0xFFC0C0C0u);
    const NativeWindow window = open("Quorvane close", PixelRect{0, 0, 50, 50}, 0xFFC0C0C0u);
    const auto id = probe_.find_window("Quorvane close");
    ASSERT_TRUE(id.has_value());
    probe_.request_close(*id);
    ASSERT_TRUE(wait_for([](const Event& e) { return e.kind == EventKind::CloseRequested; }));
    EXPECT_EQ(seen_.back().window, window);
    // Closing is the program's decision: the window is still there, and no quit follows.
    EXPECT_TRUE(probe_.find_window("Quorvane close").has_value());
    EXPECT_FALSE(wait_for([](const Event& e) { return e.kind == EventKind::Quit; }, 300ms));
}

TEST_F(SdlDriverTest, ClipboardKeepsUtf8Text) {
    open("Quorvane clipboard", PixelRect{0, 0, 50, 50}, 0xFFC0C0C0u);
    driver_->set_clipboard_text("料金 26.00円");
    EXPECT_EQ(driver_->clipboard_text(), "料金 26.00円");
}

TEST_F(SdlDriverTest, WorkAreaIsTheScreenLessThePanels) {
    const PixelRect screen = driver_->screen_bounds();
    EXPECT_EQ(screen.width, 1024);
    EXPECT_EQ(screen.height, 768);
    // A panel of 30 pixels along the top.
    probe_.set_work_area(0, 30, 1024, 738);
    const PixelRect work = driver_->work_area(PixelRect{100, 100, 10, 10});
    probe_.set_work_area(0, 0, 0, 0);
    EXPECT_EQ(work.x, 0);
    EXPECT_EQ(work.y, 30);
    EXPECT_EQ(work.width, 1024);
    EXPECT_EQ(work.height, 738);
    const PixelRect whole = driver_->work_area(PixelRect{100, 100, 10, 10});
    EXPECT_EQ(whole.height, 768);
}

TEST_F(SdlDriverTest, WaitWithTimeoutGivesNothingWhenIdle) {
    open("Quorvane idle", PixelRect{0, 0, 50, 50}, 0xFFC0C0C0u);
    while (driver_->poll_event()) {
    }
    EXPECT_FALSE(driver_->wait_event(200ms).has_value());
}

TEST_F(SdlDriverTest, AMessageToAWindowThatIsGoneDoesNotEndTheProgram) {
    // What SDL does when it wakes its event wait through a window destroyed a moment before.
    const NativeWindow window = open("Quorvane wakeup", PixelRect{0, 0, 50, 50}, 0xFFC0C0C0u);
    const auto alive = native_x11(window);
    ASSERT_TRUE(alive.has_value());
    const NativeWindow doomed = make({60, 0, 20, 20}, "Quorvane doomed");
    const auto gone = native_x11(doomed);
    ASSERT_TRUE(gone.has_value());
    driver_->destroy_window(doomed);
    plat::driver::sdl::test::send_message(alive->display, gone->window);
    // Still here, and the display still works.
    draw::Surface image(50, 50, 0xFF123456u);
    driver_->present(window, image);
    const auto id = probe_.find_window("Quorvane wakeup");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(probe_.pixel(*id, 25, 25), 0xFF123456u);
}

TEST(SdlDriverCreation, FailsWithAReasonWhenThereIsNoDisplay) {
    const std::string saved = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("WAYLAND_DISPLAY");
    const struct {
        const char* display;  // Null: unset.
        const char* reason;
    } cases[] = {
        {nullptr, "DISPLAY is not set"},
        {":4711", ":4711"},  // SDL's own reason names the display it could not open.
    };
    for (const auto& c : cases) {
        c.display != nullptr ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        const auto created = SdlDriver::create();
        ASSERT_FALSE(created.ok());
        const std::string& message = created.error().message;
        EXPECT_EQ(message.rfind("cannot open a display: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace plat::driver::sdl::test
