// SDL events to driver events, without a display: key codes, modifiers, text and window events.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/driver/sdl/sdl_event_translator.h"
#include "platform/driver/sdl/sdl_keymap.h"

namespace plat::driver::sdl::test {
namespace {

TEST(SdlKeymap, KeysMapToVirtualKeys) {
    const struct {
        SDL_Keycode key;
        SDL_Scancode scancode;
        unsigned vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F4, SDL_SCANCODE_F4, 0x73},
        {SDLK_F10, SDL_SCANCODE_F10, 0x79},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0x6E},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        // A layout without Latin letters: the key's position decides.
        {0x0444, SDL_SCANCODE_A, 'A'},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtual_key(c.key, c.scancode), c.vk) << c.key;
    }
}

TEST(SdlKeymap, ModifiersFromEitherSide) {
    EXPECT_TRUE(modifiers(KMOD_NONE).empty());
    EXPECT_EQ(modifiers(KMOD_LSHIFT), Modifier::Shift);
    EXPECT_EQ(modifiers(KMOD_RCTRL | KMOD_LALT), Modifier::Ctrl | Modifier::Alt);
    EXPECT_TRUE(modifiers(KMOD_NUM | KMOD_CAPS).empty());
}

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = 7;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlTranslation, KeysCarryModifiersAndAutoRepeat) {
    const auto down = translate_event(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 1), 0);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, EventKind::KeyDown);
    EXPECT_EQ(down->window, 7u);
    EXPECT_EQ(down->key, static_cast<unsigned>('A'));
    EXPECT_EQ(down->modifiers, Modifier::Ctrl);
    EXPECT_TRUE(down->repeat);
    const auto up = translate_event(key(SDL_KEYUP, SDLK_F1, SDL_SCANCODE_F1, 0, 0), 0);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->kind, EventKind::KeyUp);
    EXPECT_FALSE(up->repeat);
    EXPECT_FALSE(translate_event(key(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, 0), 0));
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
