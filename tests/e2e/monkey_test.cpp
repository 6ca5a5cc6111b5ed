// A seeded random stream of keys, texts and clicks over the whole program: it never crashes or
// ends, and the result label always holds "料金" or a fee text.

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "app/quorvane_app.h"
#include "platform/driver/headless/headless_driver.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/menu/menu_introspection.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/framework/headless_session.h"

namespace quorvane::test {

namespace {

using plat::driver::Modifier;

struct Key {
    unsigned key;
    plat::driver::Modifiers modifiers;
};

// Everything but the ways of closing the calculator (Alt+F4, the close box), which would end the
// stream early.
const std::vector<Key> kKeys = {
    {VK_TAB, {}},
    {VK_TAB, Modifier::Shift},
    {VK_RETURN, {}},
    {VK_ESCAPE, {}},
    {VK_SPACE, {}},
    {VK_BACK, {}},
    {VK_DELETE, {}},
    {VK_HOME, {}},
    {VK_END, {}},
    {VK_LEFT, {}},
    {VK_RIGHT, {}},
    {VK_UP, {}},
    {VK_DOWN, {}},
    {VK_F1, {}},
    {VK_F1, Modifier::Shift},
    {VK_SPACE, Modifier::Alt},
    {'A', {}},
    {'1', {}},
};

// In an open menu only these: Close is never chosen.
const std::vector<Key> kMenuKeys = {{VK_ESCAPE, {}}, {'A', {}}, {VK_UP, {}}, {VK_DOWN, {}}};

// The digits repeat so that a uniform pick gives mostly digits, with now and then a point, a sign,
// an exponent letter or a character that ends the number.
const std::string kAlphabet = "0123456789012345678901234567890123456789.-+eEdD x";

// Converts the label to UTF-8 so that it can be matched against the literals here. The text for a
// missing window or label does not match the test's pattern, so that case is recorded as a bad
// label.
std::string fee_text() {
    CWnd* main = AfxGetMainWnd();
    CWnd* fee = main != nullptr ? main->GetDlgItem(IDC_FEE) : nullptr;
    if (fee == nullptr) {
        return "(no label)";
    }
    char text[200] = "";
    fee->GetWindowText(text, sizeof text);
    return plat::text::utf32_to_utf8(plat::text::from_cp932(text));
}

// Every choice draws from the one generator in turn, so adding or removing a draw changes all the
// later steps for a given seed.
class Monkey {
public:
    Monkey(plat::driver::headless::HeadlessDriver& display, unsigned seed)
        : display_(display), random_(seed) {}

    void act() {
        if (plat::window::menu::open_menu_window() != nullptr) {
            press(pick(kMenuKeys));
            return;
        }
        // Out of ten draws on average, four press a key, three type a text and three click.
        switch (below(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                press(pick(kKeys));
                break;
            case 4:
            case 5:
            case 6:
                display_.type_text(random_text());
                break;
            default:
                click_a_control();
                break;
        }
    }

private:
    // Uniform from 0 to n - 1. n must be at least 1, because for 0 the subtraction wraps to the
    // largest unsigned value.
    unsigned below(unsigned n) {
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random_);
    }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[below(static_cast<unsigned>(items.size()))];
    }

    // Modifiers go down before the key and come up after it in reverse order, so none stays held
    // into the next step.
    void press(const Key& key) {
        if (key.modifiers.has(Modifier::Shift)) {
            display_.key_down(VK_SHIFT, Modifier::Shift);
        }
        if (key.modifiers.has(Modifier::Alt)) {
            display_.key_down(VK_MENU, Modifier::Alt);
        }
        display_.press_key(key.key, key.modifiers);
        if (key.modifiers.has(Modifier::Alt)) {
            display_.key_up(VK_MENU);
        }
        if (key.modifiers.has(Modifier::Shift)) {
            display_.key_up(VK_SHIFT);
        }
    }

    // About one text in eight has 90 to 129 characters; the others have 0 to 11, so empty texts
    // occur too.
    std::string random_text() {
        // Now and then far longer than the 98 bytes that take part.
        const unsigned length = below(8) == 0 ? 90 + below(40) : below(12);
        std::string text;
        for (unsigned i = 0; i < length; ++i) {
            text += kAlphabet[below(static_cast<unsigned>(kAlphabet.size()))];
        }
        // This character takes two bytes in code page 932, which mixes multi-byte input into the
        // numbers.
        if (below(10) == 0) {
            text += "円";
        }
        return text;
    }

    // Chooses among the direct children of whichever window is active, so a dialog opened by an
    // earlier step gets clicks as well.
    void click_a_control() {
        HWND active = ::GetActiveWindow();
        std::vector<HWND> controls;
        for (HWND child = ::GetWindow(active, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            controls.push_back(child);
        }
        // pick() needs at least one item.
        if (controls.empty()) {
            return;
        }
        RECT rect{};
        ::GetWindowRect(pick(controls), &rect);
        // The rectangle is in screen coordinates, and the click goes to its middle: edges at 10
        // and 31 give 20, as 41 / 2 rounds down.
        display_.click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    plat::driver::headless::HeadlessDriver& display_;
    std::mt19937 random_;
};

TEST(MonkeyTest, ThousandsOfRandomEventsNeverEndTheProgramAndTheLabelAlwaysHoldsAFee) {
    constexpr int kEvents = 3000;
    // "-12.50円" matches and "12.5円" does not. The bracket at the end of the marker covers both
    // 1.#INF and 1.#IND, and the empty last alternative admits the empty text of a fee too long to
    // write.
    const std::regex fee_or_placeholder("料金|-?([0-9]+\\.[0-9]{2}|1\\.#IN[FD])円|");
    plat::framework::test::HeadlessSession session;
    Monkey monkey(session.display(), 20260101);
    int acted = 0;
    std::vector<std::string> bad_labels;
    // These calls only queue the steps; run_program below works through them. The lambdas hold
    // references to the locals, which therefore have to outlive that run.
    for (int i = 0; i < kEvents; ++i) {
        session.then([&] {
            // The label is read before the next action, so it shows what the previous steps left
            // behind.
            const std::string label = fee_text();
            if (!std::regex_match(label, fee_or_placeholder)) {
                bad_labels.push_back(label);
            }
            monkey.act();
            ++acted;
        });
    }
    // Queued last, so it checks that the main window still exists after the whole stream.
    session.then([&] { EXPECT_NE(AfxGetMainWnd(), nullptr); });
    session.run_program(quorvane::res::program_resources());
    EXPECT_EQ(acted, kEvents) << "the program ended before the stream did";
    EXPECT_TRUE(bad_labels.empty())
        << bad_labels.size()
        << " bad labels, the first: " << (bad_labels.empty() ? "" : bad_labels.front());
}

}  // namespace

}  // namespace quorvane::test
