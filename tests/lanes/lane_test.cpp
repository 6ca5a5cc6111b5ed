// The real Quorvane executable on a real desktop, driven from outside as a user would: a bare X
// server, X with openbox, a headless sway, mutter or KWin (the lane is chosen by QUORVANE_LANE and
// the session script that runs this program). Where a desktop cannot do something by nature
// (sway places windows itself; openbox and mutter keep Alt+Space for their own menus; mutter
// shows no window's pixels or place) the test says so and checks what that desktop does instead.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "tests/lanes/desktop.h"
#include "tests/program/program_process.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the program has to show or close a window or to end: generous, for a busy machine.
constexpr auto kPatience = 5s;

const std::string kCalculatorCaption = "Quorvane";
// The framework's message boxes are captioned with the executable's name, as the calculator is.
const std::string kMessageBoxCaption = "Quorvane";
const std::string kAboutCaption = "バージョン情報 Quorvane";
const std::string kFee = "26.00円";  // 1000 W for 60 minutes at 26 yen per kWh.

// Where the caption icon lies inside the calculator's window at scale 1: inside the frame, in
// the middle of the caption's 16-pixel icon.
constexpr int kCaptionIconX = 12;
constexpr int kCaptionIconY = 12;
// How far from the window's corner, in logical pixels, the system menu may open: below the caption
// icon, whose caption is about 20 pixels tall.
constexpr int kMenuNearIcon = 40;
// The OK button's middle and the fee label's area inside the calculator's window, in logical
// pixels; the fee's area ends above the OK button, whose focus frame a click changes.
constexpr int kOkX = 208;
constexpr int kOkY = 197;
constexpr Box kFeeArea{150, 140, 110, 30};
// A point on the caption's text, away from the icon and the caption's buttons.
constexpr int kCaptionX = 150;
constexpr int kCaptionY = 11;
// The scale that the fractional-scale test gives the desktop's second output.
constexpr double kOtherOutputScale = 2.0;

std::string lane() {
    const char* name = std::getenv("QUORVANE_LANE");
    return name != nullptr ? name : "bare";
}

// The program's standard error, one file a lane (the lanes may run at the same time); on a
// Wayland desktop that reads it, the program's protocol log.
std::string stderr_path() {
    return std::string(STDERR_DIRECTORY) + "/quorvane-" + lane() + ".stderr";
}

bool same_pixels(const plat::draw::Surface& a, const plat::draw::Surface& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The share of the surface's pixels that have the dialog face's grey.
double face_share(const plat::draw::Surface& surface) {
    if (surface.pixels.empty()) {
        return 0.0;
    }
    std::size_t face = 0;
    for (const auto pixel : surface.pixels) {
        face += pixel == 0xFFC0C0C0u ? 1 : 0;
    }
    return static_cast<double>(face) / static_cast<double>(surface.pixels.size());
}

// The value of `key` in the desktop entry at `path`; empty when it has none.
std::string entry_value(const char* path, const std::string& key) {
    std::string value;
    if (FILE* file = std::fopen(path, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            const std::string text(line);
            if (text.rfind(key + "=", 0) == 0) {
                value = text.substr(key.size() + 1);
                value.erase(value.find_last_not_of("\r\n") + 1);
            }
        }
        std::fclose(file);
    }
    return value;
}

class LaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_ = open_desktop(stderr_path());
        if (!desktop_) {
            GTEST_SKIP() << "no desktop: run under the lane's session script";
        }
    }

    // Starts the program; `setting` ("NAME=VALUE") is added to its environment.
    void start(const char* setting = nullptr) {
        // A desktop that reads the program's protocol log must not read the last run's.
        std::remove(stderr_path().c_str());
        program_.start(QUORVANE_EXECUTABLE, stderr_path(), setting);
    }

    void stop() { program_.stop(); }

    // The topmost of `count` shown windows captioned `title`, once they are there and drawn;
    // 0 after five seconds.
    WindowId wait_for(const std::string& title, std::size_t count = 1) {
        for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
            const auto found = desktop_->windows(title);
            if (found.size() >= count) {
                std::this_thread::sleep_for(300ms);  // Let the first frame be presented.
                return found.back();
            }
            std::this_thread::sleep_for(50ms);
        }
        return 0;
    }

    // True once fewer than `count` windows captioned `title` are shown, within five seconds.
    bool wait_for_fewer(const std::string& title, std::size_t count) {
        for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
            if (desktop_->windows(title).size() < count) {
                std::this_thread::sleep_for(300ms);
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The exit status, or -1 when the program has not ended within five seconds.
    int wait_for_exit() { return program_.wait_for_exit(kPatience); }

    plat::draw::Surface grab(WindowId window) {
        auto image = desktop_->grab(window);
        EXPECT_TRUE(image.has_value()) << "cannot read the pixels of window " << window;
        return image.value_or(plat::draw::Surface());
    }

    // Opens the calculator's system menu the way this desktop leaves open to the program.
    void open_system_menu(WindowId calculator) {
        if (desktop_->keeps_alt_space()) {
            // openbox binds Alt+Space to its own window menu; the caption icon opens ours.
            ASSERT_TRUE(desktop_->click(calculator, kCaptionIconX, kCaptionIconY));
        } else {
            desktop_->keys({"alt+space"});
        }
    }

    // With the focus in the power field, enters a computation and checks that the calculator
    // took it: the fee replaces the placeholder label, so its pixels change (or, where the
    // desktop shows no pixels, a screen reader reads the fee).
    void expect_keys_reach_the_power_field(WindowId calculator, const char* when) {
        const plat::draw::Surface before =
            desktop_->grabs_pixels() ? grab(calculator) : plat::draw::Surface{};
        desktop_->type("1000");
        desktop_->keys({"Tab"});
        desktop_->type("60");
        desktop_->keys({"Return"});
        if (desktop_->grabs_pixels()) {
            EXPECT_FALSE(same_pixels(before, grab(calculator)))
                << "the calculator took no keys " << when;
        } else {
            EXPECT_EQ(desktop_->fee_text(), std::optional<std::string>(kFee))
                << "the calculator took no keys " << when;
        }
    }

    // The window is drawn: mostly the dialog face's grey, not an undrawn (black) surface; where
    // the desktop shows no pixels, the program handed it a buffer of the window's size.
    void expect_drawn(WindowId window) {
        if (desktop_->grabs_pixels()) {
            EXPECT_GT(face_share(grab(window)), 0.5);
        } else {
            EXPECT_TRUE(desktop_->presented(window)) << "window " << window << " was not drawn";
        }
    }

    // The window lies on the desktop's work area; where the desktop does not show where it is,
    // it is at least no larger.
    void expect_on_screen(const Box& box) {
        const Box area = desktop_->work_area();
        if (desktop_->shows_positions()) {
            EXPECT_TRUE(area.contains(box))
                << box.x << "," << box.y << " " << box.width << "x" << box.height << " outside "
                << area.x << "," << area.y << " " << area.width << "x" << area.height;
        } else {
            EXPECT_LE(box.width, area.width);
            EXPECT_LE(box.height, area.height);
        }
    }

    // Opens the About box from the system menu; 0 when it did not open.
    WindowId open_about_box(WindowId calculator) {
        desktop_->keys({"Tab"});
        open_system_menu(calculator);
        desktop_->keys({"a"});
        return wait_for(kAboutCaption);
    }

    // The window's size once it differs from `was`, within five seconds; its size then else.
    std::optional<Box> size_once_changed(WindowId window, const Box& was) {
        std::optional<Box> now = desktop_->bounds(window);
        for (const auto until = Clock::now() + kPatience;
             Clock::now() < until &&
             (!now || (now->width == was.width && now->height == was.height));
             now = desktop_->bounds(window)) {
            std::this_thread::sleep_for(50ms);
        }
        std::this_thread::sleep_for(300ms);  // Let the change settle.
        return desktop_->bounds(window);
    }

    std::unique_ptr<Desktop> desktop_;
    ProgramProcess program_;
};

// Puts the desktop's outputs back to the session's scale at the end of a scope.
struct OutputsScaleBack {
    Desktop& desktop;
    ~OutputsScaleBack() { desktop.rescale_outputs(desktop.session_scale()); }
};

// Another scale than the session's for the outputs: 2, or 1 where the session has 2.
double other_scale(const Desktop& desktop) {
    return desktop.session_scale() == 2.0 ? 1.0 : 2.0;
}

void expect_same_size(const std::optional<Box>& actual, const std::optional<Box>& expected,
                      const char* what) {
    ASSERT_TRUE(actual && expected) << what;
    EXPECT_EQ(actual->width, expected->width) << what;
    EXPECT_EQ(actual->height, expected->height) << what;
}

// Where the program's protocol log shows the window, its buffer is exactly its logical size
// (the viewport's) times the scale: nothing for the compositor to resample.
void expect_exact_buffer(const std::optional<LoggedWindow>& record, double scale) {
    if (!record) {
        return;
    }
    ASSERT_TRUE(record->buffer && record->viewport);
    EXPECT_EQ(static_cast<double>(record->buffer->width), record->viewport->width * scale)
        << record->buffer->width << "x" << record->buffer->height << " shown at "
        << record->viewport->width << "x" << record->viewport->height;
    EXPECT_EQ(static_cast<double>(record->buffer->height), record->viewport->height * scale)
        << record->buffer->width << "x" << record->buffer->height << " shown at "
        << record->viewport->width << "x" << record->viewport->height;
}

TEST_F(LaneTest, OpensCentredInItsWorkArea) {
    // Under a window manager the first placement raced with the window manager's own: repeat.
    const int starts = lane() == "wm" ? 20 : lane() == "wm2" ? 5 : 1;
    const Box area = desktop_->work_area();
    for (int run = 0; run < starts; ++run) {
        start();
        const WindowId calculator = wait_for(kCalculatorCaption);
        ASSERT_NE(calculator, 0u) << "start " << run << ": no window";
        const auto box = desktop_->bounds(calculator);
        ASSERT_TRUE(box.has_value());
        if (desktop_->places_windows()) {
            EXPECT_NEAR(box->x, area.x + (area.width - box->width) / 2, 1) << "start " << run;
            EXPECT_NEAR(box->y, area.y + (area.height - box->height) / 2, 1) << "start " << run;
        } else {
            // The compositor places top-level windows itself; the window lies on its output.
            expect_on_screen(*box);
        }
        expect_drawn(calculator);
        stop();
    }
}

TEST_F(LaneTest, TypingAndEnterShowTheFee) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    desktop_->keys({"Tab"});  // From OK to the power field.
    expect_keys_reach_the_power_field(calculator, "at start-up");
}

// The fee label's pixels out of a grab of the whole window, whose image may be larger than the
// window's logical size (a scaled desktop).
plat::draw::Surface fee_area(const plat::draw::Surface& window, const Box& logical) {
    if (logical.width <= 0 || window.width <= 0) {
        return {};
    }
    const double scale = static_cast<double>(window.width) / logical.width;
    const auto at = [scale](int value) { return static_cast<int>(std::lround(value * scale)); };
    plat::draw::Surface area(at(kFeeArea.width), at(kFeeArea.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const int from_x = at(kFeeArea.x) + x;
            const int from_y = at(kFeeArea.y) + y;
            area.at(x, y) =
                from_x < window.width && from_y < window.height ? window.at(from_x, from_y) : 0u;
        }
    }
    return area;
}

// A click on OK computes the fee, as Enter does: the fee label changes (where the lane reads
// no pixels, a screen reader reads the fee).
TEST_F(LaneTest, ClickingOkShowsTheFee) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    // One step of keys: each step of a lane's keys costs a fresh keyboard and a wait.
    desktop_->keys({"Tab", "1", "0", "0", "0", "Tab", "6", "0"});
    const auto box = desktop_->bounds(calculator);
    ASSERT_TRUE(box.has_value());
    const plat::draw::Surface before =
        desktop_->grabs_pixels() ? fee_area(grab(calculator), *box) : plat::draw::Surface{};
    if (!desktop_->click(calculator, kOkX, kOkY)) {
        GTEST_SKIP() << "this lane has no pointer to click with";
    }
    if (desktop_->grabs_pixels()) {
        EXPECT_FALSE(same_pixels(before, fee_area(grab(calculator), *box)))
            << "the fee label did not change when OK was clicked";
    } else {
        EXPECT_EQ(desktop_->fee_text(), std::optional<std::string>(kFee));
    }
}

// A drag on the caption moves the window by as much as the pointer moved (on Wayland the
// compositor moves it, through xdg_toplevel.move); the window floats, as a fixed-size dialog.
TEST_F(LaneTest, DraggingTheCaptionMovesTheWindow) {
    constexpr int kDx = 60;
    constexpr int kDy = 40;
    if (!desktop_->shows_positions()) {
        GTEST_SKIP() << "this lane cannot read where a window is";
    }
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    EXPECT_TRUE(desktop_->floats(calculator));
    const auto before = desktop_->bounds(calculator);
    ASSERT_TRUE(before.has_value());
    if (!desktop_->drag(calculator, kCaptionX, kCaptionY, kDx, kDy)) {
        GTEST_SKIP() << "this lane cannot drag with its pointer, or nobody moves windows there";
    }
    const auto after = desktop_->bounds(calculator);
    ASSERT_TRUE(after.has_value());
    EXPECT_NEAR(after->x, before->x + kDx, 2);
    EXPECT_NEAR(after->y, before->y + kDy, 2);
    EXPECT_EQ(after->width, before->width);
}

// A press and release on the caption with no motion between them moves nothing: the window
// does not follow the pointer afterwards, and the keys still reach the calculator (a window
// manager asked to move the window after the button was already up kept moving it and took the
// next key).
TEST_F(LaneTest, AClickOnTheCaptionMovesNothing) {
    if (!desktop_->shows_positions()) {
        GTEST_SKIP() << "this lane cannot read where a window is";
    }
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    const auto before = desktop_->bounds(calculator);
    ASSERT_TRUE(before.has_value());
    if (!desktop_->click(calculator, kCaptionX, kCaptionY) || !desktop_->move_pointer(80, 60)) {
        GTEST_SKIP() << "this lane has no pointer to click with";
    }
    const auto after = desktop_->bounds(calculator);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->x, before->x) << "the window followed the pointer after the click";
    EXPECT_EQ(after->y, before->y);
    desktop_->keys({"Tab"});
    expect_keys_reach_the_power_field(calculator, "after a click on the caption");
}

// The desktop moves the calculator itself (as `xdotool windowmove` asks the window manager to,
// or an Alt+drag does): what the program places from the calculator's place (the About box and
// F1's message box, centred over it) follows it there.
TEST_F(LaneTest, FollowsWhereTheDesktopMovedIt) {
    if (!desktop_->places_windows()) {
        GTEST_SKIP() << "the desktop places windows itself";
    }
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    // Up and left, far from the centre, with room for the About box to be centred on it.
    const Box area = desktop_->work_area();
    const int x = area.x + 120;
    const int y = area.y + 90;
    if (!desktop_->move_window(calculator, x, y)) {
        GTEST_SKIP() << "this lane cannot move a window as another program";
    }
    std::optional<Box> moved = desktop_->bounds(calculator);
    for (const auto until = Clock::now() + kPatience;
         !(moved && moved->x == x && moved->y == y) && Clock::now() < until;
         moved = desktop_->bounds(calculator)) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(moved && moved->x == x && moved->y == y) << "the desktop did not move it";
    open_system_menu(calculator);
    desktop_->keys({"a"});
    const WindowId about = wait_for(kAboutCaption);
    ASSERT_NE(about, 0u) << "the system menu did not open where the calculator is now";
    const auto about_box = desktop_->bounds(about);
    ASSERT_TRUE(about_box.has_value());
    EXPECT_NEAR(about_box->centre_x(), moved->centre_x(), 2);
    EXPECT_NEAR(about_box->centre_y(), moved->centre_y(), 2);
    desktop_->keys({"Escape"});
    ASSERT_TRUE(wait_for_fewer(kAboutCaption, 1));
    // A window manager's Alt+drag (from the middle of the window, not its caption) moves it on
    // from there; F1's message box is centred over where it is then.
    if (desktop_->alt_drag(calculator, moved->width / 2, moved->height / 2, 80, 50)) {
        const Box from = *moved;
        for (const auto until = Clock::now() + kPatience;
             moved && moved->x == from.x && moved->y == from.y && Clock::now() < until;
             moved = desktop_->bounds(calculator)) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(moved && moved->x > from.x && moved->y > from.y) << "Alt+drag moved nothing";
    }
    desktop_->keys({"F1"});
    ASSERT_NE(wait_for(kMessageBoxCaption, 2), 0u);
    WindowId message = 0;
    for (const WindowId window : desktop_->windows(kMessageBoxCaption)) {
        message = window != calculator ? window : message;
    }
    ASSERT_NE(message, 0u);
    const auto message_box = desktop_->bounds(message);
    ASSERT_TRUE(message_box.has_value());
    EXPECT_NEAR(message_box->centre_x(), moved->centre_x(), 2);
    EXPECT_NEAR(message_box->centre_y(), moved->centre_y(), 2);
    desktop_->keys({"Return"});
    ASSERT_TRUE(wait_for_fewer(kMessageBoxCaption, 2));
}

// The system menu's Move moves the calculator from the keyboard (the window manager's keyboard
// move where it has one, else the program's own): arrows move it, Return ends the move, and
// that Return does not press OK, which would compute the fee.
TEST_F(LaneTest, TheSystemMenusMoveMovesItFromTheKeyboard) {
    if (!desktop_->places_windows() || !desktop_->grabs_pixels()) {
        GTEST_SKIP() << "this lane cannot see where the window is or what it shows";
    }
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    desktop_->keys({"Tab", "1", "0", "0", "0", "Tab", "6", "0"});
    const auto before = desktop_->bounds(calculator);
    ASSERT_TRUE(before.has_value());
    const plat::draw::Surface fee_before = fee_area(grab(calculator), *before);
    open_system_menu(calculator);
    desktop_->keys({"m"});
    desktop_->keys({"Right", "Right", "Right", "Down", "Down"});
    desktop_->keys({"Return"});
    std::optional<Box> after = desktop_->bounds(calculator);
    for (const auto until = Clock::now() + kPatience;
         !(after && after->x > before->x && after->y > before->y) && Clock::now() < until;
         after = desktop_->bounds(calculator)) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(after.has_value());
    EXPECT_GT(after->x, before->x) << "Right did not move the window";
    EXPECT_GT(after->y, before->y) << "Down did not move the window";
    EXPECT_TRUE(same_pixels(fee_before, fee_area(grab(calculator), *after)))
        << "a key of the move reached the calculator";
}

TEST_F(LaneTest, AboutBoxIsOwnedFloatsDrawnAndGivesTheFocusBack) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    desktop_->keys({"Tab"});

    open_system_menu(calculator);
    if (desktop_->keyboard_menu_is_window()) {
        // The menu is a window of its own, which the compositor activates: it must float over
        // the calculator, not be laid out beside it.
        const auto is_menu = [&](std::optional<WindowId> window) {
            return window.has_value() && *window != calculator;
        };
        std::optional<WindowId> menu = desktop_->active();
        for (const auto until = Clock::now() + kPatience; !is_menu(menu) && Clock::now() < until;
             menu = desktop_->active()) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(is_menu(menu)) << "no menu window is shown";
        EXPECT_TRUE(desktop_->floats(*menu));
        EXPECT_EQ(desktop_->window_class(*menu), desktop_->window_class(calculator));
    } else {
        // A popup menu keeps its owner active: it is no window of its own to the desktop.
        EXPECT_EQ(desktop_->active(), std::optional<WindowId>(calculator))
            << "the system menu took the activation from the calculator";
    }
    std::optional<LoggedWindow> popup = desktop_->logged_popup();
    if (desktop_->logged(calculator)) {
        // Where the lane reads the program's protocol log, the menu is an xdg_popup there.
        for (const auto until = Clock::now() + kPatience; !popup && Clock::now() < until;
             popup = desktop_->logged_popup()) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(popup.has_value()) << "the system menu is no xdg_popup of the calculator";
    }
    if (popup) {
        // A menu that is a popup of the calculator drops from the caption icon.
        ASSERT_TRUE(popup->placement.has_value());
        const auto [x, y] = *popup->placement;
        EXPECT_TRUE(x >= 0 && x <= kMenuNearIcon && y >= 0 && y <= kMenuNearIcon)
            << "the system menu opens at " << x << "," << y << " of the calculator";
    }
    desktop_->keys({"a"});
    const WindowId about = wait_for(kAboutCaption);
    ASSERT_NE(about, 0u) << "the system menu's About did not open the About box";

    if (desktop_->shows_owner()) {
        EXPECT_EQ(desktop_->owner(about), std::optional<WindowId>(calculator));
    }
    EXPECT_TRUE(desktop_->floats(about));
    if (desktop_->shows_stacking()) {
        EXPECT_TRUE(desktop_->above(about, calculator));
    }
    const auto about_box = desktop_->bounds(about);
    const auto calculator_box = desktop_->bounds(calculator);
    ASSERT_TRUE(about_box && calculator_box);
    if (desktop_->places_windows()) {
        EXPECT_NEAR(about_box->centre_x(), calculator_box->centre_x(), 2);
        EXPECT_NEAR(about_box->centre_y(), calculator_box->centre_y(), 2);
    }
    expect_on_screen(*about_box);
    expect_drawn(about);
    if (desktop_->centres_modal_dialogs()) {
        // The desktop places it over the calculator once it is marked modal to it.
        const auto record = desktop_->logged(about);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->modal) << "the About box is not marked modal to the calculator";
    }

    desktop_->keys({"Escape"});
    ASSERT_TRUE(wait_for_fewer(kAboutCaption, 1));
    expect_keys_reach_the_power_field(calculator, "after the About box closed");
}

TEST_F(LaneTest, HelpsMessageBoxLiesOnScreenAndGivesTheFocusBack) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    desktop_->keys({"Tab", "F1"});  // Help fails: there is no help viewer.
    ASSERT_NE(wait_for(kMessageBoxCaption, 2), 0u);
    WindowId message = 0;
    for (const WindowId window : desktop_->windows(kMessageBoxCaption)) {
        message = window != calculator ? window : message;
    }
    ASSERT_NE(message, 0u);
    const auto box = desktop_->bounds(message);
    ASSERT_TRUE(box.has_value());
    expect_on_screen(*box);
    if (desktop_->shows_owner()) {
        EXPECT_EQ(desktop_->owner(message), std::optional<WindowId>(calculator));
    }
    // An owned dialog floats over its owner, drawn (a tiling compositor would otherwise lay it
    // out beside the calculator, and it was left black there).
    EXPECT_TRUE(desktop_->floats(message));
    if (desktop_->shows_stacking()) {
        EXPECT_TRUE(desktop_->above(message, calculator));
    }
    expect_drawn(message);
    if (desktop_->centres_modal_dialogs()) {
        const auto record = desktop_->logged(message);
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(record->modal) << "the message box is not marked modal to the calculator";
    }

    desktop_->keys({"Return"});
    ASSERT_TRUE(wait_for_fewer(kMessageBoxCaption, 2));
    expect_keys_reach_the_power_field(calculator, "after the message box closed");
}

// Whether every 2x2 block of pixels (from the top-left corner) has one colour: the image of a
// program drawn at scale 1 and enlarged twice by the desktop. An image drawn at twice the size has
// finer detail: the edges of its text.
bool is_enlarged_twice(const plat::draw::Surface& image) {
    for (int y = 0; y + 1 < image.height; y += 2) {
        for (int x = 0; x + 1 < image.width; x += 2) {
            const auto pixel = image.at(x, y);
            if (image.at(x + 1, y) != pixel || image.at(x, y + 1) != pixel ||
                image.at(x + 1, y + 1) != pixel) {
                return false;
            }
        }
    }
    return true;
}

// The desktop's own scale setting doubles the calculator's pixels, drawn at that size; the
// environment's variables still decide over it.
TEST_F(LaneTest, FollowsTheDesktopsScaleUnlessTheEnvironmentSetsOne) {
    const auto image_with = [this](const char* setting) {
        start(setting);
        const WindowId calculator = wait_for(kCalculatorCaption);
        plat::draw::Surface image = calculator != 0 ? grab(calculator) : plat::draw::Surface{};
        stop();
        return image;
    };
    if (!desktop_->grabs_pixels()) {
        GTEST_SKIP() << "this lane cannot read the program's pixels";
    }
    const plat::draw::Surface plain = image_with(nullptr);
    ASSERT_GT(plain.width, 0);
    if (!desktop_->set_scale(2.0)) {
        GTEST_SKIP() << "this lane cannot set the desktop's scale";
    }
    const plat::draw::Surface doubled = image_with(nullptr);
    const plat::draw::Surface overridden = image_with("QUORVANE_SCALE=1");
    desktop_->set_scale(1.0);
    // Text is laid out from fonts at twice the size, which need not be exactly twice as tall: the
    // em is rounded to whole pixels (11 points: 15 pixels, then 29), and so is each of a line's
    // ascent and descent, upwards, which makes the plain window's lines up to 2 pixels taller
    // than their share (18 pixels against 33 at the double size).
    EXPECT_NEAR(doubled.width, 2 * plain.width, plain.width / 10);
    EXPECT_NEAR(doubled.height, 2 * plain.height, plain.height / 6);
    EXPECT_FALSE(is_enlarged_twice(doubled));
    // Drawn at scale 1 again; a compositor enlarges that image to its doubled output.
    const int enlarged = desktop_->enlarges_smaller_scales() ? 2 : 1;
    EXPECT_EQ(overridden.width, enlarged * plain.width);
    EXPECT_EQ(overridden.height, enlarged * plain.height);
    EXPECT_EQ(is_enlarged_twice(overridden), enlarged == 2);
}

TEST_F(LaneTest, TheDesktopsCloseRequestEndsWithStatusTwo) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    // The desktop matches the window to the desktop entry by this name.
    EXPECT_EQ(desktop_->window_class(calculator), entry_value(DESKTOP_ENTRY, "StartupWMClass"));
    // Task bars and pagers read the icon's name in UTF-8 before the older, Latin-1 one.
    if (const auto icon_name = desktop_->icon_name(calculator)) {
        EXPECT_EQ(*icon_name, kCalculatorCaption);
    }
    desktop_->request_close(calculator);
    EXPECT_EQ(wait_for_exit(), 2);
}

// A fixed-size dialog has no full-screen state: asked for one by the desktop, it takes the state
// back off, and stays where it was, as large as it was, drawn as it was.
TEST_F(LaneTest, RefusesTheDesktopsFullScreenRequest) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    const auto before = desktop_->bounds(calculator);
    ASSERT_TRUE(before.has_value());
    const plat::draw::Surface pixels =
        desktop_->grabs_pixels() ? grab(calculator) : plat::draw::Surface{};
    if (!desktop_->request_fullscreen(calculator)) {
        GTEST_SKIP() << "this lane cannot ask for full screen";
    }
    // The window manager acts, then the program answers: the state must be gone, and stay gone.
    std::optional<Box> after;
    for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
        std::this_thread::sleep_for(300ms);
        after = desktop_->bounds(calculator);
        if (!desktop_->fullscreen(calculator) && after && after->x == before->x &&
            after->y == before->y) {
            break;
        }
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(desktop_->fullscreen(calculator));
    after = desktop_->bounds(calculator);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->x, before->x);
    EXPECT_EQ(after->y, before->y);
    EXPECT_EQ(after->width, before->width);
    EXPECT_EQ(after->height, before->height);
    if (desktop_->grabs_pixels()) {
        EXPECT_TRUE(same_pixels(pixels, grab(calculator))) << "the calculator is drawn differently";
    }
}

// On a fractional scale (KWin's 1.5) the program draws its buffers at that scale, sharp, and has
// the compositor show them at the window's logical size through a viewport: each buffer exactly
// that size times the scale. Moved onto an output of another scale, the window is laid out and
// drawn anew at that scale, and takes the size it has when it opens there.
TEST_F(LaneTest, BuffersFollowTheOutputsFractionalScale) {
    const double scale = desktop_->fractional_scale();
    if (scale == 0.0) {
        GTEST_SKIP() << "this desktop's outputs have whole scales";
    }
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    const auto record = desktop_->logged(calculator);
    ASSERT_TRUE(record.has_value()) << "the calculator is not in the program's protocol log";
    // The program must ask for the compositor's fractional scale; a driver that asks for none
    // draws at a whole scale, and the compositor resamples.
    ASSERT_NE(record->preferred_scale_120, 0) << "the program asked for no fractional scale";
    EXPECT_EQ(record->preferred_scale_120, static_cast<int>(scale * 120));
    const auto box = desktop_->bounds(calculator);
    ASSERT_TRUE(box && record->buffer && record->viewport);
    EXPECT_EQ(record->viewport, (Size{box->width, box->height}));
    expect_exact_buffer(record, scale);

    // Moved onto the other output, at another scale, the window is laid out at that one.
    if (!desktop_->set_output_scale(1, kOtherOutputScale)) {
        GTEST_SKIP() << "this lane cannot give its outputs scales of their own";
    }
    struct ScaleBack {
        Desktop& desktop;
        double scale;
        ~ScaleBack() { desktop.set_output_scale(1, scale); }
    } scale_back{*desktop_, scale};
    ASSERT_TRUE(desktop_->move_to_output(calculator, 1));
    const int other_scale_120 = static_cast<int>(kOtherOutputScale * 120);
    std::optional<LoggedWindow> moved;
    for (const auto until = Clock::now() + kPatience;
         Clock::now() < until && !(moved && moved->preferred_scale_120 == other_scale_120);
         moved = desktop_->logged(calculator)) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(moved && moved->buffer && moved->viewport);
    EXPECT_EQ(moved->preferred_scale_120, other_scale_120)
        << "the compositor did not tell the window its new output's scale";
    // The preferred scale comes before the buffer that follows it: wait for that buffer.
    const auto drawn_anew = [](const std::optional<LoggedWindow>& w) {
        return w && w->buffer && w->viewport &&
               w->buffer->width == w->viewport->width * kOtherOutputScale &&
               w->buffer->height == w->viewport->height * kOtherOutputScale;
    };
    for (const auto until = Clock::now() + kPatience; Clock::now() < until && !drawn_anew(moved);
         moved = desktop_->logged(calculator)) {
        std::this_thread::sleep_for(50ms);
    }
    // The window is drawn anew at its new output's scale, not resampled by the compositor.
    expect_exact_buffer(moved, kOtherOutputScale);
    ASSERT_TRUE(moved && moved->viewport);
    const Size there = *moved->viewport;
    stop();

    // Opened afresh at that scale, the calculator has the very same size.
    ASSERT_TRUE(desktop_->rescale_outputs(kOtherOutputScale));
    const OutputsScaleBack outputs_back{*desktop_};
    start();
    const WindowId fresh = wait_for(kCalculatorCaption);
    ASSERT_NE(fresh, 0u);
    const auto opened = desktop_->logged(fresh);
    ASSERT_TRUE(opened && opened->viewport);
    EXPECT_EQ(there, *opened->viewport)
        << "moved: " << there.width << "x" << there.height
        << ", opened there: " << opened->viewport->width << "x" << opened->viewport->height;
}

// Laid out afresh at each scale, the calculator has another logical size at each (fonts come
// in whole pixels). When its output's scale changes under it, it takes the size it has when it
// opens at the new scale: nothing of it cut off, no band left empty at its bottom. So does the
// About box that it owns, open at the time (KWin's 417x117 against 437x117 from 2 to 1.5). The
// program opens at another scale than the session's, which then comes back under it.
TEST_F(LaneTest, TakesItsLayoutsSizeWhenItsOutputsScaleChanges) {
    const double session = desktop_->session_scale();
    if (!desktop_->rescale_outputs(other_scale(*desktop_))) {
        GTEST_SKIP() << "this lane cannot change its outputs' scale under a program";
    }
    const OutputsScaleBack scale_back{*desktop_};
    start();
    WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    WindowId about = open_about_box(calculator);
    ASSERT_NE(about, 0u);
    const auto calculator_before = desktop_->bounds(calculator);
    const auto about_before = desktop_->bounds(about);
    ASSERT_TRUE(calculator_before && about_before);
    ASSERT_TRUE(desktop_->rescale_outputs(session));
    const auto calculator_rescaled = size_once_changed(calculator, *calculator_before);
    const auto about_rescaled = size_once_changed(about, *about_before);
    expect_exact_buffer(desktop_->logged(calculator), session);
    expect_exact_buffer(desktop_->logged(about), session);
    stop();

    start();
    calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    expect_same_size(calculator_rescaled, desktop_->bounds(calculator),
                     "the calculator rescaled, and opened at the new scale");
    about = open_about_box(calculator);
    ASSERT_NE(about, 0u);
    expect_same_size(about_rescaled, desktop_->bounds(about),
                     "the About box rescaled, and opened at the new scale");
    desktop_->keys({"Escape"});
}

// A click on the caption icon whose press and release arrive together, as a touchpad's tap
// sends them, opens the system menu, which stays open: its grab names the press, not the
// release that came after it (mutter dismisses a popup whose grab names another event). Whether
// both come in one read of the program is up to the desktop's timing: a few taps make it sure.
TEST_F(LaneTest, ATapOnTheCaptionIconOpensTheSystemMenu) {
    start();
    const WindowId calculator = wait_for(kCalculatorCaption);
    ASSERT_NE(calculator, 0u);
    if (!desktop_->logged(calculator)) {
        GTEST_SKIP() << "this lane reads no protocol log to find the menu in";
    }
    constexpr int kTaps = 5;
    for (int tap = 1; tap <= kTaps; ++tap) {
        SCOPED_TRACE(tap);
        if (!desktop_->tap(calculator, kCaptionIconX, kCaptionIconY)) {
            GTEST_SKIP() << "this lane has no pointer to click with";
        }
        std::optional<LoggedWindow> menu = desktop_->logged_popup();
        for (const auto until = Clock::now() + kPatience; !menu && Clock::now() < until;
             menu = desktop_->logged_popup()) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(menu.has_value()) << "the tap opened no menu, or it was dismissed at once";
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(desktop_->logged_popup().has_value()) << "the menu was dismissed at once";
        desktop_->keys({"Escape"});
        for (const auto until = Clock::now() + kPatience;
             desktop_->logged_popup() && Clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
        }
    }
}

// Declared last: the desktop does not outlive it. The program ends at once with status 1 and
// says why in one line, as when the X server goes (server_gone_test.cpp).
TEST_F(LaneTest, EndsWithStatusOneWithinTwoSecondsWhenTheCompositorDies) {
    start();
    ASSERT_NE(wait_for(kCalculatorCaption), 0u);
    if (!desktop_->end_display()) {
        GTEST_SKIP() << "this lane cannot end its display under the program";
    }
    EXPECT_EQ(program_.wait_for_exit(2s), 1);
    // The program's own last words follow the protocol log's lines.
    const std::string errors = read_text_file(stderr_path());
    const std::size_t last_line = errors.rfind('\n', errors.size() >= 2 ? errors.size() - 2 : 0);
    const std::string last = errors.substr(last_line == std::string::npos ? 0 : last_line + 1);
    EXPECT_EQ(last.rfind("Quorvane: ", 0), 0u) << last;
}

}  // namespace
}  // namespace quorvane::test
