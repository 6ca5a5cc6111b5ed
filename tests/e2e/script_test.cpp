// The automation script's language: chords and their key events, commands and their
// arguments, and the mistakes that stop a script before it runs.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/api/constants.h"
#include "tools/automate/chord.h"
#include "tools/automate/script.h"

namespace quorvane::test {

namespace {

using plat::driver::EventKind;
using quorvane::automate::Chord;
using quorvane::automate::CommandKind;
using quorvane::automate::parse_chord;
using quorvane::automate::parse_script;

// Names match whatever their case: "z" and "f12" give the same codes as their capital forms would.
// The modifiers come back in the order they were written, so "ctrl+shift+Return" must give
// VK_CONTROL before VK_SHIFT.
TEST(ChordTest, NamesBecomeVirtualKeysWithModifiersInOrder) {
    struct Case {
        const char* text;
        std::vector<unsigned> modifiers;
        // Zero when the chord holds modifiers alone, as "Alt" does in the last case.
        unsigned key;
    };
    // The virtual-key code of a letter or digit is its capital ASCII character, hence 'Z' for "z".
    // "Menu" and "Alt" are easily confused: "Menu" is the context-menu key VK_APPS, while the Alt
    // key is the one called VK_MENU.
    const Case cases[] = {
        {"A", {}, 'A'},
        {"z", {}, 'Z'},
        {"7", {}, '7'},
        {"F1", {}, VK_F1},
        {"f12", {}, VK_F12},
        {"Alt+F4", {VK_MENU}, VK_F4},
        {"Shift+Tab", {VK_SHIFT}, VK_TAB},
        {"ctrl+shift+Return", {VK_CONTROL, VK_SHIFT}, VK_RETURN},
        {"Alt+Space", {VK_MENU}, VK_SPACE},
        {"Backspace", {}, VK_BACK},
        {"Delete", {}, VK_DELETE},
        {"Home", {}, VK_HOME},
        {"End", {}, VK_END},
        {"Left", {}, VK_LEFT},
        {"Right", {}, VK_RIGHT},
        {"Up", {}, VK_UP},
        {"Down", {}, VK_DOWN},
        {"Escape", {}, VK_ESCAPE},
        {"Menu", {}, VK_APPS},
        {"Shift+F10", {VK_SHIFT}, VK_F10},
        {"Alt", {VK_MENU}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Chord> chord = parse_chord(c.text);
        // Asserted rather than expected, since the lines below dereference the optional; the first
        // name that fails to parse ends the test.
        ASSERT_TRUE(chord.has_value()) << c.text;
        EXPECT_EQ(chord->modifier_keys, c.modifiers) << c.text;
        EXPECT_EQ(chord->key, c.key) << c.text;
    }
}

// "", "+" and "A+" each have an empty part. "F0" and "F13" lie just outside F1 to F12, and "F01"
// shows that a leading zero is not dropped. "Alt+Alt+X" repeats a modifier; "A+B" and "Tab+Space"
// name two keys that are not modifiers.
TEST(ChordTest, RejectsUnknownEmptyRepeatedAndDoubleKeys) {
    for (const char* text :
         {"", "+", "A+", "Hyper+A", "F0", "F13", "F01", "AB", "Alt+Alt+X", "A+B", "Tab+Space"}) {
        EXPECT_FALSE(parse_chord(text).has_value()) << text;
    }
}

TEST(ChordTest, EventsPressModifiersFirstAndReleaseThemInReverse) {
    // The 7 is the window the events are meant for, and the loop below expects it in each of them.
    const std::vector<plat::driver::Event> events = chord_events(*parse_chord("Ctrl+Alt+X"), 7);
    struct Expected {
        EventKind kind;
        unsigned key;
        plat::driver::Modifiers modifiers;
    };
    const plat::driver::Modifiers ctrl = plat::driver::Modifier::Ctrl;
    const plat::driver::Modifiers alt = plat::driver::Modifier::Alt;
    // The modifiers are the state after the event: Ctrl's own press already carries ctrl, Alt's
    // release no longer carries alt, and the last release leaves none. No Text event stands among
    // the six, because Ctrl and Alt are held.
    const Expected expected[] = {
        {EventKind::KeyDown, VK_CONTROL, ctrl}, {EventKind::KeyDown, VK_MENU, ctrl | alt},
        {EventKind::KeyDown, 'X', ctrl | alt},  {EventKind::KeyUp, 'X', ctrl | alt},
        {EventKind::KeyUp, VK_MENU, ctrl},      {EventKind::KeyUp, VK_CONTROL, {}},
    };
    // Equal sizes must hold before the loop uses one index for both arrays.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].key, expected[i].key) << i;
        EXPECT_EQ(events[i].modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(events[i].window, 7u) << i;
    }
}

TEST(ChordTest, PrintableKeysTypeTheirCharacterUnlessCtrlOrAltIsHeld) {
    struct Case {
        const char* chord;
        const char* text;
    };
    // Shift picks the other character of the key, "A" for "a" and "!" for "1". Return, Tab and
    // Escape give no text, although ASCII has control characters for them.
    const Case cases[] = {
        {"A", "a"},     {"Shift+A", "A"}, {"7", "7"},     {"Shift+1", "!"},
        {"Space", " "}, {"Ctrl+A", ""},   {"Alt+A", ""},  {"Alt+Space", ""},
        {"Return", ""}, {"Tab", ""},      {"Escape", ""}, {"F1", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quorvane::automate::chord_text(*parse_chord(c.chord)), c.text) << c.chord;
    }
    // The text comes between the key's press and release, as a keyboard delivers it.
    const std::vector<plat::driver::Event> events = chord_events(*parse_chord("Shift+Q"), 1);
    // Shift down, Q down, the text, Q up, Shift up: one more than the four key events, because
    // this chord types a character.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].kind, EventKind::KeyDown);
    EXPECT_EQ(events[2].kind, EventKind::Text);
    EXPECT_EQ(events[2].text, "Q");
    EXPECT_EQ(events[3].kind, EventKind::KeyUp);
}

TEST(ScriptTest, ParsesEveryCommandAndSkipsBlankAndCommentLines) {
    // The third line ends in "\r\n", so the carriage return must not become part of the chord "A".
    // The blanks before "click" must not matter either.
    std::istringstream script(
        "# opening state\n"
        "\n"
        "key Alt+Space A\r\n"
        "type  1.5 kW\n"
        "   click 1\n"
        "sysmenu\n"
        "close\n"
        "print text -1\n"
        "print focus\n"
        "print active\n"
        "print windows\n"
        "print disabled\n"
        "print menu\n"
        "print rect 0\n"
        "print workarea\n"
        "print help\n"
        "shot out dir/screen.png\n"
        "rclick 1000\n"
        "dblclick 1001\n"
        "wait 530\n"
        "print caret\n"
        "print selection 1002\n");
    const auto parsed = parse_script(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const auto& commands = parsed.value();
    // In the order of the script's lines; a command added in the middle of one list must go to the
    // same place in the other, and it shifts the indices used below.
    const CommandKind kinds[] = {
        CommandKind::Key,           CommandKind::Type,           CommandKind::Click,
        CommandKind::SysMenu,       CommandKind::Close,          CommandKind::PrintText,
        CommandKind::PrintFocus,    CommandKind::PrintActive,    CommandKind::PrintWindows,
        CommandKind::PrintDisabled, CommandKind::PrintMenu,      CommandKind::PrintRect,
        CommandKind::PrintWorkArea, CommandKind::PrintHelp,      CommandKind::Shot,
        CommandKind::RClick,        CommandKind::DblClick,       CommandKind::Wait,
        CommandKind::PrintCaret,    CommandKind::PrintSelection,
    };
    ASSERT_EQ(commands.size(), std::size(kinds));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << i;
    }
    // Counted from 1 with the comment and the blank line included, so that the number matches what
    // an editor shows.
    EXPECT_EQ(commands[0].line, 3);
    // A blank separates chords and a plus joins keys: "Alt+Space A" is Alt+Space, then A.
    EXPECT_EQ(commands[0].chords.size(), 2u);
    EXPECT_EQ(commands[1].text, " 1.5 kW");  // The rest of the line after one blank, as typed.
    EXPECT_EQ(commands[2].id, 1);
    EXPECT_EQ(commands[5].id, -1);  // IDC_STATIC, as message boxes number their text.
    EXPECT_EQ(commands[11].id, 0);
    // The blank belongs to the file name; the argument is not split there.
    EXPECT_EQ(commands[14].text, "out dir/screen.png");
    EXPECT_EQ(commands[15].id, 1000);
    // The milliseconds of a wait travel in the same field as a control's identifier.
    EXPECT_EQ(commands[17].id, 530);
    EXPECT_EQ(commands[19].id, 1002);
}

TEST(ScriptTest, MistakesNameTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // An unknown "print" is quoted with its second word, other unknown commands without their
    // arguments: 'print colour', but 'keys' for "keys A". That case also shows that "key" must
    // match as a whole word. A minus sign is refused for wait, though "print text -1" is accepted
    // above.
    const Case cases[] = {
        {"key A\njump\n", "line 2: unknown command 'jump'"},
        {"print colour\n", "line 1: unknown command 'print colour'"},
        {"print\n", "line 1: unknown command 'print'"},
        {"\nkey Hyper+A\n", "line 2: key has an unknown chord 'Hyper+A'"},
        {"key\n", "line 1: key needs at least one chord"},
        {"click OK\n", "line 1: click needs one decimal control identifier"},
        {"click 1 2\n", "line 1: click needs one decimal control identifier"},
        {"print text\n", "line 1: print text needs one decimal control identifier"},
        {"close now\n", "line 1: close takes no arguments"},
        {"type\n", "line 1: type needs text"},
        {"shot\n", "line 1: shot needs a file name"},
        {"keys A\n", "line 1: unknown command 'keys'"},
        {"wait\n", "line 1: wait needs one decimal number of milliseconds"},
        {"wait -5\n", "line 1: wait needs one decimal number of milliseconds"},
        {"wait 1s\n", "line 1: wait needs one decimal number of milliseconds"},
        {"print caret 1000\n", "line 1: print caret takes no arguments"},
    };
    for (const Case& c : cases) {
        std::istringstream script(c.script);
        const auto parsed = parse_script(script);
        ASSERT_FALSE(parsed.ok()) << c.script;
        // The whole message is compared, so any change of its wording must be made here too.
        EXPECT_EQ(parsed.error().message, c.error);
    }
}

}  // namespace

}  // namespace quorvane::test
