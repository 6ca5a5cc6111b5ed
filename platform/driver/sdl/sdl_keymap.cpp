/*
 * Finds a key's code in stages, and the first stage that matches wins: letters and digits from the
 * layout's key code, then F1 to F12, then the table, and last the key's position. Zero means no
 * match at every stage, so it can't serve as a real code. Modifier state is translated separately,
 * and nothing here keeps state between calls.
 */
#include "platform/driver/sdl/sdl_keymap.h"

#include <array>
#include <utility>

#include "platform/driver/driver.h"

namespace plat::driver::sdl {
namespace {

// Keys other than letters and digits, by SDL key code. Values are the platform's virtual key
// codes, among them some the API header does not name (keypad, OEM punctuation, locks).
constexpr std::array<std::pair<SDL_Keycode, unsigned>, 62> kKeys{{
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},          {SDLK_RETURN, 0x0D},
    {SDLK_KP_ENTER, 0x0D},     {SDLK_LSHIFT, 0x10},       {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},        {SDLK_RCTRL, 0x11},        {SDLK_LALT, 0x12},
    {SDLK_RALT, 0x12},         {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},
    {SDLK_ESCAPE, 0x1B},       {SDLK_SPACE, 0x20},        {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},     {SDLK_END, 0x23},          {SDLK_HOME, 0x24},
    {SDLK_LEFT, 0x25},         {SDLK_UP, 0x26},           {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},         {SDLK_PRINTSCREEN, 0x2C},  {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_LGUI, 0x5B},         {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},  {SDLK_KP_0, 0x60},         {SDLK_KP_1, 0x61},
    {SDLK_KP_2, 0x62},         {SDLK_KP_3, 0x63},         {SDLK_KP_4, 0x64},
    {SDLK_KP_5, 0x65},         {SDLK_KP_6, 0x66},         {SDLK_KP_7, 0x67},
    {SDLK_KP_8, 0x68},         {SDLK_KP_9, 0x69},         {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
    {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},        {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},        {SDLK_COLON, 0xBA},
    {SDLK_PLUS, 0xBB},         {SDLK_AT, 0xC0},           {SDLK_CARET, 0xDE},
    {SDLK_UNDERSCORE, 0xE2},   {SDLK_KP_COMMA, 0x6C},
}};

// SDL's letter key codes are lowercase ASCII, while the result is uppercase: SDLK_c is 2 past
// SDLK_a and gives 'C'.
unsigned latin_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<unsigned>(key - SDLK_a) + 'A';
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<unsigned>(key - SDLK_0) + '0';
    }
    return 0;
}

unsigned positional_key(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<unsigned>(scancode - SDL_SCANCODE_A) + 'A';
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Scan codes run from 1 to 9 with 0 after 9, so 0 needs its own test below.
        return static_cast<unsigned>(scancode - SDL_SCANCODE_1) + '1';
    }
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    return 0;
}

}  // namespace

unsigned virtual_key(SDL_Keycode key, SDL_Scancode scancode) {
    if (const unsigned latin = latin_key(key)) {
        return latin;
    }
    // Only these twelve are sure to be consecutive; SDLK_F5 gives 0x70 + 4 = 0x74.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return 0x70 + static_cast<unsigned>(key - SDLK_F1);
    }
    for (const auto& [sdl_key, vk] : kKeys) {
        if (sdl_key == key) {
            return vk;
        }
    }
    // Reached when the layout's character is in no stage above: a Cyrillic letter on the key at
    // SDL_SCANCODE_A gives 'A'. Punctuation found in the table never gets here, even on a digit's
    // key.
    return positional_key(scancode);
}

Modifiers modifiers(Uint16 state) {
    struct Bit {
        Uint16 sdl;
        Modifier modifier;
    };
    static constexpr Bit kBits[] = {
        {KMOD_SHIFT, Modifier::Shift}, {KMOD_CTRL, Modifier::Ctrl}, {KMOD_ALT, Modifier::Alt}};
    Modifiers held;
    for (const Bit& bit : kBits) {
        // Each SDL mask joins the left and right bits, so either side's key is enough. Other bits,
        // such as Num Lock, are dropped.
        if ((state & bit.sdl) != 0) {
            held |= bit.modifier;
        }
    }
    return held;
}

}  // namespace plat::driver::sdl
