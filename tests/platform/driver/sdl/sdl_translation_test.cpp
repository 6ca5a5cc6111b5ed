// SDL events to driver events, without a display: key codes, modifiers, text and window events.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/api/constants.h"
#include "platform/driver/sdl/sdl_event_translator.h"
#include "platform/driver/sdl/sdl_keymap.h"

namespace plat::driver::sdl::test {
namespace {

TEST(SdlKeymap, ModifiersFromEitherSide) {
    EXPECT_TRUE(modifiers(KMOD_NONE).empty());
    EXPECT_EQ(modifiers(KMOD_LSHIFT), Modifier::Shift);
    EXPECT_EQ(modifiers(KMOD_RCTRL | KMOD_LALT), Modifier::Ctrl | Modifier::Alt);
    EXPECT_TRUE(modifiers(KMOD_NUM | KMOD_CAPS).empty());
}

SDL_Event key_event(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = 7;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The virtual key of a press of `key` at `scancode`, as the window core is handed it.
unsigned pressed(SDL_Keycode key, SDL_Scancode scancode) {
    const auto event = translate_event(key_event(SDL_KEYDOWN, key, scancode, 0, 0), 0);
    return event ? event->key : 0;
}

// Keys reach the window core as the virtual keys that it, the dialog manager, the fields, the
// menus and the program compare with: the API's own VK_* values.
TEST(SdlTranslation, KeysArriveAsTheVirtualKeysTheirReadersCompareWith) {
    const struct {
        const char* what;
        SDL_Keycode key;
        SDL_Scancode scancode;
        unsigned vk;
    } cases[] = {
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        {"the keypad's Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
        {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, VK_F1},
        {"F4", SDLK_F4, SDL_SCANCODE_F4, VK_F4},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, VK_F10},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, VK_F12},
        {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        {"right Alt", SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
        {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
        {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, VK_UP},
        {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
        {"End", SDLK_END, SDL_SCANCODE_END, VK_END},
        {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
        {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
        {"the menu key", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, VK_APPS},
        // Letters and digits follow the layout where it gives them: AZERTY's Q lies where QWERTY
        // has A.
        {"a letter of the layout", SDLK_q, SDL_SCANCODE_A, 'Q'},
        {"a digit", SDLK_0, SDL_SCANCODE_0, '0'},
        // Where the layout gives none there, the key's position decides: a Cyrillic letter, and
        // AZERTY's digit row, which types punctuation unshifted.
        {"a letter of a non-Latin layout", 0x0444, SDL_SCANCODE_A, 'A'},
        {"AZERTY's 5 key", SDLK_LEFTPAREN, SDL_SCANCODE_5, '5'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pressed(c.key, c.scancode), c.vk) << c.what;
    }
}

// The keypad's digits are ten codes of their own, in order (screen readers hear them as the
// keypad's keys from that order), apart from the main row's.
TEST(SdlTranslation, KeypadDigitsAreTenCodesOfTheirOwn) {
    const unsigned zero = pressed(SDLK_KP_0, SDL_SCANCODE_KP_0);
    const SDL_Keycode keys[] = {SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4, SDLK_KP_5,
                                SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    const SDL_Scancode positions[] = {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3,
                                      SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6,
                                      SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9};
    ASSERT_NE(zero, 0u);
    EXPECT_NE(zero, static_cast<unsigned>('0'));
    for (unsigned i = 0; i < 9; ++i) {
        EXPECT_EQ(pressed(keys[i], positions[i]), zero + 1 + i) << i + 1;
    }
}

TEST(SdlTranslation, KeysCarryModifiersAndAutoRepeat) {
    const auto down =
        translate_event(key_event(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 1), 0);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, EventKind::KeyDown);
    EXPECT_EQ(down->window, 7u);
    EXPECT_EQ(down->key, static_cast<unsigned>('A'));
    EXPECT_EQ(down->modifiers, Modifier::Ctrl);
    EXPECT_TRUE(down->repeat);
    const auto up = translate_event(key_event(SDL_KEYUP, SDLK_F1, SDL_SCANCODE_F1, 0, 0), 0);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->kind, EventKind::KeyUp);
    EXPECT_FALSE(up->repeat);
    EXPECT_FALSE(
        translate_event(key_event(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, 0), 0));
}

TEST(SdlTranslation, TextIsDroppedUnderCtrlOrLeftAlt) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = 3;
    std::strcpy(e.text.text, "あ");
    const auto text = translate_event(e, KMOD_SHIFT);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->kind, EventKind::Text);
    EXPECT_EQ(text->text, "あ");
    EXPECT_FALSE(translate_event(e, KMOD_LCTRL));
    EXPECT_FALSE(translate_event(e, KMOD_LALT));
    EXPECT_TRUE(translate_event(e, KMOD_RALT));  // AltGr on many layouts.

    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "でんき");
    const auto composition = translate_event(edit, KMOD_LCTRL);
    ASSERT_TRUE(composition.has_value());
    EXPECT_EQ(composition->kind, EventKind::Composition);
    EXPECT_EQ(composition->text, "でんき");
}

TEST(SdlTranslation, WindowEventsAndMouse) {
    const struct {
        Uint8 sdl;
        std::optional<EventKind> kind;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::FocusGained},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::FocusLost},
        {SDL_WINDOWEVENT_CLOSE, EventKind::CloseRequested},
        {SDL_WINDOWEVENT_EXPOSED, EventKind::Exposed},
        {SDL_WINDOWEVENT_MINIMIZED, EventKind::Minimized},
        {SDL_WINDOWEVENT_RESTORED, EventKind::Restored},
        // The driver reports moves from the X server's configures, not from SDL's event.
        {SDL_WINDOWEVENT_MOVED, std::nullopt},
        {SDL_WINDOWEVENT_ENTER, std::nullopt},
    };
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.sdl;
        e.window.windowID = 9;
        e.window.data1 = 40;
        e.window.data2 = 50;
        const auto out = translate_event(e, 0);
        ASSERT_EQ(out.has_value(), c.kind.has_value()) << int{c.sdl};
        if (out) {
            EXPECT_EQ(out->kind, *c.kind);
            EXPECT_EQ(out->window, 9u);
        }
    }

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 12;
    click.button.y = 5;
    const auto down = translate_event(click, KMOD_LSHIFT);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, EventKind::MouseDown);
    EXPECT_EQ(down->button, MouseButton::Right);
    EXPECT_EQ(down->x, 12);
    EXPECT_EQ(down->modifiers, Modifier::Shift);
    click.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(translate_event(click, 0));
}

}  // namespace
}  // namespace plat::driver::sdl::test
