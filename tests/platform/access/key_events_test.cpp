// Keys reach assistive technology before the program: the strokes a screen reader hears for the
// display's key events, and a key it consumes, which the program then never sees.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/access/access_service.h"
#include "platform/access/key_strokes.h"
#include "platform/api/functions.h"
#include "platform/text/unicode.h"
#include "platform/window/introspection.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/framework/headless_session.h"

namespace plat::access::test {

namespace {

using plat::framework::test::HeadlessSession;

driver::Event key(driver::EventKind kind, unsigned virtual_key, driver::Modifiers modifiers = {},
                  driver::NativeKey native = {}) {
    driver::Event event;
    event.kind = kind;
    event.key = virtual_key;
    event.modifiers = modifiers;
    event.native = native;
    return event;
}

struct StrokeCase {
    const char* what;
    driver::Event event;
    std::uint32_t symbol;
    std::uint32_t code;
    std::uint32_t state;
    const char* text;
};

void PrintTo(const StrokeCase& c, std::ostream* out) {
    *out << c.what;
}

class KeyStrokes : public testing::TestWithParam<StrokeCase> {};

TEST_P(KeyStrokes, AreWhatToolkitsHandScreenReaders) {
    const StrokeCase& c = GetParam();
    const KeyStroke stroke = key_stroke(c.event, std::chrono::milliseconds(1234));
    EXPECT_EQ(stroke.press, c.event.kind == driver::EventKind::KeyDown);
    EXPECT_EQ(stroke.symbol, c.symbol);
    EXPECT_EQ(stroke.code, c.code);
    EXPECT_EQ(stroke.state, c.state);
    EXPECT_EQ(stroke.text, c.text);
    EXPECT_EQ(stroke.time, 1234u);
}

constexpr auto kDown = driver::EventKind::KeyDown;
constexpr auto kUp = driver::EventKind::KeyUp;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStrokes,
    testing::Values(
        // Without the display's own description: made from the virtual key and the modifiers.
        StrokeCase{"letter", key(kDown, 'A'), 'a', 0, 0, "a"},
        StrokeCase{"shifted letter", key(kDown, 'A', driver::Modifier::Shift), 'A', 0, 1, "A"},
        StrokeCase{"digit released", key(kUp, '1'), '1', 0, 0, "1"},
        StrokeCase{"space, named", key(kDown, VK_SPACE), 0x20, 0, 0, "space"},
        StrokeCase{"Return", key(kDown, VK_RETURN), 0xFF0D, 0, 0, "Return"},
        StrokeCase{"Alt+Tab", key(kDown, VK_TAB, driver::Modifier::Alt), 0xFF09, 0, 8, "Tab"},
        StrokeCase{"Ctrl+Shift+F12",
                   key(kDown, VK_F1 + 11, driver::Modifier::Ctrl | driver::Modifier::Shift), 0xFFC9,
                   0, 5, "F12"},
        StrokeCase{"keypad digit", key(kDown, 0x61), 0xFFB1, 0, 0, "1"},
        StrokeCase{"keypad minus", key(kDown, 0x6D), 0xFFAD, 0, 0, "-"},
        StrokeCase{"no such key", key(kDown, 0xE7), 0, 0, 0, ""},
        // The display's description wins: the keypad's Enter is not the main Return.
        StrokeCase{"native keypad Enter", key(kDown, VK_RETURN, {}, {104, 0xFF8D, 16}), 0xFF8D, 104,
                   16, "KP_Enter"},
        StrokeCase{"native keypad Up (8 without Num Lock)", key(kDown, 0x68, {}, {80, 0xFF97, 0}),
                   0xFF97, 80, 0, "KP_Up"},
        StrokeCase{"native Unicode keysym", key(kDown, 'A', {}, {38, 0x010000E5, 0}), 0x010000E5,
                   38, 0, "å"}));

// A bridge that hears every key and takes those it is told to.
class KeyTakingBridge final : public ScreenReaderBridge {
public:
    KeyTakingBridge(std::vector<KeyStroke>& heard, std::vector<std::uint32_t> taken)
        : heard_(heard), taken_(std::move(taken)) {}
    void publish(const std::vector<Change>&) override {}
    std::optional<std::chrono::milliseconds> before_wait() override { return std::nullopt; }
    void after_wait() override {}
    bool key_event(const KeyStroke& stroke) override {
        heard_.push_back(stroke);
        return std::find(taken_.begin(), taken_.end(), stroke.symbol) != taken_.end();
    }

private:
    std::vector<KeyStroke>& heard_;
    std::vector<std::uint32_t> taken_;
};

HWND control(int id) {
    return GetDlgItem(plat::window::introspection::active_window(), id);
}

TEST(KeyEvents, ReachTheBridgeFirstAndATakenKeyNeverReachesTheProgram) {
    HeadlessSession session;
    std::vector<KeyStroke> heard;
    // The bridge takes Tab and the digit 1, as a screen reader takes the keys of its commands.
    const auto service = AccessService::start_with("Quorvane", [&](ProgramSide&) {
        return std::make_unique<KeyTakingBridge>(heard, std::vector<std::uint32_t>{0xFF09, '1'});
    });
    ASSERT_NE(service, nullptr);
    session.hand_hooks(service->hooks());
    session.then([&] { session.display().press_key(VK_TAB); });
    session.then([&] {
        // Taken: the focus stays on OK.
        EXPECT_EQ(plat::window::introspection::focus(), control(IDOK));
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_TRUE(heard[0].press);
        EXPECT_EQ(heard[0].text, "Tab");
        EXPECT_FALSE(heard[1].press);
        SetFocus(control(IDC_POWER));
        session.display().press_key('2');
        session.display().type_text("2");
        session.display().key_down('1');
        session.display().type_text("1");
        session.display().key_up('1');
        session.display().press_key('3');
        session.display().type_text("3");
    });
    session.then([&] {
        // The taken key's text is dropped with it; the keys around it type as usual.
        EXPECT_EQ(plat::window::introspection::text(control(IDC_POWER)), "23");
        std::string strokes;
        for (const KeyStroke& stroke : heard) {
            strokes += (stroke.press ? "+" : "-") + stroke.text;
        }
        EXPECT_EQ(strokes, "+Tab-Tab+2-2+1-1+3-3");
    });
    session.run_program(quorvane::res::program_resources());
}

// A bridge that writes the keys it hears and the text it is told of on one line, in order.
class TimelineBridge final : public ScreenReaderBridge {
public:
    explicit TimelineBridge(std::string& timeline) : timeline_(timeline) {}
    void publish(const std::vector<Change>& changes) override {
        for (const Change& change : changes) {
            if (change.kind == ChangeKind::TextInserted) {
                timeline_ += " inserted:" + plat::text::utf32_to_utf8(change.text);
            }
        }
    }
    std::optional<std::chrono::milliseconds> before_wait() override { return std::nullopt; }
    void after_wait() override {}
    bool key_event(const KeyStroke& stroke) override {
        timeline_ += std::string(" ") + (stroke.press ? "+" : "-") + stroke.text;
        return false;
    }

private:
    std::string& timeline_;
};

TEST(KeyEvents, AKeysEffectIsAnnouncedBeforeTheNextKeyEvenWhenTheyArriveTogether) {
    // A screen reader finds the cause of a change in the last key it heard: Ctrl+V pressed and
    // released at once must still reach it as the paste's cause.
    HeadlessSession session;
    std::string timeline;
    const auto service = AccessService::start_with(
        "Quorvane", [&](ProgramSide&) { return std::make_unique<TimelineBridge>(timeline); });
    session.hand_hooks(service->hooks());
    session.then([&] {
        session.display().set_clipboard_text("60");
        SetFocus(control(IDC_MINUTES));
    });
    session.then([&] {
        timeline.clear();
        session.display().key_down(VK_CONTROL, driver::Modifier::Ctrl);
        session.display().press_key('V', driver::Modifier::Ctrl);
        session.display().key_up(VK_CONTROL);
    });
    session.then([&] { EXPECT_EQ(timeline, " +Control_L +v inserted:60 -v -Control_L"); });
    session.run_program(quorvane::res::program_resources());
}

}  // namespace

}  // namespace plat::access::test
